/*
 * Maps a model name to its window. The table lists the range's models first, then any registered
 * model the range lacks. Lookups trim the name and ignore case, and the first match wins.
 * Registration and creation both go through the model registry, keyed by the table's spelling of
 * the name.
 */
#include "devices/window/DeviceWindowFactory.h"

#include "devices/registry/OrvoModelRegistry.h"
#include "devices/registry/OrvoModelRange.h"
#include "devices/window/ClassOrvoDeviceForm.h"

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

std::optional<TEntry> find(const QString& modelName)
{
    const QString wanted = modelName.trimmed();
    // The table is rebuilt on every lookup, so models registered later are found too.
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
    const std::optional<TEntry> e = find(modelName);
    if (!e)
        return false;
    // The creator is stored under the table's spelling, so "ploverx" is registered as the entry's
    // own name.
    RegisterOrvoModelWindow(e->Model, std::move(creator));
    return true;
}

TClassOrvoDeviceGUI* CreateDeviceWindow(const QString& modelName, QWidget* parent)
{
    const std::optional<TEntry> e = find(modelName);
    if (!e)
        return nullptr;
    const TDeviceWindowCreator creator = OrvoModelWindow(e->Model);
    // An unregistered model, or one whose creator was emptied, gets nullptr.
    return creator ? creator(parent) : nullptr;
}
