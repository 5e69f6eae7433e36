// The test-only model's window: one status tab showing the level, built on the window base.

#include "TestOnlyModel.h"

#include "devices/window/ClassOrvoDeviceForm.h"
#include "devices/window/DeviceWindowFactory.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

class TfrmTestOnlyMeter : public TClassOrvoDeviceGUI
{
public:
    TfrmTestOnlyMeter()
    {
        setWindowTitle(QString::fromLatin1(TestOnlyModelName));
        auto* tab = new QWidget(this);
        tab->setObjectName(QStringLiteral("tabStatus"));
        auto* layout = new QVBoxLayout(tab);
        fLevel = new QLabel(tab);
        fLevel->setObjectName(QStringLiteral("TabStatus_lblLevel"));
        layout->addWidget(fLevel);
        AddDeviceTab(tab, QStringLiteral("Status"), TTabRole::Status);
        InitializeDevice(CreateOrvoDevice(QString::fromLatin1(TestOnlyModelName)), {});
    }

protected:
    void RefreshTabs() override
    {
        fLevel->setText(QString::number(
            static_cast<TClassOrvoDeviceInfoTestOnly*>(OrvoDeviceInfo())->Level()));
    }

private:
    QLabel* fLevel = nullptr;
};

} // namespace

bool RegisterTestOnlyWindow()
{
    // Whichever registration line of the program runs first, the model is known before its
    // window is.
    RegisterTestOnlyModel();
    return RegisterDeviceWindow(QString::fromLatin1(TestOnlyModelName), [](QWidget* parent) {
        auto* window = new TfrmTestOnlyMeter;
        window->setParent(parent);
        return static_cast<TClassOrvoDeviceGUI*>(window);
    });
}

// The window's registration line.
[[maybe_unused]] const bool TestOnlyWindowRegistered = RegisterTestOnlyWindow();
