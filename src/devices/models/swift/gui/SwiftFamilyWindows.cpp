#include "devices/models/swift/gui/SwiftFamilyWindows.h"

#include "devices/models/swift/SwiftDeviceInfo.h"
#include "devices/models/swift/gui/MartinWindow.h"
#include "devices/models/swift/gui/SwiftWindow.h"
#include "devices/models/swift/gui/SwiftYWindow.h"
#include "devices/models/swift/gui/SwiftZWindow.h"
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

void RegisterSwiftFamilyWindows()
{
    RegisterDeviceWindow(QString::fromLatin1(SwiftZDefinition.ModelName), creator<TfrmSwiftZ>());
    RegisterDeviceWindow(QString::fromLatin1(SwiftYDefinition.ModelName), creator<TfrmSwiftY>());
    RegisterDeviceWindow(QString::fromLatin1(SwiftDefinition.ModelName), creator<TfrmSwift>());
    RegisterDeviceWindow(QString::fromLatin1(SwiftXDefinition.ModelName), creator<TfrmSwiftX>());
    RegisterDeviceWindow(QString::fromLatin1(MartinDefinition.ModelName), creator<TfrmMartin>());
}
