/*
 * Builds the PloverX window's tabs and links them to the PloverX device info and parameters class.
 * Status and configuration both read the device's configurable information record. Writes copy
 * that record and overlay the controls, the attenuations or the synthesizer states on it. A
 * control edit writes configuration page 0 at once, while Save queues the whole configuration. A
 * configuration text file chosen by the user can also be loaded, and its result is shown in a
 * message box.
 */
#include "devices/models/plover/gui/PloverXWindow.h"
#include "common/quintarfunctions.h"
#include "devices/models/plover/PloverFamilyFields.h"

#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

// As in the Plover window, the tab builders run before CreateTabEditors, which takes the controls
// BuildConfigurationTab put into fConfiguration.
TfrmPloverX::TfrmPloverX(QWidget* parent)
    : TfrmPloverFamily(parent, QStringLiteral("frmPloverX"), QStringLiteral("PloverX"))
{
    BuildGeneralTab(true);
    BuildStatusTab();
    BuildConfigurationTab();
    BuildChangeModelTab();
    BuildDeviceModelAndProductionTabs();

    InitializeDevice(std::make_unique<TClassOrvoDeviceInfoPloverX>(),
        std::make_unique<TPloverXParametersClass>());
    CreateTabEditors(fConfiguration.Controls());
}

TClassOrvoDeviceInfoPloverX* TfrmPloverX::Device() const
{
    return static_cast<TClassOrvoDeviceInfoPloverX*>(OrvoDeviceInfo());
}

// Each synthesizer row holds an offset box found by its synthesizer's field name, then an AD point
// row; the rows for two amplifier chains and the output power row follow.
void TfrmPloverX::BuildConfigurationTab()
{
    // The window shows four synthesizer offsets whatever the device has; those it lacks hide.
    fConfigurationFields = PloverX::ConfigurationFieldList(4);
    const QString prefix = QStringLiteral("fDeviceConfigurableInformation.");
    fConfiguration.SetLiveWrite([this](int) { ConfigurationChanged(); });
    TConfigurationGrid g = BeginConfigurationTab();
    AddAGCReferenceRow(g, fConfiguration, fConfigurationFields, prefix);
    // Synthesizers are numbered from 1 in field and object names; i = 0 gives synthesizer 1 and
    // tabConfiguration_speSynthOffset1.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        auto* offset = static_cast<QSpinBox*>(fConfiguration.AddField(g.Content,
            fConfigurationFields, OrvoReport::SynthesizerFieldName(i + 1, "NUserOffset"),
            QStringLiteral("tabConfiguration_speSynthOffset") + n));
        tabConfiguration_speSynthOffset[i] = offset;
        AddSynthesizerRow(g, offset, fConfiguration.CaptionText(offset), i);
        AddADPointAndEndRow(g, fConfiguration, i);
    }

    // UL then DL: a duty cycle row, then that chain's amplifier switch with its caption in column
    // 4 and the switch in column 5.
    for (bool uplink : { true, false }) {
        const QString chain = uplink ? QStringLiteral("UL") : QStringLiteral("DL");
        AddDutyCycleRow(g, fConfiguration, fConfigurationFields,
            prefix
                + (uplink ? QStringLiteral("PWMUplinkDutyCycle")
                          : QStringLiteral("PWMDownlinkDutyCycle")),
            chain);
        QAbstractButton* pa = fConfiguration.AddSwitch(g.Content, fConfigurationFields,
            prefix + (uplink ? QStringLiteral("PaULon") : QStringLiteral("PaDLon")),
            QStringLiteral("tabConfiguration_btnPA") + chain, QStringLiteral("ON"),
            QStringLiteral("OFF"));
        g.Grid->addWidget(fConfiguration.AddCaption(g.Content, pa), g.Row, 4);
        // The row advances after each switch, so the DL rows start below the UL ones.
        g.Grid->addWidget(pa, g.Row++, 5);
    }

    AddOutputPowerRow(g);
    AddSerialNumberRow(g);
    // The update button joins the row of buttons that AddTablesPanelAndButtons returns, beside the
    // save button.
    QHBoxLayout* buttons = AddTablesPanelAndButtons(g, QStringLiteral("Save Repeater Information"));
    tabConfiguration_btnUpdate
        = NamedButton(g.Content, QStringLiteral("tabConfiguration_btnUpdate"),
            QStringLiteral("Update Repeater Information"));
    buttons->addWidget(tabConfiguration_btnUpdate);
    connect(tabConfiguration_btnUpdate, &QPushButton::clicked, this,
        &TfrmPloverX::UpdateRepeaterInformation);
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
}

// Four signed offsets from -128 to 127 with no unit; true picks the UL chain, false the DL chain.
void TfrmPloverX::BuildChangeModelTab()
{
    tabChangeModel = new QWidget(this);
    tabChangeModel->setObjectName(QStringLiteral("tabChangeModel"));
    const TPloverChangeModelBindings::TNumber offsets[] {
        { QStringLiteral("tabChangeModel_spePowerOffsetUL"), QStringLiteral("UL Power Offset"),
            QString(), -128, 127, PloverChainValue(true, &TPloverXDeviceInfo::PowerOffset) },
        { QStringLiteral("tabChangeModel_spePowerOffsetDL"), QStringLiteral("DL Power Offset"),
            QString(), -128, 127, PloverChainValue(false, &TPloverXDeviceInfo::PowerOffset) },
        { QStringLiteral("tabChangeModel_speGainOffsetUL"), QStringLiteral("UL Gain Offset"),
            QString(), -128, 127, PloverChainValue(true, &TPloverXDeviceInfo::GainOffset) },
        { QStringLiteral("tabChangeModel_speGainOffsetDL"), QStringLiteral("DL Gain Offset"),
            QString(), -128, 127, PloverChainValue(false, &TPloverXDeviceInfo::GainOffset) },
    };
    AddChangeModelFields(new QFormLayout(tabChangeModel), offsets);
    AddDeviceTab(tabChangeModel, QStringLiteral("Change Model"), TTabRole::ChangeModel);
}

// 200 pixels per placed viewer plus 60; two viewers give 460. The four table columns are built
// only while fTables is empty.
void TfrmPloverX::BuildDeviceViews()
{
    const int placed = PlaceFilterViewers();
    TabStatus_pnlFilters->setMinimumHeight(200 * placed + 60);
    using R = TPloverConfigurableInformation;
    if (fTables.Empty())
        BuildTablesPanel(fTables,
            { PloverTableColumn(
                  QStringLiteral(" AttUL"), QStringLiteral("speattUL"), &R::AttenuationUplinkTable),
                PloverTableColumn(QStringLiteral(" AttDL"), QStringLiteral("speattDL"),
                    &R::AttenuationDownlinkTable),
                PloverTableColumn(
                    QStringLiteral(" AGCUL"), QStringLiteral("speattAGCUL"), &R::AGCUplinkTable),
                PloverTableColumn(QStringLiteral(" AGCDL"), QStringLiteral("speattAGCDL"),
                    &R::AGCDownlinkTable) });
}

std::vector<std::pair<QWidget*, QString>> TfrmPloverX::BoundFieldControls() const
{
    return fConfiguration.BoundFields();
}

// The synthesizer count comes straight from the device, not from its parameters data.
void TfrmPloverX::HideAbsentSynthesizerControls()
{
    ShowSynthesizerControls(tabConfiguration_speSynthOffset, Device()->DeviceSynthesizersCount());
}

// Adds the trimmed filter description to what the base class shows.
void TfrmPloverX::RefreshGeneral()
{
    TfrmPloverFamily::RefreshGeneral();
    tabGeneral_lblFilterDescription->setText(TrimText(Device()->DeviceFilterDescription()));
}

// Unlike the Plover, the attenuations come from the configurable information record.
TPloverStatusValues TfrmPloverX::DeviceStatusValues() const
{
    const TPloverConfigurableInformation c = Device()->DeviceConfigurableInformation();
    return { c.AttenuationUplink, c.AttenuationDownlink };
}

void TfrmPloverX::ShowConfiguration()
{
    const TPloverConfigurableInformation c = Device()->DeviceConfigurableInformation();
    fConfiguration.Refresh(c);
    fTables.Refresh(c);
}

// The PloverX takes its power points from the uplink chain's power.
TPloverPowerPoints TfrmPloverX::DevicePowerPoints() const
{
    return PloverXPowerPoints(Device()->InfoChainUplink().Power);
}

TPloverConfigurableInformation TfrmPloverX::ConfigurationFromControls() const
{
    TPloverConfigurableInformation c = Device()->DeviceConfigurableInformation();
    fConfiguration.Collect(c);
    fTables.Collect(c);
    return c;
}

// The lock covers only the reads of synthesizers 1 to 4; one the device does not return keeps the
// record's values. The write is queued after the lock is released, and no read-back is added here.
void TfrmPloverX::AcceptStatus(const TPloverStatusValues& values)
{
    auto* d = Device();
    TPloverConfigurableInformation c = d->DeviceConfigurableInformation();
    c.AttenuationUplink = values.AttenuationUplink;
    c.AttenuationDownlink = values.AttenuationDownlink;
    {
        // The viewers move the synthesizers; the write carries where they are now.
        const auto lock = d->LockRecords();
        for (int i = 0; i < 4; ++i) {
            if (const auto* s = d->Synthesizer(i + 1)) {
                c.Synthesizer[i].On = s->SynthOn();
                c.Synthesizer[i].Channel = s->Channel();
            }
        }
    }
    d->QueueStatusWrite(c);
}

// The whole record from the controls is queued, with no read-back tasks.
void TfrmPloverX::AcceptConfiguration()
{
    Device()->QueueConfigurationWrite(ConfigurationFromControls());
}

// The texts and both chains' values go to the device as they are.
void TfrmPloverX::AcceptChangeModel(const TPloverChangeModelValues& values)
{
    Device()->QueueChangeModel(
        values.CustomerModel, values.Description, values.Uplink, values.Downlink);
}

void TfrmPloverX::ConfigurationChanged()
{
    // Values set by a refresh are the device's own; only the user's changes are written.
    if (FillingConfiguration())
        return;
    // A live edit writes only page 0, where Save writes the whole record.
    Device()->QueueConfigPage0Write(ConfigurationFromControls());
}

// Drops whatever the configuration editor was holding.
void TfrmPloverX::ConfigurationFileQueued()
{
    fConfigurationEditor->Cancel();
}

// An empty path means the dialog was cancelled, so nothing loads. A failed load shows its message
// as a warning; a successful one shows it only when it is not empty.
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
