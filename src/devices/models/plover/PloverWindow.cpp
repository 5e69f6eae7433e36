/*
 * Implements the Plover device window: the constructor builds the general, status, configuration,
 * change-model, device-model and production tabs, installs the Plover device objects, then wires
 * four tab editors whose accept callbacks queue writes on the device. The Refresh methods copy the
 * device records into the controls, except where the matching editor does not allow a refresh.
 * BuildDeviceViews places the filter viewers once the device's filters are known and builds the
 * configuration tables the first time it runs. Configuration control changes queue a whole
 * configuration write through ConfigurationChanged, which fFillingConfiguration mutes while a
 * refresh fills the controls. Saving writes a Latin-1 text report of the configuration through
 * QSaveFile.
 */
#include "devices/models/plover/PloverWindow.h"
#include "common/quintarfunctions.h"

#include "devices/configfile/OrvoConfigurationFile.h"
#include "devices/models/plover/PloverBuiltInTables.h"
#include "devices/models/plover/PloverConfigDevice.h"
#include "devices/models/plover/PloverConfigFile.h"
#include "devices/models/plover/PloverOutputPower.h"
#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "devices/views/OrvoFilterViewerFactory.h"
#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Zero-pads to two characters, so the table boxes are named speatt00db to speatt20db. A number
// with more digits is kept whole.
QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Headers of the change-model grid. BuildChangeModelTab sizes the table from this list and fills
// each row's cells in this same order.
const QStringList TargetModelColumns { QStringLiteral(" DEVICE MODEL"),
    QStringLiteral(" DESCRIPTION"), QStringLiteral(" UL PWR"), QStringLiteral(" DL PWR"),
    QStringLiteral(" UL GAIN"), QStringLiteral(" DL GAIN") };

} // namespace

TfrmPlover::TfrmPlover(QWidget* parent)
    : TClassOrvoDeviceGUI(parent)
{
    setObjectName(QStringLiteral("frmPlover"));
    setWindowTitle(QStringLiteral("Plover"));
    SetLogName(QStringLiteral("Plover"));
    resize(760, 660);
    // The Build methods create the Edit and Cancel buttons that the editors below are given, so
    // they must run before the editors are made.
    BuildGeneralTab();
    BuildStatusTab();
    BuildConfigurationTab();
    BuildChangeModelTab();
    tabDeviceModel = new QWidget(this);
    tabDeviceModel->setObjectName(QStringLiteral("tabDeviceModel"));
    AddDeviceTab(tabDeviceModel, QStringLiteral("Device Model"), TTabRole::DeviceModel);
    BuildProductionTab();

    // Device() downcasts OrvoDeviceInfo() to the Plover type, so the info object installed here
    // must be the Plover one.
    InitializeDevice(std::make_unique<TClassOrvoDeviceInfoPlover>(),
        std::make_unique<TClassPloverConfigDevice>());
    auto* device = Device();
    fStatusEditor = new TOrvoTabEditor(
        TabStatus_btnEdit, TabStatus_btnCancel, *device, TOrvoEditTab::Status,
        Plover::StatusEditCountdown, [this] { AcceptStatus(); }, this);
    fStatusEditor->WatchControls(tabStatus);
    fConfigurationEditor = new TOrvoTabEditor(
        tabConfiguration_btnEdit, tabConfiguration_btnCancel, *device, TOrvoEditTab::Configuration,
        Plover::ConfigurationEditCountdown, [this] { AcceptConfiguration(); }, this);
    fConfigurationEditor->WatchControls(tabConfiguration);
    // The serial number editor has a zero countdown and no WatchControls call. The line edit's
    // textEdited handler calls WillingToChange on it instead.
    fSerialNumberEditor = new TOrvoTabEditor(
        tabConfiguration_btnSerialNumberEdit, tabConfiguration_btnSerialNumberCancel, *device,
        TOrvoEditTab::ConfigurationSerialNumber, 0, [this] { AcceptSerialNumber(); }, this);
    fChangeModelEditor = new TOrvoTabEditor(
        tabChangeModel_btnEdit, tabChangeModel_btnCancel, *device, TOrvoEditTab::ChangeModel,
        Plover::ChangeModelEditCountdown, [this] { AcceptChangeModel(); }, this);
    fChangeModelEditor->WatchControls(tabChangeModel);
}

TfrmPlover::~TfrmPlover()
{
    // The viewers are deleted here, before the base class destructor runs.
    DestroyDeviceViews();
}

TClassOrvoDeviceInfoPlover* TfrmPlover::Device() const
{
    // The static_cast is valid only because the constructor installs a TClassOrvoDeviceInfoPlover.
    return static_cast<TClassOrvoDeviceInfoPlover*>(OrvoDeviceInfo());
}

void TfrmPlover::BuildGeneralTab()
{
    auto* form = new QFormLayout(tabGeneral);
    tabGeneral_lblModel = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblModel"));
    tabGeneral_lblDescription = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblDescription"));
    tabGeneral_lblDescription->setWordWrap(true);
    tabGeneral_lblFirmware = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblFirmware"));
    tabGeneral_lblHardware = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblHardware"));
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
    form->addRow(QStringLiteral("Uplink nominal:"), tabGeneral_lblNominalUL);
    form->addRow(QStringLiteral("Downlink nominal:"), tabGeneral_lblNominalDL);
    form->addRow(QStringLiteral("Uplink now:"), tabGeneral_lblLiveUL);
    form->addRow(QStringLiteral("Downlink now:"), tabGeneral_lblLiveDL);
    form->addRow(QStringLiteral("DL Output Power:"), tabGeneral_lblOutputPower);
    // Runs twice, uplink first. Each pass builds a lamp-and-text row and stores both labels in the
    // uplink or downlink members through a conditional expression used as the assignment target.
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

void TfrmPlover::BuildStatusTab()
{
    tabStatus = new QWidget(this);
    tabStatus->setObjectName(QStringLiteral("tabStatus"));
    auto* layout = new QVBoxLayout(tabStatus);
    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel(QStringLiteral("UL Attenuation [dB]"), tabStatus));
    // Both attenuation boxes range from 0 to 18 dB.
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
    auto* scroll = new QScrollArea(tabStatus);
    scroll->setWidgetResizable(true);
    // Left empty here. BuildDeviceViews later places the filter viewers into this scrollable
    // panel.
    TabStatus_pnlFilters = new QWidget(scroll);
    TabStatus_pnlFilters->setObjectName(QStringLiteral("TabStatus_pnlFilters"));
    scroll->setWidget(TabStatus_pnlFilters);
    layout->addWidget(scroll, 1);
    AddDeviceTab(tabStatus, QStringLiteral("Status"), TTabRole::Status);
}

void TfrmPlover::BuildConfigurationTab()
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
    // row advances only in the call that places the last widget of a grid row.
    int row = 0;

    grid->addWidget(new QLabel(QStringLiteral("AGC VRCON UL"), content), row, 0);
    tabConfiguration_speAGCVRCONUL
        = NamedSpin(content, QStringLiteral("tabConfiguration_speAGCVRCONUL"), 0, 255);
    grid->addWidget(tabConfiguration_speAGCVRCONUL, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("AGC VRCON DL"), content), row, 2);
    tabConfiguration_speAGCVRCONDL
        = NamedSpin(content, QStringLiteral("tabConfiguration_speAGCVRCONDL"), 0, 255);
    grid->addWidget(tabConfiguration_speAGCVRCONDL, row++, 3);
    // Every value change reaches ConfigurationChanged, which queues a configuration write unless a
    // refresh is filling the controls.
    connect(tabConfiguration_speAGCVRCONUL, &QSpinBox::valueChanged, this,
        &TfrmPlover::ConfigurationChanged);
    connect(tabConfiguration_speAGCVRCONDL, &QSpinBox::valueChanged, this,
        &TfrmPlover::ConfigurationChanged);

    // Four rows of AD power-out points, and the first two rows also hold the synthesizer offset
    // box and step label. The table's fifth AD point gets no control.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        if (i < 2) {
            grid->addWidget(
                new QLabel(QStringLiteral("Synthesizer ") + n + QStringLiteral(" offset"), content),
                row, 0);
            // The write carries only the offset's low byte: the box offers what reaches the
            // device.
            tabConfiguration_speSynthOffset[i] = NamedSpin(
                content, QStringLiteral("tabConfiguration_speSynthOffset") + n, -128, 127);
            grid->addWidget(tabConfiguration_speSynthOffset[i], row, 1);
            tabConfiguration_lblSynthStep[i]
                = NamedLabel(content, QStringLiteral("tabConfiguration_lblSynthStep") + n);
            grid->addWidget(tabConfiguration_lblSynthStep[i], row, 2);
            connect(tabConfiguration_speSynthOffset[i], &QSpinBox::valueChanged, this,
                &TfrmPlover::ConfigurationChanged);
        }
        tabConfiguration_lblADPowerOut[i]
            = NamedLabel(content, QStringLiteral("tabConfiguration_lblADPowerOut") + n);
        grid->addWidget(tabConfiguration_lblADPowerOut[i], row, 3);
        tabConfiguration_speADPowerOut[i]
            = NamedSpin(content, QStringLiteral("tabConfiguration_speADPowerOut") + n, 0, 255);
        grid->addWidget(tabConfiguration_speADPowerOut[i], row, 4);
        tabConfiguration_btnSetAD[i] = NamedButton(
            content, QStringLiteral("tabConfiguration_btnSetAD") + n, QStringLiteral("Set"));
        grid->addWidget(tabConfiguration_btnSetAD[i], row++, 5);
        connect(tabConfiguration_speADPowerOut[i], &QSpinBox::valueChanged, this,
            &TfrmPlover::ConfigurationChanged);
        // i is captured by value, so each Set button copies the live AD value into its own box.
        connect(tabConfiguration_btnSetAD[i], &QPushButton::clicked, this,
            [this, i] { SetADPoint(i); });
    }

    grid->addWidget(new QLabel(QStringLiteral("PWM duty cycle"), content), row, 0);
    tabConfiguration_tbPWM = new QSlider(Qt::Horizontal, content);
    tabConfiguration_tbPWM->setObjectName(QStringLiteral("tabConfiguration_tbPWM"));
    tabConfiguration_tbPWM->setRange(0, 255);
    tabConfiguration_spePWM = NamedSpin(content, QStringLiteral("tabConfiguration_spePWM"), 0, 255);
    grid->addWidget(tabConfiguration_tbPWM, row, 1, 1, 2);
    grid->addWidget(tabConfiguration_spePWM, row++, 3);
    // The slider and the spin box mirror each other. This does not loop, because setValue emits
    // valueChanged only when the value actually changes. Only the spin box reaches
    // ConfigurationChanged, so a slider move queues its write through the spin box.
    connect(tabConfiguration_tbPWM, &QSlider::valueChanged, tabConfiguration_spePWM,
        &QSpinBox::setValue);
    connect(tabConfiguration_spePWM, &QSpinBox::valueChanged, tabConfiguration_tbPWM,
        &QSlider::setValue);
    connect(
        tabConfiguration_spePWM, &QSpinBox::valueChanged, this, &TfrmPlover::ConfigurationChanged);

    grid->addWidget(new QLabel(QStringLiteral("Serial Number"), content), row, 0);
    tabConfiguration_edtSerialNumber = new QLineEdit(content);
    tabConfiguration_edtSerialNumber->setObjectName(
        QStringLiteral("tabConfiguration_edtSerialNumber"));
    // Eight characters, the length the serial number body carries.
    tabConfiguration_edtSerialNumber->setMaxLength(8);
    grid->addWidget(tabConfiguration_edtSerialNumber, row, 1, 1, 2);
    tabConfiguration_btnSerialNumberEdit = NamedButton(
        content, QStringLiteral("tabConfiguration_btnSerialNumberEdit"), QStringLiteral("Edit"));
    tabConfiguration_btnSerialNumberCancel = NamedButton(content,
        QStringLiteral("tabConfiguration_btnSerialNumberCancel"), QStringLiteral("Cancel"));
    grid->addWidget(tabConfiguration_btnSerialNumberEdit, row, 3);
    grid->addWidget(tabConfiguration_btnSerialNumberCancel, row++, 4);
    // textEdited fires only on user typing, not on a programmatic setText, so a refresh of this
    // box does not start an edit.
    connect(tabConfiguration_edtSerialNumber, &QLineEdit::textEdited, this,
        [this] { fSerialNumberEditor->WillingToChange(); });

    // Filled later by BuildTables, which needs the configuration editor to exist.
    tabConfiguration_pnlTables = new QWidget(content);
    tabConfiguration_pnlTables->setObjectName(QStringLiteral("tabConfiguration_pnlTables"));
    grid->addWidget(tabConfiguration_pnlTables, row++, 0, 1, 6);

    auto* buttons = new QHBoxLayout();
    tabConfiguration_btnEdit
        = NamedButton(content, QStringLiteral("tabConfiguration_btnEdit"), QStringLiteral("&Edit"));
    tabConfiguration_btnCancel = NamedButton(
        content, QStringLiteral("tabConfiguration_btnCancel"), QStringLiteral("&Cancel"));
    tabConfiguration_btnSave
        = NamedButton(content, QStringLiteral("tabConfiguration_btnSave"), QStringLiteral("Save"));
    for (QPushButton* b :
        { tabConfiguration_btnEdit, tabConfiguration_btnCancel, tabConfiguration_btnSave })
        buttons->addWidget(b);
    grid->addLayout(buttons, row++, 0, 1, 6);
    connect(tabConfiguration_btnSave, &QPushButton::clicked, this,
        &TfrmPlover::SaveRepeaterInformation);
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
}

void TfrmPlover::BuildChangeModelTab()
{
    tabChangeModel = new QWidget(this);
    tabChangeModel->setObjectName(QStringLiteral("tabChangeModel"));
    auto* layout = new QVBoxLayout(tabChangeModel);

    // Each entry becomes one grid row. Clicking a row copies its values into the form below
    // through TargetModelClicked.
    const auto models = PloverTargetModels();
    tabChangeModel_grdModels
        = new QTableWidget(int(models.size()), int(TargetModelColumns.size()), tabChangeModel);
    tabChangeModel_grdModels->setObjectName(QStringLiteral("tabChangeModel_grdModels"));
    tabChangeModel_grdModels->setHorizontalHeaderLabels(TargetModelColumns);
    tabChangeModel_grdModels->verticalHeader()->setVisible(false);
    // The grid is read-only, with whole-row, single-row selection.
    tabChangeModel_grdModels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabChangeModel_grdModels->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabChangeModel_grdModels->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < int(models.size()); ++r) {
        const TPloverTargetModel& m = models[std::size_t(r)];
        // The cells follow the order of TargetModelColumns.
        const QString cells[]
            = { QString::fromLatin1(m.CustomerModel), QString::fromLatin1(m.Description),
                  QString::number(m.UplinkPower), QString::number(m.DownlinkPower),
                  QString::number(m.UplinkGain), QString::number(m.DownlinkGain) };
        for (int c = 0; c < int(std::size(cells)); ++c)
            tabChangeModel_grdModels->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    tabChangeModel_grdModels->resizeColumnsToContents();
    layout->addWidget(tabChangeModel_grdModels, 1);
    connect(tabChangeModel_grdModels, &QTableWidget::cellClicked, this,
        [this](int row, int) { TargetModelClicked(row); });

    auto* form = new QFormLayout();
    tabChangeModel_edtCustomerModel = new QLineEdit(tabChangeModel);
    tabChangeModel_edtCustomerModel->setObjectName(
        QStringLiteral("tabChangeModel_edtCustomerModel"));
    // Limits of 24 characters for the customer model and 100 for the description.
    tabChangeModel_edtCustomerModel->setMaxLength(24);
    tabChangeModel_edtDescription = new QLineEdit(tabChangeModel);
    tabChangeModel_edtDescription->setObjectName(QStringLiteral("tabChangeModel_edtDescription"));
    tabChangeModel_edtDescription->setMaxLength(100);
    tabChangeModel_spePowerUL
        = NamedSpin(tabChangeModel, QStringLiteral("tabChangeModel_spePowerUL"), 0, 255);
    tabChangeModel_spePowerDL
        = NamedSpin(tabChangeModel, QStringLiteral("tabChangeModel_spePowerDL"), 0, 255);
    tabChangeModel_speGainUL
        = NamedSpin(tabChangeModel, QStringLiteral("tabChangeModel_speGainUL"), 0, 255);
    tabChangeModel_speGainDL
        = NamedSpin(tabChangeModel, QStringLiteral("tabChangeModel_speGainDL"), 0, 255);
    form->addRow(QStringLiteral("Customer Model"), tabChangeModel_edtCustomerModel);
    form->addRow(QStringLiteral("Description"), tabChangeModel_edtDescription);
    form->addRow(QStringLiteral("UL Power [dBm]"), tabChangeModel_spePowerUL);
    form->addRow(QStringLiteral("DL Power [dBm]"), tabChangeModel_spePowerDL);
    form->addRow(QStringLiteral("UL Gain [dB]"), tabChangeModel_speGainUL);
    form->addRow(QStringLiteral("DL Gain [dB]"), tabChangeModel_speGainDL);
    auto* buttons = new QHBoxLayout();
    tabChangeModel_btnEdit = NamedButton(
        tabChangeModel, QStringLiteral("tabChangeModel_btnEdit"), QStringLiteral("&Edit"));
    tabChangeModel_btnCancel = NamedButton(
        tabChangeModel, QStringLiteral("tabChangeModel_btnCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(tabChangeModel_btnEdit);
    buttons->addWidget(tabChangeModel_btnCancel);
    form->addRow(buttons);
    layout->addLayout(form);
    AddDeviceTab(tabChangeModel, QStringLiteral("Change Model"), TTabRole::ChangeModel);
}

void TfrmPlover::BuildProductionTab()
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
    connect(show, &QPushButton::clicked, this, [this] {
        // The records lock is held while the parameters string is built. Each click appends a new
        // block, and nothing clears the memo.
        const auto lock = Device()->LockRecords();
        tabProductionMode_memParameters->appendPlainText(Device()->GetParametersString());
    });
    AddDeviceTab(tabProductionMode, QStringLiteral("Production Mode"), TTabRole::Technical);
}

void TfrmPlover::BuildTables()
{
    auto* grid = new QGridLayout(tabConfiguration_pnlTables);
    grid->addWidget(new QLabel(QStringLiteral(" Att"), tabConfiguration_pnlTables), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral(" AGC"), tabConfiguration_pnlTables), 0, 1);
    // 22 passes: 21 attenuation boxes and 22 AGC boxes, matching the array sizes in
    // TPloverConfiguration. The last pass skips the attenuation box.
    for (int i = 0; i < 22; ++i) {
        const QString nn = twoDigits(i);
        if (i < 21) {
            fAtt[i] = NamedSpin(tabConfiguration_pnlTables,
                QStringLiteral("speatt") + nn + QStringLiteral("db"), 0, 255);
            grid->addWidget(fAtt[i], i + 1, 0);
        }
        fAgc[i] = NamedSpin(tabConfiguration_pnlTables,
            QStringLiteral("speattAGC") + nn + QStringLiteral("db"), 0, 255);
        grid->addWidget(fAgc[i], i + 1, 1);
    }
    // The constructor's WatchControls call on the configuration tab ran before these boxes
    // existed, so they are registered here.
    fConfigurationEditor->WatchControls(tabConfiguration_pnlTables);
}

void TfrmPlover::BuildDeviceViews()
{
    auto* device = Device();
    // Any user type other than the default sees the technical view.
    const bool technical = UserType() != TUserType::Default;
    int placed = 0;
    // Filters are numbered from 1. A missing filter is skipped.
    for (int n = 1; n <= device->FiltersCount(); ++n) {
        TClassOrvoFilter_v2* filter = device->Filter(n);
        if (!filter)
            continue;
        TClassOrvoFilterViewer_v2* viewer = nullptr;
        // If a viewer can't be created, the error is reported and that filter gets no viewer.
        try {
            viewer = CreateFilterViewer(filter->Kind(), TabStatus_pnlFilters, filter);
        } catch (const std::exception& e) {
            ReportError(QStringLiteral("OrvoFilterViewer : ") + QString::fromLocal8Bit(e.what()));
        }
        if (!viewer)
            continue;
        ++placed;
        viewer->setObjectName(QStringLiteral("FilterViewer") + QString::number(n));
        viewer->SetViewMode(technical ? ViewModeTechnical : ViewModeUser);
        // Viewers are stacked 200 pixels apart starting at y = 10: the first at 10, the second at
        // 210. placed counts only created viewers, so a skipped filter leaves no gap.
        viewer->move(4, 200 * placed - 190);
        viewer->SetOnFilterViewerChange([this](QObject*) { fStatusEditor->WillingToChange(); });
        viewer->show();
        viewer->UpdatefromVars();
        fViewers.push_back(viewer);
    }
    // The panel's minimum height is the lowest viewer bottom plus 10, so the scroll area can reach
    // every viewer.
    int bottom = 0;
    for (const TClassOrvoFilterViewer_v2* v : fViewers)
        bottom = std::max(bottom, v->geometry().bottom());
    TabStatus_pnlFilters->setMinimumHeight(bottom + 10);
    // A null first attenuation box means the tables were never built. This keeps them to a single
    // build even when the views are rebuilt.
    if (fAtt[0] == nullptr)
        BuildTables();
}

void TfrmPlover::DestroyDeviceViews()
{
    for (TClassOrvoFilterViewer_v2* v : fViewers)
        delete v;
    // Cleared so a later BuildDeviceViews starts from an empty list.
    fViewers.clear();
}

void TfrmPlover::ApplyViewMode(bool technical)
{
    for (TClassOrvoFilterViewer_v2* v : fViewers) {
        v->SetViewMode(technical ? ViewModeTechnical : ViewModeUser);
        // Update redraws without reloading from the device, so values the user has typed stay
        // shown.
        v->Update();
    }
}

void TfrmPlover::HideAbsentSynthesizerControls()
{
    // A count of 1 hides synthesizer 2's offset box and step label. A count of 0 hides both.
    const int count = Device()->ParametersData().DeviceSynthesizersCount;
    for (int i = 0; i < 2; ++i) {
        tabConfiguration_speSynthOffset[i]->setVisible(i < count);
        tabConfiguration_lblSynthStep[i]->setVisible(i < count);
    }
}

void TfrmPlover::RefreshTabs()
{
    RefreshGeneral();
    RefreshStatus();
    RefreshConfiguration();
    RefreshChangeModel();
}

// Fills the general tab from the device records on every refresh. No editor guards this tab.
void TfrmPlover::RefreshGeneral()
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
    // Nominal values include their offsets: Gain 20 with GainOffset 3 shows 23 dB. The int cast
    // makes the sum signed, not uint8_t arithmetic.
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
    tabGeneral_lblLiveUL->setText(live(d->StatusChainUplink()));
    tabGeneral_lblLiveDL->setText(live(d->StatusChainDownlink()));
    tabGeneral_lblOutputPower->setText(
        QString::number(d->DownlinkCompositeOutputPower()) + QStringLiteral(" dBm"));
    // Each amplifier's Status_Normal chooses both the OK or Overload text and its lamp state.
    const bool ulOk = d->StatusPAUplink().Status_Normal;
    const bool dlOk = d->StatusPADownlink().Status_Normal;
    tabGeneral_lblPAUplink->setText(
        ulOk ? QStringLiteral(" PA Uplink OK") : QStringLiteral(" PA Uplink Overload"));
    tabGeneral_lblPADownlink->setText(
        dlOk ? QStringLiteral(" PA Downlink OK") : QStringLiteral(" PA Downlink Overload"));
    SetStatusLamp(tabGeneral_ledPAUplink, ulOk);
    SetStatusLamp(tabGeneral_ledPADownlink, dlOk);
}

void TfrmPlover::RefreshStatus()
{
    // CanRefresh is read once, so the spin boxes and the viewers follow the same decision.
    const bool mayRefresh = fStatusEditor->CanRefresh();
    if (mayRefresh) {
        const TPloverStatusSetting s = Device()->StatusSetting();
        SetControlValueSilently(TabStatus_speAttenuationUL, int(s.AttenuationUplink));
        SetControlValueSilently(TabStatus_speAttenuationDL, int(s.AttenuationDownlink));
    }
    // While the user edits, the viewer keeps what was typed; otherwise it follows the device.
    for (TClassOrvoFilterViewer_v2* v : fViewers) {
        if (mayRefresh)
            v->UpdatefromVars();
        else
            v->Update();
    }
}

void TfrmPlover::RefreshConfiguration()
{
    // Depends only on the serial number editor, so this box updates even while the configuration
    // editor blocks the rest.
    if (!fSerialNumberEditor->IsEditing())
        SetControlValueSilently(
            tabConfiguration_edtSerialNumber, TrimText(Device()->SerialNumber()));
    if (!fConfigurationEditor->CanRefresh())
        return;
    auto* d = Device();
    const TPloverConfiguration c = d->Configuration();
    // Set for the whole fill. Any valueChanged that still reaches ConfigurationChanged is ignored,
    // so a refresh never queues a write.
    fFillingConfiguration = true;
    SetControlValueSilently(tabConfiguration_speAGCVRCONUL, int(c.AGCVRCON_UL));
    SetControlValueSilently(tabConfiguration_speAGCVRCONDL, int(c.AGCVRCON_DL));
    // The AD point labels come from the downlink nominal power.
    const TPloverPowerPoints powers = PloverPowerPoints(d->InfoChainDownlink().Power);
    for (int i = 0; i < 4; ++i) {
        SetControlValueSilently(tabConfiguration_speADPowerOut[i], int(c.ADPowerOutTable[i]));
        tabConfiguration_lblADPowerOut[i]->setText(PowerPointLabel(powers[i]));
    }
    // No page reports the synthesizer offsets back: the boxes keep what was last written, so a
    // later configuration write does not silently send them as zero.
    for (int i = 0; i < 2; ++i) {
        // Step labels are set only for synthesizers the device has. An absent one keeps its old
        // text.
        if (const auto* s = d->Synthesizer(i + 1))
            tabConfiguration_lblSynthStep[i]->setText(
                (i == 0 ? QStringLiteral("S1=") : QStringLiteral(" S2="))
                + SynthesizerStepText(s->Structure().StepSize()));
    }
    SetControlValueSilently(tabConfiguration_spePWM, int(c.PWMDutyCycle));
    SetControlValueSilently(tabConfiguration_tbPWM, int(c.PWMDutyCycle));
    // The guard skips the whole loop until BuildTables has run.
    for (int i = 0; i < 22 && fAtt[0]; ++i) {
        if (i < 21)
            SetControlValueSilently(fAtt[i], int(c.AttenuationTable[i]));
        SetControlValueSilently(fAgc[i], int(c.AGCTable[i]));
    }
    fFillingConfiguration = false;
}

void TfrmPlover::RefreshChangeModel()
{
    if (!fChangeModelEditor->CanRefresh())
        return;
    auto* d = Device();
    SetControlValueSilently(tabChangeModel_edtCustomerModel, TrimText(d->CustomerModel()));
    SetControlValueSilently(tabChangeModel_edtDescription, TrimText(d->Description()));
    const TPloverXDeviceInfo ul = d->InfoChainUplink();
    const TPloverXDeviceInfo dl = d->InfoChainDownlink();
    SetControlValueSilently(tabChangeModel_spePowerUL, int(ul.Power));
    SetControlValueSilently(tabChangeModel_spePowerDL, int(dl.Power));
    SetControlValueSilently(tabChangeModel_speGainUL, int(ul.Gain));
    SetControlValueSilently(tabChangeModel_speGainDL, int(dl.Gain));
}

// Built from the device's own configuration, so any field without a control, or with controls not
// yet built, keeps the device's value.
TPloverConfiguration TfrmPlover::ConfigurationFromControls() const
{
    // The fifth AD point is read but never written: it keeps the device's value.
    TPloverConfiguration c = Device()->Configuration();
    c.AGCVRCON_UL = uint8_t(tabConfiguration_speAGCVRCONUL->value());
    c.AGCVRCON_DL = uint8_t(tabConfiguration_speAGCVRCONDL->value());
    for (int i = 0; i < 2; ++i)
        c.SynthesizerOffset[i] = int16_t(tabConfiguration_speSynthOffset[i]->value());
    for (int i = 0; i < 4; ++i)
        c.ADPowerOutTable[i] = uint8_t(tabConfiguration_speADPowerOut[i]->value());
    c.PWMDutyCycle = uint8_t(tabConfiguration_spePWM->value());
    // Without the tables, the device's tables pass through unchanged.
    for (int i = 0; i < 22 && fAtt[0]; ++i) {
        if (i < 21)
            c.AttenuationTable[i] = uint8_t(fAtt[i]->value());
        c.AGCTable[i] = uint8_t(fAgc[i]->value());
    }
    return c;
}

// Built from the device's status setting, so the synthesizer switches and channel come from the
// device record, not from these controls.
TPloverStatusSetting TfrmPlover::StatusFromControls() const
{
    // The viewer moves the synthesizers; the write carries where they are now.
    TPloverStatusSetting s = Device()->StatusSetting();
    s.AttenuationUplink = uint8_t(TabStatus_speAttenuationUL->value());
    s.AttenuationDownlink = uint8_t(TabStatus_speAttenuationDL->value());
    return s;
}

void TfrmPlover::AcceptStatus()
{
    auto* d = Device();
    d->QueueStatusWrite(StatusFromControls());
    // Asks for status page 0, which reports the attenuations just written.
    d->AddCommandToTaskList(OrvoCommand::Status, 0);
}

void TfrmPlover::AcceptConfiguration()
{
    auto* d = Device();
    d->QueueConfigurationWrite(ConfigurationFromControls());
    // The pages just written: configuration page 0, and status page 2 for the PWM duty cycle.
    d->AddCommandToTaskList(OrvoCommand::Config, 0);
    d->AddCommandToTaskList(OrvoCommand::Status, 2);
}

void TfrmPlover::AcceptSerialNumber()
{
    // Sent as typed; SerialNumberBody pads it with blanks or cuts it to eight characters.
    Device()->QueueSerialNumberWrite(tabConfiguration_edtSerialNumber->text());
}

void TfrmPlover::AcceptChangeModel()
{
    // The target model's texts live in these arrays for the duration of the call.
    const QByteArray customerModel = tabChangeModel_edtCustomerModel->text().toLatin1();
    const QByteArray description = tabChangeModel_edtDescription->text().toLatin1();
    // Power uplink, power downlink, gain uplink, gain downlink: the same field order as the grid
    // rows use.
    const TPloverTargetModel model { customerModel.constData(), description.constData(),
        uint8_t(tabChangeModel_spePowerUL->value()), uint8_t(tabChangeModel_spePowerDL->value()),
        uint8_t(tabChangeModel_speGainUL->value()), uint8_t(tabChangeModel_speGainDL->value()) };
    Device()->QueueChangeModel(model);
}

void TfrmPlover::ConfigurationChanged()
{
    // Values set by a refresh are the device's own; only the user's changes are written.
    if (fFillingConfiguration || !GetDeviceClassesCreated())
        return;
    // Each change queues a whole configuration write built from every control, not only the
    // changed value.
    Device()->QueueConfigurationWrite(ConfigurationFromControls());
}

void TfrmPlover::SetADPoint(int n)
{
    // setValue emits valueChanged when the value differs, so ConfigurationChanged then queues a
    // configuration write with the new point.
    tabConfiguration_speADPowerOut[n]->setValue(Device()->StatusChainDownlink().PowerOut_ADvalue);
}

void TfrmPlover::TargetModelClicked(int row)
{
    const auto models = PloverTargetModels();
    // Clicks outside the model list are ignored.
    if (row < 0 || row >= int(models.size()))
        return;
    // Starts the change-model edit before the form is filled. Nothing is sent until the editor
    // accepts and AcceptChangeModel runs.
    fChangeModelEditor->WillingToChange();
    const TPloverTargetModel& m = models[std::size_t(row)];
    SetControlValueSilently(tabChangeModel_edtCustomerModel, QString::fromLatin1(m.CustomerModel));
    SetControlValueSilently(tabChangeModel_edtDescription, QString::fromLatin1(m.Description));
    SetControlValueSilently(tabChangeModel_spePowerUL, int(m.UplinkPower));
    SetControlValueSilently(tabChangeModel_spePowerDL, int(m.DownlinkPower));
    SetControlValueSilently(tabChangeModel_speGainUL, int(m.UplinkGain));
    SetControlValueSilently(tabChangeModel_speGainDL, int(m.DownlinkGain));
}

bool TfrmPlover::SaveConfigurationTo(const QString& path, QString* error)
{
    auto* d = Device();
    QString text;
    {
        // The records lock is held only while the report text is built, not during file I/O.
        const auto lock = d->LockRecords();
        // The report describes the device, not an edit in progress; only the synthesizer
        // offsets, which no page reports, come from what was last written.
        TPloverConfiguration c = d->Configuration();
        for (int i = 0; i < 2; ++i)
            c.SynthesizerOffset[i] = int16_t(tabConfiguration_speSynthOffset[i]->value());
        text = Plover::ConfigurationFileText(d->CustomerModel(), d->SerialNumber(), c);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file as it was.
    QSaveFile file(path);
    // Any failing step stops the chain. The error text is taken from the file object and returned
    // only when the caller passed a string.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void TfrmPlover::SaveRepeaterInformation()
{
    // The default file name is built from the model and serial number. A cancelled dialog returns
    // an empty path, and nothing is saved.
    const QString name = OrvoConfigurationFile::DefaultFileName(
        Device()->CustomerModel(), Device()->SerialNumber());
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save"), name, QStringLiteral("Text Files (*.txt);;All Files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!SaveConfigurationTo(path, &error))
        QMessageBox::warning(
            this, windowTitle(), QStringLiteral("The file could not be saved: ") + error);
}
