/*
 * Adds the Swift family's five models to the model registry, one record each, tying a model's
 * definition to factories for its device object and simulator and to the functions that build its
 * read report, monitor line, writable fields and settings. SwiftZ and SwiftY share the alarm-board
 * report, line and field functions. Swift and SwiftX share the Swift ones and the same settings
 * function, and Martin has its own. No record names a configuration file or catalogue target.
 */
#include "devices/models/swift/SwiftFamilyModels.h"

#include "devices/registry/OrvoModelRegistry.h"
#include "devices/models/swift/SwiftDeviceInfo.h"
#include "devices/models/swift/SwiftFamilyFields.h"
#include "devices/models/swift/sim/DevSimSwift.h"

// Settings is filled by calling each settings function now, so a record keeps the value returned
// at registration. Report, StatusLine and Fields are stored as functions and run against a device
// later.
void RegisterSwiftFamilyModels()
{
    using namespace SwiftFamily;
    // The registry name is the definition's ModelName read as Latin-1, so the name follows
    // whatever the definition holds.
    RegisterOrvoModel({
        .Name = QString::fromLatin1(SwiftZDefinition.ModelName),
        .Family = QStringLiteral("Swift"),
        .Definition = &SwiftZDefinition,
        .CreateDevice = [] { return std::make_unique<TClassOrvoDeviceInfoSwiftZ>(); },
        .CreateSimulator = CreateDevSimSwiftZ,
        .Report = AlarmBoardReport,
        .StatusLine = AlarmBoardStatusLine,
        .ConfigurationFile = {},
        .Fields = AlarmBoardFields,
        .Settings = SwiftZSettings(),
        .CatalogueTarget = {},
    });
    RegisterOrvoModel({
        .Name = QString::fromLatin1(SwiftYDefinition.ModelName),
        .Family = QStringLiteral("Swift"),
        .Definition = &SwiftYDefinition,
        .CreateDevice = [] { return std::make_unique<TClassOrvoDeviceInfoSwiftY>(); },
        .CreateSimulator = CreateDevSimSwiftY,
        .Report = AlarmBoardReport,
        .StatusLine = AlarmBoardStatusLine,
        .ConfigurationFile = {},
        .Fields = AlarmBoardFields,
        .Settings = SwiftYSettings(),
        .CatalogueTarget = {},
    });
    RegisterOrvoModel({
        .Name = QString::fromLatin1(SwiftDefinition.ModelName),
        .Family = QStringLiteral("Swift"),
        .Definition = &SwiftDefinition,
        .CreateDevice = [] { return std::make_unique<TClassOrvoDeviceInfoSwift>(); },
        .CreateSimulator = CreateDevSimSwift,
        .Report = SwiftReport,
        .StatusLine = SwiftStatusLine,
        .ConfigurationFile = {},
        .Fields = SwiftFields,
        .Settings = SwiftSettings(),
        .CatalogueTarget = {},
    });
    // SwiftX differs from the Swift record only in name, definition, device class and simulator.
    RegisterOrvoModel({
        .Name = QString::fromLatin1(SwiftXDefinition.ModelName),
        .Family = QStringLiteral("Swift"),
        .Definition = &SwiftXDefinition,
        .CreateDevice = [] { return std::make_unique<TClassOrvoDeviceInfoSwiftX>(); },
        .CreateSimulator = CreateDevSimSwiftX,
        .Report = SwiftReport,
        .StatusLine = SwiftStatusLine,
        .ConfigurationFile = {},
        .Fields = SwiftFields,
        .Settings = SwiftSettings(),
        .CatalogueTarget = {},
    });
    // Martin is filed under the Swift family while using its own report, line, fields and
    // settings.
    RegisterOrvoModel({
        .Name = QString::fromLatin1(MartinDefinition.ModelName),
        .Family = QStringLiteral("Swift"),
        .Definition = &MartinDefinition,
        .CreateDevice = [] { return std::make_unique<TClassOrvoDeviceInfoMartin>(); },
        .CreateSimulator = CreateDevSimMartin,
        .Report = MartinReport,
        .StatusLine = MartinStatusLine,
        .ConfigurationFile = {},
        .Fields = MartinFields,
        .Settings = MartinSettings(),
        .CatalogueTarget = {},
    });
}
