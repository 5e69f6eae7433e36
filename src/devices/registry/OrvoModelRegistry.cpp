/*
 * Keeps the registered models and window factories in function-local statics, built on first use,
 * so registration works from any start-up code. Registration, lookup and window calls take a
 * recursive mutex. Model names are trimmed when stored and matched without regard to case, first
 * match wins. Window factories are keyed by the trimmed name with case kept.
 */
#include "devices/registry/OrvoModelRegistry.h"

#include "devices/framework/ClassOrvoDeviceInfo.h"

#include <QMap>

#include <mutex>

namespace {

std::vector<TOrvoModel>& models()
{
    static std::vector<TOrvoModel> list;
    return list;
}

std::recursive_mutex& registryLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// A window class belongs to the widget library, which the command-line tool and the simulator do
// not link; the registry keeps only the factory a family's windows register.
QMap<QString, TOrvoWindowFactory>& windowFactories()
{
    static QMap<QString, TOrvoWindowFactory> map;
    return map;
}

const TOrvoModel* find(const QString& name)
{
    // Only the wanted name needs trimming, because stored names were trimmed on registration: "
    // plover " finds "Plover".
    const QString wanted = name.trimmed();
    for (const TOrvoModel& m : models()) {
        if (m.Name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

} // namespace

bool RegisterOrvoModel(TOrvoModel model)
{
    const std::lock_guard<std::recursive_mutex> guard(registryLock());
    model.Name = model.Name.trimmed();
    // The duplicate test goes through find, so "PLOVER" is refused once "Plover" is registered.
    if (model.Name.isEmpty() || !model.Definition || !model.CreateDevice || find(model.Name))
        return false;
    models().push_back(std::move(model));
    return true;
}

const TOrvoModel* FindOrvoModel(const QString& name)
{
    const std::lock_guard<std::recursive_mutex> guard(registryLock());
    return find(name);
}

const TOrvoModel* OrvoModelOf(const TClassOrvoDeviceInfo& device)
{
    return FindOrvoModel(QString::fromLatin1(device.Definition().ModelName));
}

const std::vector<TOrvoModel>& OrvoModels()
{
    return models();
}

QStringList OrvoModelNames()
{
    QStringList names;
    for (const TOrvoModel& m : OrvoModels())
        names << m.Name;
    return names;
}

QStringList OrvoModelNamesOnePerFamily()
{
    QStringList names;
    QStringList families;
    for (const TOrvoModel& m : OrvoModels()) {
        // With Plover and PloverX in family "Plover" and a test model without one, the result is
        // Plover and the test model.
        const QString family = m.Family.isEmpty() ? m.Name : m.Family;
        if (families.contains(family, Qt::CaseInsensitive))
            continue;
        families << family;
        names << m.Name;
    }
    return names;
}

QString OrvoModelNamesSentence()
{
    const QStringList names = OrvoModelNames();
    // No names gives an empty string and one name gives that name alone.
    if (names.size() < 2)
        return names.join(QString());
    // Three names A, B and C give "A, B and C".
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
        + names.last();
}

std::unique_ptr<TClassOrvoDeviceInfo> CreateOrvoDevice(const QString& name)
{
    const TOrvoModel* m = FindOrvoModel(name);
    return m ? m->CreateDevice() : nullptr;
}

void RegisterOrvoModelWindow(const QString& name, TOrvoWindowFactory factory)
{
    const std::lock_guard<std::recursive_mutex> guard(registryLock());
    if (factory)
        windowFactories().insert(name.trimmed(), std::move(factory));
    else
        windowFactories().remove(name.trimmed());
}

TOrvoWindowFactory OrvoModelWindow(const QString& name)
{
    const std::lock_guard<std::recursive_mutex> guard(registryLock());
    // An absent name gives a default-constructed, empty std::function.
    return windowFactories().value(name.trimmed());
}
