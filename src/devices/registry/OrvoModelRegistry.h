#pragma once
// The models this build speaks to, one entry each, registered from the model's own folder: its
// definition, the factories of its device object and of its simulated device, and what the
// command-line tool prints and files for it. Nothing outside a model's folder names the model;
// the console, the command-line tool and the simulator look it up here by the name the device
// identifies with.
//
// A family registers its models in one function (RegisterPloverFamilyModels), called from the
// built-in list, which each program calls once at start (RegisterBuiltInModels, or
// RegisterBuiltInWindows in a program with windows); a test registers its own model the same way
// with RegisterOrvoModel. The registry itself names no model, so it sits above the framework, the
// report, the configuration file and the catalogue, and below every model family.

#include "devices/configfile/OrvoModelConfigurationFile.h"
#include "devices/framework/OrvoDeviceDefinition.h"
#include "devices/catalogue/OrvoCatalogueDefinition.h"
#include "devices/report/OrvoDeviceFields.h"
#include "devices/report/OrvoFieldSettings.h"
#include "devices/report/OrvoProductionMode.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TClassOrvoDeviceGUI;
class TClassOrvoDeviceInfo;
class TDevSimModel;
struct TDevSimIdentity;

struct TOrvoModel
{
    // The model name the device reports (compared without regard to case or surrounding blanks).
    QString Name;
    // The family the model belongs to ("Heron"); empty for a model of its own, such as one a
    // test registers. Test runs that take one model per family instead of all go by it.
    QString Family;
    const TOrvoDeviceDefinition* Definition = nullptr;
    std::function<std::unique_ptr<TClassOrvoDeviceInfo>()> CreateDevice;
    // Empty when the simulator knows only the model's identity.
    std::function<std::unique_ptr<TDevSimModel>(const TDevSimIdentity&)> CreateSimulator;

    // The command-line tool's read report, whole; empty for the generic one (identity, versions,
    // synthesizers and filters).
    std::function<QStringList(TClassOrvoDeviceInfo&)> Report;
    // The part of a monitor line after the clock; empty for the generic one (the synthesizers).
    std::function<QString(TClassOrvoDeviceInfo&)> StatusLine;
    // The model's configuration file; its Text empty when the model has none.
    TOrvoModelConfigurationFile ConfigurationFile;
    // The fields programs read by name (orvo-cli read --json and monitor --json) after the
    // identity and versions every model has: the synthesizers and the model's records. Empty
    // for the synthesizers alone.
    std::function<TOrvoDeviceFields(TClassOrvoDeviceInfo&)> Fields;
    // The fields orvo-cli set may change, and how each edit area writes them; empty when none.
    TOrvoModelSettings Settings;
    // The window's production mode, for orvo-cli production; empty where the window has none.
    TOrvoProductionMode Production = {};
    // What a catalogue definition writes into a device of the model; empty for a model whose
    // definitions the console cannot map, which then refuses to write one.
    TOrvoCatalogueTarget CatalogueTarget;
};

// False (and nothing registered) when the name is empty, already registered, or the entry has
// no definition or device factory.
bool RegisterOrvoModel(TOrvoModel model);

// The registered model of that name, or nullptr.
const TOrvoModel* FindOrvoModel(const QString& name);

// The registered model of the device's definition, or nullptr.
const TOrvoModel* OrvoModelOf(const TClassOrvoDeviceInfo& device);

// Every registered model, in the order registered.
const std::vector<TOrvoModel>& OrvoModels();
QStringList OrvoModelNames();

// The first registered model of each family, in the order registered; a model without a family
// stands for itself.
QStringList OrvoModelNamesOnePerFamily();

// "PloverX and Plover" style list of the registered names, for messages and help.
QString OrvoModelNamesSentence();

// A new device object for the model, or nullptr when no model of that name is registered.
std::unique_ptr<TClassOrvoDeviceInfo> CreateOrvoDevice(const QString& name);

// The window of a model, registered by its family's windows; compared by the exact name the
// window factory gives (its table decides which names may have one). An empty factory removes it.
using TOrvoWindowFactory = std::function<TClassOrvoDeviceGUI*(QWidget* parent)>;
void RegisterOrvoModelWindow(const QString& name, TOrvoWindowFactory factory);
// The registered window factory of that name; empty when none.
TOrvoWindowFactory OrvoModelWindow(const QString& name);
