#pragma once
// The PloverX window: general data, status (attenuations and one filter viewer per filter),
// configuration (AGC references, synthesizer offsets, output-power calibration, PWM, amplifier
// switches, serial number, attenuation and AGC tables, configuration file), change of model and
// production data. Every value it writes goes through the PloverX core functions.

#include "devices/models/plover/gui/PloverFamilyWindow.h"
#include "devices/window/OrvoControlBindings.h"
#include "devices/models/plover/PloverXDeviceInfo.h"

#include <array>

class QLabel;
class QPushButton;
class QSlider;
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
    void RefreshConfiguration() override;
    void ShowChangeModelChainValues(
        const TPloverXDeviceInfo& ul, const TPloverXDeviceInfo& dl) override;
    std::pair<uint8_t, uint8_t> DeviceAttenuations() const override;
    void AcceptStatus() override;
    void AcceptConfiguration() override;
    void AcceptChangeModel() override;
    // A loaded file replaces whatever the configuration tab was being edited to.
    void ConfigurationFileQueued() override;
    // Every change of configuration page 0 is written as it happens.
    void ConfigurationChanged() override;

private:
    void BuildConfigurationTab();
    void BuildChangeModelTab();
    void BuildTables();
    void TogglePA(QPushButton* button);
    void UpdateRepeaterInformation();

    // Configuration
    std::array<QSpinBox*, 4> tabConfiguration_speSynthOffset {};
    std::array<QLabel*, 4> tabConfiguration_lblSynthStep {};
    QSlider* tabConfiguration_tbPWMUL = nullptr;
    QSlider* tabConfiguration_tbPWMDL = nullptr;
    QSpinBox* tabConfiguration_spePWMUL = nullptr;
    QSpinBox* tabConfiguration_spePWMDL = nullptr;
    QPushButton* tabConfiguration_btnPAUL = nullptr;
    QPushButton* tabConfiguration_btnPADL = nullptr;
    QPushButton* tabConfiguration_btnUpdate = nullptr;
    // The attenuation and AGC tables (speattUL00db ...), made with the first views.
    TOrvoControlBindings<TPloverConfigurableInformation> fTables;

    // Change of model
    QSpinBox* tabChangeModel_spePowerOffsetUL = nullptr;
    QSpinBox* tabChangeModel_spePowerOffsetDL = nullptr;
    QSpinBox* tabChangeModel_speGainOffsetUL = nullptr;
    QSpinBox* tabChangeModel_speGainOffsetDL = nullptr;
};
