/*
 * Maps model names to device window class names and to creators that build the windows. A fixed
 * table lists every known model with its class name. A separate map, seeded from the built-in
 * windows, holds the creators that can actually build a window. Every lookup goes through find,
 * which matches names case-insensitively and returns the table's own spelling, so the map is keyed
 * only by that spelling. RegisterDeviceWindow can add, replace or remove a creator only for a
 * model already in the table.
 */
#include "shell/DeviceWindowFactory.h"

#include "devices/window/ClassOrvoDeviceForm.h"
#include "shell/BuiltInDeviceWindows.h"

#include <QMap>

namespace {

// One table row: Model is the canonical spelling used as the map key, and ClassName is the window
// class that ModelName reports.
struct TEntry
{
    QString Model;
    QString ClassName;
};

const QList<TEntry>& table()
{
    // Of these rows, only Plover and PloverX get a creator from BuiltInDeviceWindows.
    // CreateDeviceWindow returns null for the other rows until RegisterDeviceWindow supplies one.
    static const QList<TEntry> entries {
        { QStringLiteral("Plover"), QStringLiteral("TfrmPlover") },
        { QStringLiteral("PloverX"), QStringLiteral("TfrmPloverX") },
        { QStringLiteral("HeronK"), QStringLiteral("TfrmHeronK") },
        { QStringLiteral("HeronL"), QStringLiteral("TfrmHeronL") },
        { QStringLiteral("HeronM"), QStringLiteral("TfrmHeronM") },
        { QStringLiteral("HeronN"), QStringLiteral("TfrmHeronN") },
        { QStringLiteral("HeronQ_T"), QStringLiteral("TfrmHeronQ_T") },
        { QStringLiteral("Egret1"), QStringLiteral("TfrmEgret1") },
        { QStringLiteral("Egret2"), QStringLiteral("TfrmEgret2") },
        { QStringLiteral("Egret2W"), QStringLiteral("TfrmEgret2W") },
        { QStringLiteral("Egret3"), QStringLiteral("TfrmEgret3") },
        { QStringLiteral("Egret4"), QStringLiteral("TfrmEgret4") },
        { QStringLiteral("Gannet"), QStringLiteral("TfrmGannet") },
        { QStringLiteral("GannetX"), QStringLiteral("TfrmGannetX") },
        { QStringLiteral("Osprey-2xHeronLP"), QStringLiteral("TfrmOsprey_2xHeronLP") },
        { QStringLiteral("OspreyX"), QStringLiteral("TfrmOspreyX") },
        { QStringLiteral("OspreyXPloverXP"), QStringLiteral("TfrmOspreyXPloverXP") },
        { QStringLiteral("OspreyXQT"), QStringLiteral("TfrmOspreyXQT") },
        { QStringLiteral("Kestrel"), QStringLiteral("TfrmKestrel") },
        { QStringLiteral("Swift"), QStringLiteral("TfrmSwift") },
        { QStringLiteral("SwiftX"), QStringLiteral("TfrmSwiftX") },
        { QStringLiteral("SwiftY"), QStringLiteral("TfrmSwiftY") },
        { QStringLiteral("SwiftZ"), QStringLiteral("TfrmSwiftZ") },
        { QStringLiteral("Martin"), QStringLiteral("TfrmMartin") },
    };
    return entries;
}

QMap<QString, TDeviceWindowCreator>& creators()
{
    // A function-local static built on first use. A registration made before any window is created
    // still lands in a map that already holds the built-ins. A built-in name missing from the
    // table would stay unreachable, because every lookup resolves through find first.
    static QMap<QString, TDeviceWindowCreator> map = [] {
        QMap<QString, TDeviceWindowCreator> builtIn;
        const auto windows = BuiltInDeviceWindows();
        for (const auto& w : windows)
            builtIn.insert(w.first, w.second);
        return builtIn;
    }();
    return map;
}

const TEntry* find(const QString& modelName)
{
    // Both sides are upper-cased, so "ploverx" and "PLOVERX" both resolve to the "PloverX" row.
    // The search is a linear scan of the table.
    const QString wanted = modelName.toUpper();
    for (const TEntry& e : table()) {
        if (e.Model.toUpper() == wanted)
            return &e;
    }
    return nullptr;
}

} // namespace

const QStringList& DeviceWindowModelNames()
{
    // Built once, in table order and with the table's spelling, whatever spelling callers use.
    static const QStringList names = [] {
        QStringList out;
        for (const TEntry& e : table())
            out << e.Model;
        return out;
    }();
    return names;
}

QString DeviceWindowClassName(const QString& modelName)
{
    const TEntry* e = find(modelName);
    return e ? e->ClassName : QString();
}

bool RegisterDeviceWindow(const QString& modelName, TDeviceWindowCreator creator)
{
    const TEntry* e = find(modelName);
    if (!e)
        return false;
    // An empty creator removes the model's entry, after which CreateDeviceWindow returns null for
    // it. The result is still true, because the model is known.
    if (creator)
        creators().insert(e->Model, std::move(creator));
    else
        creators().remove(e->Model);
    return true;
}

TClassOrvoDeviceGUI* CreateDeviceWindow(const QString& modelName, QWidget* parent)
{
    const TEntry* e = find(modelName);
    if (!e)
        return nullptr;
    const auto it = creators().constFind(e->Model);
    // Covers both a model with no creator and an empty one stored in the map.
    if (it == creators().constEnd() || !*it)
        return nullptr;
    return (*it)(parent);
}
