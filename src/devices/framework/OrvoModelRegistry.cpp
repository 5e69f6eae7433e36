#include "devices/framework/OrvoModelRegistry.h"

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/models/OrvoBuiltInModels.h"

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

// The built-in models are registered on first use, so every program that looks a model up sees
// them without a start-up call of its own, whatever order its static objects are made in.
// Registering a built-in model comes back here; the flag is set first so that it returns.
void ensureBuiltIn()
{
    const std::lock_guard<std::recursive_mutex> guard(registryLock());
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterBuiltInModels();
}

const TOrvoModel* find(const QString& name)
{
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
    ensureBuiltIn();
    const std::lock_guard<std::recursive_mutex> guard(registryLock());
    model.Name = model.Name.trimmed();
    if (model.Name.isEmpty() || !model.Definition || !model.CreateDevice || find(model.Name))
        return false;
    models().push_back(std::move(model));
    return true;
}

const TOrvoModel* FindOrvoModel(const QString& name)
{
    ensureBuiltIn();
    const std::lock_guard<std::recursive_mutex> guard(registryLock());
    return find(name);
}

const std::vector<TOrvoModel>& OrvoModels()
{
    ensureBuiltIn();
    return models();
}

QStringList OrvoModelNames()
{
    QStringList names;
    for (const TOrvoModel& m : OrvoModels())
        names << m.Name;
    return names;
}

QString OrvoModelNamesSentence()
{
    const QStringList names = OrvoModelNames();
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
        + names.last();
}

std::unique_ptr<TClassOrvoDeviceInfo> CreateOrvoDevice(const QString& name)
{
    const TOrvoModel* m = FindOrvoModel(name);
    return m ? m->CreateDevice() : nullptr;
}
