#include "devices/models/plover/gui/PloverWindow.h"
#include "common/quintarfunctions.h"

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
#include <tuple>

namespace {

const QStringList TargetModelColumns { QStringLiteral(" DEVICE MODEL"),
    QStringLiteral(" DESCRIPTION"), QStringLiteral(" UL PWR"), QStringLiteral(" DL PWR"),
    QStringLiteral(" UL GAIN"), QStringLiteral(" DL GAIN") };

} // namespace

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
    CreateTabEditors();
}

TClassOrvoDeviceInfoPlover* TfrmPlover::Device() const
{
    return static_cast<TClassOrvoDeviceInfoPlover*>(OrvoDeviceInfo());
}

void TfrmPlover::BuildConfigurationTab()
{
    TConfigurationGrid g = BeginConfigurationTab();
    AddAGCReferenceRow(g);
    for (int i = 0; i < 4; ++i) {
        // The write carries only the offset's low byte: the box offers what reaches the device.
        if (i < 2)
            std::tie(tabConfiguration_speSynthOffset[i], tabConfiguration_lblSynthStep[i])
                = AddSynthesizerOffset(g, i, -128, 127);
        AddADPointAndEndRow(g, i);
    }

    g.Grid->addWidget(new QLabel(QStringLiteral("PWM duty cycle"), g.Content), g.Row, 0);
    tabConfiguration_tbPWM = new QSlider(Qt::Horizontal, g.Content);
    tabConfiguration_tbPWM->setObjectName(QStringLiteral("tabConfiguration_tbPWM"));
    tabConfiguration_tbPWM->setRange(0, 255);
    tabConfiguration_spePWM
        = NamedSpin(g.Content, QStringLiteral("tabConfiguration_spePWM"), 0, 255);
    g.Grid->addWidget(tabConfiguration_tbPWM, g.Row, 1, 1, 2);
    g.Grid->addWidget(tabConfiguration_spePWM, g.Row++, 3);
    connect(tabConfiguration_tbPWM, &QSlider::valueChanged, tabConfiguration_spePWM,
        &QSpinBox::setValue);
    connect(tabConfiguration_spePWM, &QSpinBox::valueChanged, tabConfiguration_tbPWM,
        &QSlider::setValue);
    connect(
        tabConfiguration_spePWM, &QSpinBox::valueChanged, this, &TfrmPlover::ConfigurationChanged);

    AddSerialNumberRow(g);
    AddTablesPanelAndButtons(g, QStringLiteral("Save"));
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
}

void TfrmPlover::BuildChangeModelTab()
{
    tabChangeModel = new QWidget(this);
    tabChangeModel->setObjectName(QStringLiteral("tabChangeModel"));
    auto* layout = new QVBoxLayout(tabChangeModel);

    const auto models = PloverTargetModels();
    tabChangeModel_grdModels
        = new QTableWidget(int(models.size()), int(TargetModelColumns.size()), tabChangeModel);
    tabChangeModel_grdModels->setObjectName(QStringLiteral("tabChangeModel_grdModels"));
    tabChangeModel_grdModels->setHorizontalHeaderLabels(TargetModelColumns);
    tabChangeModel_grdModels->verticalHeader()->setVisible(false);
    tabChangeModel_grdModels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabChangeModel_grdModels->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabChangeModel_grdModels->setSelectionMode(QAbstractItemView::SingleSelection);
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
    connect(tabChangeModel_grdModels, &QTableWidget::cellClicked, this,
        [this](int row, int) { TargetModelClicked(row); });

    auto* form = new QFormLayout();
    const auto chain = AddChangeModelFields(form,
        { { { QStringLiteral("tabChangeModel_spePowerUL"), QStringLiteral("UL Power [dBm]") },
            { QStringLiteral("tabChangeModel_spePowerDL"), QStringLiteral("DL Power [dBm]") },
            { QStringLiteral("tabChangeModel_speGainUL"), QStringLiteral("UL Gain [dB]") },
            { QStringLiteral("tabChangeModel_speGainDL"), QStringLiteral("DL Gain [dB]") } } },
        0, 255);
    tabChangeModel_spePowerUL = chain[0];
    tabChangeModel_spePowerDL = chain[1];
    tabChangeModel_speGainUL = chain[2];
    tabChangeModel_speGainDL = chain[3];
    layout->addLayout(form);
    AddDeviceTab(tabChangeModel, QStringLiteral("Change Model"), TTabRole::ChangeModel);
}

void TfrmPlover::BuildTables()
{
    auto* grid = new QGridLayout(tabConfiguration_pnlTables);
    grid->addWidget(new QLabel(QStringLiteral(" Att"), tabConfiguration_pnlTables), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral(" AGC"), tabConfiguration_pnlTables), 0, 1);
    using B = TOrvoControlBindings<TPloverConfiguration>;
    QWidget* panel = tabConfiguration_pnlTables;
    for (std::size_t i = 0; i < 22; ++i) {
        const QString nn = TwoDigits(int(i));
        const int row = int(i) + 1;
        if (i < 21)
            grid->addWidget(
                fTables.AddSpin(panel, QStringLiteral("speatt") + nn + QStringLiteral("db"), 0, 255,
                    B::Element(&TPloverConfiguration::AttenuationTable, i)),
                row, 0);
        grid->addWidget(
            fTables.AddSpin(panel, QStringLiteral("speattAGC") + nn + QStringLiteral("db"), 0, 255,
                B::Element(&TPloverConfiguration::AGCTable, i)),
            row, 1);
    }
    fConfigurationEditor->WatchControls(tabConfiguration_pnlTables);
}

void TfrmPlover::BuildDeviceViews()
{
    PlaceFilterViewers();
    int bottom = 0;
    for (const TClassOrvoFilterViewer_v2* v : fViewers)
        bottom = std::max(bottom, v->geometry().bottom());
    TabStatus_pnlFilters->setMinimumHeight(bottom + 10);
    if (fTables.Empty())
        BuildTables();
}

void TfrmPlover::HideAbsentSynthesizerControls()
{
    ShowSynthesizerControls(tabConfiguration_speSynthOffset, tabConfiguration_lblSynthStep,
        Device()->ParametersData().DeviceSynthesizersCount);
}

std::pair<uint8_t, uint8_t> TfrmPlover::DeviceAttenuations() const
{
    const TPloverStatusSetting s = Device()->StatusSetting();
    return { s.AttenuationUplink, s.AttenuationDownlink };
}

void TfrmPlover::RefreshTabs()
{
    TfrmPloverFamily::RefreshTabs();
    const QString failure = Device()->TakeChangeModelFailure();
    if (!failure.isEmpty())
        ReportError(failure);
}

void TfrmPlover::RefreshConfiguration()
{
    RefreshConfigurationSerialNumber();
    if (!fConfigurationEditor->CanRefresh())
        return;
    auto* d = Device();
    const TPloverConfiguration c = d->Configuration();
    fFillingConfiguration = true;
    ShowAGCReferencesAndADPoints(c.AGCVRCON_UL, c.AGCVRCON_DL, c.ADPowerOutTable,
        PloverPowerPoints(d->InfoChainDownlink().Power));
    // The write carries only the low byte of each offset: the boxes show that byte, so what
    // they show is what the next write sends back.
    for (int i = 0; i < 2; ++i)
        SetControlValueSilently(
            tabConfiguration_speSynthOffset[i], int(int8_t(uint8_t(c.SynthesizerOffset[i]))));
    ShowSynthesizerSteps(tabConfiguration_lblSynthStep);
    SetControlValueSilently(tabConfiguration_spePWM, int(c.PWMDutyCycle));
    SetControlValueSilently(tabConfiguration_tbPWM, int(c.PWMDutyCycle));
    fTables.Refresh(c);
    fFillingConfiguration = false;
}

void TfrmPlover::ShowChangeModelChainValues(
    const TPloverXDeviceInfo& ul, const TPloverXDeviceInfo& dl)
{
    SetControlValueSilently(tabChangeModel_spePowerUL, int(ul.Power));
    SetControlValueSilently(tabChangeModel_spePowerDL, int(dl.Power));
    SetControlValueSilently(tabChangeModel_speGainUL, int(ul.Gain));
    SetControlValueSilently(tabChangeModel_speGainDL, int(dl.Gain));
}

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
    fTables.Collect(c);
    return c;
}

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
    d->AddReadBackToTaskList(OrvoCommand::Status, 0);
}

void TfrmPlover::AcceptConfiguration()
{
    auto* d = Device();
    d->QueueConfigurationWrite(ConfigurationFromControls());
    // The pages just written: configuration page 0, and status page 2 for the PWM duty cycle.
    d->AddReadBackToTaskList(OrvoCommand::Config, 0);
    d->AddReadBackToTaskList(OrvoCommand::Status, 2);
}

void TfrmPlover::AcceptChangeModel()
{
    // The target model's texts live in these arrays for the duration of the call.
    const QByteArray customerModel = tabChangeModel_edtCustomerModel->text().toLatin1();
    const QByteArray description = tabChangeModel_edtDescription->text().toLatin1();
    const TPloverTargetModel model { customerModel.constData(), description.constData(),
        uint8_t(tabChangeModel_spePowerUL->value()), uint8_t(tabChangeModel_spePowerDL->value()),
        uint8_t(tabChangeModel_speGainUL->value()), uint8_t(tabChangeModel_speGainDL->value()) };
    Device()->QueueChangeModel(model);
}

void TfrmPlover::ConfigurationChanged()
{
    // Values set by a refresh are the device's own; only the user's changes are written.
    if (FillingConfiguration())
        return;
    Device()->QueueConfigurationWrite(ConfigurationFromControls());
}

void TfrmPlover::TargetModelClicked(int row)
{
    const auto models = PloverTargetModels();
    if (row < 0 || row >= int(models.size()))
        return;
    fChangeModelEditor->WillingToChange();
    const TPloverTargetModel& m = models[std::size_t(row)];
    SetControlValueSilently(tabChangeModel_edtCustomerModel, QString::fromLatin1(m.CustomerModel));
    SetControlValueSilently(tabChangeModel_edtDescription, QString::fromLatin1(m.Description));
    SetControlValueSilently(tabChangeModel_spePowerUL, int(m.UplinkPower));
    SetControlValueSilently(tabChangeModel_spePowerDL, int(m.DownlinkPower));
    SetControlValueSilently(tabChangeModel_speGainUL, int(m.UplinkGain));
    SetControlValueSilently(tabChangeModel_speGainDL, int(m.DownlinkGain));
}
