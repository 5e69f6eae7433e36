#pragma once
// What the Plover and PloverX windows share: the general tab, the status tab and its filter
// viewers, the rows both configuration tabs have (AGC references, synthesizer offsets, AD
// points, serial number, the tables panel and the edit buttons), the identity part of the
// change-of-model tab, the device-model and production tabs, the tab editors and the refresh
// code behind all of these. Each model window adds what only it has.

#include "devices/models/plover/PloverFamilyDeviceInfo.h"
#include "devices/models/plover/PloverOutputPower.h"
#include "devices/window/ClassOrvoDeviceForm.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TClassOrvoFilterViewer_v2;

class TfrmPloverFamily : public TClassOrvoDeviceGUI
{
    Q_OBJECT
public:
    ~TfrmPloverFamily() override;

    TClassOrvoDeviceInfoPloverFamily* FamilyDevice() const;

protected:
    // Names the window and its log after the model.
    TfrmPloverFamily(QWidget* parent, const QString& objectName, const QString& model);

    // The tab editors of the model's edit areas, once the device exists; each accept goes to the
    // model's Accept... .
    void CreateTabEditors();

    // General tab; the filter description row only where the model has one.
    void BuildGeneralTab(bool withFilterDescription);
    void BuildStatusTab();
    void BuildDeviceModelAndProductionTabs();

    // Configuration tab: a scrolled grid, filled row by row by the model.
    struct TConfigurationGrid
    {
        QWidget* Content;
        QGridLayout* Grid;
        int Row = 0;
    };
    TConfigurationGrid BeginConfigurationTab();
    void AddAGCReferenceRow(TConfigurationGrid& g);
    // Caption, offset box and step label in columns 0 to 2 of the current row.
    std::pair<QSpinBox*, QLabel*> AddSynthesizerOffset(
        TConfigurationGrid& g, int index, int minimum, int maximum);
    // AD point label, box and "Set" button in columns 3 to 5; ends the row.
    void AddADPointAndEndRow(TConfigurationGrid& g, int index);
    // The serial number and its own Edit and Cancel; 0x57 carries 8 characters, so the box
    // takes no more.
    void AddSerialNumberRow(TConfigurationGrid& g);
    // The downlink composite output power, refreshed with the general tab's.
    void AddOutputPowerRow(TConfigurationGrid& g);
    // The tables panel and the Edit, Cancel and Save buttons; the model may add buttons to the
    // returned row. Save asks for a file under saveCaption.
    QHBoxLayout* AddTablesPanelAndButtons(TConfigurationGrid& g, const QString& saveCaption);

    // Change of model: the identity texts, the four chain values (uplink and downlink power,
    // uplink and downlink gain, as {object name, caption}) and Edit/Cancel, into form.
    std::array<QSpinBox*, 4> AddChangeModelFields(QFormLayout* form,
        const std::array<std::pair<QString, QString>, 4>& chainValues, int minimum, int maximum);

    // One viewer per filter of the device on the status tab; how many were placed.
    int PlaceFilterViewers();
    void DestroyDeviceViews() override;
    void ApplyViewMode(bool technical) override;
    void ShowSynthesizerControls(
        std::span<QSpinBox* const> offsets, std::span<QLabel* const> steps, int count);

    void RefreshTabs() override;
    virtual void RefreshGeneral();
    void RefreshStatus();
    virtual void RefreshConfiguration() = 0;
    void RefreshChangeModel();
    // The serial number box, unless it is being edited.
    void RefreshConfigurationSerialNumber();
    void ShowAGCReferencesAndADPoints(uint8_t agcUplink, uint8_t agcDownlink,
        std::span<const uint8_t> adPoints, const TPloverPowerPoints& powers);
    void ShowSynthesizerSteps(std::span<QLabel* const> steps);
    // The chain values of the change-of-model tab, from the device's nominal data.
    virtual void ShowChangeModelChainValues(
        const TPloverXDeviceInfo& uplink, const TPloverXDeviceInfo& downlink)
        = 0;

    // The status attenuations (uplink, downlink) as the device last reported them.
    virtual std::pair<uint8_t, uint8_t> DeviceAttenuations() const = 0;
    // False while the device names a filter type the console has no definition of.
    virtual bool FilterTypesKnown() const { return true; }
    virtual void AcceptStatus() = 0;
    virtual void AcceptConfiguration() = 0;
    virtual void AcceptChangeModel() = 0;
    // A configuration control changed; the model writes what the user set.
    virtual void ConfigurationChanged() = 0;
    // True while a refresh fills the configuration controls or before the device exists: the
    // values are then the device's own, not the user's.
    bool FillingConfiguration() const;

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
    QLabel* tabConfiguration_lblOutputPower = nullptr;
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
    std::array<QSpinBox*, 4> tabConfiguration_speADPowerOut {};
    std::array<QLabel*, 4> tabConfiguration_lblADPowerOut {};
    std::array<QPushButton*, 4> tabConfiguration_btnSetAD {};
    QLineEdit* tabConfiguration_edtSerialNumber = nullptr;
    QPushButton* tabConfiguration_btnSerialNumberEdit = nullptr;
    QPushButton* tabConfiguration_btnSerialNumberCancel = nullptr;
    QPushButton* tabConfiguration_btnEdit = nullptr;
    QPushButton* tabConfiguration_btnCancel = nullptr;
    QPushButton* tabConfiguration_btnSave = nullptr;
    QWidget* tabConfiguration_pnlTables = nullptr;
    TOrvoTabEditor* fConfigurationEditor = nullptr;
    TOrvoTabEditor* fSerialNumberEditor = nullptr;
    bool fFillingConfiguration = false;

    // Change of model
    QWidget* tabChangeModel = nullptr;
    QLineEdit* tabChangeModel_edtCustomerModel = nullptr;
    QLineEdit* tabChangeModel_edtDescription = nullptr;
    QPushButton* tabChangeModel_btnEdit = nullptr;
    QPushButton* tabChangeModel_btnCancel = nullptr;
    TOrvoTabEditor* fChangeModelEditor = nullptr;

    // Device model (catalogue) and production
    QWidget* tabDeviceModel = nullptr;
    QWidget* tabProductionMode = nullptr;
    QPlainTextEdit* tabProductionMode_memParameters = nullptr;

private:
    void SetADPoint(int n);
    void SaveRepeaterInformation(const QString& caption);
};
