#pragma once
// What the Swift family windows share. TfrmSwiftFamily: the window's name and caption, the
// general tab and the countdown of the model's holds. TfrmSwiftAlarmBoard: everything the
// SwiftZ and SwiftY windows have in common (sixteen alarms on board-type presets, eight relays,
// the two-point calibration, the Hardware and Engineer tabs); each of the two adds what only it
// has through the hooks below.

#include "devices/models/swift/SwiftDeviceInfo.h"
#include "devices/window/ClassOrvoDeviceForm.h"
#include "devices/window/OrvoControlBindings.h"

#include <QColor>
#include <QDoubleSpinBox>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TfrmAlarmConfiguration;
class TfrmAlarmStatus;

class TfrmSwiftFamily : public TClassOrvoDeviceGUI
{
    Q_OBJECT
public:
    TClassOrvoDeviceInfoSwiftFamily* FamilyDevice() const;

protected:
    TfrmSwiftFamily(QWidget* parent, const QString& objectName, const QString& caption);

    void BuildGeneralTab();
    void RefreshGeneral();
    // The device polls what technical users see while its own mode flags say so.
    void ApplyViewMode(bool technical) override;
    // Ctrl+Shift+Alt+E switches the engineer mode the device keeps in flag `flag`.
    void AddEngineerModeKey(int flag);
    // One refresh of the hold of `area`: true while it still holds (its group is not refreshed).
    bool Held(const char* area);
    // A read-only field beside its caption, for values the window only shows.
    static QLineEdit* ReadOnlyField(QWidget* parent, const QString& name);
    // The "Return Loss Average" choices of the power reading filter: each marks itself, sets
    // `filter` to its filter index, enables the panel's "Send" and calls `chosen`; "Send" calls
    // `send`.
    QGroupBox* BuildReturnLossAverage(QWidget* parent, QComboBox* filter,
        const std::function<void()>& chosen, const std::function<void()>& send);
    // Marks the choice that gives filter index `index`, the others silver.
    void SetFilterChoice(int index);
    // The PC check of the forward and the reverse reading: each line goes to the activity log
    // when it differs from the one logged last, not on every refresh.
    void LogPcCheck(uint16_t adcoup, uint16_t adais, uint16_t base, uint16_t reverseBase,
        uint16_t multiplier, int potTenths);

    QLabel* tabGeneral_lblModel = nullptr;
    QLabel* tabGeneral_lblDescription = nullptr;
    QLabel* tabGeneral_lblFirmwareName = nullptr;
    QLabel* tabGeneral_lblFirmwareVersion = nullptr;
    QLabel* tabGeneral_lblHardwareName = nullptr;
    QLabel* tabGeneral_lblHardwareVersion = nullptr;
    QWidget* tabGeneral_pnlExtra = nullptr;
    std::array<QRadioButton*, 6> tabStatus_rbAverage {};
    QPushButton* tabStatus_btnAverageSend = nullptr;

private:
    std::array<QString, 2> fLastPcCheck;
};

// A spin edit that applies its value on Enter, an arrow key or a spin button, and tells the
// window while the user is still typing (so the refresh leaves it alone).
class TSwiftApplySpin : public QDoubleSpinBox
{
public:
    TSwiftApplySpin(QWidget* parent, const QString& name, double min, double max, double step,
        int decimals, std::function<void()> typing, std::function<void()> apply);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::function<void()> fTyping;
};

// The one-byte minimum TX power (Swift, SwiftX, SwiftY) on its spin edit, which takes only what
// the signed and unsigned readings of the byte agree on (0.0 to 12.7 dBm). A byte the board
// reports outside that shows as reported, with both readings, in `note`; while the user has not
// changed the spin, the write carries the board's own byte back rather than the spin's bound.
class TSwiftBytePowerEdit
{
public:
    TSwiftBytePowerEdit(QDoubleSpinBox* spin, QLabel* note);
    // The board's value (tenths of dBm, as the byte read signed).
    void Show(int reportedTenths);
    // What a write carries, tenths of dBm.
    int Value() const;

private:
    QDoubleSpinBox* fSpin;
    QLabel* fNote;
    int fReported = 0;
    bool fChanged = false;
};

class TfrmSwiftAlarmBoard : public TfrmSwiftFamily
{
    Q_OBJECT
public:
    ~TfrmSwiftAlarmBoard() override;

    TClassOrvoDeviceInfoSwiftAlarmBoard* BoardDevice() const;
    std::vector<std::pair<QWidget*, QString>> BoundFieldControls() const override
    {
        return fEngineer.BoundFields();
    }
    // The alarm lamps now on the Status tab, by alarm number (1..16); null where none.
    TfrmAlarmStatus* AlarmLamp(int k) const;
    TfrmAlarmConfiguration* AlarmConfiguration(int k) const;

protected:
    TfrmSwiftAlarmBoard(QWidget* parent, const QString& objectName, const QString& caption);

    // Builds the tabs; the member's device must exist (InitializeDevice) before.
    void BuildTabs();

    // What the members differ in.
    virtual TfrmAlarmStatus* CreateLamp(QWidget* parent, int k) = 0;
    // The return-loss values (threshold and detection power in tenths, sensitivity) applied by
    // the user, and the power-low level (tenths) or time limit (tenths of seconds).
    virtual void ApplyReturnLoss(int threshold, int detection, int sensitivity) = 0;
    virtual void ApplyPowerLowLevel(int level) = 0;
    virtual void ApplyPowerLowTime(uint32_t tenths) = 0;
    // After "&Assign" of preset row `row` was queued.
    virtual void Assigned(int row) { Q_UNUSED(row); }
    // Called once, when the views are built: the member's own views.
    virtual void BuildMemberViews() { }
    // Each refresh of the Status tab, after the shared part.
    virtual void RefreshMemberStatus(const TSwiftZStatus&, const TSwiftZConfigurableInformation&) {
    }

    void BuildDeviceViews() override;
    void DestroyDeviceViews() override;
    void RefreshTabs() override;

    void RefreshStatus();
    void RefreshTxLowTimer(const TSwiftZStatus& s);
    void RefreshEngineerTexts(
        const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c, bool engineer);
    void RefreshConfiguration();
    void RefreshHardware();
    void RefreshEngineer();
    void BuildAlarmConfigurationFrames();
    void BuildAlarmLamps();
    void ShowHardwarePreset(int row);
    void AlarmFrameChanged(int which);
    // The configuration the alarm frames show, on the board's other values; none before the
    // frames exist.
    std::optional<TSwiftZConfigurableInformation> AlarmFramesConfiguration() const;
    // The user opened the configuration edit and has not accepted or cancelled it yet.
    bool ConfigurationEditOpen() const;
    void UpdateConfigurationEditButton();
    void AcceptAlarmConfiguration();
    QString BoardLine(const TSwiftZConfigurableInformation& c) const;

    // Status
    QWidget* tabStatus = nullptr;
    QGroupBox* pnlAlarm = nullptr;
    QLabel* pnlAlarm_lblUpdating = nullptr;
    QGroupBox* pnlRelaysStatus = nullptr;
    QRadioButton* rbVSWRClosed = nullptr;
    QRadioButton* rbVSWROpen = nullptr;
    QRadioButton* rbDonorClosed = nullptr;
    QRadioButton* rbDonorOpen = nullptr;
    QGroupBox* pnlPower = nullptr;
    QLineEdit* tabStatus_edtPwrForward = nullptr;
    QLineEdit* tabStatus_edtPwrReverse = nullptr;
    TSwiftApplySpin* tabStatus_speVSWRDetectionTXPower = nullptr;
    QLabel* tabStatus_lblTxPowerTooLow = nullptr;
    QGroupBox* pnlDonorAntenna = nullptr;
    TSwiftApplySpin* tabStatus_spePowerLowLevel = nullptr;
    QLabel* tabStatus_lblPowerLowLevel = nullptr;
    QLineEdit* tabStatus_edtAlarmTimer = nullptr;
    QLabel* tabStatus_lblAlarmTimer = nullptr;
    QLabel* tabStatus_lblAlarmTimerState = nullptr;
    std::array<TSwiftApplySpin*, 3> tabStatus_speTimeLimit {};
    QGroupBox* pnlVSWRIndoor = nullptr;
    QLineEdit* tabStatus_edtReturnLoss = nullptr;
    TSwiftApplySpin* tabStatus_speRetLossThreshold = nullptr;
    TSwiftApplySpin* tabStatus_speAlarmSensitivity = nullptr;
    QLineEdit* tabStatus_edtAlarmCount = nullptr;
    QGroupBox* pnlFilter = nullptr;
    QComboBox* tabStatus_cbFilter = nullptr;
    QPushButton* tabStatus_btnFilterSend = nullptr;
    QGroupBox* pnlReturnLossAverage = nullptr;
    QGroupBox* pnlCommunication = nullptr;
    QLabel* tabStatus_lblCommunication = nullptr;
    QLineEdit* tabStatus_edtCommunication = nullptr;
    QGroupBox* pnlRelays = nullptr;
    std::array<QLabel*, 4> tabStatus_ledRelay {};
    std::array<QLabel*, 4> tabStatus_lblRelayOutput {};
    QLineEdit* tabStatus_edtBoardID = nullptr;
    QLabel* tabStatus_lblTaskCount = nullptr;
    QPlainTextEdit* tabStatus_memEvents = nullptr;
    std::array<TfrmAlarmStatus*, 16> frmAlarmStatus {};
    // The board type and installed alarms the lamps were built for.
    int fLampsBoardType = -1;
    uint16_t fLampsInstalled = 0;

    // Configuration
    QWidget* tabConfiguration = nullptr;
    QLineEdit* tabConfiguration_edtADReverse = nullptr;
    QLineEdit* tabConfiguration_edtADForward = nullptr;
    QDoubleSpinBox* tabConfiguration_speMinima = nullptr;
    QPushButton* tabConfiguration_btnSetMinima = nullptr;
    QDoubleSpinBox* tabConfiguration_speFinal = nullptr;
    QPushButton* btnCalcularMUltiplicador = nullptr;
    QLineEdit* tabConfiguration_edtADMinima = nullptr;
    QLineEdit* tabConfiguration_edtADFinal = nullptr;
    QLineEdit* tabConfiguration_edtMultiplier = nullptr;
    QLineEdit* tabConfiguration_edtSerialNumber = nullptr;
    QComboBox* tabConfiguration_cbRegion = nullptr;
    QPushButton* tabConfiguration_btnSerialNumberEdit = nullptr;
    QPushButton* tabConfiguration_btnSerialNumberCancel = nullptr;
    TOrvoTabEditor* fSerialNumberEditor = nullptr;
    QGroupBox* pnlAlarmConfiguration = nullptr;
    QPushButton* tabConfiguration_btnHelp = nullptr;
    QPushButton* TabConfiguration_btnEdit = nullptr;
    QPushButton* TabConfiguration_btnCancel = nullptr;
    QPlainTextEdit* tabConfiguration_memHelp = nullptr;
    QLineEdit* tabConfiguration_edtMasterTimeout = nullptr;
    QLineEdit* tabConfiguration_edtRetries = nullptr;
    QSpinBox* tabConfiguration_speSlaveTimeout = nullptr;
    QLineEdit* tabConfiguration_edtSlaveSeconds = nullptr;
    std::array<TfrmAlarmConfiguration*, 16> frmAlarmConfiguration {};

    // Hardware
    QWidget* tabHardware = nullptr;
    QComboBox* tabHardware_cbBoardType = nullptr;
    QButtonGroup* tabHardware_rgInterface = nullptr;
    QComboBox* tabHardware_cbRS485ID = nullptr;
    QPushButton* tabHardware_btnAssign = nullptr;
    QWidget* tabHardware_pnlAlarms = nullptr;
    std::vector<TfrmAlarmConfiguration*> fHardwareFrames;
    // How many of the interfaces the board offers ("RS485 Master" first).
    int fInterfaceCount = 5;
    // The Engineer tab's controls made from the board's field list.
    TOrvoControlBindings<TSwiftZConfigurableInformation> fEngineer;

    // Debug (never shown)
    QWidget* tabDebug = nullptr;
    QLineEdit* tabDebug_edtPwrForward = nullptr;
    QLineEdit* tabDebug_edtPwrReverse = nullptr;
    QLineEdit* tabDebug_edtReturnLoss = nullptr;
    QPlainTextEdit* tabDebug_memDebug = nullptr;
    QPlainTextEdit* tabDebug_memLog = nullptr;

    // Engineer
    QWidget* tabEngineer = nullptr;
    QLabel* tabEngineer_lblTaskCount = nullptr;
    QSpinBox* tabEngineer_speForceADMinima = nullptr;
    QDoubleSpinBox* tabEngineer_speForceMinima = nullptr;
    QSpinBox* tabEngineer_speForceADFinal = nullptr;
    QDoubleSpinBox* tabEngineer_speForceFinal = nullptr;
    QPushButton* tabEngineer_btnForceSetting = nullptr;
    QPushButton* btnForceSetAndCalculate = nullptr;
    QSpinBox* tabEngineer_speVref = nullptr;
    QLabel* tabEngineer_lblVref = nullptr;
    QDoubleSpinBox* tabEngineer_speMultiplier = nullptr;
    QPushButton* tabEngineer_btnForceMultiplier = nullptr;
    QPlainTextEdit* tabEngineer_memRelays = nullptr;

private:
    void BuildStatusTab();
    void BuildStatusSettingPanels(QWidget* content);
    void BuildConfigurationTab();
    QWidget* BuildDetectorPanel(QWidget* content);
    void BuildHardwareTab();
    void BuildDebugTab();
    void BuildEngineerTab();
    void SetAndCalculate();
    // The forced setting's fields take the board's calibration the first time the Engineer tab
    // shows, so a forced write starts from what the board holds; its buttons ask first.
    void FillForcedSetting();
    void ForcePoints();
    void ForceMultiplier();
    // "the SwiftZ, serial number ...", for the questions before a write.
    QString DeviceNamed() const;
    bool fForcedSettingFilled = false;
    void Assign();
    void RelayChoice(int bit, bool set);
    // The alarm panel on the tab shown: Status, or General.
    void PlaceAlarmPanel();
    QGridLayout* fStatusGrid = nullptr;
};
