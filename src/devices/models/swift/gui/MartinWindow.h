#pragma once
// The Martin window: the three current-sense inputs and the bypass indication on the General
// tab, and each input's A/D window (low and upper limit) and enable on the Configuration tab,
// written together by Edit/Accept.

#include "devices/models/swift/gui/SwiftFamilyWindow.h"
#include "devices/window/OrvoControlBindings.h"

class TfrmMartin : public TfrmSwiftFamily
{
    Q_OBJECT
public:
    explicit TfrmMartin(QWidget* parent = nullptr);

    TClassOrvoDeviceInfoMartin* Device() const;
    // The configuration as the controls would write it.
    TMartinConfigurableInformation ConfigurationFromControls() const;
    std::vector<std::pair<QWidget*, QString>> BoundFieldControls() const override
    {
        return fConfiguration.BoundFields();
    }

protected:
    void RefreshTabs() override;

private:
    void BuildConfigurationTab();

    std::array<QLabel*, 3> tabGeneral_ledISense {};
    QLabel* tabGeneral_ledBypass = nullptr;
    QLabel* tabGeneral_lblBypass = nullptr;

    QWidget* tabConfiguration = nullptr;
    TOrvoControlBindings<TMartinConfigurableInformation> fConfiguration;
    std::array<QLineEdit*, 3> tabConfiguration_edtAD {};
    std::array<QLabel*, 3> tabConfiguration_lblLowVolts {};
    std::array<QLabel*, 3> tabConfiguration_lblUpperVolts {};
    std::array<QSpinBox*, 3> tabConfiguration_speLow {};
    std::array<QSpinBox*, 3> tabConfiguration_speUpper {};
    QLineEdit* tabConfiguration_edtReference = nullptr;
    QPushButton* tabConfiguration_btnEdit = nullptr;
    QPushButton* tabConfiguration_btnCancel = nullptr;
    TOrvoTabEditor* fConfigurationEditor = nullptr;
};
