/*
 * Registers a window creator for each Plover model under the model name its definition carries, so
 * the device window factory builds the matching window.
 */
#include "devices/models/plover/gui/PloverFamilyWindows.h"

#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/gui/PloverWindow.h"
#include "devices/models/plover/gui/PloverXWindow.h"
#include "devices/window/DeviceWindowFactory.h"

void RegisterPloverFamilyWindows()
{
    // Each name is Latin-1 text turned into the QString key.
    RegisterDeviceWindow(
        QString::fromLatin1(PloverXDefinition.ModelName), DeviceWindowCreator<TfrmPloverX>());
    RegisterDeviceWindow(
        QString::fromLatin1(PloverDefinition.ModelName), DeviceWindowCreator<TfrmPlover>());
}
