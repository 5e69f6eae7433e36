#include "devices/models/plover/gui/PloverFamilyWindows.h"

#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/gui/PloverWindow.h"
#include "devices/models/plover/gui/PloverXWindow.h"
#include "devices/window/DeviceWindowFactory.h"

namespace {

template <class TWindow> TDeviceWindowCreator creator()
{
    return [](QWidget* parent) -> TClassOrvoDeviceGUI* {
        auto* window = new TWindow;
        window->setParent(parent);
        return window;
    };
}

} // namespace

void RegisterPloverFamilyWindows()
{
    RegisterDeviceWindow(QString::fromLatin1(PloverXDefinition.ModelName), creator<TfrmPloverX>());
    RegisterDeviceWindow(QString::fromLatin1(PloverDefinition.ModelName), creator<TfrmPlover>());
}
