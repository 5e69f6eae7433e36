#include "devices/models/plover/gui/PloverXWindow.h"
#include "common/quintarfunctions.h"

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

#include <tuple>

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
    CreateTabEditors();
}

TClassOrvoDeviceInfoPloverX* TfrmPloverX::Device() const
{
    return static_cast<TClassOrvoDeviceInfoPloverX*>(OrvoDeviceInfo());
}

void TfrmPloverX::BuildConfigurationTab()
{
    TConfigurationGrid g = BeginConfigurationTab();
    AddAGCReferenceRow(g);
    for (int i = 0; i < 4; ++i) {
        std::tie(tabConfiguration_speSynthOffset[i], tabConfiguration_lblSynthStep[i])
            = AddSynthesizerOffset(g, i, -32768, 32767);
        AddADPointAndEndRow(g, i);
    }

    for (bool uplink : { true, false }) {
        const QString chain = uplink ? QStringLiteral("UL") : QStringLiteral("DL");
        g.Grid->addWidget(
            new QLabel(QStringLiteral("PWM ") + chain + QStringLiteral(" duty cycle"), g.Content),
            g.Row, 0);
        auto* slider = new QSlider(Qt::Horizontal, g.Content);
        slider->setObjectName(QStringLiteral("tabConfiguration_tbPWM") + chain);
        slider->setRange(0, 255);
        auto* number
            = NamedSpin(g.Content, QStringLiteral("tabConfiguration_spePWM") + chain, 0, 255);
        g.Grid->addWidget(slider, g.Row, 1, 1, 2);
        g.Grid->addWidget(number, g.Row, 3);
        auto* pa = NamedButton(
            g.Content, QStringLiteral("tabConfiguration_btnPA") + chain, QStringLiteral("OFF"));
        pa->setCheckable(true);
        g.Grid->addWidget(new QLabel(QStringLiteral("PA ") + chain, g.Content), g.Row, 4);
        g.Grid->addWidget(pa, g.Row++, 5);
        connect(slider, &QSlider::valueChanged, number, &QSpinBox::setValue);
        connect(number, &QSpinBox::valueChanged, slider, &QSlider::setValue);
        connect(number, &QSpinBox::valueChanged, this, &TfrmPloverX::ConfigurationChanged);
        connect(pa, &QPushButton::clicked, this, [this, pa] { TogglePA(pa); });
        (uplink ? tabConfiguration_tbPWMUL : tabConfiguration_tbPWMDL) = slider;
        (uplink ? tabConfiguration_spePWMUL : tabConfiguration_spePWMDL) = number;
        (uplink ? tabConfiguration_btnPAUL : tabConfiguration_btnPADL) = pa;
    }

    AddOutputPowerRow(g);
    AddSerialNumberRow(g);
    QHBoxLayout* buttons = AddTablesPanelAndButtons(g, QStringLiteral("Save Repeater Information"));
    tabConfiguration_btnUpdate
        = NamedButton(g.Content, QStringLiteral("tabConfiguration_btnUpdate"),
            QStringLiteral("Update Repeater Information"));
    buttons->addWidget(tabConfiguration_btnUpdate);
    connect(tabConfiguration_btnUpdate, &QPushButton::clicked, this,
        &TfrmPloverX::UpdateRepeaterInformation);
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
}

void TfrmPloverX::BuildChangeModelTab()
{
    tabChangeModel = new QWidget(this);
    tabChangeModel->setObjectName(QStringLiteral("tabChangeModel"));
    auto* form = new QFormLayout(tabChangeModel);
    const auto offsets = AddChangeModelFields(form,
        { { { QStringLiteral("tabChangeModel_spePowerOffsetUL"),
                QStringLiteral("UL Power Offset") },
            { QStringLiteral("tabChangeModel_spePowerOffsetDL"),
                QStringLiteral("DL Power Offset") },
            { QStringLiteral("tabChangeModel_speGainOffsetUL"), QStringLiteral("UL Gain Offset") },
            { QStringLiteral("tabChangeModel_speGainOffsetDL"),
                QStringLiteral("DL Gain Offset") } } },
        -128, 127);
    tabChangeModel_spePowerOffsetUL = offsets[0];
    tabChangeModel_spePowerOffsetDL = offsets[1];
    tabChangeModel_speGainOffsetUL = offsets[2];
    tabChangeModel_speGainOffsetDL = offsets[3];
    AddDeviceTab(tabChangeModel, QStringLiteral("Change Model"), TTabRole::ChangeModel);
}

void TfrmPloverX::BuildTables()
{
    auto* grid = new QGridLayout(tabConfiguration_pnlTables);
    grid->addWidget(new QLabel(QStringLiteral(" AttUL"), tabConfiguration_pnlTables), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral(" AttDL"), tabConfiguration_pnlTables), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral(" AGCUL"), tabConfiguration_pnlTables), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral(" AGCDL"), tabConfiguration_pnlTables), 0, 3);
    using B = TOrvoControlBindings<TPloverConfigurableInformation>;
    QWidget* panel = tabConfiguration_pnlTables;
    // Row by row, so the tab order runs along each row as it always has.
    for (std::size_t i = 0; i < 22; ++i) {
        const QString nn = TwoDigits(int(i));
        const int row = int(i) + 1;
        if (i < 21) {
            grid->addWidget(
                fTables.AddSpin(panel, QStringLiteral("speattUL") + nn + QStringLiteral("db"), 0,
                    255, B::Element(&TPloverConfigurableInformation::AttenuationUplinkTable, i)),
                row, 0);
            grid->addWidget(
                fTables.AddSpin(panel, QStringLiteral("speattDL") + nn + QStringLiteral("db"), 0,
                    255, B::Element(&TPloverConfigurableInformation::AttenuationDownlinkTable, i)),
                row, 1);
        }
        grid->addWidget(
            fTables.AddSpin(panel, QStringLiteral("speattAGCUL") + nn + QStringLiteral("db"), 0,
                255, B::Element(&TPloverConfigurableInformation::AGCUplinkTable, i)),
            row, 2);
        grid->addWidget(
            fTables.AddSpin(panel, QStringLiteral("speattAGCDL") + nn + QStringLiteral("db"), 0,
                255, B::Element(&TPloverConfigurableInformation::AGCDownlinkTable, i)),
            row, 3);
    }
    fConfigurationEditor->WatchControls(tabConfiguration_pnlTables);
}

void TfrmPloverX::BuildDeviceViews()
{
    const int placed = PlaceFilterViewers();
    TabStatus_pnlFilters->setMinimumHeight(200 * placed + 60);
    if (fTables.Empty())
        BuildTables();
}

void TfrmPloverX::HideAbsentSynthesizerControls()
{
    ShowSynthesizerControls(tabConfiguration_speSynthOffset, tabConfiguration_lblSynthStep,
        Device()->DeviceSynthesizersCount());
}

void TfrmPloverX::RefreshGeneral()
{
    TfrmPloverFamily::RefreshGeneral();
    tabGeneral_lblFilterDescription->setText(TrimText(Device()->DeviceFilterDescription()));
}

std::pair<uint8_t, uint8_t> TfrmPloverX::DeviceAttenuations() const
{
    const TPloverConfigurableInformation c = Device()->DeviceConfigurableInformation();
    return { c.AttenuationUplink, c.AttenuationDownlink };
}

void TfrmPloverX::RefreshConfiguration()
{
    RefreshConfigurationSerialNumber();
    if (!fConfigurationEditor->CanRefresh())
        return;
    const TPloverConfigurableInformation c = Device()->DeviceConfigurableInformation();
    fFillingConfiguration = true;
    ShowAGCReferencesAndADPoints(c.AGCVRCON_UL, c.AGCVRCON_DL, c.ADPowerOutTable,
        PloverXPowerPoints(Device()->InfoChainUplink().Power));
    for (int i = 0; i < 4; ++i)
        SetControlValueSilently(
            tabConfiguration_speSynthOffset[i], int(c.Synthesizer[i].UserOffset));
    ShowSynthesizerSteps(tabConfiguration_lblSynthStep);
    SetControlValueSilently(tabConfiguration_spePWMUL, int(c.PWMUplinkDutyCycle));
    SetControlValueSilently(tabConfiguration_tbPWMUL, int(c.PWMUplinkDutyCycle));
    SetControlValueSilently(tabConfiguration_spePWMDL, int(c.PWMDownlinkDutyCycle));
    SetControlValueSilently(tabConfiguration_tbPWMDL, int(c.PWMDownlinkDutyCycle));
    SetControlValueSilently(tabConfiguration_btnPAUL, c.PaULon);
    tabConfiguration_btnPAUL->setText(c.PaULon ? QStringLiteral("ON") : QStringLiteral("OFF"));
    SetControlValueSilently(tabConfiguration_btnPADL, c.PaDLon);
    tabConfiguration_btnPADL->setText(c.PaDLon ? QStringLiteral("ON") : QStringLiteral("OFF"));
    fTables.Refresh(c);
    fFillingConfiguration = false;
}

void TfrmPloverX::ShowChangeModelChainValues(
    const TPloverXDeviceInfo& ul, const TPloverXDeviceInfo& dl)
{
    SetControlValueSilently(tabChangeModel_spePowerOffsetUL, int(ul.PowerOffset));
    SetControlValueSilently(tabChangeModel_spePowerOffsetDL, int(dl.PowerOffset));
    SetControlValueSilently(tabChangeModel_speGainOffsetUL, int(ul.GainOffset));
    SetControlValueSilently(tabChangeModel_speGainOffsetDL, int(dl.GainOffset));
}

TPloverConfigurableInformation TfrmPloverX::ConfigurationFromControls() const
{
    TPloverConfigurableInformation c = Device()->DeviceConfigurableInformation();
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
    fTables.Collect(c);
    return c;
}

void TfrmPloverX::AcceptStatus()
{
    auto* d = Device();
    TPloverConfigurableInformation c = d->DeviceConfigurableInformation();
    c.AttenuationUplink = uint8_t(TabStatus_speAttenuationUL->value());
    c.AttenuationDownlink = uint8_t(TabStatus_speAttenuationDL->value());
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

void TfrmPloverX::AcceptConfiguration()
{
    Device()->QueueConfigurationWrite(ConfigurationFromControls());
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
    d->QueueChangeModel(
        tabChangeModel_edtCustomerModel->text(), tabChangeModel_edtDescription->text(), ul, dl);
}

void TfrmPloverX::ConfigurationChanged()
{
    // Values set by a refresh are the device's own; only the user's changes are written.
    if (FillingConfiguration())
        return;
    Device()->QueueConfigPage0Write(ConfigurationFromControls());
}

void TfrmPloverX::TogglePA(QPushButton* pa)
{
    pa->setText(pa->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"));
    ConfigurationChanged();
}

void TfrmPloverX::ConfigurationFileQueued()
{
    fConfigurationEditor->Cancel();
}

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
