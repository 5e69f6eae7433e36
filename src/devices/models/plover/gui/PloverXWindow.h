#pragma once
// The PloverX window: general data, status (attenuations and one filter viewer per filter),
// configuration (AGC references, synthesizer offsets, output-power calibration, PWM, amplifier
// switches, serial number, attenuation and AGC tables, configuration file), change of model and
// production data. Every value it writes goes through the PloverX core functions.

#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/gui/PloverFamilyWindow.h"
#include "devices/window/OrvoControlBindings.h"

#include <array>

class QPushButton;
class QSpinBox;

class TfrmPloverX : public TfrmPloverFamily
{
    Q_OBJECT
public:
    explicit TfrmPloverX(QWidget* parent = nullptr);

    TClassOrvoDeviceInfoPloverX* Device() const;

    // The values of the configuration tab as they would be written.
    TPloverConfigurableInformation ConfigurationFromControls() const;

protected:
    void BuildDeviceViews() override;
    void HideAbsentSynthesizerControls() override;

    void RefreshGeneral() override;
    void ShowConfiguration() override;
    TPloverPowerPoints DevicePowerPoints() const override;
    TPloverStatusValues DeviceStatusValues() const override;
    void AcceptStatus(const TPloverStatusValues& values) override;
    void AcceptConfiguration() override;
    void AcceptChangeModel(const TPloverChangeModelValues& values) override;
    // A loaded file replaces whatever the configuration tab was being edited to.
    void ConfigurationFileQueued() override;
    // Every change of configuration page 0 is written as it happens.
    void ConfigurationChanged() override;
    std::vector<std::pair<QWidget*, QString>> BoundFieldControls() const override;

private:
    void BuildConfigurationTab();
    void BuildChangeModelTab();
    void UpdateRepeaterInformation();

    // Configuration: the AGC references, synthesizer offsets, AD points, PWM values and amplifier
    // switches, and the attenuation and AGC tables (speattUL00db ...), made with the first views.
    TOrvoControlBindings<TPloverConfigurableInformation> fConfiguration;
    TOrvoFieldList<TPloverConfigurableInformation> fConfigurationFields;
    TOrvoControlBindings<TPloverConfigurableInformation> fTables;
    std::array<QSpinBox*, 4> tabConfiguration_speSynthOffset {};
    QPushButton* tabConfiguration_btnUpdate = nullptr;
};
