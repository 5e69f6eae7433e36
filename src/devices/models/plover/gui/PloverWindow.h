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

class QSpinBox;
class QTableWidget;

class TfrmPlover : public TfrmPloverFamily
{
    Q_OBJECT
public:
    explicit TfrmPlover(QWidget* parent = nullptr);

    TClassOrvoDeviceInfoPlover* Device() const;

    // The values of the configuration tab as they would be written.
    TPloverConfiguration ConfigurationFromControls() const;

protected:
    void BuildDeviceViews() override;
    void HideAbsentSynthesizerControls() override;
    void ShowConfiguration() override;
    TPloverPowerPoints DevicePowerPoints() const override;
    void RefreshTabs() override;
    TPloverStatusValues DeviceStatusValues() const override;
    bool FilterTypesKnown() const override { return Device()->FilterInformationFoundOK(); }
    void AcceptStatus(const TPloverStatusValues& values) override;
    void AcceptConfiguration() override;
    void AcceptChangeModel(const TPloverChangeModelValues& values) override;
    void ConfigurationChanged() override;
    std::vector<std::pair<QWidget*, QString>> BoundFieldControls() const override;

private:
    void BuildConfigurationTab();
    void BuildChangeModelTab();
    void TargetModelClicked(int row);

    // Configuration: the AGC references, synthesizer offsets, AD points and PWM value, and the
    // attenuation and AGC tables (speatt00db ...), made with the first views.
    TOrvoControlBindings<TPloverConfiguration> fConfiguration;
    TOrvoFieldList<TPloverConfiguration> fConfigurationFields;
    TOrvoControlBindings<TPloverConfiguration> fTables;
    std::array<QSpinBox*, 2> tabConfiguration_speSynthOffset {};

    // Change of model
    QTableWidget* tabChangeModel_grdModels = nullptr;
};
