#include "devices/models/heron/gui/HeronFamilyWindows.h"

#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/gui/HeronWindows.h"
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

void RegisterHeronFamilyWindows()
{
    RegisterDeviceWindow(QString::fromLatin1(HeronKDefinition.ModelName), creator<TfrmHeronK>());
    RegisterDeviceWindow(QString::fromLatin1(HeronLDefinition.ModelName), creator<TfrmHeronL>());
    RegisterDeviceWindow(QString::fromLatin1(HeronMDefinition.ModelName), creator<TfrmHeronM>());
    RegisterDeviceWindow(QString::fromLatin1(HeronNDefinition.ModelName), creator<TfrmHeronN>());
    RegisterDeviceWindow(
        QString::fromLatin1(HeronQ_TDefinition.ModelName), creator<TfrmHeronQ_T>());
}
