#pragma once
// What the Plover and PloverX windows share: the general tab, the status tab and its filter
// viewers, the rows both configuration tabs have (AGC references, synthesizer offsets, AD
// points, serial number, the tables panel and the edit buttons), the identity part of the
// change-of-model tab, the device-model and production tabs, the tab editors and the refresh
// code behind all of these. Each model window adds what only it has.

#include "devices/models/plover/PloverFamilyDeviceInfo.h"
#include "devices/models/plover/PloverOutputPower.h"
#include "devices/views/OrvoFilterViewerSet.h"
#include "devices/window/ClassOrvoDeviceForm.h"
#include "devices/window/OrvoControlBindings.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TClassOrvoFilterViewer_v2;

// What the status area shows and sets: the chains' attenuations.
struct TPloverStatusValues
{
    uint8_t AttenuationUplink = 0;
    uint8_t AttenuationDownlink = 0;
};

// What the change-of-model area shows and sets: the identity texts and the chains' nominal data.
struct TPloverChangeModelValues
{
    QString CustomerModel;
    QString Description;
    TPloverXDeviceInfo Uplink;
    TPloverXDeviceInfo Downlink;
};
using TPloverChangeModelBindings = TOrvoControlBindings<TPloverChangeModelValues>;

// A member of the uplink's or the downlink's nominal data, as a change-of-model control sets it.
template <class T>
TPloverChangeModelBindings::TField PloverChainValue(bool uplink, T TPloverXDeviceInfo::*member)
{
    const auto chain
        = uplink ? &TPloverChangeModelValues::Uplink : &TPloverChangeModelValues::Downlink;
    return { [chain, member](const TPloverChangeModelValues& v) { return int(v.*chain.*member); },
        [chain, member](TPloverChangeModelValues& v, int x) { v.*chain.*member = T(x); } };
}

// One column of the tables panel: its header, the object names of its boxes (prefix, two-digit
// row, "db") and the array of the configuration record they show.
template <class R> struct TPloverTableColumn
{
    QString Header;
    QString NamePrefix;
    std::size_t Rows = 0;
    std::function<typename TOrvoControlBindings<R>::TField(std::size_t)> Element;
};
template <class R, class T, std::size_t N>
TPloverTableColumn<R> PloverTableColumn(
    const QString& header, const QString& namePrefix, std::array<T, N> R::*table)
{
    return { header, namePrefix, N,
        [table](std::size_t i) { return TOrvoControlBindings<R>::Element(table, i); } };
}

// The serial number box shows and sets the device's serial number itself.
struct TPloverSerialNumberValue
{
    QString Text;
};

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
    // model's Accept... . The configuration area watches the model's configuration controls.
    void CreateTabEditors(const std::vector<QWidget*>& configurationControls);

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
    // The AGC references, bound to the fields `prefix`AGCVRCON_UL and _DL of the model's list.
    template <class R>
    void AddAGCReferenceRow(TConfigurationGrid& g, TOrvoControlBindings<R>& b,
        const TOrvoFieldList<R>& list, const QString& prefix)
    {
        for (const bool uplink : { true, false }) {
            const QString chain = uplink ? QStringLiteral("UL") : QStringLiteral("DL");
            QWidget* box = b.AddField(g.Content, list, prefix + QStringLiteral("AGCVRCON_") + chain,
                QStringLiteral("tabConfiguration_speAGCVRCON") + chain);
            g.Grid->addWidget(b.AddCaption(g.Content, box), g.Row, uplink ? 0 : 2);
            g.Grid->addWidget(box, g.Row, uplink ? 1 : 3);
        }
        ++g.Row;
    }
    // A duty cycle as a slider and a number box that move together: the one the user moves
    // writes (once), the other follows without a write of its own. Caption and slider in
    // columns 0 to 2, the box in column 3.
    template <class R>
    QSpinBox* AddDutyCycleRow(TConfigurationGrid& g, TOrvoControlBindings<R>& b,
        const TOrvoFieldList<R>& list, const QString& name, const QString& suffix)
    {
        QSlider* slider
            = b.AddSlider(g.Content, list, name, QStringLiteral("tabConfiguration_tbPWM") + suffix);
        auto* number = static_cast<QSpinBox*>(
            b.AddField(g.Content, list, name, QStringLiteral("tabConfiguration_spePWM") + suffix));
        g.Grid->addWidget(b.AddCaption(g.Content, slider), g.Row, 0);
        g.Grid->addWidget(slider, g.Row, 1, 1, 2);
        g.Grid->addWidget(number, g.Row, 3);
        connect(slider, &QSlider::valueChanged, number,
            [number](int v) { SetControlValueSilently(number, v); });
        connect(number, &QSpinBox::valueChanged, slider,
            [slider](int v) { SetControlValueSilently(slider, v); });
        return number;
    }
    // Caption, offset box and step label in columns 0 to 2 of the current row.
    template <class R>
    QSpinBox* AddSynthesizerOffset(TConfigurationGrid& g, TOrvoControlBindings<R>& b, int index,
        int minimum, int maximum, typename TOrvoControlBindings<R>::TField field)
    {
        const QString n = QString::number(index + 1);
        QSpinBox* offset = b.AddSpin(g.Content,
            { QStringLiteral("tabConfiguration_speSynthOffset") + n,
                QStringLiteral("Synthesizer ") + n + QStringLiteral(" offset"), QString(), minimum,
                maximum, std::move(field) });
        AddSynthesizerRow(g, offset, b.CaptionText(offset), index);
        WriteOnChange(offset);
        return offset;
    }
    // AD point label, box and "Set" button in columns 3 to 5; ends the row.
    template <class R>
    void AddADPointAndEndRow(TConfigurationGrid& g, TOrvoControlBindings<R>& b, int index)
    {
        const QString n = QString::number(index + 1);
        AddADPointLabel(g, index);
        tabConfiguration_speADPowerOut[index]
            = b.AddSpin(g.Content, QStringLiteral("tabConfiguration_speADPowerOut") + n, 0, 255,
                TOrvoControlBindings<R>::Element(&R::ADPowerOutTable, std::size_t(index)));
        AddADPointSetAndEndRow(g, index);
    }
    // The tables panel's boxes, made row by row so the tab order runs along each row; the
    // configuration area watches them.
    template <class R>
    void BuildTablesPanel(
        TOrvoControlBindings<R>& b, std::initializer_list<TPloverTableColumn<R>> columns)
    {
        QWidget* panel = tabConfiguration_pnlTables;
        auto* grid = new QGridLayout(panel);
        std::size_t rows = 0;
        int c = 0;
        for (const TPloverTableColumn<R>& column : columns) {
            grid->addWidget(new QLabel(column.Header, panel), 0, c++);
            rows = std::max(rows, column.Rows);
        }
        for (std::size_t i = 0; i < rows; ++i) {
            c = 0;
            for (const TPloverTableColumn<R>& column : columns) {
                if (i < column.Rows)
                    grid->addWidget(
                        b.AddSpin(panel,
                            column.NamePrefix + TwoDigits(int(i)) + QStringLiteral("db"), 0, 255,
                            column.Element(i)),
                        int(i) + 1, c);
                ++c;
            }
        }
        fConfigurationEditor->Watch(b.Controls());
    }
    // The serial number and its own Edit and Cancel; 0x57 carries 8 characters, so the box
    // takes no more.
    void AddSerialNumberRow(TConfigurationGrid& g);
    // The downlink composite output power, refreshed with the general tab's.
    void AddOutputPowerRow(TConfigurationGrid& g);
    // The tables panel and the Edit, Cancel and Save buttons; the model may add buttons to the
    // returned row. Save asks for a file under saveCaption.
    QHBoxLayout* AddTablesPanelAndButtons(TConfigurationGrid& g, const QString& saveCaption);

    // Change of model: the identity texts, the model's chain values and Edit/Cancel, into form.
    void AddChangeModelFields(
        QFormLayout* form, std::span<const TPloverChangeModelBindings::TNumber> chainValues);

    // One viewer per filter of the device on the status tab; how many were placed.
    int PlaceFilterViewers();
    void DestroyDeviceViews() override;
    void ApplyViewMode(bool technical) override;
    void ShowSynthesizerControls(std::span<QSpinBox* const> offsets, int count);

    void RefreshTabs() override;
    virtual void RefreshGeneral();
    void RefreshStatus();
    void RefreshConfiguration();
    // The model's configuration record, as the device last reported it, in its bound controls.
    virtual void ShowConfiguration() = 0;
    // The output powers the AD points calibrate.
    virtual TPloverPowerPoints DevicePowerPoints() const = 0;
    void RefreshChangeModel();
    // The serial number box, unless it is being edited.
    void RefreshConfigurationSerialNumber();
    void ShowADPointLabels(const TPloverPowerPoints& powers);
    void ShowSynthesizerSteps();
    // The change-of-model values as the device last reported them.
    TPloverChangeModelValues DeviceChangeModelValues() const;
    // Shows values in the change-of-model controls, as a refresh does.
    void ShowChangeModelValues(const TPloverChangeModelValues& values);

    // The status values as the device last reported them.
    virtual TPloverStatusValues DeviceStatusValues() const = 0;
    // False while the device names a filter type the console has no definition of.
    virtual bool FilterTypesKnown() const { return true; }
    // Each area's accept, with the values of the area's controls.
    virtual void AcceptStatus(const TPloverStatusValues& values) = 0;
    virtual void AcceptConfiguration() = 0;
    virtual void AcceptChangeModel(const TPloverChangeModelValues& values) = 0;
    // A configuration control changed; the model writes what the user set.
    virtual void ConfigurationChanged() = 0;
    // A user change of the control is written at once (ConfigurationChanged).
    void WriteOnChange(QSpinBox* box);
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
    TOrvoControlBindings<TPloverStatusValues> fStatusControls;
    QPushButton* TabStatus_btnEdit = nullptr;
    QPushButton* TabStatus_btnCancel = nullptr;
    QWidget* TabStatus_pnlFilters = nullptr;
    TOrvoFilterViewerSet fViewers;
    TOrvoTabEditor* fStatusEditor = nullptr;

    // Configuration
    QWidget* tabConfiguration = nullptr;
    std::array<QSpinBox*, 4> tabConfiguration_speADPowerOut {};
    std::array<QLabel*, 4> tabConfiguration_lblSynthStep {};
    std::array<QLabel*, 4> tabConfiguration_lblADPowerOut {};
    std::array<QPushButton*, 4> tabConfiguration_btnSetAD {};
    TOrvoControlBindings<TPloverSerialNumberValue> fSerialNumberControls;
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
    TPloverChangeModelBindings fChangeModelControls;
    QPushButton* tabChangeModel_btnEdit = nullptr;
    QPushButton* tabChangeModel_btnCancel = nullptr;
    TOrvoTabEditor* fChangeModelEditor = nullptr;

    // Device model (catalogue) and production
    QWidget* tabDeviceModel = nullptr;
    QWidget* tabProductionMode = nullptr;
    QPlainTextEdit* tabProductionMode_memParameters = nullptr;

    // Caption, offset box and step label in columns 0 to 2 of the current row.
    void AddSynthesizerRow(
        TConfigurationGrid& g, QSpinBox* offset, const QString& caption, int index);

private:
    void AddADPointLabel(TConfigurationGrid& g, int index);
    void AddADPointSetAndEndRow(TConfigurationGrid& g, int index);
    void SetADPoint(int n);
    void SaveRepeaterInformation(const QString& caption);
};
