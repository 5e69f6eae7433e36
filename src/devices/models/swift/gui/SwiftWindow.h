#pragma once
// The Swift and SwiftX windows: four alarms and two relays on one-point offsets and a slope.
// SwiftX shows its powers in hundredths (Swift in thousandths), keeps the return-loss settings
// on the Status tab beside its firmware's power reading filter and alarm enable bits, and has
// an engineer mode of its own.

#include "devices/models/swift/gui/SwiftFamilyWindow.h"
#include "devices/window/OrvoControlBindings.h"

#include <memory>

class TfrmSwift : public TfrmSwiftFamily
{
    Q_OBJECT
public:
    explicit TfrmSwift(QWidget* parent = nullptr);

    TClassOrvoDeviceInfoSwift* Device() const;
    std::vector<std::pair<QWidget*, QString>> BoundFieldControls() const override
    {
        return fSettings.BoundFields();
    }

protected:
    TfrmSwift(QWidget* parent, const QString& objectName, const QString& caption,
        std::unique_ptr<TClassOrvoDeviceInfoSwift> device, double powerDivisor);

    void RefreshTabs() override;
    virtual void RefreshMemberStatus(const TSwiftStatus&, const TSwiftConfigurableInformation&) { }

    QWidget* tabStatus = nullptr;
    QWidget* tabConfiguration = nullptr;
    QGroupBox* pnlThresholds = nullptr;
    QDoubleSpinBox* tabConfiguration_speUmbral = nullptr;
    QDoubleSpinBox* tabConfiguration_speUmbralPtx = nullptr;
    QSpinBox* tabConfiguration_speCantMediciones = nullptr;
    QDoubleSpinBox* tabConfiguration_spePowerLowLevel = nullptr;
    QLabel* tabConfiguration_lblUmbralPtxReported = nullptr;
    std::unique_ptr<TSwiftBytePowerEdit> fUmbralPtx;
    // The settings' controls made from the Swift's field list.
    TOrvoControlBindings<TSwiftConfigurableInformation> fSettings;

private:
    void BuildStatusTab();
    void BuildConfigurationTab();
    void BuildThresholdsPanel();
    void EditedSetting();

    double fPowerDivisor = 1000;
    QLabel* tabGeneral_ledRepeaterAlarm = nullptr;
    QLabel* tabGeneral_ledAntenna = nullptr;
    QLineEdit* tabStatus_edtPwrForward = nullptr;
    QLineEdit* tabStatus_edtPwrReverse = nullptr;
    QLineEdit* tabStatus_edtReturnLoss = nullptr;
    QLineEdit* tabStatus_edtAlarmCount = nullptr;
    QPlainTextEdit* tabStatus_memRelays = nullptr;
    QPushButton* TabStatus_btnEdit = nullptr;
    QPushButton* TabStatus_btnCancel = nullptr;
    TOrvoTabEditor* fStatusEditor = nullptr;

    QLineEdit* tabConfiguration_edtADForward = nullptr;
    QLineEdit* tabConfiguration_edtADReverse = nullptr;
    QSpinBox* tabConfiguration_speVref = nullptr;
    QLineEdit* tabConfiguration_edtOffsets = nullptr;
    QDoubleSpinBox* tabConfiguration_speMinimo = nullptr;
    QDoubleSpinBox* tabConfiguration_speTxPower = nullptr;
    QLineEdit* tabConfiguration_edtMultiplier = nullptr;
    QLineEdit* tabConfiguration_edtPCForward = nullptr;
    QLineEdit* tabConfiguration_edtPCReverse = nullptr;
    std::array<TfrmAlarmStatus*, 4> frmAlarmStatus {};
};

class TfrmSwiftX : public TfrmSwift
{
    Q_OBJECT
public:
    explicit TfrmSwiftX(QWidget* parent = nullptr);

    TClassOrvoDeviceInfoSwiftX* DeviceX() const;

protected:
    void RefreshMemberStatus(
        const TSwiftStatus& s, const TSwiftConfigurableInformation& c) override;

private:
    QComboBox* tabStatus_cbFilter = nullptr;
    QPushButton* tabStatus_btnFilterSend = nullptr;
    QGroupBox* pnlReturnLossAverage = nullptr;
    std::array<QRadioButton*, 4> tabStatus_rbAlarmEnabled {};
    std::array<QRadioButton*, 4> tabStatus_rbAlarmDisabled {};
    // The engineer's forced settings, shown in engineer mode only.
    void BuildEngineerSettings();
    QGroupBox* pnlForcedSetting = nullptr;
    QSpinBox* tabEngineer_speForceADForward = nullptr;
    QSpinBox* tabEngineer_speForceADReverse = nullptr;
    QDoubleSpinBox* tabEngineer_speForceMinima = nullptr;
    QDoubleSpinBox* tabEngineer_speMultiplier = nullptr;
};
