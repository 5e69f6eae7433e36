#pragma once
// The Plover window: general data, status (attenuations and the filter viewer of the one filter),
// configuration (AGC references, synthesizer offsets, output-power calibration, PWM, serial
// number, attenuation and AGC tables, the configuration report), change of model from the
// built-in target models, and production data. Every value it writes goes through the Plover
// core functions.

#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/gui/PloverFamilyWindow.h"
#include "devices/window/OrvoControlBindings.h"

#include <array>

class QLabel;
class QSlider;
class QSpinBox;
class QTableWidget;

class TfrmPlover : public TfrmPloverFamily
{
    Q_OBJECT
public:
    explicit TfrmPlover(QWidget* parent = nullptr);

    TClassOrvoDeviceInfoPlover* Device() const;

    // The values of the configuration tab and of the status tab as they would be written.
    TPloverConfiguration ConfigurationFromControls() const;
    TPloverStatusSetting StatusFromControls() const;

protected:
    void BuildDeviceViews() override;
    void HideAbsentSynthesizerControls() override;
    void RefreshConfiguration() override;
    void RefreshTabs() override;
    void ShowChangeModelChainValues(
        const TPloverXDeviceInfo& ul, const TPloverXDeviceInfo& dl) override;
    std::pair<uint8_t, uint8_t> DeviceAttenuations() const override;
    bool FilterTypesKnown() const override { return Device()->FilterInformationFoundOK(); }
    void AcceptStatus() override;
    void AcceptConfiguration() override;
    void AcceptChangeModel() override;
    void ConfigurationChanged() override;

private:
    void BuildConfigurationTab();
    void BuildChangeModelTab();
    void BuildTables();
    void TargetModelClicked(int row);

    // Configuration
    std::array<QSpinBox*, 2> tabConfiguration_speSynthOffset {};
    std::array<QLabel*, 2> tabConfiguration_lblSynthStep {};
    QSlider* tabConfiguration_tbPWM = nullptr;
    QSpinBox* tabConfiguration_spePWM = nullptr;
    // The attenuation and AGC tables (speatt00db ...), made with the first views.
    TOrvoControlBindings<TPloverConfiguration> fTables;

    // Change of model
    QTableWidget* tabChangeModel_grdModels = nullptr;
    QSpinBox* tabChangeModel_spePowerUL = nullptr;
    QSpinBox* tabChangeModel_spePowerDL = nullptr;
    QSpinBox* tabChangeModel_speGainUL = nullptr;
    QSpinBox* tabChangeModel_speGainDL = nullptr;
};
