/*
 * Shows a Martin board in the Swift family window: the General tab gains three ISense lamps and a
 * bypass lamp, and a Configuration tab lists, for each of the three inputs, its A/D reading, its
 * low and upper limits with their voltages, and an enable switch. The limit and enable controls
 * are bound to the configuration record through the shared field list, so Collect and Refresh move
 * values between the record and the widgets. An edit is checked by Martin::LimitsProblem when
 * accepted, then queued to the device. RefreshTabs repaints lamps, readings and voltages from the
 * board's status.
 */
#include "devices/models/swift/gui/MartinWindow.h"

#include "devices/models/swift/SwiftFieldLists.h"

#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace {

using B = TOrvoControlBindings<TMartinConfigurableInformation>;

// Binds the switch of input i to bit i of the enabled-mask byte: the getter gives 1 or 0, and the
// setter sets or clears only that bit, e.g. mask 0x05 with i = 1 switched on becomes 0x07, and
// with i = 0 switched off becomes 0x04.
B::TField EnabledBit(int i)
{
    return { [i](const TMartinConfigurableInformation& c) { return c.AlarmEnabledMask(i) ? 1 : 0; },
        [i](TMartinConfigurableInformation& c, int on) {
            // The uint8_t casts bring the int results of | and ~ back to the byte the field holds.
            c.AlarmsEnabledMaskByte = on ? uint8_t(c.AlarmsEnabledMaskByte | 1 << i)
                                         : uint8_t(c.AlarmsEnabledMaskByte & ~(1 << i));
        } };
}

// Three decimals, e.g. reading 512 with a 3300 mV reference: 512 x 3300 / 1023 / 1000 = 1.6516,
// shown as "1.652 V".
QString Volts(int ad, uint16_t referenceMV)
{
    return QString::number(Martin::SenseVolts(ad, referenceMV), 'f', 3) + QStringLiteral(" V");
}

} // namespace

TfrmMartin::TfrmMartin(QWidget* parent)
    : TfrmSwiftFamily(parent, QStringLiteral("frmMartin"), QStringLiteral("Martin"))
{
    // The device object must be installed before any tab is built, because the tabs and Device()
    // use it.
    InitializeDevice(std::make_unique<TClassOrvoDeviceInfoMartin>(), nullptr);
    BuildGeneralTab();
    auto* lamps = new QGridLayout(tabGeneral_pnlExtra);
    for (int i = 0; i < 3; ++i) {
        QLabel* lamp = NamedLabel(
            tabGeneral_pnlExtra, QStringLiteral("tabGeneral_ledISense") + QString::number(i + 1));
        lamp->setFixedSize(12, 12);
        lamps->addWidget(lamp, i, 0);
        lamps->addWidget(
            new QLabel(QStringLiteral("ISense ") + QString::number(i + 1), tabGeneral_pnlExtra), i,
            1);
        tabGeneral_ledISense[std::size_t(i)] = lamp;
    }
    tabGeneral_ledBypass = NamedLabel(tabGeneral_pnlExtra, QStringLiteral("tabGeneral_ledBypass"));
    tabGeneral_ledBypass->setFixedSize(12, 12);
    tabGeneral_lblBypass = NamedLabel(tabGeneral_pnlExtra, QStringLiteral("tabGeneral_lblBypass"));
    AddGridRow(lamps, 3, { tabGeneral_ledBypass, tabGeneral_lblBypass });
    // Stretching column 2 and row 4, both past the lamps, keeps the lamp grid packed in the
    // top-left corner of the panel.
    lamps->setColumnStretch(2, 1);
    lamps->setRowStretch(4, 1);
    BuildConfigurationTab();
    AddEngineerModeKey(SwiftFlag::MartinEngMode);
}

TClassOrvoDeviceInfoMartin* TfrmMartin::Device() const
{
    // The cast relies on the constructor having installed a TClassOrvoDeviceInfoMartin.
    return static_cast<TClassOrvoDeviceInfoMartin*>(OrvoDeviceInfo());
}

void TfrmMartin::BuildConfigurationTab()
{
    tabConfiguration = new QWidget(this);
    tabConfiguration->setObjectName(QStringLiteral("tabConfiguration"));
    auto* outer = new QVBoxLayout(tabConfiguration);
    auto* grid = new QGridLayout();
    // Seven columns; the unnamed ones sit over the two voltage labels and the enable switch.
    const QString headers[] { QStringLiteral("Input"), QStringLiteral("A/D"),
        QStringLiteral("Low Limit"), QString(), QStringLiteral("Upper Limit"), QString(),
        QString() };
    for (int c = 0; c < int(std::size(headers)); ++c)
        grid->addWidget(new QLabel(headers[c], tabConfiguration), 0, c);
    const TOrvoFieldList<TMartinConfigurableInformation>& fields
        = SwiftFamily::MartinConfigFields();
    for (int i = 0; i < 3; ++i) {
        const std::size_t k = std::size_t(i);
        const QString n = QString::number(i + 1);
        // The input number n = i + 1 picks the limit fields, e.g. "[1]" for the first input.
        const QString index = QLatin1Char('[') + n + QLatin1Char(']');
        const int row = i + 1;
        grid->addWidget(new QLabel(QStringLiteral("ISense ") + n, tabConfiguration), row, 0);
        tabConfiguration_edtAD[k]
            = ReadOnlyField(tabConfiguration, QStringLiteral("tabConfiguration_edtAD") + n);
        grid->addWidget(tabConfiguration_edtAD[k], row, 1);
        // RefreshTabs reads value() from these controls to show their voltages, so the cast
        // assumes the field list makes spin boxes for the limits.
        tabConfiguration_speLow[k] = static_cast<QSpinBox*>(fConfiguration.AddField(
            tabConfiguration, fields, SwiftFamily::ConfigFieldName("ADUmbralMin") + index,
            QStringLiteral("tabConfiguration_speLow") + n));
        tabConfiguration_lblLowVolts[k]
            = NamedLabel(tabConfiguration, QStringLiteral("tabConfiguration_lblLowVolts") + n);
        tabConfiguration_speUpper[k] = static_cast<QSpinBox*>(fConfiguration.AddField(
            tabConfiguration, fields, SwiftFamily::ConfigFieldName("ADUmbralMax") + index,
            QStringLiteral("tabConfiguration_speUpper") + n));
        tabConfiguration_lblUpperVolts[k]
            = NamedLabel(tabConfiguration, QStringLiteral("tabConfiguration_lblUpperVolts") + n);
        QAbstractButton* enabled = fConfiguration.AddSwitch(tabConfiguration,
            QStringLiteral("tabConfiguration_chkEnabled") + n, QStringLiteral("Enabled"),
            QStringLiteral(" Enabled"), QStringLiteral(" Disabled"), EnabledBit(i));
        grid->addWidget(tabConfiguration_speLow[k], row, 2);
        grid->addWidget(tabConfiguration_lblLowVolts[k], row, 3);
        grid->addWidget(tabConfiguration_speUpper[k], row, 4);
        grid->addWidget(tabConfiguration_lblUpperVolts[k], row, 5);
        grid->addWidget(enabled, row, 6);
    }
    outer->addLayout(grid);
    auto* reference = new QFormLayout();
    tabConfiguration_edtReference
        = ReadOnlyField(tabConfiguration, QStringLiteral("tabConfiguration_edtReference"));
    reference->addRow(
        QStringLiteral("Analog Reference Voltage [mV]"), tabConfiguration_edtReference);
    outer->addLayout(reference);
    auto* buttons = new QHBoxLayout();
    tabConfiguration_btnEdit = NamedButton(
        tabConfiguration, QStringLiteral("tabConfiguration_btnEdit"), QStringLiteral("&Edit"));
    tabConfiguration_btnCancel = NamedButton(
        tabConfiguration, QStringLiteral("tabConfiguration_btnCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(tabConfiguration_btnEdit);
    buttons->addWidget(tabConfiguration_btnCancel);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    outer->addStretch(1);
    fConfigurationEditor = new TOrvoTabEditor(
        tabConfiguration_btnEdit, tabConfiguration_btnCancel, *Device(), EditArea("configuration"),
        [this] { Device()->QueueConfiguration(ConfigurationFromControls()); }, this);
    // Watch comes after the loop so that it sees every limit control and enable switch added
    // there.
    fConfigurationEditor->Watch(fConfiguration.Controls());
    // An input whose low limit is above its upper one makes the accept fail: the error is
    // reported, and the edit is not queued.
    fConfigurationEditor->SetAcceptCheck([this] {
        const QString problem = Martin::LimitsProblem(ConfigurationFromControls());
        if (!problem.isEmpty())
            ReportError(
                QStringLiteral("Configuration not accepted: ") + problem + QLatin1Char('.'));
        return problem.isEmpty();
    });
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
}

TMartinConfigurableInformation TfrmMartin::ConfigurationFromControls() const
{
    // Starting from the device's own record keeps the values of fields without a control; Collect
    // then overwrites only the bound ones.
    TMartinConfigurableInformation c = Device()->DeviceConfigurableInformation();
    fConfiguration.Collect(c);
    return c;
}

void TfrmMartin::RefreshTabs()
{
    auto* d = Device();
    const TMartinStatus s = d->Status();
    RefreshGeneral();
    for (int i = 0; i < 3; ++i)
        SetStatusLamp(tabGeneral_ledISense[std::size_t(i)], !s.AlarmsRtdo(i));
    const bool bypass = d->InputTecla();
    SetStatusLamp(tabGeneral_ledBypass, !bypass);
    tabGeneral_lblBypass->setText(
        bypass ? QStringLiteral("Bypass Activated") : QStringLiteral("Bypass Off"));

    for (int i = 0; i < 3; ++i) {
        const std::size_t k = std::size_t(i);
        const int ad = s.ADIsense[k];
        tabConfiguration_edtAD[k]->setText(QString::number(ad) + QStringLiteral(" (")
            + Volts(ad, s.ADReferenceMV) + QLatin1Char(')'));
    }
    tabConfiguration_edtReference->setText(QString::number(s.ADReferenceMV));
    // While an edit is open, CanRefresh stops the board's record from overwriting the user's
    // entries.
    if (fConfigurationEditor->CanRefresh())
        fConfiguration.Refresh(d->DeviceConfigurableInformation());
    // The voltages come from the spin boxes after the refresh, so they follow whatever is shown,
    // reported or being edited, at the reference the status gives now.
    for (int i = 0; i < 3; ++i) {
        const std::size_t k = std::size_t(i);
        tabConfiguration_lblLowVolts[k]->setText(
            Volts(tabConfiguration_speLow[k]->value(), s.ADReferenceMV));
        tabConfiguration_lblUpperVolts[k]->setText(
            Volts(tabConfiguration_speUpper[k]->value(), s.ADReferenceMV));
    }
}
