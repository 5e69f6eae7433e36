#pragma once
// From the model name a device reports to the window that shows that model. The names are
// compared without regard to case; the first entry that matches decides. A model family makes its
// window known with RegisterDeviceWindow; a model whose window is not built has none, which the
// supervisor reports as an unknown device. Besides the maker's range, any model registered
// with the model registry can have a window.

#include "devices/registry/OrvoModelRegistry.h"

#include <QString>
#include <QStringList>

// Kept in the model registry with the model's other factories.
using TDeviceWindowCreator = TOrvoWindowFactory;

// The model names the console knows, in the order they are matched.
QStringList DeviceWindowModelNames();
// The window class name of a known model ("TfrmPloverX" for "PloverX"); empty otherwise.
QString DeviceWindowClassName(const QString& modelName);

// Only names of the table can get a window; false for any other. An empty creator removes it.
bool RegisterDeviceWindow(const QString& modelName, TDeviceWindowCreator creator);

// The creator of a window class that a family registers for one of its models.
template <class TWindow> TDeviceWindowCreator DeviceWindowCreator()
{
    return [](QWidget* parent) -> TClassOrvoDeviceGUI* {
        auto* window = new TWindow;
        window->setParent(parent);
        return window;
    };
}

// A new window for the model, or nullptr when the model is unknown or has no window yet.
TClassOrvoDeviceGUI* CreateDeviceWindow(const QString& modelName, QWidget* parent);
