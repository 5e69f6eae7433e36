/*
 * Lists the model windows compiled into this build. Each model name is paired with a factory that
 * creates a new window of that class and places it under the given parent widget.
 */
#include "shell/BuiltInDeviceWindows.h"

#include "devices/models/plover/PloverWindow.h"
#include "devices/models/plover/PloverXWindow.h"

namespace {
template <class TWindow> TDeviceWindowCreator creator()
{
    // Captures nothing, so each creator can be copied and stored freely. A null parent leaves the
    // caller owning the window.
    return [](QWidget* parent) -> TClassOrvoDeviceGUI* {
        auto* window = new TWindow;
        window->setParent(parent);
        return window;
    };
}
} // namespace

QList<QPair<QString, TDeviceWindowCreator>> BuiltInDeviceWindows()
{
    return {
        { QStringLiteral("PloverX"), creator<TfrmPloverX>() },
        { QStringLiteral("Plover"), creator<TfrmPlover>() },
    };
}
