/*
 * Builds and drives the Qt window for one PloverX repeater, turning device records into tabs of
 * controls and control edits back into queued device writes. The constructor lays out every tab
 * first, then installs the PloverX device objects, then attaches four tab editors whose accept
 * callbacks gather control values and queue a write; the Refresh methods go the other way and fill
 * controls only when the matching editor allows it. Configuration page-0 controls bypass the
 * editor and queue a write on every user change, guarded by fFillingConfiguration during
 * refreshes. Filter viewers and the lookup tables are created later in BuildDeviceViews, after the
 * editors exist. Repeater information can also be saved to, or loaded from, a text file.
 */
#include "devices/models/plover/PloverXWindow.h"
#include "common/quintarfunctions.h"

#include "devices/configfile/OrvoConfigurationFile.h"
#include "devices/models/plover/PloverOutputPower.h"
#include "devices/models/plover/PloverXConfigFile.h"
#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "devices/views/OrvoFilterViewerFactory.h"
#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Left-pads a number to two digits for control names, e.g. 7 gives "07" and 12 gives "12";
// rightJustified does not truncate, so 123 stays "123".
QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

} // namespace

// The order matters: the tabs and their Edit/Cancel buttons must exist before the editors are
// built on them, and the editors need Device(), which only works after InitializeDevice has
// installed the PloverX info object.
TfrmPloverX::TfrmPloverX(QWidget* parent)
    : TClassOrvoDeviceGUI(parent)
{
    setObjectName(QStringLiteral("frmPloverX"));
    setWindowTitle(QStringLiteral("PloverX"));
    SetLogName(QStringLiteral("PloverX"));
    resize(760, 660);
    BuildGeneralTab();
    BuildStatusTab();
    BuildConfigurationTab();
    BuildChangeModelTab();
    // The Device Model tab is only an empty, named page registered with its role; nothing in this
    // class fills it.
    tabDeviceModel = new QWidget(this);
    tabDeviceModel->setObjectName(QStringLiteral("tabDeviceModel"));
    AddDeviceTab(tabDeviceModel, QStringLiteral("Device Model"), TTabRole::DeviceModel);
    BuildProductionTab();

    // Ownership of both objects passes to the base class; Device() later casts the info object
    // back to the PloverX type.
    InitializeDevice(std::make_unique<TClassOrvoDeviceInfoPloverX>(),
        std::make_unique<TPloverXParametersClass>());
    auto* device = Device();
    fStatusEditor = new TOrvoTabEditor(
        TabStatus_btnEdit, TabStatus_btnCancel, *device, TOrvoEditTab::Status,
        PloverX::EditCountdown, [this] { AcceptStatus(); }, this);
    fStatusEditor->WatchControls(tabStatus);
    fConfigurationEditor = new TOrvoTabEditor(
        tabConfiguration_btnEdit, tabConfiguration_btnCancel, *device, TOrvoEditTab::Configuration,
        PloverX::EditCountdown, [this] { AcceptConfiguration(); }, this);
    fConfigurationEditor->WatchControls(tabConfiguration);
    // The serial number editor uses a countdown of 0 and watches no controls; the textEdited
    // connection made in BuildConfigurationTab tells it about changes instead. That lambda uses
    // this pointer, which is only assigned here, but textEdited fires only on user typing, so it
    // cannot run before construction ends.
    fSerialNumberEditor = new TOrvoTabEditor(
        tabConfiguration_btnSerialNumberEdit, tabConfiguration_btnSerialNumberCancel, *device,
        TOrvoEditTab::ConfigurationSerialNumber, 0, [this] { AcceptSerialNumber(); }, this);
    fChangeModelEditor = new TOrvoTabEditor(
        tabChangeModel_btnEdit, tabChangeModel_btnCancel, *device, TOrvoEditTab::ChangeModel,
        PloverX::EditCountdown, [this] { AcceptChangeModel(); }, this);
    fChangeModelEditor->WatchControls(tabChangeModel);
}

// Deletes the filter viewers explicitly and empties fViewers, so no stale pointers stay in the
// list.
TfrmPloverX::~TfrmPloverX()
{
    DestroyDeviceViews();
}

// An unchecked downcast: it relies on the constructor having passed a TClassOrvoDeviceInfoPloverX
// to InitializeDevice.
TClassOrvoDeviceInfoPloverX* TfrmPloverX::Device() const
{
    return static_cast<TClassOrvoDeviceInfoPloverX*>(OrvoDeviceInfo());
}

void TfrmPloverX::BuildGeneralTab()
{
    // The form puts the read-only device facts first, then one row per chain for the nominal and
    // live figures, then the two PA lamp rows.
    auto* form = new QFormLayout(tabGeneral);
    tabGeneral_lblModel = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblModel"));
    tabGeneral_lblDescription = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblDescription"));
    tabGeneral_lblDescription->setWordWrap(true);
    tabGeneral_lblFirmware = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblFirmware"));
    tabGeneral_lblHardware = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblHardware"));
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
    form->addRow(QStringLiteral("Filters:"), tabGeneral_lblFilterDescription);
    form->addRow(QStringLiteral("Uplink nominal:"), tabGeneral_lblNominalUL);
    form->addRow(QStringLiteral("Downlink nominal:"), tabGeneral_lblNominalDL);
    form->addRow(QStringLiteral("Uplink now:"), tabGeneral_lblLiveUL);
    form->addRow(QStringLiteral("Downlink now:"), tabGeneral_lblLiveDL);
    form->addRow(QStringLiteral("DL Output Power:"), tabGeneral_lblOutputPower);
    // Builds the uplink row, then the downlink row, through one path; the conditional assignments
    // at the end of the loop store each new lamp and text label in the member for that chain.
    for (bool uplink : { true, false }) {
        auto* row = new QHBoxLayout();
        QLabel* lamp = NamedLabel(tabGeneral,
            uplink ? QStringLiteral("tabGeneral_ledPAUplink")
                   : QStringLiteral("tabGeneral_ledPADownlink"));
        // The 12x12 label acts as a lamp; RefreshGeneral colours it through SetStatusLamp from the
        // PA Status_Normal flag.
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

void TfrmPloverX::BuildStatusTab()
{
    tabStatus = new QWidget(this);
    tabStatus->setObjectName(QStringLiteral("tabStatus"));
    auto* layout = new QVBoxLayout(tabStatus);
    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel(QStringLiteral("UL Attenuation [dB]"), tabStatus));
    // Both attenuation spins allow 0 to 18 dB; AcceptStatus narrows their values to uint8_t, which
    // holds that range.
    TabStatus_speAttenuationUL
        = NamedSpin(tabStatus, QStringLiteral("TabStatus_speAttenuationUL"), 0, 18);
    top->addWidget(TabStatus_speAttenuationUL);
    top->addWidget(new QLabel(QStringLiteral("DL Attenuation [dB]"), tabStatus));
    TabStatus_speAttenuationDL
        = NamedSpin(tabStatus, QStringLiteral("TabStatus_speAttenuationDL"), 0, 18);
    top->addWidget(TabStatus_speAttenuationDL);
    top->addStretch();
    TabStatus_btnEdit
        = NamedButton(tabStatus, QStringLiteral("TabStatus_btnEdit"), QStringLiteral("&Edit"));
    TabStatus_btnCancel
        = NamedButton(tabStatus, QStringLiteral("TabStatus_btnCancel"), QStringLiteral("&Cancel"));
    top->addWidget(TabStatus_btnEdit);
    top->addWidget(TabStatus_btnCancel);
    layout->addLayout(top);
    // The filter viewers are placed in this panel by absolute position, not by a layout, so
    // BuildDeviceViews sets the panel's minimum height to let the scroll area scroll.
    auto* scroll = new QScrollArea(tabStatus);
    scroll->setWidgetResizable(true);
    TabStatus_pnlFilters = new QWidget(scroll);
    TabStatus_pnlFilters->setObjectName(QStringLiteral("TabStatus_pnlFilters"));
    scroll->setWidget(TabStatus_pnlFilters);
    layout->addWidget(scroll, 1);
    AddDeviceTab(tabStatus, QStringLiteral("Status"), TTabRole::Status);
}

void TfrmPloverX::BuildConfigurationTab()
{
    tabConfiguration = new QWidget(this);
    tabConfiguration->setObjectName(QStringLiteral("tabConfiguration"));
    auto* scroll = new QScrollArea(tabConfiguration);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(tabConfiguration);
    outer->addWidget(scroll);
    auto* grid = new QGridLayout(content);
    // row is raised with row++ on the last widget of each grid row, so each loop pass below fills
    // exactly one row.
    int row = 0;

    grid->addWidget(new QLabel(QStringLiteral("AGC VRCON UL"), content), row, 0);
    tabConfiguration_speAGCVRCONUL
        = NamedSpin(content, QStringLiteral("tabConfiguration_speAGCVRCONUL"), 0, 255);
    grid->addWidget(tabConfiguration_speAGCVRCONUL, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("AGC VRCON DL"), content), row, 2);
    tabConfiguration_speAGCVRCONDL
        = NamedSpin(content, QStringLiteral("tabConfiguration_speAGCVRCONDL"), 0, 255);
    grid->addWidget(tabConfiguration_speAGCVRCONDL, row++, 3);

    // One row per synthesizer slot, four in all: offset spin, step label, AD power label, AD power
    // spin and a Set button. Rows for synthesizers the device lacks are hidden later by
    // HideAbsentSynthesizerControls.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        grid->addWidget(
            new QLabel(QStringLiteral("Synthesizer ") + n + QStringLiteral(" offset"), content),
            row, 0);
        tabConfiguration_speSynthOffset[i] = NamedSpin(
            content, QStringLiteral("tabConfiguration_speSynthOffset") + n, -32768, 32767);
        grid->addWidget(tabConfiguration_speSynthOffset[i], row, 1);
        tabConfiguration_lblSynthStep[i]
            = NamedLabel(content, QStringLiteral("tabConfiguration_lblSynthStep") + n);
        grid->addWidget(tabConfiguration_lblSynthStep[i], row, 2);
        tabConfiguration_lblADPowerOut[i]
            = NamedLabel(content, QStringLiteral("tabConfiguration_lblADPowerOut") + n);
        grid->addWidget(tabConfiguration_lblADPowerOut[i], row, 3);
        tabConfiguration_speADPowerOut[i]
            = NamedSpin(content, QStringLiteral("tabConfiguration_speADPowerOut") + n, 0, 255);
        grid->addWidget(tabConfiguration_speADPowerOut[i], row, 4);
        tabConfiguration_btnSetAD[i] = NamedButton(
            content, QStringLiteral("tabConfiguration_btnSetAD") + n, QStringLiteral("Set"));
        grid->addWidget(tabConfiguration_btnSetAD[i], row++, 5);
        // Offset and AD-power changes go straight to ConfigPage0Changed, which queues a write at
        // once instead of waiting for the Edit button.
        connect(tabConfiguration_speSynthOffset[i], &QSpinBox::valueChanged, this,
            &TfrmPloverX::ConfigPage0Changed);
        connect(tabConfiguration_speADPowerOut[i], &QSpinBox::valueChanged, this,
            &TfrmPloverX::ConfigPage0Changed);
        // i is captured by value so each Set button fills its own AD power spin.
        connect(tabConfiguration_btnSetAD[i], &QPushButton::clicked, this,
            [this, i] { SetADPoint(i); });
    }
    connect(tabConfiguration_speAGCVRCONUL, &QSpinBox::valueChanged, this,
        &TfrmPloverX::ConfigPage0Changed);
    connect(tabConfiguration_speAGCVRCONDL, &QSpinBox::valueChanged, this,
        &TfrmPloverX::ConfigPage0Changed);

    // Uplink PWM row first, then downlink; each pairs a slider with a spin over 0 to 255 and adds
    // a checkable PA button.
    for (bool uplink : { true, false }) {
        const QString chain = uplink ? QStringLiteral("UL") : QStringLiteral("DL");
        grid->addWidget(
            new QLabel(QStringLiteral("PWM ") + chain + QStringLiteral(" duty cycle"), content),
            row, 0);
        auto* slider = new QSlider(Qt::Horizontal, content);
        slider->setObjectName(QStringLiteral("tabConfiguration_tbPWM") + chain);
        slider->setRange(0, 255);
        auto* number
            = NamedSpin(content, QStringLiteral("tabConfiguration_spePWM") + chain, 0, 255);
        grid->addWidget(slider, row, 1, 1, 2);
        grid->addWidget(number, row, 3);
        auto* pa = NamedButton(
            content, QStringLiteral("tabConfiguration_btnPA") + chain, QStringLiteral("OFF"));
        pa->setCheckable(true);
        grid->addWidget(new QLabel(QStringLiteral("PA ") + chain, content), row, 4);
        grid->addWidget(pa, row++, 5);
        // The two-way link cannot loop: Qt emits valueChanged only when the value really changes.
        // Only the spin reaches ConfigPage0Changed, so dragging the slider to 100 sets the spin to
        // 100, which queues one write.
        connect(slider, &QSlider::valueChanged, number, &QSpinBox::setValue);
        connect(number, &QSpinBox::valueChanged, slider, &QSlider::setValue);
        connect(number, &QSpinBox::valueChanged, this, &TfrmPloverX::ConfigPage0Changed);
        // Qt toggles the checked state before emitting clicked, so TogglePA sees the new state.
        connect(pa, &QPushButton::clicked, this, [this, pa] { TogglePA(pa); });
        (uplink ? tabConfiguration_tbPWMUL : tabConfiguration_tbPWMDL) = slider;
        (uplink ? tabConfiguration_spePWMUL : tabConfiguration_spePWMDL) = number;
        (uplink ? tabConfiguration_btnPAUL : tabConfiguration_btnPADL) = pa;
    }

    grid->addWidget(new QLabel(QStringLiteral("Serial Number"), content), row, 0);
    tabConfiguration_edtSerialNumber = new QLineEdit(content);
    tabConfiguration_edtSerialNumber->setObjectName(
        QStringLiteral("tabConfiguration_edtSerialNumber"));
    grid->addWidget(tabConfiguration_edtSerialNumber, row, 1, 1, 2);
    tabConfiguration_btnSerialNumberEdit = NamedButton(
        content, QStringLiteral("tabConfiguration_btnSerialNumberEdit"), QStringLiteral("Edit"));
    tabConfiguration_btnSerialNumberCancel = NamedButton(content,
        QStringLiteral("tabConfiguration_btnSerialNumberCancel"), QStringLiteral("Cancel"));
    grid->addWidget(tabConfiguration_btnSerialNumberEdit, row, 3);
    grid->addWidget(tabConfiguration_btnSerialNumberCancel, row++, 4);
    // textEdited is emitted for user edits only, so values written by RefreshConfiguration do not
    // start an edit.
    connect(tabConfiguration_edtSerialNumber, &QLineEdit::textEdited, this,
        [this] { fSerialNumberEditor->WillingToChange(); });

    // Placeholder for the attenuation and AGC tables; BuildTables fills it once the device views
    // exist, spanning all six columns.
    tabConfiguration_pnlTables = new QWidget(content);
    tabConfiguration_pnlTables->setObjectName(QStringLiteral("tabConfiguration_pnlTables"));
    grid->addWidget(tabConfiguration_pnlTables, row++, 0, 1, 6);

    auto* buttons = new QHBoxLayout();
    tabConfiguration_btnEdit
        = NamedButton(content, QStringLiteral("tabConfiguration_btnEdit"), QStringLiteral("&Edit"));
    tabConfiguration_btnCancel = NamedButton(
        content, QStringLiteral("tabConfiguration_btnCancel"), QStringLiteral("&Cancel"));
    tabConfiguration_btnSave = NamedButton(content, QStringLiteral("tabConfiguration_btnSave"),
        QStringLiteral("Save Repeater Information"));
    tabConfiguration_btnUpdate = NamedButton(content, QStringLiteral("tabConfiguration_btnUpdate"),
        QStringLiteral("Update Repeater Information"));
    for (QPushButton* b : { tabConfiguration_btnEdit, tabConfiguration_btnCancel,
             tabConfiguration_btnSave, tabConfiguration_btnUpdate })
        buttons->addWidget(b);
    grid->addLayout(buttons, row++, 0, 1, 6);
    connect(tabConfiguration_btnSave, &QPushButton::clicked, this,
        &TfrmPloverX::SaveRepeaterInformation);
    connect(tabConfiguration_btnUpdate, &QPushButton::clicked, this,
        &TfrmPloverX::UpdateRepeaterInformation);
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
}

void TfrmPloverX::BuildChangeModelTab()
{
    tabChangeModel = new QWidget(this);
    tabChangeModel->setObjectName(QStringLiteral("tabChangeModel"));
    auto* form = new QFormLayout(tabChangeModel);
    tabChangeModel_edtCustomerModel = new QLineEdit(tabChangeModel);
    tabChangeModel_edtCustomerModel->setObjectName(
        QStringLiteral("tabChangeModel_edtCustomerModel"));
    // The 24 and 100 character limits bound the text later passed to QueueChangeModel.
    tabChangeModel_edtCustomerModel->setMaxLength(24);
    tabChangeModel_edtDescription = new QLineEdit(tabChangeModel);
    tabChangeModel_edtDescription->setObjectName(QStringLiteral("tabChangeModel_edtDescription"));
    tabChangeModel_edtDescription->setMaxLength(100);
    // The offset spins span -128 to 127, the range of the int8_t that AcceptChangeModel casts them
    // to.
    tabChangeModel_spePowerOffsetUL
        = NamedSpin(tabChangeModel, QStringLiteral("tabChangeModel_spePowerOffsetUL"), -128, 127);
    tabChangeModel_spePowerOffsetDL
        = NamedSpin(tabChangeModel, QStringLiteral("tabChangeModel_spePowerOffsetDL"), -128, 127);
    tabChangeModel_speGainOffsetUL
        = NamedSpin(tabChangeModel, QStringLiteral("tabChangeModel_speGainOffsetUL"), -128, 127);
    tabChangeModel_speGainOffsetDL
        = NamedSpin(tabChangeModel, QStringLiteral("tabChangeModel_speGainOffsetDL"), -128, 127);
    form->addRow(QStringLiteral("Customer Model"), tabChangeModel_edtCustomerModel);
    form->addRow(QStringLiteral("Description"), tabChangeModel_edtDescription);
    form->addRow(QStringLiteral("UL Power Offset"), tabChangeModel_spePowerOffsetUL);
    form->addRow(QStringLiteral("DL Power Offset"), tabChangeModel_spePowerOffsetDL);
    form->addRow(QStringLiteral("UL Gain Offset"), tabChangeModel_speGainOffsetUL);
    form->addRow(QStringLiteral("DL Gain Offset"), tabChangeModel_speGainOffsetDL);
    auto* buttons = new QHBoxLayout();
    tabChangeModel_btnEdit = NamedButton(
        tabChangeModel, QStringLiteral("tabChangeModel_btnEdit"), QStringLiteral("&Edit"));
    tabChangeModel_btnCancel = NamedButton(
        tabChangeModel, QStringLiteral("tabChangeModel_btnCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(tabChangeModel_btnEdit);
    buttons->addWidget(tabChangeModel_btnCancel);
    form->addRow(buttons);
    AddDeviceTab(tabChangeModel, QStringLiteral("Change Model"), TTabRole::ChangeModel);
}

void TfrmPloverX::BuildProductionTab()
{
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
    // Each click appends another dump without clearing, so the text builds up; the records lock is
    // held while the string is built.
    connect(show, &QPushButton::clicked, this, [this] {
        const auto lock = Device()->LockRecords();
        tabProductionMode_memParameters->appendPlainText(Device()->GetParametersString());
    });
    AddDeviceTab(tabProductionMode, QStringLiteral("Production Mode"), TTabRole::Technical);
}

void TfrmPloverX::BuildTables()
{
    // Row 0 holds the column headings, so table entry i goes in grid row i + 1.
    auto* grid = new QGridLayout(tabConfiguration_pnlTables);
    grid->addWidget(new QLabel(QStringLiteral(" AttUL"), tabConfiguration_pnlTables), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral(" AttDL"), tabConfiguration_pnlTables), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral(" AGCUL"), tabConfiguration_pnlTables), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral(" AGCDL"), tabConfiguration_pnlTables), 0, 3);
    // Entries 0 to 20 fill both attenuation columns, while the AGC columns run to 21, so the last
    // row holds only AGC spins. Names follow the pattern, e.g. entry 5 becomes "speattUL05db".
    for (int i = 0; i < 22; ++i) {
        const QString nn = twoDigits(i);
        if (i < 21) {
            fAttUL[i] = NamedSpin(tabConfiguration_pnlTables,
                QStringLiteral("speattUL") + nn + QStringLiteral("db"), 0, 255);
            fAttDL[i] = NamedSpin(tabConfiguration_pnlTables,
                QStringLiteral("speattDL") + nn + QStringLiteral("db"), 0, 255);
            grid->addWidget(fAttUL[i], i + 1, 0);
            grid->addWidget(fAttDL[i], i + 1, 1);
        }
        fAgcUL[i] = NamedSpin(tabConfiguration_pnlTables,
            QStringLiteral("speattAGCUL") + nn + QStringLiteral("db"), 0, 255);
        fAgcDL[i] = NamedSpin(tabConfiguration_pnlTables,
            QStringLiteral("speattAGCDL") + nn + QStringLiteral("db"), 0, 255);
        grid->addWidget(fAgcUL[i], i + 1, 2);
        grid->addWidget(fAgcDL[i], i + 1, 3);
    }
    // The configuration editor started watching tabConfiguration in the constructor, before these
    // spins existed; this call makes it watch them too.
    fConfigurationEditor->WatchControls(tabConfiguration_pnlTables);
}

void TfrmPloverX::BuildDeviceViews()
{
    auto* device = Device();
    // Any user type other than Default gets the technical view.
    const bool technical = UserType() != TUserType::Default;
    int placed = 0;
    // Filters are numbered from 1; a null filter or one whose viewer fails to build is skipped
    // without leaving a gap.
    for (int n = 1; n <= device->FiltersCount(); ++n) {
        TClassOrvoFilter_v2* filter = device->Filter(n);
        if (!filter)
            continue;
        TClassOrvoFilterViewer_v2* viewer = nullptr;
        try {
            // A factory exception is reported and that filter skipped, so one bad filter does not
            // stop the others.
            viewer = CreateFilterViewer(filter->Kind(), TabStatus_pnlFilters, filter);
        } catch (const std::exception& e) {
            ReportError(QStringLiteral("OrvoFilterViewer : ") + QString::fromLocal8Bit(e.what()));
        }
        if (!viewer)
            continue;
        ++placed;
        viewer->setObjectName(QStringLiteral("FilterViewer") + QString::number(n));
        viewer->SetViewMode(technical ? ViewModeTechnical : ViewModeUser);
        // placed counts only viewers actually created, so they stack 200 pixels apart from y = 10:
        // the first at 10, the second at 210, the third at 410.
        viewer->move(4, 200 * placed - 190);
        // A change made in any viewer counts as an edit on the Status tab.
        viewer->SetOnFilterViewerChange([this](QObject*) { fStatusEditor->WillingToChange(); });
        viewer->show();
        viewer->UpdatefromVars();
        fViewers.push_back(viewer);
    }
    // Leaves 60 pixels below the stacked viewers, e.g. three viewers give a minimum height of 660.
    TabStatus_pnlFilters->setMinimumHeight(200 * placed + 60);
    // fAttUL[0] stays null until BuildTables runs, so the tables are built only once however often
    // the views are rebuilt.
    if (fAttUL[0] == nullptr)
        BuildTables();
}

void TfrmPloverX::DestroyDeviceViews()
{
    for (TClassOrvoFilterViewer_v2* v : fViewers)
        delete v;
    fViewers.clear();
}

// Changes the mode of every viewer and redraws it with Update, without reloading values from the
// device.
void TfrmPloverX::ApplyViewMode(bool technical)
{
    for (TClassOrvoFilterViewer_v2* v : fViewers) {
        v->SetViewMode(technical ? ViewModeTechnical : ViewModeUser);
        v->Update();
    }
}

void TfrmPloverX::HideAbsentSynthesizerControls()
{
    // With a count of 2, slots 1 and 2 stay visible and 3 and 4 are hidden; the AD power controls
    // in the same rows stay visible.
    const int count = Device()->DeviceSynthesizersCount();
    for (int i = 0; i < 4; ++i) {
        tabConfiguration_speSynthOffset[i]->setVisible(i < count);
        tabConfiguration_lblSynthStep[i]->setVisible(i < count);
    }
}

void TfrmPloverX::RefreshTabs()
{
    RefreshGeneral();
    RefreshStatus();
    RefreshConfiguration();
    RefreshChangeModel();
}

void TfrmPloverX::RefreshGeneral()
{
    auto* d = Device();
    tabGeneral_lblModel->setText(TrimText(d->CustomerModel()));
    tabGeneral_lblDescription->setText(TrimText(d->Description()));
    const TFirmwareInfo fw = d->FirmwareInfo();
    const THardwareInfo hw = d->HardwareInfo();
    tabGeneral_lblFirmware->setText(
        TrimText(fw.Name) + QLatin1Char(' ') + SoftVersionText(fw.Version));
    tabGeneral_lblHardware->setText(
        TrimText(hw.Name) + QLatin1Char(' ') + SoftVersionText(hw.Version));
    tabGeneral_lblFilterDescription->setText(TrimText(d->DeviceFilterDescription()));
    // The nominal figures add the model offsets, e.g. Gain 60 with GainOffset -3 shows "Gain 57
    // dB"; int() makes the sum an int so arg formats a number.
    const auto nominal = [](const TPloverXDeviceInfo& i) {
        return QStringLiteral("Gain %1 dB, Power %2 dBm, Att. range %3 dB, AGC range %4 dB")
            .arg(int(i.Gain) + i.GainOffset)
            .arg(int(i.Power) + i.PowerOffset)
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
    const TPloverChainStatus ul = d->StatusChainUplink();
    const TPloverChainStatus dl = d->StatusChainDownlink();
    tabGeneral_lblLiveUL->setText(live(ul));
    tabGeneral_lblLiveDL->setText(live(dl));
    tabGeneral_lblOutputPower->setText(
        QString::number(d->DownlinkCompositeOutputPower()) + QStringLiteral(" dBm"));
    // The lamps and texts show OK only while Status_Normal is set; any other state reads as
    // Overload.
    const bool ulOk = d->StatusPAUplink().Status_Normal;
    const bool dlOk = d->StatusPADownlink().Status_Normal;
    tabGeneral_lblPAUplink->setText(
        ulOk ? QStringLiteral(" PA Uplink OK") : QStringLiteral(" PA Uplink Overload"));
    tabGeneral_lblPADownlink->setText(
        dlOk ? QStringLiteral(" PA Downlink OK") : QStringLiteral(" PA Downlink Overload"));
    SetStatusLamp(tabGeneral_ledPAUplink, ulOk);
    SetStatusLamp(tabGeneral_ledPADownlink, dlOk);
}

void TfrmPloverX::RefreshStatus()
{
    // Read once so the spins and the viewers make the same choice in this pass.
    const bool mayRefresh = fStatusEditor->CanRefresh();
    if (mayRefresh) {
        const TPloverConfigurableInformation c = Device()->DeviceConfigurableInformation();
        SetControlValueSilently(TabStatus_speAttenuationUL, int(c.AttenuationUplink));
        SetControlValueSilently(TabStatus_speAttenuationDL, int(c.AttenuationDownlink));
    }
    // While the user edits, the viewers keep what was typed; otherwise they follow the device.
    for (TClassOrvoFilterViewer_v2* v : fViewers) {
        if (mayRefresh)
            v->UpdatefromVars();
        else
            v->Update();
    }
}

void TfrmPloverX::RefreshConfiguration()
{
    // The serial number follows its own editor, so it refreshes even while the rest of the
    // configuration tab is being edited.
    if (!fSerialNumberEditor->IsEditing())
        SetControlValueSilently(
            tabConfiguration_edtSerialNumber, TrimText(Device()->SerialNumber()));
    if (!fConfigurationEditor->CanRefresh())
        return;
    const TPloverConfigurableInformation c = Device()->DeviceConfigurableInformation();
    // While this flag is set, ConfigPage0Changed ignores any valueChanged signals, so filling
    // controls from the device never queues a write back.
    fFillingConfiguration = true;
    SetControlValueSilently(tabConfiguration_speAGCVRCONUL, int(c.AGCVRCON_UL));
    SetControlValueSilently(tabConfiguration_speAGCVRCONDL, int(c.AGCVRCON_DL));
    // The AD power labels come from the uplink chain's nominal Power, through PloverXPowerPoints.
    const TPloverPowerPoints powers = PloverXPowerPoints(Device()->InfoChainUplink().Power);
    for (int i = 0; i < 4; ++i) {
        SetControlValueSilently(
            tabConfiguration_speSynthOffset[i], int(c.Synthesizer[i].UserOffset));
        SetControlValueSilently(tabConfiguration_speADPowerOut[i], int(c.ADPowerOutTable[i]));
        tabConfiguration_lblADPowerOut[i]->setText(PowerPointLabel(powers[i]));
        // The step label is left as it was when the device has no synthesizer at that slot. Slot 0
        // reads "S1=", slot 2 reads " S3=".
        if (const auto* s = Device()->Synthesizer(i + 1))
            tabConfiguration_lblSynthStep[i]->setText(
                (i == 0 ? QStringLiteral("S1=")
                        : QStringLiteral(" S") + QString::number(i + 1) + QLatin1Char('='))
                + SynthesizerStepText(s->Structure().StepSize()));
    }
    SetControlValueSilently(tabConfiguration_spePWMUL, int(c.PWMUplinkDutyCycle));
    // Spin and slider are set separately so both show the device value during the fill.
    SetControlValueSilently(tabConfiguration_tbPWMUL, int(c.PWMUplinkDutyCycle));
    SetControlValueSilently(tabConfiguration_spePWMDL, int(c.PWMDownlinkDutyCycle));
    SetControlValueSilently(tabConfiguration_tbPWMDL, int(c.PWMDownlinkDutyCycle));
    SetControlValueSilently(tabConfiguration_btnPAUL, c.PaULon);
    tabConfiguration_btnPAUL->setText(c.PaULon ? QStringLiteral("ON") : QStringLiteral("OFF"));
    SetControlValueSilently(tabConfiguration_btnPADL, c.PaDLon);
    tabConfiguration_btnPADL->setText(c.PaDLon ? QStringLiteral("ON") : QStringLiteral("OFF"));
    // The fAttUL[0] check skips the tables until BuildTables has created them.
    for (int i = 0; i < 22 && fAttUL[0]; ++i) {
        if (i < 21) {
            SetControlValueSilently(fAttUL[i], int(c.AttenuationUplinkTable[i]));
            SetControlValueSilently(fAttDL[i], int(c.AttenuationDownlinkTable[i]));
        }
        SetControlValueSilently(fAgcUL[i], int(c.AGCUplinkTable[i]));
        SetControlValueSilently(fAgcDL[i], int(c.AGCDownlinkTable[i]));
    }
    fFillingConfiguration = false;
}

void TfrmPloverX::RefreshChangeModel()
{
    if (!fChangeModelEditor->CanRefresh())
        return;
    auto* d = Device();
    SetControlValueSilently(tabChangeModel_edtCustomerModel, TrimText(d->CustomerModel()));
    SetControlValueSilently(tabChangeModel_edtDescription, TrimText(d->Description()));
    const TPloverXDeviceInfo ul = d->InfoChainUplink();
    const TPloverXDeviceInfo dl = d->InfoChainDownlink();
    SetControlValueSilently(tabChangeModel_spePowerOffsetUL, int(ul.PowerOffset));
    SetControlValueSilently(tabChangeModel_spePowerOffsetDL, int(dl.PowerOffset));
    SetControlValueSilently(tabChangeModel_speGainOffsetUL, int(ul.GainOffset));
    SetControlValueSilently(tabChangeModel_speGainOffsetDL, int(dl.GainOffset));
}

TPloverConfigurableInformation TfrmPloverX::ConfigurationFromControls() const
{
    // Starts from the device's current record, so fields with no control here, such as the status
    // attenuations, and the tables when they have not been built yet, keep the device's values.
    TPloverConfigurableInformation c = Device()->DeviceConfigurableInformation();
    // The casts cannot overflow: each spin's range fits the target type, 0 to 255 for uint8_t and
    // -32768 to 32767 for int16_t.
    c.AGCVRCON_UL = uint8_t(tabConfiguration_speAGCVRCONUL->value());
    c.AGCVRCON_DL = uint8_t(tabConfiguration_speAGCVRCONDL->value());
    for (int i = 0; i < 4; ++i) {
        c.Synthesizer[i].UserOffset = int16_t(tabConfiguration_speSynthOffset[i]->value());
        c.ADPowerOutTable[i] = uint8_t(tabConfiguration_speADPowerOut[i]->value());
    }
    c.PWMUplinkDutyCycle = uint8_t(tabConfiguration_spePWMUL->value());
    c.PWMDownlinkDutyCycle = uint8_t(tabConfiguration_spePWMDL->value());
    c.PaULon = tabConfiguration_btnPAUL->isChecked();
    c.PaDLon = tabConfiguration_btnPADL->isChecked();
    for (int i = 0; i < 22 && fAttUL[0]; ++i) {
        if (i < 21) {
            c.AttenuationUplinkTable[i] = uint8_t(fAttUL[i]->value());
            c.AttenuationDownlinkTable[i] = uint8_t(fAttDL[i]->value());
        }
        c.AGCUplinkTable[i] = uint8_t(fAgcUL[i]->value());
        c.AGCDownlinkTable[i] = uint8_t(fAgcDL[i]->value());
    }
    return c;
}

// Called by the status editor on accept. Starts from the device record and replaces only the two
// attenuations and each synthesizer's on state and channel.
void TfrmPloverX::AcceptStatus()
{
    auto* d = Device();
    TPloverConfigurableInformation c = d->DeviceConfigurableInformation();
    c.AttenuationUplink = uint8_t(TabStatus_speAttenuationUL->value());
    c.AttenuationDownlink = uint8_t(TabStatus_speAttenuationDL->value());
    {
        // The viewers move the synthesizers; the write carries where they are now.
        const auto lock = d->LockRecords();
        // Slots with no synthesizer keep the On and Channel values already in the device record.
        for (int i = 0; i < 4; ++i) {
            if (const auto* s = d->Synthesizer(i + 1)) {
                c.Synthesizer[i].On = s->SynthOn();
                c.Synthesizer[i].Channel = s->Channel();
            }
        }
    }
    d->QueueStatusWrite(c);
}

void TfrmPloverX::AcceptConfiguration()
{
    Device()->QueueConfigurationWrite(ConfigurationFromControls());
}

// The text is queued as typed, without trimming.
void TfrmPloverX::AcceptSerialNumber()
{
    Device()->QueueSerialNumberWrite(tabConfiguration_edtSerialNumber->text());
}

void TfrmPloverX::AcceptChangeModel()
{
    auto* d = Device();
    TPloverXDeviceInfo ul = d->InfoChainUplink();
    TPloverXDeviceInfo dl = d->InfoChainDownlink();
    ul.PowerOffset = int8_t(tabChangeModel_spePowerOffsetUL->value());
    dl.PowerOffset = int8_t(tabChangeModel_spePowerOffsetDL->value());
    ul.GainOffset = int8_t(tabChangeModel_speGainOffsetUL->value());
    dl.GainOffset = int8_t(tabChangeModel_speGainOffsetDL->value());
    // Customer model and description go as typed; the chain records keep every field except the
    // two offsets.
    d->QueueChangeModel(
        tabChangeModel_edtCustomerModel->text(), tabChangeModel_edtDescription->text(), ul, dl);
}

// Called from the page-0 controls and from TogglePA. Each call queues the whole configuration
// built from the controls, not just the changed value.
void TfrmPloverX::ConfigPage0Changed()
{
    // Values set by a refresh are the device's own; only the user's changes are written.
    if (fFillingConfiguration || !GetDeviceClassesCreated())
        return;
    Device()->QueueConfigPage0Write(ConfigurationFromControls());
}

// n is 0 to 3. If the live downlink AD reading differs from the spin, setValue emits valueChanged,
// which queues a page-0 write; if it is equal, nothing is written.
void TfrmPloverX::SetADPoint(int n)
{
    tabConfiguration_speADPowerOut[n]->setValue(Device()->StatusChainDownlink().PowerOut_ADvalue);
}

void TfrmPloverX::TogglePA(QPushButton* pa)
{
    pa->setText(pa->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"));
    ConfigPage0Changed();
}

// Returns false and fills error, when given, if the file cannot be written; error is left alone on
// success.
bool TfrmPloverX::SaveConfigurationTo(const QString& path, QString* error)
{
    auto* d = Device();
    QString text;
    {
        // All fields are read under one lock, so the file holds one consistent snapshot; the lock
        // is released before any file access.
        const auto lock = d->LockRecords();
        text = PloverX::ConfigurationFileText(d->CustomerModel(), d->SerialNumber(),
            d->DeviceConfigurableInformation(), d->InfoChainUplink(), d->InfoChainDownlink());
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was. toLatin1 turns characters outside Latin-1 into '?'.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool TfrmPloverX::LoadConfigurationFrom(const QString& path, QString* error)
{
    QString readError;
    const std::optional<QString> text = ReadConfigurationFileText(path, &readError);
    if (!text) {
        if (error)
            *error = readError;
        return false;
    }
    // If the plan is incomplete, the short-circuit means QueueConfigurationLoadPlan is never
    // called, so nothing is sent to the device.
    const PloverX::TConfigurationLoadPlan plan = PloverX::ConfigurationLoadPlan(*text);
    if (!plan.Complete || !PloverX::QueueConfigurationLoadPlan(*Device(), plan)) {
        if (error)
            *error = plan.Problems.isEmpty()
                ? QStringLiteral("The file is not a configuration file: nothing was written.")
                : plan.Problems.join(QLatin1Char(' '));
        return false;
    }
    // Ends any edit in progress on the configuration tab after the file's values have been queued.
    fConfigurationEditor->Cancel();
    // On success, error carries any non-fatal problems from the plan and may be empty; the caller
    // shows it as information.
    if (error)
        *error = plan.Problems.join(QLatin1Char(' '));
    return true;
}

void TfrmPloverX::SaveRepeaterInformation()
{
    // The dialog proposes a name built from the customer model and serial number; a cancelled
    // dialog returns an empty path, and nothing is saved.
    const QString name = OrvoConfigurationFile::DefaultFileName(
        Device()->CustomerModel(), Device()->SerialNumber());
    const QString path
        = QFileDialog::getSaveFileName(this, QStringLiteral("Save Repeater Information"), name,
            QStringLiteral("Text Files (*.txt);;All Files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!SaveConfigurationTo(path, &error))
        QMessageBox::warning(
            this, windowTitle(), QStringLiteral("The file could not be saved: ") + error);
}

// Failure shows a warning, success with problems shows them as information, and a clean success
// shows nothing.
void TfrmPloverX::UpdateRepeaterInformation()
{
    const QString path
        = QFileDialog::getOpenFileName(this, QStringLiteral("Update Repeater Information"),
            QString(), QStringLiteral("Text Files (*.txt);;All Files (*)"));
    if (path.isEmpty())
        return;
    QString message;
    if (!LoadConfigurationFrom(path, &message))
        QMessageBox::warning(this, windowTitle(), message);
    else if (!message.isEmpty())
        QMessageBox::information(this, windowTitle(), message);
}
