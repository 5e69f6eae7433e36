#pragma once
// The Plover window: general data, status (attenuations and the filter viewer of the one filter),
// configuration (AGC references, synthesizer offsets, output-power calibration, PWM, serial
// number, attenuation and AGC tables, the configuration report), change of model from the
// built-in target models, and production data. Every value it writes goes through the Plover
// core functions.

#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/window/ClassOrvoDeviceForm.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTableWidget;
class TClassOrvoFilterViewer_v2;

class TfrmPlover : public TClassOrvoDeviceGUI
{
    Q_OBJECT
public:
    explicit TfrmPlover(QWidget* parent = nullptr);
    ~TfrmPlover() override;

    TClassOrvoDeviceInfoPlover* Device() const;

    // The configuration report, without the file dialog (the "Save" button adds it).
    bool SaveConfigurationTo(const QString& path, QString* error = nullptr);

    // The values of the configuration tab and of the status tab as they would be written.
    TPloverConfiguration ConfigurationFromControls() const;
    TPloverStatusSetting StatusFromControls() const;

protected:
    void BuildDeviceViews() override;
    void DestroyDeviceViews() override;
    void RefreshTabs() override;
    void HideAbsentSynthesizerControls() override;
    void ApplyViewMode(bool technical) override;
    TOrvoFramesRate RunningFramesRate() const override { return Plover::TechnicalFramesRate; }
    TOrvoFramesRate DefaultUserFramesRate() const override { return Plover::DefaultUserFramesRate; }
    // Only a whole-table write uses one start-up period for every page; a Plover never gets
    // one (its catalogue mapping is empty), and its status period is the one that matters.
    uint8_t StartupFramesRate() const override { return PloverDefinition.StartRates.Status; }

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
    void ConfigurationChanged();
    void SetADPoint(int n);
    void TargetModelClicked(int row);
    void SaveRepeaterInformation();

    // General
    QLabel* tabGeneral_lblModel = nullptr;
    QLabel* tabGeneral_lblDescription = nullptr;
    QLabel* tabGeneral_lblFirmware = nullptr;
    QLabel* tabGeneral_lblHardware = nullptr;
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
    std::vector<TClassOrvoFilterViewer_v2*> fViewers;
    TOrvoTabEditor* fStatusEditor = nullptr;

    // Configuration
    QWidget* tabConfiguration = nullptr;
    QSpinBox* tabConfiguration_speAGCVRCONUL = nullptr;
    QSpinBox* tabConfiguration_speAGCVRCONDL = nullptr;
    std::array<QSpinBox*, 2> tabConfiguration_speSynthOffset {};
    std::array<QLabel*, 2> tabConfiguration_lblSynthStep {};
    std::array<QSpinBox*, 4> tabConfiguration_speADPowerOut {};
    std::array<QLabel*, 4> tabConfiguration_lblADPowerOut {};
    std::array<QPushButton*, 4> tabConfiguration_btnSetAD {};
    QSlider* tabConfiguration_tbPWM = nullptr;
    QSpinBox* tabConfiguration_spePWM = nullptr;
    QLineEdit* tabConfiguration_edtSerialNumber = nullptr;
    QPushButton* tabConfiguration_btnSerialNumberEdit = nullptr;
    QPushButton* tabConfiguration_btnSerialNumberCancel = nullptr;
    QPushButton* tabConfiguration_btnEdit = nullptr;
    QPushButton* tabConfiguration_btnCancel = nullptr;
    QPushButton* tabConfiguration_btnSave = nullptr;
    QWidget* tabConfiguration_pnlTables = nullptr;
    std::array<QSpinBox*, 21> fAtt {};
    std::array<QSpinBox*, 22> fAgc {};
    TOrvoTabEditor* fConfigurationEditor = nullptr;
    TOrvoTabEditor* fSerialNumberEditor = nullptr;
    bool fFillingConfiguration = false;

    // Change of model
    QWidget* tabChangeModel = nullptr;
    QTableWidget* tabChangeModel_grdModels = nullptr;
    QLineEdit* tabChangeModel_edtCustomerModel = nullptr;
    QLineEdit* tabChangeModel_edtDescription = nullptr;
    QSpinBox* tabChangeModel_spePowerUL = nullptr;
    QSpinBox* tabChangeModel_spePowerDL = nullptr;
    QSpinBox* tabChangeModel_speGainUL = nullptr;
    QSpinBox* tabChangeModel_speGainDL = nullptr;
    QPushButton* tabChangeModel_btnEdit = nullptr;
    QPushButton* tabChangeModel_btnCancel = nullptr;
    TOrvoTabEditor* fChangeModelEditor = nullptr;

    // Device model (catalogue) and production
    QWidget* tabDeviceModel = nullptr;
    QWidget* tabProductionMode = nullptr;
    QPlainTextEdit* tabProductionMode_memParameters = nullptr;
};
