/*
 * Builds and refreshes the windows of the Swift and SwiftX boards. TfrmSwift lays out General,
 * Status and Configuration tabs over its device, and TfrmSwiftX reuses that layout with its own
 * device, a power divisor of 100 instead of 1000, extra Status panels and a forced setting. Most
 * writes copy the board's configuration, overlay what the controls hold and queue the result on
 * the device. RefreshTabs reads status and configuration back on each refresh. Named holds
 * ("status", "configuration", "power filter", "alarm enable") keep a refresh from overwriting what
 * the user is editing, and RefreshMemberStatus runs last so the SwiftX part sees the shared fields
 * already filled.
 */
#include "devices/models/swift/gui/SwiftWindow.h"

#include "devices/models/swift/SwiftFieldLists.h"
#include "devices/views/FrameAlarmStatus.h"
#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// Captions of the four Configuration-tab alarm lamps, in the order of the bits of the status alarm
// word: bit 0 is Antenna, bit 3 is TxPower Low.
const char* const AlarmNames[] { "Antenna", "Overload", "Communication Lost", "TxPower Low" };

} // namespace

// The plain Swift gets its own device and a divisor of 1000, so a raw power reading of 1234 shows
// as 1.23 dBm.
TfrmSwift::TfrmSwift(QWidget* parent)
    : TfrmSwift(parent, QStringLiteral("frmSwift"), QStringLiteral("Swift"),
        std::make_unique<TClassOrvoDeviceInfoSwift>(), 1000)
{
}

TfrmSwift::TfrmSwift(QWidget* parent, const QString& objectName, const QString& caption,
    std::unique_ptr<TClassOrvoDeviceInfoSwift> device, double powerDivisor)
    : TfrmSwiftFamily(parent, objectName, caption)
    , fPowerDivisor(powerDivisor)
{
    // The device has to be in place before any tab is built, because the Status tab's editor binds
    // to *Device() when it is made.
    InitializeDevice(std::move(device), nullptr);
    BuildGeneralTab();
    auto* lamps = new QHBoxLayout(tabGeneral_pnlExtra);
    // Makes two lamps with their captions, the repeater alarm first; the conditional reference
    // stores each lamp in the member that RefreshTabs later sets.
    for (const bool repeater : { true, false }) {
        QLabel* lamp = NamedLabel(tabGeneral_pnlExtra,
            repeater ? QStringLiteral("tabGeneral_ledRepeaterAlarm")
                     : QStringLiteral("tabGeneral_ledAntenna"));
        lamp->setFixedSize(12, 12);
        lamps->addWidget(lamp);
        lamps->addWidget(
            new QLabel(repeater ? QStringLiteral("Repeater Alarm") : QStringLiteral("Antenna"),
                tabGeneral_pnlExtra));
        (repeater ? tabGeneral_ledRepeaterAlarm : tabGeneral_ledAntenna) = lamp;
    }
    lamps->addStretch(1);
    BuildStatusTab();
    BuildConfigurationTab();
}

TClassOrvoDeviceInfoSwift* TfrmSwift::Device() const
{
    return static_cast<TClassOrvoDeviceInfoSwift*>(OrvoDeviceInfo());
}

void TfrmSwift::BuildStatusTab()
{
    // The Status tab holds four read-only readings, the relay text and the Edit/Cancel pair of the
    // status editor.
    tabStatus = new QWidget(this);
    tabStatus->setObjectName(QStringLiteral("tabStatus"));
    auto* layout = new QVBoxLayout(tabStatus);
    auto* form = new QFormLayout();
    tabStatus_edtPwrForward = ReadOnlyField(tabStatus, QStringLiteral("tabStatus_edtPwrForward"));
    tabStatus_edtPwrReverse = ReadOnlyField(tabStatus, QStringLiteral("tabStatus_edtPwrReverse"));
    tabStatus_edtReturnLoss = ReadOnlyField(tabStatus, QStringLiteral("tabStatus_edtReturnLoss"));
    tabStatus_edtAlarmCount = ReadOnlyField(tabStatus, QStringLiteral("tabStatus_edtAlarmCount"));
    form->addRow(QStringLiteral("Pwr Forward [dBm]"), tabStatus_edtPwrForward);
    form->addRow(QStringLiteral("Pwr Reverse [dBm]"), tabStatus_edtPwrReverse);
    form->addRow(QStringLiteral("Return Loss [db]"), tabStatus_edtReturnLoss);
    form->addRow(QStringLiteral("Alarm Count"), tabStatus_edtAlarmCount);
    layout->addLayout(form);
    tabStatus_memRelays = new QPlainTextEdit(tabStatus);
    tabStatus_memRelays->setObjectName(QStringLiteral("tabStatus_memRelays"));
    tabStatus_memRelays->setReadOnly(true);
    tabStatus_memRelays->setMaximumHeight(60);
    layout->addWidget(tabStatus_memRelays);
    auto* buttons = new QHBoxLayout();
    TabStatus_btnEdit
        = NamedButton(tabStatus, QStringLiteral("TabStatus_btnEdit"), QStringLiteral("&Edit"));
    TabStatus_btnCancel
        = NamedButton(tabStatus, QStringLiteral("TabStatus_btnCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(TabStatus_btnEdit);
    buttons->addWidget(TabStatus_btnCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // The editor ties Edit and Cancel to the "status" edit area, and its callback queues the
    // status block on the device.
    fStatusEditor = new TOrvoTabEditor(
        TabStatus_btnEdit, TabStatus_btnCancel, *Device(), EditArea("status"),
        [this] { Device()->QueueStatusBlock(); }, this);
    AddDeviceTab(tabStatus, QStringLiteral("Status"), TTabRole::Status);
}

// Any change in a threshold control holds the "configuration" area under SwiftHold::Tab. While
// that hold lasts, RefreshTabs skips fSettings.Refresh and the byte power edit, so the typed
// values survive until they are sent.
void TfrmSwift::EditedSetting()
{
    Device()->Hold("configuration", SwiftHold::Tab);
}

void TfrmSwift::BuildConfigurationTab()
{
    tabConfiguration = new QWidget(this);
    tabConfiguration->setObjectName(QStringLiteral("tabConfiguration"));
    auto* grid = new QGridLayout(tabConfiguration);

    auto* detector = new QGroupBox(QStringLiteral("Power Detector Adjustment"), tabConfiguration);
    detector->setObjectName(QStringLiteral("pnlPowerDetectorAdjustment"));
    auto* d = new QGridLayout(detector);
    tabConfiguration_edtADForward
        = ReadOnlyField(detector, QStringLiteral("tabConfiguration_edtADForward"));
    tabConfiguration_edtADReverse
        = ReadOnlyField(detector, QStringLiteral("tabConfiguration_edtADReverse"));
    // The Vref and minimum spins are made by fSettings from the board's field list, so RefreshTabs
    // fills them and Collect reads them back along with the other bound fields. The casts rely on
    // the field list giving these widget types.
    const TOrvoFieldList<TSwiftConfigurableInformation>& fields = SwiftFamily::SwiftConfigFields();
    using SwiftFamily::ConfigFieldName;
    tabConfiguration_speVref = static_cast<QSpinBox*>(fSettings.AddField(
        detector, fields, ConfigFieldName("vrcon"), QStringLiteral("tabConfiguration_speVref")));
    tabConfiguration_edtOffsets
        = ReadOnlyField(detector, QStringLiteral("tabConfiguration_edtOffsets"));
    tabConfiguration_speMinimo = static_cast<QDoubleSpinBox*>(fSettings.AddField(
        detector, fields, ConfigFieldName("M"), QStringLiteral("tabConfiguration_speMinimo")));
    // The TX power for the multiplier is not a board field: it starts at 20.0 dBm and only feeds
    // the multiplier button.
    tabConfiguration_speTxPower
        = NamedDoubleSpin(detector, QStringLiteral("tabConfiguration_speTxPower"), -50, 40, 0.5, 1);
    SetControlValueSilently(tabConfiguration_speTxPower, 20.0);
    tabConfiguration_edtMultiplier
        = ReadOnlyField(detector, QStringLiteral("tabConfiguration_edtMultiplier"));
    auto* setOffset = NamedButton(
        detector, QStringLiteral("tabConfiguration_btnSetOffset"), QStringLiteral("Setear Offset"));
    auto* setMinimum = NamedButton(
        detector, QStringLiteral("tabConfiguration_btnSetMinimum"), QStringLiteral("Fijar Minimo"));
    auto* calculate = NamedButton(detector, QStringLiteral("tabConfiguration_btnCalculate"),
        QStringLiteral("Calcular Multiplicador"));
    AddGridRow(d, 0,
        { "Forward", tabConfiguration_edtADForward, "Reverse", tabConfiguration_edtADReverse });
    AddGridRow(d, 1, { "Vref A/D", tabConfiguration_speVref });
    AddGridRow(d, 2, { "Offsets", tabConfiguration_edtOffsets, setOffset });
    AddGridRow(d, 3, { "Minimum [dBm]", tabConfiguration_speMinimo, setMinimum });
    AddGridRow(d, 4, { "TX Power [dBm]", tabConfiguration_speTxPower, calculate });
    AddGridRow(d, 5, { "Multiplier", tabConfiguration_edtMultiplier });
    // The Vref is the one setting written as soon as it changes.
    fSettings.SetLiveWrite([this](int) {
        TSwiftConfigurableInformation c = Device()->DeviceConfigurableInformation();
        fSettings.Collect(c);
        Device()->QueueVref(c.vrcon);
    });
    connect(setOffset, &QPushButton::clicked, this, [this] { Device()->QueueOffsets(); });
    connect(setMinimum, &QPushButton::clicked, this,
        [this] { Device()->QueueMinimumPower(tabConfiguration_speMinimo->value()); });
    connect(calculate, &QPushButton::clicked, this, [this] {
        // The device returns a calibration result for the entered TX power. When that result
        // carries no multiplier, its Problem text goes to ReportError.
        const Swift::TCalibrationResult r
            = Device()->QueueMultiplier(tabConfiguration_speTxPower->value());
        if (!r.Multiplier)
            ReportError(r.Problem);
    });

    // The thresholds panel goes into this tab's grid first; TfrmSwiftX later moves it to the
    // Status tab.
    BuildThresholdsPanel();

    auto* alarms = new QGroupBox(QStringLiteral("Alarms"), tabConfiguration);
    alarms->setObjectName(QStringLiteral("pnlAlarms"));
    auto* a = new QVBoxLayout(alarms);
    // Lamp i+1 takes AlarmNames[i] and is stored in frmAlarmStatus[i], which RefreshTabs indexes
    // by alarm bit.
    for (int i = 0; i < 4; ++i) {
        auto* lamp = new TfrmAlarmStatus(alarms, i + 1);
        lamp->SetAlarmText(QString::fromLatin1(AlarmNames[i]));
        a->addWidget(lamp);
        frmAlarmStatus[std::size_t(i)] = lamp;
    }
    auto* check = new QGroupBox(QStringLiteral("PC Check"), tabConfiguration);
    auto* c = new QFormLayout(check);
    tabConfiguration_edtPCForward
        = ReadOnlyField(check, QStringLiteral("tabConfiguration_edtPCForward"));
    tabConfiguration_edtPCReverse
        = ReadOnlyField(check, QStringLiteral("tabConfiguration_edtPCReverse"));
    c->addRow(QStringLiteral("Pwr Forward"), tabConfiguration_edtPCForward);
    c->addRow(QStringLiteral("Pwr Reverse"), tabConfiguration_edtPCReverse);

    // Detector and thresholds go on the left, alarms and PC check on the right. The stretch on row
    // 2 keeps the panels at the top; TfrmSwiftX moves it to row 3 when it puts its forced setting
    // on row 2.
    grid->addWidget(detector, 0, 0);
    grid->addWidget(pnlThresholds, 1, 0);
    grid->addWidget(alarms, 0, 1);
    grid->addWidget(check, 1, 1);
    grid->setRowStretch(2, 1);
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
}

// The return-loss thresholds and the TX-power-low level, each group sent by its button.
void TfrmSwift::BuildThresholdsPanel()
{
    const TOrvoFieldList<TSwiftConfigurableInformation>& fields = SwiftFamily::SwiftConfigFields();
    using SwiftFamily::ConfigFieldName;
    pnlThresholds = new QGroupBox(QStringLiteral("Thresholds"), tabConfiguration);
    pnlThresholds->setObjectName(QStringLiteral("pnlThresholds"));
    auto* t = new QGridLayout(pnlThresholds);
    // As in the detector panel, the bound spins here come from the field list and are read back by
    // Collect.
    tabConfiguration_speUmbral = static_cast<QDoubleSpinBox*>(fSettings.AddField(pnlThresholds,
        fields, ConfigFieldName("Umbral"), QStringLiteral("tabConfiguration_speUmbral")));
    // One byte of tenths on the wire.
    tabConfiguration_speUmbralPtx
        = NamedDoubleSpin(pnlThresholds, QStringLiteral("tabConfiguration_speUmbralPtx"),
            Swift::BytePowerAgreedMin / 10.0, Swift::BytePowerAgreedMax / 10.0, 0.5, 1);
    // The label beside the spin shows what the board reports when its byte lies outside what the
    // spin accepts. fUmbralPtx owns the spin and label pair and decides what a write carries.
    tabConfiguration_lblUmbralPtxReported
        = NamedLabel(pnlThresholds, QStringLiteral("tabConfiguration_lblUmbralPtxReported"));
    fUmbralPtx = std::make_unique<TSwiftBytePowerEdit>(
        tabConfiguration_speUmbralPtx, tabConfiguration_lblUmbralPtxReported);
    tabConfiguration_speCantMediciones = static_cast<QSpinBox*>(
        fSettings.AddField(pnlThresholds, fields, ConfigFieldName("UmbralCtaCantMediciones"),
            QStringLiteral("tabConfiguration_speCantMediciones")));
    tabConfiguration_spePowerLowLevel = static_cast<QDoubleSpinBox*>(
        fSettings.AddField(pnlThresholds, fields, ConfigFieldName("NivelAlarmaTxPowerLow"),
            QStringLiteral("tabConfiguration_spePowerLowLevel")));
    // Both buttons read "Setear Umbral": the first sends the return-loss thresholds, the second
    // the power-low level.
    auto* setUmbral = NamedButton(pnlThresholds, QStringLiteral("tabConfiguration_btnSetUmbral"),
        QStringLiteral("Setear Umbral"));
    auto* setPowerLow = NamedButton(pnlThresholds,
        QStringLiteral("tabConfiguration_btnSetPowerLow"), QStringLiteral("Setear Umbral"));
    AddGridRow(t, 0, { "Return Loss Threshold [db]", tabConfiguration_speUmbral });
    AddGridRow(t, 1,
        { "Minimum TX Power [dBm]", tabConfiguration_speUmbralPtx,
            tabConfiguration_lblUmbralPtxReported });
    AddGridRow(t, 2, { "Alarm Sensitivity", tabConfiguration_speCantMediciones, setUmbral });
    AddGridRow(
        t, 3, { "TX Power LOW Level [dBm]", tabConfiguration_spePowerLowLevel, setPowerLow });
    // Every threshold control marks the configuration as edited, which holds the refresh of these
    // fields until the hold ends.
    for (QDoubleSpinBox* s : { tabConfiguration_speUmbral, tabConfiguration_speUmbralPtx,
             tabConfiguration_spePowerLowLevel })
        connect(s, &QDoubleSpinBox::valueChanged, this, &TfrmSwift::EditedSetting);
    connect(tabConfiguration_speCantMediciones, &QSpinBox::valueChanged, this,
        &TfrmSwift::EditedSetting);
    // The whole configuration goes out with the bound fields overlaid and UmbralPtx replaced by
    // fUmbralPtx's value. While the spin is untouched, that value is the board's own byte, so a
    // byte outside the spin's range is not clipped to its bound.
    connect(setUmbral, &QPushButton::clicked, this, [this] {
        TSwiftConfigurableInformation c = Device()->DeviceConfigurableInformation();
        fSettings.Collect(c);
        c.UmbralPtx = int8_t(fUmbralPtx->Value());
        Device()->QueueThresholds(c);
    });
    // Only the power-low level is queued, even though Collect fills the other bound fields too.
    connect(setPowerLow, &QPushButton::clicked, this, [this] {
        TSwiftConfigurableInformation c = Device()->DeviceConfigurableInformation();
        fSettings.Collect(c);
        Device()->QueuePowerLow(c.NivelAlarmaTxPowerLow);
    });
}

// Refreshes in this order: General lamps, Status readings, Configuration readings, held settings,
// alarm lamps, PC check, then the member hook.
void TfrmSwift::RefreshTabs()
{
    auto* d = Device();
    const TSwiftStatus s = d->Status();
    const TSwiftConfigurableInformation c = d->DeviceConfigurableInformation();
    RefreshGeneral();
    // The repeater lamp gets true only when no alarm bit is set, and the antenna lamp when bit 0
    // is clear; Alarms = 4 gives false and true.
    SetStatusLamp(tabGeneral_ledRepeaterAlarm, s.Alarms == 0);
    SetStatusLamp(tabGeneral_ledAntenna, (s.Alarms & 1) == 0);

    // Raw int16 powers are divided by fPowerDivisor: 1234 shows as 1.23 on a Swift and 12.34 on a
    // SwiftX. Return loss uses the same divisor.
    const auto power = [this](int16_t v) { return QString::number(v / fPowerDivisor, 'f', 2); };
    tabStatus_edtPwrForward->setText(power(s.PoweroutAcoplado));
    tabStatus_edtPwrReverse->setText(power(s.PoweroutAislado));
    tabStatus_edtReturnLoss->setText(power(s.PowerDiferencia));
    tabStatus_edtAlarmCount->setText(QString::number(s.CantCiclosMenorUmbral));
    // The relay text is rewritten only once the "status" hold has ended, so a held refresh leaves
    // it as it is.
    if (!Held("status")) {
        QStringList relays;
        for (int r = 0; r < 2; ++r) {
            const uint8_t b = s.Rele[std::size_t(r)];
            // Each relay byte shows ON or OFF according to SwiftXRelayOn, plus FORCE_ON for bit 1
            // and FORCE_OFF for bit 2; a byte of 6 adds both flags.
            relays << QStringLiteral("RELE%1: ").arg(r + 1)
                    + (SwiftXRelayOn(b) ? QStringLiteral(" ON") : QStringLiteral(" OFF"))
                    + ((b & 2) ? QStringLiteral(" FORCE_ON") : QString())
                    + ((b & 4) ? QStringLiteral(" FORCE_OFF") : QString());
        }
        tabStatus_memRelays->setPlainText(relays.join(QLatin1Char('\n')));
    }

    // Shows each A/D count with its voltage for the board's Vref setting, as "count (volts V)"
    // with two decimals.
    const auto ad = [&c](uint16_t v) {
        return QString::number(v) + QStringLiteral(" (")
            + QString::number(Swift::AdVolts(v, c.vrcon), 'f', 2) + QStringLiteral(" V)");
    };
    tabConfiguration_edtADForward->setText(ad(s.ADCOUP));
    tabConfiguration_edtADReverse->setText(ad(s.ADAIS));
    tabConfiguration_edtOffsets->setText(
        QString::number(c.bAcoplado) + QStringLiteral(" / ") + QString::number(c.bAislado));
    // The multiplier is kept in thousandths: 1234 shows as 1.2340.
    tabConfiguration_edtMultiplier->setText(QString::number(c.Multiplicador / 1000.0, 'f', 4));
    // Bound fields and the byte power edit take the board's values only when no edit holds
    // "configuration"; Show hands the edit the board's byte, which a later write can carry back.
    if (!Held("configuration")) {
        fSettings.Refresh(c);
        fUmbralPtx->Show(c.UmbralPtx);
    }
    // Bit i of Alarms drives lamp i+1: Alarms = 5 lights Antenna and Communication Lost.
    for (int i = 0; i < 4; ++i)
        frmAlarmStatus[std::size_t(i)]->SetIsActive((s.Alarms >> i & 1) != 0);
    // The PC check works out forward and reverse power from the status and configuration.
    // LogPcCheck logs it only when a line changes, with the minimum M passed as the pot tenths.
    const Swift::TCheckPowers check = Swift::SwiftCheckPowers(s, c);
    tabConfiguration_edtPCForward->setText(QString::number(check.Forward, 'f', 2));
    tabConfiguration_edtPCReverse->setText(QString::number(check.Reverse, 'f', 2));
    LogPcCheck(s.ADCOUP, s.ADAIS, c.bAcoplado, c.bAislado, c.Multiplicador, c.M);
    // The member hook runs last, after every shared field is set.
    RefreshMemberStatus(s, c);
}

// ---- SwiftX ---------------------------------------------------------------------------------

TfrmSwiftX::TfrmSwiftX(QWidget* parent)
    : TfrmSwift(parent, QStringLiteral("frmSwiftX"), QStringLiteral("SwiftX"),
        std::make_unique<TClassOrvoDeviceInfoSwiftX>(), 100)
{
    // RefreshMemberStatus reads this same engineer flag to decide whether to show the forced
    // setting.
    AddEngineerModeKey(SwiftFlag::SwiftXEngMode);
    // The return-loss settings are what a SwiftX user adjusts day to day: on the Status tab.
    auto* status = qobject_cast<QVBoxLayout*>(tabStatus->layout());
    // Reparenting takes the panel out of the Configuration grid. The indices 1 to 4 put
    // thresholds, filter, return-loss average and alarm enabling, in that order, between the
    // readings form and the relay text.
    pnlThresholds->setParent(tabStatus);
    status->insertWidget(1, pnlThresholds);

    auto* filter = new QGroupBox(QStringLiteral("Power Reading Filtering"), tabStatus);
    filter->setObjectName(QStringLiteral("pnlFilter"));
    auto* f = new QHBoxLayout(filter);
    tabStatus_cbFilter = new QComboBox(filter);
    tabStatus_cbFilter->setObjectName(QStringLiteral("tabStatus_cbFilter"));
    // The filter index is the power of two of the sample count: index 0 is 1 sample, index 3 is 8
    // and index 6 is 64. The board's ADCantSamples is read as that index.
    for (int samples : { 1, 2, 4, 8, 16, 32, 64 })
        tabStatus_cbFilter->addItem(QLatin1Char(' ') + QString::number(samples)
            + (samples == 1 ? QStringLiteral(" Sample") : QStringLiteral(" Samples")));
    tabStatus_btnFilterSend
        = NamedButton(filter, QStringLiteral("tabStatus_btnFilterSend"), QStringLiteral("Send"));
    f->addWidget(tabStatus_cbFilter);
    f->addWidget(tabStatus_btnFilterSend);
    f->addStretch(1);
    status->insertWidget(2, filter);
    // A choice holds the combo for a while to be sent; "Send" holds it again until the board
    // reports the new filter.
    const auto choose = [this] {
        tabStatus_cbFilter->setStyleSheet(QStringLiteral("background:lime;"));
        DeviceX()->Hold("power filter", SwiftHold::FilterChosen);
    };
    const auto send = [this] {
        // currentIndex is -1 on an empty combo, so it is clamped to 0 before the byte cast. The
        // average panel's Send is turned off after every send.
        DeviceX()->QueueFilter(uint8_t(std::max(0, tabStatus_cbFilter->currentIndex())));
        tabStatus_btnAverageSend->setEnabled(false);
    };
    connect(tabStatus_cbFilter, &QComboBox::activated, this, choose);
    connect(tabStatus_btnFilterSend, &QPushButton::clicked, this, send);
    // The average choices share choose and send with the combo, so either panel sets the same
    // filter index and the same hold.
    pnlReturnLossAverage = BuildReturnLossAverage(tabStatus, tabStatus_cbFilter, choose, send);
    status->insertWidget(3, pnlReturnLossAverage);

    auto* enable = new QGroupBox(QStringLiteral("Alarms Enable Control Panel"), tabStatus);
    enable->setObjectName(QStringLiteral("pnlAlarmsEnable"));
    auto* e = new QGridLayout(enable);
    const char* const names[] { "Antenna", "Overload", "Communication Error", "Tx Power Low" };
    // Each alarm has its own button group, so its Enabled and Disabled are exclusive without
    // touching the other alarms' pairs.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        auto* group = new QButtonGroup(enable);
        auto* on = new QRadioButton(QStringLiteral("Enabled"), enable);
        on->setObjectName(QStringLiteral("tabStatus_rbAlarmEnabled") + n);
        auto* off = new QRadioButton(QStringLiteral("Disabled"), enable);
        off->setObjectName(QStringLiteral("tabStatus_rbAlarmDisabled") + n);
        group->addButton(on);
        group->addButton(off);
        e->addWidget(new QLabel(QString::fromLatin1(names[i]), enable), i, 0);
        e->addWidget(on, i, 1);
        e->addWidget(off, i, 2);
        tabStatus_rbAlarmEnabled[std::size_t(i)] = on;
        tabStatus_rbAlarmDisabled[std::size_t(i)] = off;
        for (const bool enabled : { true, false })
            connect(enabled ? on : off, &QRadioButton::clicked, this, [this, i, enabled] {
                // A click copies the board's configuration, sets bit i of the enable mask to the
                // choice and queues the whole structure. The radios show the board's mask again on
                // the next refresh not held by "alarm enable".
                TSwiftConfigurableInformation c = DeviceX()->DeviceConfigurableInformation();
                c.SetAlarmEnabledMask(i, enabled);
                DeviceX()->QueueAlarmsEnabled(c);
            });
    }
    status->insertWidget(4, enable);
    BuildEngineerSettings();
}

void TfrmSwiftX::BuildEngineerSettings()
{
    // The forced setting sits in the Configuration tab's grid and stays hidden until
    // RefreshMemberStatus sees the engineer flag.
    pnlForcedSetting = new QGroupBox(QStringLiteral("Forced Setting"), tabConfiguration);
    pnlForcedSetting->setObjectName(QStringLiteral("pnlForcedSetting"));
    auto* f = new QGridLayout(pnlForcedSetting);
    // A/D offsets take 0 to 1023; the minimum is in dBm with one decimal, and the multiplier has
    // four decimals.
    tabEngineer_speForceADForward
        = NamedSpin(pnlForcedSetting, QStringLiteral("tabEngineer_speForceADForward"), 0, 1023);
    tabEngineer_speForceADReverse
        = NamedSpin(pnlForcedSetting, QStringLiteral("tabEngineer_speForceADReverse"), 0, 1023);
    tabEngineer_speForceMinima = NamedDoubleSpin(
        pnlForcedSetting, QStringLiteral("tabEngineer_speForceMinima"), -50, 30, 0.1, 1);
    tabEngineer_speMultiplier = NamedDoubleSpin(
        pnlForcedSetting, QStringLiteral("tabEngineer_speMultiplier"), 0.005, 1, 0.0005, 4);
    auto* force = NamedButton(pnlForcedSetting, QStringLiteral("tabEngineer_btnForceSetting"),
        QStringLiteral("Force Setting"));
    auto* forceMultiplier = NamedButton(pnlForcedSetting,
        QStringLiteral("tabEngineer_btnForceMultiplier"), QStringLiteral("Force Setting"));
    AddGridRow(f, 0, { "Offset AD Forward", tabEngineer_speForceADForward });
    AddGridRow(f, 1, { "Offset AD Reverse", tabEngineer_speForceADReverse });
    AddGridRow(f, 2, { "Min [dBm]", tabEngineer_speForceMinima, force });
    AddGridRow(f, 3, { "Multiplier", tabEngineer_speMultiplier, forceMultiplier });
    // The board's calibration is the offsets, the power at the offset and the slope: forcing
    // them sends the values as typed, where the Configuration buttons take the readings now.
    connect(force, &QPushButton::clicked, this, [this] {
        // Offsets go first and the minimum power second, as two queued writes from one click.
        DeviceX()->QueueForcedOffsets(uint16_t(tabEngineer_speForceADForward->value()),
            uint16_t(tabEngineer_speForceADReverse->value()));
        DeviceX()->QueueMinimumPower(tabEngineer_speForceMinima->value());
    });
    connect(forceMultiplier, &QPushButton::clicked, this, [this] {
        // The multiplier goes out in thousandths, rounded: 0.1234 becomes 123, the inverse of the
        // refresh's division by 1000.
        DeviceX()->QueueForcedMultiplier(
            uint16_t(std::lround(tabEngineer_speMultiplier->value() * 1000)));
    });
    // Row 2 now holds the forced setting across both columns, so the stretch moves from row 2 to
    // row 3 to keep the panels at the top.
    auto* grid = qobject_cast<QGridLayout*>(tabConfiguration->layout());
    grid->addWidget(pnlForcedSetting, 2, 0, 1, 2);
    grid->setRowStretch(2, 0);
    grid->setRowStretch(3, 1);
    pnlForcedSetting->setVisible(false);
}

TClassOrvoDeviceInfoSwiftX* TfrmSwiftX::DeviceX() const
{
    return static_cast<TClassOrvoDeviceInfoSwiftX*>(OrvoDeviceInfo());
}

void TfrmSwiftX::RefreshMemberStatus(const TSwiftStatus&, const TSwiftConfigurableInformation& c)
{
    // Firmware up to 1.3 reports neither value and takes neither write.
    const bool extras = DeviceX()->IsVersion1_4orSuperior();
    // The filter, return-loss average and alarm-enabling panels follow the firmware version on
    // each refresh.
    tabStatus_cbFilter->parentWidget()->setVisible(extras);
    pnlReturnLossAverage->setVisible(extras);
    tabStatus_rbAlarmEnabled[0]->parentWidget()->setVisible(extras);
    // On entering engineer mode the forced values start from what the board holds.
    const bool engineer = DeviceX()->LogicalInformation(SwiftFlag::SwiftXEngMode);
    // A hidden panel marks the first refresh in engineer mode, so the fields are filled only then
    // and later refreshes keep what the engineer types. Leaving the mode hides the panel, so the
    // next entry fills the fields again. M is in tenths: -123 shows as -12.3 dBm.
    if (engineer && pnlForcedSetting->isHidden()) {
        SetControlValueSilently(tabEngineer_speForceADForward, int(c.bAcoplado));
        SetControlValueSilently(tabEngineer_speForceADReverse, int(c.bAislado));
        SetControlValueSilently(tabEngineer_speForceMinima, c.M / 10.0);
        SetControlValueSilently(tabEngineer_speMultiplier, c.Multiplicador / 1000.0);
    }
    pnlForcedSetting->setVisible(engineer);
    // Once the "power filter" hold has ended, the combo and the average choices return to the
    // board's filter, the lime mark is cleared and the average Send is turned off.
    if (!Held("power filter")) {
        SetControlValueSilently(tabStatus_cbFilter, int(c.ADCantSamples));
        tabStatus_cbFilter->setStyleSheet(QString());
        SetFilterChoice(c.ADCantSamples);
        tabStatus_btnAverageSend->setEnabled(false);
    }
    // For each alarm, the radio that matches its enable bit is checked, and the button group
    // unchecks the other.
    if (!Held("alarm enable")) {
        for (int i = 0; i < 4; ++i)
            SetControlValueSilently(c.AlarmEnabledMask(i)
                    ? tabStatus_rbAlarmEnabled[std::size_t(i)]
                    : tabStatus_rbAlarmDisabled[std::size_t(i)],
                true);
    }
}
