/*
 * Registers a window creator for each of five Swift family models with the device window factory:
 * SwiftZ, SwiftY, Swift, SwiftX and Martin. Each is keyed by the model name in its definition,
 * read as Latin-1. RegisterSwiftFamilyWindows has to run before the factory is asked for any of
 * these models.
 */
#include "devices/models/swift/gui/SwiftFamilyWindows.h"

#include "devices/models/swift/SwiftDeviceInfo.h"
#include "devices/models/swift/gui/MartinWindow.h"
#include "devices/models/swift/gui/SwiftWindow.h"
#include "devices/models/swift/gui/SwiftYWindow.h"
#include "devices/models/swift/gui/SwiftZWindow.h"
#include "devices/window/DeviceWindowFactory.h"

void RegisterSwiftFamilyWindows()
{
    RegisterDeviceWindow(
        QString::fromLatin1(SwiftZDefinition.ModelName), DeviceWindowCreator<TfrmSwiftZ>());
    RegisterDeviceWindow(
        QString::fromLatin1(SwiftYDefinition.ModelName), DeviceWindowCreator<TfrmSwiftY>());
    RegisterDeviceWindow(
        QString::fromLatin1(SwiftDefinition.ModelName), DeviceWindowCreator<TfrmSwift>());
    RegisterDeviceWindow(
        QString::fromLatin1(SwiftXDefinition.ModelName), DeviceWindowCreator<TfrmSwiftX>());
    RegisterDeviceWindow(
        QString::fromLatin1(MartinDefinition.ModelName), DeviceWindowCreator<TfrmMartin>());
}
