/*
 * Declares the PloverX device window, a TClassOrvoDeviceGUI that overrides the base's hooks for
 * building and destroying device views, refreshing tabs, hiding absent synthesizer controls,
 * switching view mode and supplying frame rates. The private Build... methods create the tabs and
 * their widgets. The pointer fields below stay null until those widgets are made. The Refresh...
 * and Accept... methods act on those same widgets. Four TOrvoTabEditor pointers cover the status,
 * configuration, serial-number and change-of-model areas, one editor per area.
 */
#pragma once
// The PloverX window: general data, status (attenuations and one filter viewer per filter),
// configuration (AGC references, synthesizer offsets, output-power calibration, PWM, amplifier
// switches, serial number, attenuation and AGC tables, configuration file), change of model and
// production data. Every value it writes goes through the PloverX core functions.

#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/window/ClassOrvoDeviceForm.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class TClassOrvoFilterViewer_v2;

class TfrmPloverX : public TClassOrvoDeviceGUI
{
    Q_OBJECT
public:
    // A Qt widget: a given parent owns the window in the usual Qt way, and nullptr makes it a
    // top-level window.
    explicit TfrmPloverX(QWidget* parent = nullptr);
    ~TfrmPloverX() override;

    // The window's device, typed as the PloverX device info so the PloverX-specific accessors can
    // be used on it.
    TClassOrvoDeviceInfoPloverX* Device() const;

    // The configuration file, without the file dialogs (the buttons add those).
    bool SaveConfigurationTo(const QString& path, QString* error = nullptr);
    // Queues what the file holds; false with the reason when nothing could be written.
    bool LoadConfigurationFrom(const QString& path, QString* error = nullptr);

    // The values of the configuration tab as they would be written.
    TPloverConfigurableInformation ConfigurationFromControls() const;

protected:
    void BuildDeviceViews() override;
    void DestroyDeviceViews() override;
    void RefreshTabs() override;
    void HideAbsentSynthesizerControls() override;
    void ApplyViewMode(bool technical) override;
    // The frame rates are fixed per model: each override returns a constant from the PloverX
    // namespace rather than anything read from the device.
    TOrvoFramesRate RunningFramesRate() const override { return PloverX::RunningFramesRate; }
    TOrvoFramesRate DefaultUserFramesRate() const override
    {
        return PloverX::DefaultUserFramesRate;
    }
    // Unlike the other two rates, the startup rate is a plain uint8_t, not a TOrvoFramesRate.
    uint8_t StartupFramesRate() const override { return PloverX::StartupFramesRate; }

private:
    void BuildGeneralTab();
    void BuildStatusTab();
    void BuildConfigurationTab();
    void BuildChangeModelTab();
    void BuildProductionTab();
    void BuildTables();

    void RefreshGeneral();
    void RefreshStatus();
    void RefreshConfiguration();
    void RefreshChangeModel();

    void AcceptStatus();
    void AcceptConfiguration();
    void AcceptSerialNumber();
    void AcceptChangeModel();
    void ConfigPage0Changed();
    // n selects one of the four AD points and indexes the four-element arrays of the configuration
    // tab, so it must be 0 to 3.
    void SetADPoint(int n);
    // Takes the switch button itself, so one method can serve both the uplink and the downlink
    // amplifier buttons.
    void TogglePA(QPushButton* button);
    void SaveRepeaterInformation();
    void UpdateRepeaterInformation();

    // General
    QLabel* tabGeneral_lblModel = nullptr;
    QLabel* tabGeneral_lblDescription = nullptr;
    QLabel* tabGeneral_lblFirmware = nullptr;
    QLabel* tabGeneral_lblHardware = nullptr;
    QLabel* tabGeneral_lblFilterDescription = nullptr;
    QLabel* tabGeneral_lblNominalUL = nullptr;
    QLabel* tabGeneral_lblNominalDL = nullptr;
    QLabel* tabGeneral_lblLiveUL = nullptr;
    QLabel* tabGeneral_lblLiveDL = nullptr;
    QLabel* tabGeneral_lblOutputPower = nullptr;
    QLabel* tabGeneral_lblPAUplink = nullptr;
    QLabel* tabGeneral_lblPADownlink = nullptr;
    QLabel* tabGeneral_ledPAUplink = nullptr;
    QLabel* tabGeneral_ledPADownlink = nullptr;

    // Status
    QWidget* tabStatus = nullptr;
    QSpinBox* TabStatus_speAttenuationUL = nullptr;
    QSpinBox* TabStatus_speAttenuationDL = nullptr;
    QPushButton* TabStatus_btnEdit = nullptr;
    QPushButton* TabStatus_btnCancel = nullptr;
    QWidget* TabStatus_pnlFilters = nullptr;
    // The status tab's filter viewers, held as raw pointers in a plain vector.
    std::vector<TClassOrvoFilterViewer_v2*> fViewers;
    TOrvoTabEditor* fStatusEditor = nullptr;

    // Configuration
    QWidget* tabConfiguration = nullptr;
    QSpinBox* tabConfiguration_speAGCVRCONUL = nullptr;
    QSpinBox* tabConfiguration_speAGCVRCONDL = nullptr;
    // The synthesizer offset boxes and their step labels are four-element arrays indexed 0 to 3.
    std::array<QSpinBox*, 4> tabConfiguration_speSynthOffset {};
    std::array<QLabel*, 4> tabConfiguration_lblSynthStep {};
    // The AD-point box, label and Set button arrays share the same 0 to 3 index, so index i of
    // each belongs to the same point.
    std::array<QSpinBox*, 4> tabConfiguration_speADPowerOut {};
    std::array<QLabel*, 4> tabConfiguration_lblADPowerOut {};
    std::array<QPushButton*, 4> tabConfiguration_btnSetAD {};
    QSlider* tabConfiguration_tbPWMUL = nullptr;
    QSlider* tabConfiguration_tbPWMDL = nullptr;
    QSpinBox* tabConfiguration_spePWMUL = nullptr;
    QSpinBox* tabConfiguration_spePWMDL = nullptr;
    QPushButton* tabConfiguration_btnPAUL = nullptr;
    QPushButton* tabConfiguration_btnPADL = nullptr;
    QLineEdit* tabConfiguration_edtSerialNumber = nullptr;
    QPushButton* tabConfiguration_btnSerialNumberEdit = nullptr;
    QPushButton* tabConfiguration_btnSerialNumberCancel = nullptr;
    QPushButton* tabConfiguration_btnEdit = nullptr;
    QPushButton* tabConfiguration_btnCancel = nullptr;
    QPushButton* tabConfiguration_btnSave = nullptr;
    QPushButton* tabConfiguration_btnUpdate = nullptr;
    QWidget* tabConfiguration_pnlTables = nullptr;
    // Attenuation tables have 21 rows per chain and AGC tables 22. These array lengths are the
    // only place those row counts are fixed.
    std::array<QSpinBox*, 21> fAttUL {};
    std::array<QSpinBox*, 21> fAttDL {};
    std::array<QSpinBox*, 22> fAgcUL {};
    std::array<QSpinBox*, 22> fAgcDL {};
    TOrvoTabEditor* fConfigurationEditor = nullptr;
    TOrvoTabEditor* fSerialNumberEditor = nullptr;
    bool fFillingConfiguration = false;

    // Change of model
    QWidget* tabChangeModel = nullptr;
    QLineEdit* tabChangeModel_edtCustomerModel = nullptr;
    QLineEdit* tabChangeModel_edtDescription = nullptr;
    QSpinBox* tabChangeModel_spePowerOffsetUL = nullptr;
    QSpinBox* tabChangeModel_spePowerOffsetDL = nullptr;
    QSpinBox* tabChangeModel_speGainOffsetUL = nullptr;
    QSpinBox* tabChangeModel_speGainOffsetDL = nullptr;
    QPushButton* tabChangeModel_btnEdit = nullptr;
    QPushButton* tabChangeModel_btnCancel = nullptr;
    TOrvoTabEditor* fChangeModelEditor = nullptr;

    // Device model (catalogue) and production
    QWidget* tabDeviceModel = nullptr;
    QWidget* tabProductionMode = nullptr;
    QPlainTextEdit* tabProductionMode_memParameters = nullptr;
};
