/*
 * Implements the window code shared by the Plover models: constructing and naming the window,
 * building the general, status, device-model and production tabs, and the row builders that fill
 * the configuration grid. The configuration grid is a TConfigurationGrid whose Row counter only
 * the row-ending helpers advance. CreateTabEditors must run after the tabs are built, because it
 * hands each TOrvoTabEditor that area's Edit and Cancel buttons. While an editor is active,
 * CanRefresh blocks refresh from overwriting typed values. RefreshTabs refreshes general, status,
 * configuration and change of model in that order. The fFillingConfiguration flag marks the fills
 * that refresh itself causes.
 */
#include "devices/models/plover/gui/PloverFamilyWindow.h"
#include "common/quintarfunctions.h"

#include "devices/configfile/OrvoConfigurationFile.h"
#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "devices/window/OrvoDeviceModelTab.h"
#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>

// Object name, window title and log name all come from the arguments, so one class serves each
// model. The initial size is 760 by 660.
TfrmPloverFamily::TfrmPloverFamily(QWidget* parent, const QString& objectName, const QString& model)
    : TClassOrvoDeviceGUI(parent)
{
    setObjectName(objectName);
    setWindowTitle(model);
    SetLogName(model);
    resize(760, 660);
}

// Inside a destructor a virtual call binds to this class's own version, so this clears the filter
// viewers through TfrmPloverFamily::DestroyDeviceViews even when a model overrides it.
TfrmPloverFamily::~TfrmPloverFamily()
{
    DestroyDeviceViews();
}

// An unchecked static_cast: it assumes the base's device info object really is a
// TClassOrvoDeviceInfoPloverFamily.
TClassOrvoDeviceInfoPloverFamily* TfrmPloverFamily::FamilyDevice() const
{
    return static_cast<TClassOrvoDeviceInfoPloverFamily*>(OrvoDeviceInfo());
}

// Dereferences the device, so the device must already exist. The edit buttons must already exist
// too, since they are passed in. The status and change-of-model accepts start from the device's
// last reported values. The controls' values are then collected over them before the model's
// Accept... runs.
void TfrmPloverFamily::CreateTabEditors(const std::vector<QWidget*>& configurationControls)
{
    auto* device = FamilyDevice();
    fStatusEditor = new TOrvoTabEditor(
        TabStatus_btnEdit, TabStatus_btnCancel, *device, EditArea("status"),
        [this] {
            // Values begin as the device reported them; Collect then writes the status controls'
            // values into them.
            TPloverStatusValues values = DeviceStatusValues();
            fStatusControls.Collect(values);
            AcceptStatus(values);
        },
        this);
    fStatusEditor->Watch(fStatusControls.Controls());
    fConfigurationEditor = new TOrvoTabEditor(
        tabConfiguration_btnEdit, tabConfiguration_btnCancel, *device, EditArea("configuration"),
        [this] { AcceptConfiguration(); }, this);
    fConfigurationEditor->Watch(configurationControls);
    fSerialNumberEditor = new TOrvoTabEditor(
        tabConfiguration_btnSerialNumberEdit, tabConfiguration_btnSerialNumberCancel, *device,
        EditArea("serial number"),
        [this] {
            // A fresh value whose Text is filled from the serial number box and queued for writing
            // to the device, with no model hook in between.
            TPloverSerialNumberValue serialNumber;
            fSerialNumberControls.Collect(serialNumber);
            FamilyDevice()->QueueSerialNumberWrite(serialNumber.Text);
        },
        this);
    fSerialNumberEditor->Watch(fSerialNumberControls.Controls());
    // The serial number box is on the configuration tab: typing into it holds that tab too.
    fConfigurationEditor->Watch(fSerialNumberControls.Controls());
    // Same pattern as the status editor: the device's values first, then the controls' values over
    // them, then the model's AcceptChangeModel.
    fChangeModelEditor = new TOrvoTabEditor(
        tabChangeModel_btnEdit, tabChangeModel_btnCancel, *device, EditArea("change model"),
        [this] {
            TPloverChangeModelValues values = DeviceChangeModelValues();
            fChangeModelControls.Collect(values);
            AcceptChangeModel(values);
        },
        this);
    fChangeModelEditor->Watch(fChangeModelControls.Controls());
}

// tabGeneral and tabGeneral_edtSerialNumber come from the base and are only placed here. With
// withFilterDescription false, tabGeneral_lblFilterDescription stays null and gets no row.
void TfrmPloverFamily::BuildGeneralTab(bool withFilterDescription)
{
    auto* form = new QFormLayout(tabGeneral);
    tabGeneral_lblModel = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblModel"));
    tabGeneral_lblDescription = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblDescription"));
    tabGeneral_lblDescription->setWordWrap(true);
    tabGeneral_lblFirmware = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblFirmware"));
    tabGeneral_lblHardware = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblHardware"));
    if (withFilterDescription)
        tabGeneral_lblFilterDescription
            = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblFilterDescription"));
    tabGeneral_lblNominalUL = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblNominalUL"));
    tabGeneral_lblNominalDL = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblNominalDL"));
    tabGeneral_lblLiveUL = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblLiveUL"));
    tabGeneral_lblLiveDL = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblLiveDL"));
    tabGeneral_lblOutputPower = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblOutputPower"));
    form->addRow(QStringLiteral("Model:"), tabGeneral_lblModel);
    form->addRow(QStringLiteral("Description:"), tabGeneral_lblDescription);
    form->addRow(QStringLiteral("Serial Number:"), tabGeneral_edtSerialNumber);
    form->addRow(QStringLiteral("Firmware:"), tabGeneral_lblFirmware);
    form->addRow(QStringLiteral("Hardware:"), tabGeneral_lblHardware);
    if (withFilterDescription)
        form->addRow(QStringLiteral("Filters:"), tabGeneral_lblFilterDescription);
    form->addRow(QStringLiteral("Uplink nominal:"), tabGeneral_lblNominalUL);
    form->addRow(QStringLiteral("Downlink nominal:"), tabGeneral_lblNominalDL);
    form->addRow(QStringLiteral("Uplink now:"), tabGeneral_lblLiveUL);
    form->addRow(QStringLiteral("Downlink now:"), tabGeneral_lblLiveDL);
    form->addRow(QStringLiteral("DL Output Power:"), tabGeneral_lblOutputPower);
    // First pass builds the uplink row, second the downlink; each row is a 12 by 12 lamp followed
    // by a stretching text label.
    for (bool uplink : { true, false }) {
        auto* row = new QHBoxLayout();
        QLabel* lamp = NamedLabel(tabGeneral,
            uplink ? QStringLiteral("tabGeneral_ledPAUplink")
                   : QStringLiteral("tabGeneral_ledPADownlink"));
        lamp->setFixedSize(12, 12);
        QLabel* text = NamedLabel(tabGeneral,
            uplink ? QStringLiteral("tabGeneral_lblPAUplink")
                   : QStringLiteral("tabGeneral_lblPADownlink"));
        row->addWidget(lamp);
        row->addWidget(text, 1);
        form->addRow(row);
        (uplink ? tabGeneral_ledPAUplink : tabGeneral_ledPADownlink) = lamp;
        (uplink ? tabGeneral_lblPAUplink : tabGeneral_lblPADownlink) = text;
    }
}

// Two attenuation boxes, 0 to 18 dB, bound to the uplink and downlink members of
// TPloverStatusValues. Edit and Cancel sit at the right of the same row, and the filter panel sits
// in a scroll area below.
void TfrmPloverFamily::BuildStatusTab()
{
    using B = TOrvoControlBindings<TPloverStatusValues>;
    tabStatus = new QWidget(this);
    tabStatus->setObjectName(QStringLiteral("tabStatus"));
    auto* layout = new QVBoxLayout(tabStatus);
    auto* top = new QHBoxLayout();
    for (const bool uplink : { true, false }) {
        const QString chain = uplink ? QStringLiteral("UL") : QStringLiteral("DL");
        QSpinBox* box = fStatusControls.AddSpin(tabStatus,
            { QStringLiteral("TabStatus_speAttenuation") + chain,
                chain + QStringLiteral(" Attenuation"), QStringLiteral("dB"), 0, 18,
                B::Member(uplink ? &TPloverStatusValues::AttenuationUplink
                                 : &TPloverStatusValues::AttenuationDownlink) });
        top->addWidget(fStatusControls.AddCaption(tabStatus, box));
        top->addWidget(box);
    }
    top->addStretch();
    TabStatus_btnEdit
        = NamedButton(tabStatus, QStringLiteral("TabStatus_btnEdit"), QStringLiteral("&Edit"));
    TabStatus_btnCancel
        = NamedButton(tabStatus, QStringLiteral("TabStatus_btnCancel"), QStringLiteral("&Cancel"));
    top->addWidget(TabStatus_btnEdit);
    top->addWidget(TabStatus_btnCancel);
    layout->addLayout(top);
    // The filters panel is the scroll area's content widget, so PlaceFilterViewers can position
    // viewers beyond the visible height.
    const TScrolledContent filters = ScrolledContent(tabStatus);
    TabStatus_pnlFilters = filters.Content;
    TabStatus_pnlFilters->setObjectName(QStringLiteral("TabStatus_pnlFilters"));
    // Stretch 1 gives the scroll area all the height the top row does not use.
    layout->addWidget(filters.Area, 1);
    AddDeviceTab(tabStatus, QStringLiteral("Status"), TTabRole::Status);
}

// The returned grid starts at Row 0 inside a scroll area. The tab is not added to the window here;
// the model does that after filling it.
TfrmPloverFamily::TConfigurationGrid TfrmPloverFamily::BeginConfigurationTab()
{
    tabConfiguration = new QWidget(this);
    tabConfiguration->setObjectName(QStringLiteral("tabConfiguration"));
    const TScrolledContent s = ScrolledContent(tabConfiguration);
    (new QVBoxLayout(tabConfiguration))->addWidget(s.Area);
    return { s.Content, new QGridLayout(s.Content) };
}

void TfrmPloverFamily::WriteOnChange(QSpinBox* box)
{
    // valueChanged also fires for programmatic setValue calls, so refresh fills reach
    // ConfigurationChanged too. FillingConfiguration is what lets the model tell those fills apart
    // from user changes.
    connect(box, &QSpinBox::valueChanged, this, [this] { ConfigurationChanged(); });
}

// Leaves g.Row unchanged so the AD-point columns can finish the same row. Object names number from
// 1: index 2 gives tabConfiguration_lblSynthStep3.
void TfrmPloverFamily::AddSynthesizerRow(
    TConfigurationGrid& g, QSpinBox* offset, const QString& caption, int index)
{
    g.Grid->addWidget(new QLabel(caption, g.Content), g.Row, 0);
    g.Grid->addWidget(offset, g.Row, 1);
    tabConfiguration_lblSynthStep[index] = NamedLabel(
        g.Content, QStringLiteral("tabConfiguration_lblSynthStep") + QString::number(index + 1));
    g.Grid->addWidget(tabConfiguration_lblSynthStep[index], g.Row, 2);
}

// Column 3, left of the AD box and its Set button placed by AddADPointSetAndEndRow.
void TfrmPloverFamily::AddADPointLabel(TConfigurationGrid& g, int index)
{
    tabConfiguration_lblADPowerOut[index] = NamedLabel(
        g.Content, QStringLiteral("tabConfiguration_lblADPowerOut") + QString::number(index + 1));
    g.Grid->addWidget(tabConfiguration_lblADPowerOut[index], g.Row, 3);
}

// Expects tabConfiguration_speADPowerOut[index] to have been created by the caller. The box goes
// in column 4 and the Set button in column 5.
void TfrmPloverFamily::AddADPointSetAndEndRow(TConfigurationGrid& g, int index)
{
    g.Grid->addWidget(tabConfiguration_speADPowerOut[index], g.Row, 4);
    tabConfiguration_btnSetAD[index] = NamedButton(g.Content,
        QStringLiteral("tabConfiguration_btnSetAD") + QString::number(index + 1),
        QStringLiteral("Set"));
    // Post-increment places the button on the current row, then moves later rows down.
    g.Grid->addWidget(tabConfiguration_btnSetAD[index], g.Row++, 5);
    WriteOnChange(tabConfiguration_speADPowerOut[index]);
    connect(tabConfiguration_btnSetAD[index], &QPushButton::clicked, this,
        [this, index] { SetADPoint(index); });
}

void TfrmPloverFamily::AddSerialNumberRow(TConfigurationGrid& g)
{
    // The box's length limit is PloverSerialNumberWriteSize, so the user cannot type more than one
    // write carries.
    QLineEdit* box = fSerialNumberControls.AddText(g.Content,
        QStringLiteral("tabConfiguration_edtSerialNumber"), QStringLiteral("Serial Number"),
        PloverSerialNumberWriteSize,
        TOrvoControlBindings<TPloverSerialNumberValue>::Text(&TPloverSerialNumberValue::Text));
    g.Grid->addWidget(fSerialNumberControls.AddCaption(g.Content, box), g.Row, 0);
    // The box spans columns 1 and 2, leaving columns 3 and 4 for its own Edit and Cancel.
    g.Grid->addWidget(box, g.Row, 1, 1, 2);
    tabConfiguration_btnSerialNumberEdit = NamedButton(
        g.Content, QStringLiteral("tabConfiguration_btnSerialNumberEdit"), QStringLiteral("Edit"));
    tabConfiguration_btnSerialNumberCancel = NamedButton(g.Content,
        QStringLiteral("tabConfiguration_btnSerialNumberCancel"), QStringLiteral("Cancel"));
    g.Grid->addWidget(tabConfiguration_btnSerialNumberEdit, g.Row, 3);
    g.Grid->addWidget(tabConfiguration_btnSerialNumberCancel, g.Row++, 4);
}

void TfrmPloverFamily::AddOutputPowerRow(TConfigurationGrid& g)
{
    g.Grid->addWidget(new QLabel(QStringLiteral("DL Output Power"), g.Content), g.Row, 0);
    tabConfiguration_lblOutputPower
        = NamedLabel(g.Content, QStringLiteral("tabConfiguration_lblOutputPower"));
    // Only this row creates tabConfiguration_lblOutputPower; RefreshGeneral checks it for null
    // because models without this row leave it unset.
    g.Grid->addWidget(tabConfiguration_lblOutputPower, g.Row++, 1, 1, 2);
}

QHBoxLayout* TfrmPloverFamily::AddTablesPanelAndButtons(
    TConfigurationGrid& g, const QString& saveCaption)
{
    // The panel spans all six grid columns. BuildTablesPanel later gives it its own grid, so this
    // must run first.
    tabConfiguration_pnlTables = new QWidget(g.Content);
    tabConfiguration_pnlTables->setObjectName(QStringLiteral("tabConfiguration_pnlTables"));
    g.Grid->addWidget(tabConfiguration_pnlTables, g.Row++, 0, 1, 6);

    auto* buttons = new QHBoxLayout();
    tabConfiguration_btnEdit = NamedButton(
        g.Content, QStringLiteral("tabConfiguration_btnEdit"), QStringLiteral("&Edit"));
    tabConfiguration_btnCancel = NamedButton(
        g.Content, QStringLiteral("tabConfiguration_btnCancel"), QStringLiteral("&Cancel"));
    tabConfiguration_btnSave
        = NamedButton(g.Content, QStringLiteral("tabConfiguration_btnSave"), saveCaption);
    for (QPushButton* b :
        { tabConfiguration_btnEdit, tabConfiguration_btnCancel, tabConfiguration_btnSave })
        buttons->addWidget(b);
    g.Grid->addLayout(buttons, g.Row++, 0, 1, 6);
    connect(tabConfiguration_btnSave, &QPushButton::clicked, this,
        [this, saveCaption] { SaveRepeaterInformation(saveCaption); });
    return buttons;
}

void TfrmPloverFamily::AddChangeModelFields(
    QFormLayout* form, std::span<const TPloverChangeModelBindings::TNumber> chainValues)
{
    using B = TPloverChangeModelBindings;
    // Customer model is limited to 24 characters and description to 100.
    QLineEdit* customerModel = fChangeModelControls.AddText(tabChangeModel,
        QStringLiteral("tabChangeModel_edtCustomerModel"), QStringLiteral("Customer Model"), 24,
        B::Text(&TPloverChangeModelValues::CustomerModel));
    QLineEdit* description = fChangeModelControls.AddText(tabChangeModel,
        QStringLiteral("tabChangeModel_edtDescription"), QStringLiteral("Description"), 100,
        B::Text(&TPloverChangeModelValues::Description));
    std::vector<QSpinBox*> boxes;
    // Each chain value gets a spin box in the order of chainValues. The form then lists the two
    // texts first and these boxes after, in that same order.
    for (const B::TNumber& n : chainValues)
        boxes.push_back(fChangeModelControls.AddSpin(tabChangeModel, n));
    for (QWidget* w : std::initializer_list<QWidget*> { customerModel, description })
        form->addRow(fChangeModelControls.CaptionText(w), w);
    for (QSpinBox* box : boxes)
        form->addRow(fChangeModelControls.CaptionText(box), box);
    auto* buttons = new QHBoxLayout();
    tabChangeModel_btnEdit = NamedButton(
        tabChangeModel, QStringLiteral("tabChangeModel_btnEdit"), QStringLiteral("&Edit"));
    tabChangeModel_btnCancel = NamedButton(
        tabChangeModel, QStringLiteral("tabChangeModel_btnCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(tabChangeModel_btnEdit);
    buttons->addWidget(tabChangeModel_btnCancel);
    form->addRow(buttons);
}

void TfrmPloverFamily::BuildDeviceModelAndProductionTabs()
{
    // The device-model tab comes from the base. Only the production tab is built here.
    tabDeviceModel = AddDeviceModelTab();

    tabProductionMode = new QWidget(this);
    tabProductionMode->setObjectName(QStringLiteral("tabProductionMode"));
    auto* layout = new QVBoxLayout(tabProductionMode);
    auto* show = NamedButton(tabProductionMode, QStringLiteral("tabProductionMode_btnParameters"),
        QStringLiteral("Parameters"));
    tabProductionMode_memParameters = new QPlainTextEdit(tabProductionMode);
    tabProductionMode_memParameters->setObjectName(
        QStringLiteral("tabProductionMode_memParameters"));
    tabProductionMode_memParameters->setReadOnly(true);
    layout->addWidget(show);
    layout->addWidget(tabProductionMode_memParameters, 1);
    // The records lock is held for the whole lambda, so the parameters string is read under it.
    // appendPlainText adds to the memo, so each click appends another copy below the earlier ones.
    connect(show, &QPushButton::clicked, this, [this] {
        const auto lock = FamilyDevice()->LockRecords();
        tabProductionMode_memParameters->appendPlainText(FamilyDevice()->GetParametersString());
    });
    // Added with the Technical role, unlike the Status role of the status tab.
    AddDeviceTab(tabProductionMode, QStringLiteral("Production Mode"), TTabRole::Technical);
}

// AddEach creates one viewer per filter of the device. The flag is true for any non-default user
// type. A change in any viewer calls WillingToChange on the status editor, and viewer errors go to
// ReportError. Returns how many viewers were placed.
int TfrmPloverFamily::PlaceFilterViewers()
{
    int placed = 0;
    for (TClassOrvoFilterViewer_v2* viewer : fViewers.AddEach(
             *FamilyDevice(), TabStatus_pnlFilters, UserType() != TUserType::Default,
             [this](QObject*) { fStatusEditor->WillingToChange(); },
             [this](const QString& error) { ReportError(error); })) {
        ++placed;
        // Viewers stack 200 pixels apart from y = 10: the first at 200*1-190 = 10, the second at
        // 210, the third at 410, all at x = 4.
        viewer->move(4, 200 * placed - 190);
        viewer->show();
        viewer->UpdatefromVars();
    }
    return placed;
}

void TfrmPloverFamily::DestroyDeviceViews()
{
    fViewers.Clear();
}

void TfrmPloverFamily::ApplyViewMode(bool technical)
{
    fViewers.SetViewMode(technical);
}

// Shows the first count offsets with their step labels and hides the rest: four offsets with count
// 2 leave offsets 1 and 2 visible. Step labels are read for every i below offsets.size(), so each
// must already exist.
void TfrmPloverFamily::ShowSynthesizerControls(std::span<QSpinBox* const> offsets, int count)
{
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        offsets[i]->setVisible(int(i) < count);
        tabConfiguration_lblSynthStep[i]->setVisible(int(i) < count);
    }
}

// General runs first: it also writes the configuration tab's output-power label.
void TfrmPloverFamily::RefreshTabs()
{
    RefreshGeneral();
    RefreshStatus();
    RefreshConfiguration();
    RefreshChangeModel();
}

void TfrmPloverFamily::RefreshGeneral()
{
    auto* d = FamilyDevice();
    tabGeneral_lblModel->setText(TrimText(d->CustomerModel()));
    tabGeneral_lblDescription->setText(TrimText(d->Description()));
    const TFirmwareInfo fw = d->FirmwareInfo();
    const THardwareInfo hw = d->HardwareInfo();
    // Firmware and hardware each show as trimmed name, a space, then the version text.
    tabGeneral_lblFirmware->setText(
        TrimText(fw.Name) + QLatin1Char(' ') + SoftVersionText(fw.Version));
    tabGeneral_lblHardware->setText(
        TrimText(hw.Name) + QLatin1Char(' ') + SoftVersionText(hw.Version));
    const auto nominal = [](const TPloverXDeviceInfo& i) {
        return QStringLiteral("Gain %1 dB, Power %2 dBm, Att. range %3 dB, AGC range %4 dB")
            .arg(i.NominalGain())
            .arg(i.NominalPower())
            .arg(i.AttenuationRange)
            .arg(i.AGCRange);
    };
    tabGeneral_lblNominalUL->setText(nominal(d->InfoChainUplink()));
    tabGeneral_lblNominalDL->setText(nominal(d->InfoChainDownlink()));
    const auto live = [](const TPloverChainStatus& s) {
        return QStringLiteral("Attenuation %1 dB, AGC %2 dB, Effective Gain %3 dB")
            .arg(s.Attenuation)
            .arg(s.AGCAttenuation)
            .arg(s.EffectiveGain);
    };
    tabGeneral_lblLiveUL->setText(live(d->StatusChainUplink()));
    tabGeneral_lblLiveDL->setText(live(d->StatusChainDownlink()));
    const QString outputPower
        = QString::number(d->DownlinkCompositeOutputPower()) + QStringLiteral(" dBm");
    tabGeneral_lblOutputPower->setText(outputPower);
    // Keeps the configuration tab's copy of the output power in step; the label exists only where
    // the model added that row.
    if (tabConfiguration_lblOutputPower)
        tabConfiguration_lblOutputPower->setText(outputPower);
    // Status_Normal alone decides the PA text and the lamp; anything else shows as Overload.
    const bool ulOk = d->StatusPAUplink().Status_Normal;
    const bool dlOk = d->StatusPADownlink().Status_Normal;
    tabGeneral_lblPAUplink->setText(
        ulOk ? QStringLiteral(" PA Uplink OK") : QStringLiteral(" PA Uplink Overload"));
    tabGeneral_lblPADownlink->setText(
        dlOk ? QStringLiteral(" PA Downlink OK") : QStringLiteral(" PA Downlink Overload"));
    SetStatusLamp(tabGeneral_ledPAUplink, ulOk);
    SetStatusLamp(tabGeneral_ledPADownlink, dlOk);
}

void TfrmPloverFamily::RefreshStatus()
{
    // CanRefresh is read once, so the status controls and the viewers follow the same decision.
    const bool mayRefresh = fStatusEditor->CanRefresh();
    if (mayRefresh) {
        // While the status area is being edited, the attenuation boxes keep what the user typed.
        fStatusControls.Refresh(DeviceStatusValues());
    }
    // While the user edits, the viewers keep what was typed; otherwise they follow the device.
    for (TClassOrvoFilterViewer_v2* v : fViewers.Viewers())
        v->SetFilterTypeKnown(FilterTypesKnown());
    fViewers.Refresh(mayRefresh);
}

void TfrmPloverFamily::RefreshConfiguration()
{
    // The serial number follows its own editor, not the configuration editor. It is refreshed even
    // when the configuration tab below is held.
    RefreshConfigurationSerialNumber();
    if (!fConfigurationEditor->CanRefresh())
        return;
    // Raised around the fill so the valueChanged signals it causes count as the device's values,
    // not the user's, through FillingConfiguration.
    fFillingConfiguration = true;
    ShowConfiguration();
    ShowADPointLabels(DevicePowerPoints());
    ShowSynthesizerSteps();
    fFillingConfiguration = false;
}

void TfrmPloverFamily::RefreshConfigurationSerialNumber()
{
    if (!fSerialNumberEditor->IsEditing())
        fSerialNumberControls.Refresh({ TrimText(FamilyDevice()->SerialNumber()) });
}

void TfrmPloverFamily::ShowADPointLabels(const TPloverPowerPoints& powers)
{
    // One label per AD point: label i shows PowerPointLabel of powers[i].
    for (std::size_t i = 0; i < tabConfiguration_lblADPowerOut.size(); ++i)
        tabConfiguration_lblADPowerOut[i]->setText(PowerPointLabel(powers[i]));
}

void TfrmPloverFamily::ShowSynthesizerSteps()
{
    // Synthesizers are numbered from 1. A missing label or synthesizer leaves that label
    // unchanged. Index 0 gives "S1=", and index 2 gives " S3=" with a leading space, followed by
    // the step text.
    for (std::size_t i = 0; i < tabConfiguration_lblSynthStep.size(); ++i) {
        const auto* s = FamilyDevice()->Synthesizer(int(i) + 1);
        if (tabConfiguration_lblSynthStep[i] && s)
            tabConfiguration_lblSynthStep[i]->setText(
                (i == 0 ? QStringLiteral("S1=")
                        : QStringLiteral(" S") + QString::number(i + 1) + QLatin1Char('='))
                + SynthesizerStepText(s->Structure().StepSize()));
    }
}

TPloverChangeModelValues TfrmPloverFamily::DeviceChangeModelValues() const
{
    auto* d = FamilyDevice();
    // Texts are trimmed and the two chains' nominal data are taken whole, so the change-of-model
    // controls and accepts start from these.
    return { TrimText(d->CustomerModel()), TrimText(d->Description()), d->InfoChainUplink(),
        d->InfoChainDownlink() };
}

void TfrmPloverFamily::ShowChangeModelValues(const TPloverChangeModelValues& values)
{
    fChangeModelControls.Refresh(values);
}

void TfrmPloverFamily::RefreshChangeModel()
{
    if (fChangeModelEditor->CanRefresh())
        ShowChangeModelValues(DeviceChangeModelValues());
}

bool TfrmPloverFamily::FillingConfiguration() const
{
    // Also true before the device classes are created, so no change raised during construction is
    // written.
    return fFillingConfiguration || !GetDeviceClassesCreated();
}

void TfrmPloverFamily::SetADPoint(int n)
{
    // Copies the downlink's current AD reading into box n. Because the box writes on change and
    // this is not a refresh fill, a changed value is written like a user edit.
    tabConfiguration_speADPowerOut[n]->setValue(
        FamilyDevice()->StatusChainDownlink().PowerOut_ADvalue);
}

void TfrmPloverFamily::SaveRepeaterInformation(const QString& caption)
{
    auto* d = FamilyDevice();
    // The suggested file name is built from the customer model and serial number.
    const QString name
        = OrvoConfigurationFile::DefaultFileName(d->CustomerModel(), d->SerialNumber());
    const QString path = QFileDialog::getSaveFileName(
        this, caption, name, QStringLiteral("Text Files (*.txt);;All Files (*)"));
    // An empty path means the dialog was cancelled, so nothing is saved.
    if (path.isEmpty())
        return;
    QString error;
    // On failure the warning appends the reason SaveConfigurationTo returned.
    if (!SaveConfigurationTo(path, &error))
        QMessageBox::warning(
            this, windowTitle(), QStringLiteral("The file could not be saved: ") + error);
}
