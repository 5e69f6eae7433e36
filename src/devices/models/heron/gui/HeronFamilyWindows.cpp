/*
 * Registers a window creator for each of the five Heron models with the device window factory,
 * keyed by the ModelName of that member's definition read as Latin-1.
 */
#include "devices/models/heron/gui/HeronFamilyWindows.h"

#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/gui/HeronWindows.h"
#include "devices/window/DeviceWindowFactory.h"

// Each call pairs a definition's name with its own window type, so a mismatched pair would open
// the wrong window for that model.
void RegisterHeronFamilyWindows()
{
    RegisterDeviceWindow(
        QString::fromLatin1(HeronKDefinition.ModelName), DeviceWindowCreator<TfrmHeronK>());
    RegisterDeviceWindow(
        QString::fromLatin1(HeronLDefinition.ModelName), DeviceWindowCreator<TfrmHeronL>());
    RegisterDeviceWindow(
        QString::fromLatin1(HeronMDefinition.ModelName), DeviceWindowCreator<TfrmHeronM>());
    RegisterDeviceWindow(
        QString::fromLatin1(HeronNDefinition.ModelName), DeviceWindowCreator<TfrmHeronN>());
    RegisterDeviceWindow(
        QString::fromLatin1(HeronQ_TDefinition.ModelName), DeviceWindowCreator<TfrmHeronQ_T>());
}
