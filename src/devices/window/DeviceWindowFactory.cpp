#include "devices/window/DeviceWindowFactory.h"

#include "devices/framework/OrvoModelRegistry.h"
#include "devices/models/OrvoModelRange.h"
#include "devices/models/gui/OrvoBuiltInWindows.h"
#include "devices/window/ClassOrvoDeviceForm.h"

#include <QMap>

#include <mutex>
#include <optional>

namespace {

struct TEntry
{
    QString Model;
    QString ClassName;
};

// The range, then the registered models it does not name (a model registered by a test).
QList<TEntry> table()
{
    QList<TEntry> entries;
    for (const TOrvoRangeModel& m : OrvoModelRange())
        entries.append({ QString::fromLatin1(m.Model), QString::fromLatin1(m.WindowClass) });
    for (const QString& name : OrvoModelNames()) {
        bool known = false;
        for (const TEntry& e : entries)
            known = known || e.Model.compare(name, Qt::CaseInsensitive) == 0;
        if (!known)
            entries.append({ name, QStringLiteral("Tfrm") + name });
    }
    return entries;
}

std::recursive_mutex& lock()
{
    static std::recursive_mutex m;
    return m;
}

QMap<QString, TDeviceWindowCreator>& creators()
{
    static QMap<QString, TDeviceWindowCreator> map;
    return map;
}

// The built-in windows are registered on first use; registering one comes back here, so the
// flag is set first.
void ensureBuiltIn()
{
    const std::lock_guard<std::recursive_mutex> guard(lock());
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterBuiltInWindows();
}

std::optional<TEntry> find(const QString& modelName)
{
    const QString wanted = modelName.trimmed();
    for (const TEntry& e : table()) {
        if (e.Model.compare(wanted, Qt::CaseInsensitive) == 0)
            return e;
    }
    return std::nullopt;
}

} // namespace

QStringList DeviceWindowModelNames()
{
    QStringList out;
    for (const TEntry& e : table())
        out << e.Model;
    return out;
}

QString DeviceWindowClassName(const QString& modelName)
{
    const std::optional<TEntry> e = find(modelName);
    return e ? e->ClassName : QString();
}

bool RegisterDeviceWindow(const QString& modelName, TDeviceWindowCreator creator)
{
    ensureBuiltIn();
    const std::lock_guard<std::recursive_mutex> guard(lock());
    const std::optional<TEntry> e = find(modelName);
    if (!e)
        return false;
    if (creator)
        creators().insert(e->Model, std::move(creator));
    else
        creators().remove(e->Model);
    return true;
}

TClassOrvoDeviceGUI* CreateDeviceWindow(const QString& modelName, QWidget* parent)
{
    ensureBuiltIn();
    TDeviceWindowCreator creator;
    {
        const std::lock_guard<std::recursive_mutex> guard(lock());
        const std::optional<TEntry> e = find(modelName);
        if (!e)
            return nullptr;
        creator = creators().value(e->Model);
    }
    return creator ? creator(parent) : nullptr;
}
