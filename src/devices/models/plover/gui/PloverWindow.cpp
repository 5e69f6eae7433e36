/*
 * Builds the Plover window's tabs and links them to the Plover device info and configuration
 * device that the constructor hands to InitializeDevice. Reads take one copy of the device's
 * configuration or status setting and push it into the fConfiguration and fTables bindings. Writes
 * start from that same current record and overlay the controls on it, so fields with no control
 * keep the device's values. Each Accept method queues its write on the device; some also add
 * read-back tasks for the pages written. Control edits write at once through ConfigurationChanged,
 * except while a refresh is filling the controls.
 */
#include "devices/models/plover/gui/PloverWindow.h"
#include "common/quintarfunctions.h"
#include "devices/models/plover/PloverFamilyFields.h"

#include "devices/models/plover/PloverBuiltInTables.h"
#include "devices/models/plover/PloverConfigDevice.h"
#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Headers of the change-model grid, one per value of a target model, in the same order as the six
// cells each row is filled with.
const QStringList TargetModelColumns { QStringLiteral(" DEVICE MODEL"),
    QStringLiteral(" DESCRIPTION"), QStringLiteral(" UL PWR"), QStringLiteral(" DL PWR"),
    QStringLiteral(" UL GAIN"), QStringLiteral(" DL GAIN") };

} // namespace

// The tab builders run first; CreateTabEditors takes the controls that BuildConfigurationTab put
// into fConfiguration, so it must come after that builder.
TfrmPlover::TfrmPlover(QWidget* parent)
    : TfrmPloverFamily(parent, QStringLiteral("frmPlover"), QStringLiteral("Plover"))
{
    BuildGeneralTab(false);
    BuildStatusTab();
    BuildConfigurationTab();
    BuildChangeModelTab();
    BuildDeviceModelAndProductionTabs();

    InitializeDevice(std::make_unique<TClassOrvoDeviceInfoPlover>(),
        std::make_unique<TClassPloverConfigDevice>());
    CreateTabEditors(fConfiguration.Controls());
}

// The static_cast holds because the constructor gives InitializeDevice a
// TClassOrvoDeviceInfoPlover.
TClassOrvoDeviceInfoPlover* TfrmPlover::Device() const
{
    return static_cast<TClassOrvoDeviceInfoPlover*>(OrvoDeviceInfo());
}

void TfrmPlover::BuildConfigurationTab()
{
    using R = TPloverConfiguration;
    fConfigurationFields = Plover::ConfigurationFieldList();
    // Every control change calls ConfigurationChanged; the int argument is not used.
    fConfiguration.SetLiveWrite([this](int) { ConfigurationChanged(); });
    TConfigurationGrid g = BeginConfigurationTab();
    AddAGCReferenceRow(g, fConfiguration, fConfigurationFields, QStringLiteral("fConfiguration."));
    // Four AD point rows but only two offset boxes, to fit the two-element offset array. Example:
    // a stored offset of 300 (0x012C) shows as 44, its signed low byte; 0xFFFF shows as -1.
    for (int i = 0; i < 4; ++i) {
        // The write carries only the offset's low byte: the box offers what reaches the device,
        // and shows that byte, so what it shows is what the next write sends back.
        if (i < 2)
            tabConfiguration_speSynthOffset[i]
                = AddSynthesizerOffset(g, fConfiguration, i, -128, 127,
                    { [i](const R& c) { return int(int8_t(uint8_t(c.SynthesizerOffset[i]))); },
                        [i](R& c, int v) { c.SynthesizerOffset[i] = int16_t(v); } });
        AddADPointAndEndRow(g, fConfiguration, i);
    }
    AddDutyCycleRow(g, fConfiguration, fConfigurationFields,
        QStringLiteral("fConfiguration.PWMDutyCycle"), QString());
    ++g.Row;

    AddSerialNumberRow(g);
    AddTablesPanelAndButtons(g, QStringLiteral("Save"));
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
}

// A read-only grid of the built-in target models, one whole row selectable at a time, with a form
// of four chain values below it. Clicking a row loads that model into the change-model editor
// through TargetModelClicked.
void TfrmPlover::BuildChangeModelTab()
{
    tabChangeModel = new QWidget(this);
    tabChangeModel->setObjectName(QStringLiteral("tabChangeModel"));
    auto* layout = new QVBoxLayout(tabChangeModel);

    const auto models = PloverTargetModels();
    // One row per target model and one column per header.
    tabChangeModel_grdModels
        = new QTableWidget(int(models.size()), int(TargetModelColumns.size()), tabChangeModel);
    tabChangeModel_grdModels->setObjectName(QStringLiteral("tabChangeModel_grdModels"));
    tabChangeModel_grdModels->setHorizontalHeaderLabels(TargetModelColumns);
    tabChangeModel_grdModels->verticalHeader()->setVisible(false);
    tabChangeModel_grdModels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabChangeModel_grdModels->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabChangeModel_grdModels->setSelectionMode(QAbstractItemView::SingleSelection);
    // Numbers are shown in decimal through QString::number; the texts are read as Latin-1.
    for (int r = 0; r < int(models.size()); ++r) {
        const TPloverTargetModel& m = models[std::size_t(r)];
        const QString cells[]
            = { QString::fromLatin1(m.CustomerModel), QString::fromLatin1(m.Description),
                  QString::number(m.UplinkPower), QString::number(m.DownlinkPower),
                  QString::number(m.UplinkGain), QString::number(m.DownlinkGain) };
        for (int c = 0; c < int(std::size(cells)); ++c)
            tabChangeModel_grdModels->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    tabChangeModel_grdModels->resizeColumnsToContents();
    layout->addWidget(tabChangeModel_grdModels, 1);
    // Only the row matters, so a click anywhere in a row picks that model.
    connect(tabChangeModel_grdModels, &QTableWidget::cellClicked, this,
        [this](int row, int) { TargetModelClicked(row); });

    auto* form = new QFormLayout();
    // The first PloverChainValue argument is true for the UL entries and false for the DL ones;
    // each box takes 0 to 255.
    const TPloverChangeModelBindings::TNumber chain[] {
        { QStringLiteral("tabChangeModel_spePowerUL"), QStringLiteral("UL Power"),
            QStringLiteral("dBm"), 0, 255, PloverChainValue(true, &TPloverXDeviceInfo::Power) },
        { QStringLiteral("tabChangeModel_spePowerDL"), QStringLiteral("DL Power"),
            QStringLiteral("dBm"), 0, 255, PloverChainValue(false, &TPloverXDeviceInfo::Power) },
        { QStringLiteral("tabChangeModel_speGainUL"), QStringLiteral("UL Gain"),
            QStringLiteral("dB"), 0, 255, PloverChainValue(true, &TPloverXDeviceInfo::Gain) },
        { QStringLiteral("tabChangeModel_speGainDL"), QStringLiteral("DL Gain"),
            QStringLiteral("dB"), 0, 255, PloverChainValue(false, &TPloverXDeviceInfo::Gain) },
    };
    AddChangeModelFields(form, chain);
    layout->addLayout(form);
    AddDeviceTab(tabChangeModel, QStringLiteral("Change Model"), TTabRole::ChangeModel);
}

// The filter panel's minimum height is the lowest viewer edge plus 10 pixels; a viewer whose
// bottom is 230 gives 240. The tables panel is built only while fTables is empty, so calling again
// adds no second set of Att and AGC columns.
void TfrmPlover::BuildDeviceViews()
{
    PlaceFilterViewers();
    int bottom = 0;
    for (const TClassOrvoFilterViewer_v2* v : fViewers.Viewers())
        bottom = std::max(bottom, v->geometry().bottom());
    TabStatus_pnlFilters->setMinimumHeight(bottom + 10);
    using R = TPloverConfiguration;
    if (fTables.Empty())
        BuildTablesPanel(fTables,
            { PloverTableColumn(
                  QStringLiteral(" Att"), QStringLiteral("speatt"), &R::AttenuationTable),
                PloverTableColumn(
                    QStringLiteral(" AGC"), QStringLiteral("speattAGC"), &R::AGCTable) });
}

// Shows as many offset boxes as the parameters data gives synthesizers for.
void TfrmPlover::HideAbsentSynthesizerControls()
{
    ShowSynthesizerControls(
        tabConfiguration_speSynthOffset, Device()->ParametersData().DeviceSynthesizersCount);
}

// The status values are the two attenuations of the device's status setting.
TPloverStatusValues TfrmPlover::DeviceStatusValues() const
{
    const TPloverStatusSetting s = Device()->StatusSetting();
    return { s.AttenuationUplink, s.AttenuationDownlink };
}

// After the base refresh, a failure that the device reports from a change of model is shown as an
// error; an empty text reports nothing.
void TfrmPlover::RefreshTabs()
{
    TfrmPloverFamily::RefreshTabs();
    const QString failure = Device()->TakeChangeModelFailure();
    if (!failure.isEmpty())
        ReportError(failure);
}

// Both bindings are filled from the same copy, so the fields and the tables show one reading.
void TfrmPlover::ShowConfiguration()
{
    const TPloverConfiguration c = Device()->Configuration();
    fConfiguration.Refresh(c);
    fTables.Refresh(c);
}

// The Plover takes its power points from the downlink chain's power.
TPloverPowerPoints TfrmPlover::DevicePowerPoints() const
{
    return PloverPowerPoints(Device()->InfoChainDownlink().Power);
}

TPloverConfiguration TfrmPlover::ConfigurationFromControls() const
{
    // The fifth AD point is read but never written: it keeps the device's value.
    TPloverConfiguration c = Device()->Configuration();
    fConfiguration.Collect(c);
    fTables.Collect(c);
    return c;
}

// Starting from the current status setting keeps every field but the two attenuations as the
// device has them; status page 0 is then read back.
void TfrmPlover::AcceptStatus(const TPloverStatusValues& values)
{
    // The viewer moves the synthesizers; the write carries where they are now.
    auto* d = Device();
    TPloverStatusSetting s = d->StatusSetting();
    s.AttenuationUplink = values.AttenuationUplink;
    s.AttenuationDownlink = values.AttenuationDownlink;
    d->QueueStatusWrite(s);
    d->AddReadBackToTaskList(OrvoCommand::Status, 0);
}

void TfrmPlover::AcceptConfiguration()
{
    auto* d = Device();
    // The whole configuration from the controls is queued, not just one page.
    d->QueueConfigurationWrite(ConfigurationFromControls());
    // The pages just written: configuration page 0, and status page 2 for the PWM duty cycle.
    d->AddReadBackToTaskList(OrvoCommand::Config, 0);
    d->AddReadBackToTaskList(OrvoCommand::Status, 2);
}

void TfrmPlover::AcceptChangeModel(const TPloverChangeModelValues& values)
{
    // The target model's texts live in these arrays for the duration of the call.
    const QByteArray customerModel = values.CustomerModel.toLatin1();
    const QByteArray description = values.Description.toLatin1();
    const TPloverTargetModel model { customerModel.constData(), description.constData(),
        values.Uplink.Power, values.Downlink.Power, values.Uplink.Gain, values.Downlink.Gain };
    Device()->QueueChangeModel(model);
}

// Only the configuration fields are listed; the table controls in fTables are not.
std::vector<std::pair<QWidget*, QString>> TfrmPlover::BoundFieldControls() const
{
    return fConfiguration.BoundFields();
}

void TfrmPlover::ConfigurationChanged()
{
    // Values set by a refresh are the device's own; only the user's changes are written.
    if (FillingConfiguration())
        return;
    Device()->QueueConfigurationWrite(ConfigurationFromControls());
}

// Rows outside the list, such as -1, do nothing. The values start from the device's own, so only
// the model texts and the four chain numbers are replaced before they are shown.
void TfrmPlover::TargetModelClicked(int row)
{
    const auto models = PloverTargetModels();
    if (row < 0 || row >= int(models.size()))
        return;
    fChangeModelEditor->WillingToChange();
    const TPloverTargetModel& m = models[std::size_t(row)];
    TPloverChangeModelValues values = DeviceChangeModelValues();
    values.CustomerModel = QString::fromLatin1(m.CustomerModel);
    values.Description = QString::fromLatin1(m.Description);
    values.Uplink.Power = m.UplinkPower;
    values.Downlink.Power = m.DownlinkPower;
    values.Uplink.Gain = m.UplinkGain;
    values.Downlink.Gain = m.DownlinkGain;
    ShowChangeModelValues(values);
}
