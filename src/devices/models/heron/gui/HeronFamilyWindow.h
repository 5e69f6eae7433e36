#pragma once
// What the five Heron windows share: one window built from a layout that says which tabs,
// configuration pages and controls the member has. The general tab, the status tab with its
// filter viewers in two columns, the configuration tab (Default with Manual Attenuation,
// Automatic Gain Control, Synthesizers and Analog; Device PowerOut and PowerSaving Mode;
// Hardware; Configuration PowerSaving Mode), the Info, EngMode and Production Mode tabs, the
// tab editors and the refresh code behind all of them. Every value the window writes goes
// through the Heron core functions.

#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/HeronFieldLists.h"
#include "devices/views/OrvoFilterViewerSet.h"
#include "devices/window/ClassOrvoDeviceForm.h"
#include "devices/window/OrvoControlBindings.h"

#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class TClassOrvoFilterViewer_v2;

// Which parts of the family window a member has.
struct THeronWindowLayout
{
    const char* ObjectName;
    const char* Model;
    // Which fields its configuration record has.
    THeronMember Member = THeronMember::N;
    // Rows of the Synthesizers page; 0: the member has no such page.
    int SynthesizerRows = 28;
    bool Analog = true;
    // "Device PowerOut and PowerSaving Mode" and "Configuration PowerSaving Mode".
    bool PowerPages = true;
    bool Hardware = true;
    // The Production Mode tab and the General tab's "Fix".
    bool ProductionMode = true;
    // "Save Repeater Information" / "Update Repeater Information".
    bool ConfigurationFile = true;
    bool InfoAndEngMode = true;
    bool DeviceModel = true;
    // HeronK lists Info and EngMode before Configuration.
    bool ConfigurationAfterEngMode = false;
    // The Hardware page's PA status and PA power "ShowInformation" switches.
    bool ShowInformationControls = true;
    // HeronQ_T's own PA control byte: four buttons on the Status tab. The other members report
    // their amplifiers' state but their protocol carries no switch for it.
    bool PaButtons = false;
};

class TfrmHeronFamily : public TClassOrvoDeviceGUI
{
    Q_OBJECT
public:
    ~TfrmHeronFamily() override;

    TClassOrvoDeviceInfoHeron* Device() const;
    const THeronWindowLayout& Layout() const { return fLayout; }
    std::vector<std::pair<QWidget*, QString>> BoundFieldControls() const override;

    // The values of the configuration tab as they would be written: the device's last report
    // with the tab's controls over it.
    THeronNConfigurableInformation ConfigurationFromControls() const;

    // A composite output power as the general and configuration tabs show it: the default user
    // sees " - - " for a negative value.
    static QString CompositePowerText(int8_t dbm, bool defaultUser);
    // The state-machine names of the Analog page; empty for a value without a name.
    static QString PAStateMachineText(uint8_t state);
    // The Analog page's DAC channel list.
    static QString DACChannelList(const std::array<uint8_t, 16>& dac);

protected:
    TfrmHeronFamily(QWidget* parent, const THeronWindowLayout& layout,
        std::unique_ptr<TClassOrvoDeviceInfoHeron> device,
        std::unique_ptr<TQuintarOrvoDeviceParametersClass> newConfiguration);

    void BuildDeviceViews() override;
    void DestroyDeviceViews() override;
    void HideAbsentSynthesizerControls() override;
    void ApplyViewMode(bool technical) override;
    void RefreshTabs() override;
    void ConfigurationFileQueued() override;
    bool TabShown(const QWidget* page, bool allowed) const override;

private:
    using TConfigBindings = TOrvoControlBindings<THeronNConfigurableInformation>;

    void BuildGeneralTab();
    void BuildStatusTab();
    void BuildConfigurationTab();
    void BuildSerialNumberPanel();
    QWidget* BuildDefaultPage();
    QWidget* BuildTablePage(const QString& objectName, const QString& spinPrefix,
        const QString& labelPrefix, const QString& buttonPrefix, int rows, int maximum, bool agc);
    QWidget* BuildSynthesizersPage();
    QWidget* BuildAnalogPage();
    QWidget* BuildPowerPage();
    QWidget* BuildHardwarePage();
    void BuildInfoAndEngModeTabs();
    void BuildProductionModeTab();
    void CreateTabEditors();
    // The control of the configuration record's field fDeviceConfigurableInformation.member.
    QWidget* AddConfigurationField(QWidget* parent, const char* member, const char* objectName);

    void PlaceFilterViewers();
    void RefreshGeneral();
    void RefreshStatus();
    void RefreshConfiguration();
    void RefreshAnalog();
    void RefreshPowerLevels();
    void ShowConfigurationPagesForMode();
    QString SynthesizerEngineeringText() const;

    // Write-at-once triggers.
    void Page0Changed();
    void Page2Changed();
    void ClampPowerOffControl();
    void AcceptStatus();
    void AcceptSerialNumber();
    bool UserChange() const;

    void SaveRepeaterInformation();
    void UpdateRepeaterInformation();
    // "Fix": asks, naming the device, then rewrites its table with the image read when it was
    // connected; the refreshes show the progress until every block has been sent.
    void Fix();
    void RefreshFix();
    // The customer model (or the model) and the serial number, as a question names the device.
    QString DeviceNamedForUser() const;
    void WriteProductionLines();

    THeronWindowLayout fLayout;

    // General
    QLabel* tabGeneral_lblCustomerModel = nullptr;
    QPlainTextEdit* tabGeneral_memDescription = nullptr;
    QLabel* tabGeneral_lblFirmware = nullptr;
    QLabel* tabGeneral_lblHardware = nullptr;
    std::array<QLabel*, 8> tabGeneral_lblNominal {};
    QLabel* tabGeneral_lblPowerOutUL = nullptr;
    QLabel* tabGeneral_lblPowerOutDL = nullptr;
    QLabel* tabGeneral_lblPowerSaving = nullptr;
    QLabel* tabGeneral_ledPowerSaving = nullptr;
    QPushButton* tabGeneral_btnFix = nullptr;
    QProgressBar* tabGeneral_pbFix = nullptr;
    QLabel* tabGeneral_lblFix = nullptr;
    // The block writes of the running "Fix" (0 when none runs).
    int fFixBlocks = 0;

    // Status
    QWidget* tabStatus = nullptr;
    QLabel* tabStatus_lblPAUplink = nullptr;
    QLabel* tabStatus_lblPADownlink = nullptr;
    QLabel* tabStatus_ledPAUplink = nullptr;
    QLabel* tabStatus_ledPADownlink = nullptr;
    QLabel* tabStatus_lblTemperatureCaption = nullptr;
    QLabel* tabStatus_lblTemperature = nullptr;
    std::array<QLabel*, 4> tabStatus_lblSynthFrequency {};
    QPlainTextEdit* tabStatus_memEngineer = nullptr;
    QPushButton* tabStatus_btnEdit = nullptr;
    QPushButton* tabStatus_btnCancel = nullptr;
    QWidget* tabStatus_pnlFilters = nullptr;
    TOrvoFilterViewerSet fViewers;
    TOrvoTabEditor* fStatusEditor = nullptr;

    // Configuration
    QWidget* tabConfiguration = nullptr;
    QTabWidget* tabConfiguration_pctrl = nullptr;
    QTabWidget* tabConfiguration_pctrlDefault = nullptr;
    QWidget* tabConfiguration_tabDefault = nullptr;
    QWidget* tabConfiguration_tabPowerOut = nullptr;
    QWidget* tabConfiguration_tabHardware = nullptr;
    QWidget* tabConfiguration_tabPowerSavingMode = nullptr;
    QWidget* tabConfiguration_pnlSynthesizers = nullptr;
    QWidget* tabConfiguration_pnlPA = nullptr;
    QLabel* tabConfiguration_lblPAUplink = nullptr;
    QLabel* tabConfiguration_lblPADownlink = nullptr;
    QWidget* tabConfiguration_pnlSerialNumber = nullptr;
    QWidget* tabConfiguration_pnlFile = nullptr;
    QLabel* tabConfiguration_lblTaskCount = nullptr;
    QWidget* tabConfiguration_pnlCompositePower = nullptr;
    QLabel* tabConfiguration_lblPowerOutUL = nullptr;
    QLabel* tabConfiguration_lblPowerOutDL = nullptr;
    QPushButton* tabConfiguration_btnEdit = nullptr;
    QPushButton* tabConfiguration_btnCancel = nullptr;
    // The configuration record's fields, and the controls bound to them and to its tables.
    Heron::TConfigurationFieldList fConfigurationFields;
    TConfigBindings fConfiguration;
    std::vector<QSpinBox*> fChangedBoxes;
    std::vector<QWidget*> fSynthesizerRow[HeronMaxSynthesizers];
    TOrvoTabEditor* fConfigurationEditor = nullptr;
    bool fFillingConfiguration = false;

    // Power
    QGroupBox* tabConfiguration_pnlPowerTableOffsets = nullptr;
    QGridLayout* fPowerOffsetsHome = nullptr;
    std::vector<QWidget*> fChainTableOffsets;
    QSpinBox* tabConfiguration_speOffsetPowerTableUL = nullptr;
    QSpinBox* tabConfiguration_speOffsetPowerTableULPowerOff = nullptr;
    QSpinBox* tabConfiguration_speOffsetPowerTableULPowerOn = nullptr;
    QLabel* tabConfiguration_lblPowerOffLevel = nullptr;
    QLabel* tabConfiguration_lblPowerOnLevel = nullptr;
    QLabel* tabConfiguration_lblArrowPwrOff = nullptr;
    QLabel* tabConfiguration_lblArrowPwrOn = nullptr;
    QGridLayout* fPowerTableGrid = nullptr;
    bool fPowerOffsetsOnSavingPage = false;

    // Hardware
    QComboBox* tabConfiguration_cmbBaudRateRs232 = nullptr;
    QComboBox* tabConfiguration_cmbBaudRateRs485 = nullptr;

    // Analog
    QLabel* tabConfiguration_lblAGCUL = nullptr;
    QLabel* tabConfiguration_lblAGCDL = nullptr;
    QLabel* tabConfiguration_lblPASmachineUL = nullptr;
    QLabel* tabConfiguration_lblPASmachineDL = nullptr;
    QLabel* tabConfiguration_lblFwdPowerUL = nullptr;
    QLabel* tabConfiguration_lblFwdPowerDL = nullptr;
    QPlainTextEdit* tabConfiguration_memDAC = nullptr;

    // Serial number
    QLineEdit* tabConfiguration_edtSerialNumber = nullptr;
    QPushButton* tabConfiguration_btnSerialNumberEdit = nullptr;
    QPushButton* tabConfiguration_btnSerialNumberCancel = nullptr;
    QGroupBox* tabConfiguration_rgRegion = nullptr;
    QRadioButton* tabConfiguration_rbRegionKR = nullptr;
    QRadioButton* tabConfiguration_rbRegionOther = nullptr;
    TOrvoTabEditor* fSerialNumberEditor = nullptr;

    // Info, EngMode, Device Model and Production Mode
    QWidget* tabDeviceModel = nullptr;
    QWidget* tabInfo = nullptr;
    QPlainTextEdit* tabInfo_memReport = nullptr;
    QWidget* tabEngMode = nullptr;
    QPlainTextEdit* tabEngMode_memSynthesizers = nullptr;
    QWidget* tabProductionMode = nullptr;
    QPlainTextEdit* tabProductionMode_memParameters = nullptr;
    QPlainTextEdit* tabProductionMode_memWrite = nullptr;
};
