/*
 * Builds the SwiftZ window on the shared alarm-board tabs, adding three power bars, a
 * change-counter label for engineers and three timers. The Apply hooks store the user's
 * return-loss and power-low values on the device and set holds. The two 500 ms timers then ask the
 * device to send each change, and the one-second timer repaints the bars; BuildMemberViews starts
 * all three after the first reading. RefreshMemberStatus feeds the bars from each status reading
 * and moves their marks to the board's configured levels unless those fields are being edited. The
 * timers stop when the window closes or is destroyed.
 */
#include "devices/models/swift/gui/SwiftZWindow.h"

#include "devices/views/FrameAlarmStatus.h"
#include "devices/views/FramePowerLevel.h"
#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTimer>

#include <memory>

namespace {

// Gradient pairs for a bar's high, medium and low bands, in the order SetUpBar copies them.
struct TBarColours
{
    QColor HighFrom, HighTo, MediumFrom, MediumTo, LowFrom, LowTo;
};

void SetUpBar(TfrmPowerLevel* bar, float min, float max, const QString& units, const TBarColours& c)
{
    bar->SetMin(min);
    bar->SetMax(max);
    bar->Units = units;
    bar->ColorHighLevelFrom = c.HighFrom;
    bar->ColorHighLevelTo = c.HighTo;
    bar->ColorMediumLevelFrom = c.MediumFrom;
    bar->ColorMediumLevelTo = c.MediumTo;
    bar->ColorLowLevelFrom = c.LowFrom;
    bar->ColorLowLevelTo = c.LowTo;
    // The bar is kept at least 90 by 160 and no wider than 200.
    bar->setMinimumSize(90, 160);
    bar->setMaximumWidth(200);
}

TfrmPowerLevel* AddBar(QGroupBox* panel, const QString& name)
{
    auto* bar = new TfrmPowerLevel(panel);
    bar->setObjectName(name);
    // If the panel's layout is not a form, the bar is created but placed in no layout.
    if (auto* form = qobject_cast<QFormLayout*>(panel->layout()))
        form->addRow(bar);
    return bar;
}

} // namespace

TfrmSwiftZ::TfrmSwiftZ(QWidget* parent)
    : TfrmSwiftAlarmBoard(parent, QStringLiteral("frmSwiftZ"), QStringLiteral("SwiftZ"))
{
    InitializeDevice(std::make_unique<TClassOrvoDeviceInfoSwiftZ>(), nullptr);
    BuildTabs();

    // Each bar is appended to its panel's form after the rows BuildTabs put there.
    frmPowerLevelPOWER = AddBar(pnlPower, QStringLiteral("frmPowerLevelPOWER"));
    frmLowPowerLevel = AddBar(pnlDonorAntenna, QStringLiteral("frmLowPowerLevel"));
    frmVswrLevel = AddBar(pnlVSWRIndoor, QStringLiteral("frmVswrLevel"));
    const QColor green(0, 128, 0), paleGreen(216, 255, 215), orange(255, 100, 26),
        pink(255, 128, 128);
    // The two power bars span -30 to 40 dBm and the return-loss bar 0 to 30 dB; their values
    // arrive in RefreshMemberStatus.
    SetUpBar(frmPowerLevelPOWER, -30, 40, QStringLiteral("dbm"),
        { green, paleGreen, orange, paleGreen, orange, pink });
    SetUpBar(frmLowPowerLevel, -30, 40, QStringLiteral("dbm"),
        { green, paleGreen, QColor(0, 255, 0), paleGreen, QColor(255, 0, 0), pink });
    SetUpBar(frmVswrLevel, 0, 30, QStringLiteral("db"),
        { green, paleGreen, green, paleGreen, QColor(255, 0, 0), pink });

    tabStatus_lblChangeCounters
        = NamedLabel(tabStatus, QStringLiteral("tabStatus_lblChangeCounters"));
    // Hidden until RefreshMemberStatus finds an engineer user.
    tabStatus_lblChangeCounters->setVisible(false);
    if (auto* form = qobject_cast<QFormLayout*>(pnlPower->layout()))
        form->addRow(tabStatus_lblChangeCounters);

    tmrVSWRDetectionTXPower = new QTimer(this);
    tmrVSWRDetectionTXPower->setObjectName(QStringLiteral("tmrVSWRDetectionTXPower"));
    // The timers are created stopped; BuildMemberViews starts them, so no change is sent before
    // the first reading.
    tmrVSWRDetectionTXPower->setInterval(500);
    connect(tmrVSWRDetectionTXPower, &QTimer::timeout, this, &TfrmSwiftZ::VSWRDetectionTXPowerTick);
    tmrPowerLowLevel = new QTimer(this);
    tmrPowerLowLevel->setObjectName(QStringLiteral("tmrPowerLowLevel"));
    tmrPowerLowLevel->setInterval(500);
    connect(tmrPowerLowLevel, &QTimer::timeout, this, &TfrmSwiftZ::PowerLowLevelTick);
    tmrBars = new QTimer(this);
    tmrBars->setInterval(1000);
    connect(tmrBars, &QTimer::timeout, this, &TfrmSwiftZ::RedrawBars);
}

TfrmSwiftZ::~TfrmSwiftZ()
{
    StopTimers();
}

TClassOrvoDeviceInfoSwiftZ* TfrmSwiftZ::Device() const
{
    return static_cast<TClassOrvoDeviceInfoSwiftZ*>(OrvoDeviceInfo());
}

void TfrmSwiftZ::VSWRDetectionTXPowerTick()
{
    // Any exception from the send is swallowed here, so it does not propagate out of the timer's
    // slot.
    try {
        Device()->SendReturnLossChange();
    } catch (...) {
        // A tick that fails is the next tick's to retry.
    }
}

void TfrmSwiftZ::PowerLowLevelTick()
{
    try {
        Device()->SendPowerLowChange();
    } catch (...) {
    }
}

bool TfrmSwiftZ::TimersActive() const
{
    // True only when both change timers run; the bar timer is not checked.
    return tmrVSWRDetectionTXPower->isActive() && tmrPowerLowLevel->isActive();
}

void TfrmSwiftZ::StopTimers()
{
    // Ticks run on this thread: once stopped, none is in progress or to come.
    if (tmrVSWRDetectionTXPower)
        tmrVSWRDetectionTXPower->stop();
    if (tmrPowerLowLevel)
        tmrPowerLowLevel->stop();
    if (tmrBars)
        tmrBars->stop();
}

void TfrmSwiftZ::closeEvent(QCloseEvent* event)
{
    // Stopping first keeps the ticks from sending while the window closes.
    StopTimers();
    TfrmSwiftAlarmBoard::closeEvent(event);
}

TfrmAlarmStatus* TfrmSwiftZ::CreateLamp(QWidget* parent, int k)
{
    // The v2 lamp, where SwiftY uses the plain TfrmAlarmStatus.
    return new TfrmAlarmStatusv2(parent, k);
}

void TfrmSwiftZ::BuildMemberViews()
{
    // The first reading is in: the board's values may now become Current and Last, once.
    Device()->SetCurrentAndLastReadFirstTimeEnabledToUpdate(true);
    tmrVSWRDetectionTXPower->start();
    tmrPowerLowLevel->start();
    tmrBars->start();
}

void TfrmSwiftZ::Assigned(int row)
{
    // The digital boards leave the donor antenna alarm to the equipment: the level goes down
    // to where it cannot fire.
    if (SwiftZ::IsDigitalBoard(row))
        SetControlValueSilently(
            tabStatus_spePowerLowLevel, SwiftZ::AssignDigitalPowerLowLevel / 10.0);
}

void TfrmSwiftZ::ApplyReturnLoss(int threshold, int detection, int sensitivity)
{
    auto* d = Device();
    // The marks move at once: a detection of 55 tenths puts the power bar's mark at 5.5 dBm.
    frmPowerLevelPOWER->SetThresholdMark(float(detection / 10.0));
    frmVswrLevel->SetThresholdMark(float(threshold / 10.0));
    // Negative threshold and sensitivity become 0 before the unsigned casts, so -5 is stored as 0
    // rather than wrapping to 65531.
    d->SetCurrentRetLossThreshold(uint16_t(std::max(0, threshold)));
    d->SetCurrentVSWRDetectionTXPower(int16_t(detection));
    d->SetCurrentReturnLossAlarmSensitivity(uint16_t(std::max(0, sensitivity)));
    d->Hold("return loss", SwiftHold::UmbralApplied);
}

void TfrmSwiftZ::ApplyPowerLowLevel(int level)
{
    // 56/6 carries the level with the time limit: while the board has not reported its limit
    // and the user has not set one, the level could only wait for an unrelated change to go
    // out with it. It is refused, and the field goes back to the board's level.
    if (!Device()->PowerLowTimeKnown()) {
        // A refused level changes neither the bar's mark nor the device's current value.
        ReportError(QStringLiteral(
            "The board has not reported its Time Limit to Trigger Alarm, which is sent together "
            "with the Power LOW Level: set the time limit first. The level was not sent."));
        Device()->Hold("power low", 1);
        return;
    }
    // A level of -50 tenths puts the donor antenna mark at -5.0 dBm.
    frmLowPowerLevel->SetThresholdMark(float(level / 10.0));
    Device()->SetCurrentNivelAlarmaTxPowerLow(int16_t(level));
    Device()->Hold("power low", SwiftHold::PowerLowLevelApplied);
}

void TfrmSwiftZ::ApplyPowerLowTime(uint32_t tenths)
{
    Device()->SetCurrentTxLowerPowerTimeLow(tenths);
    Device()->Hold("power low", SwiftHold::PowerLowTimeApplied);
}

void TfrmSwiftZ::RefreshMemberStatus(
    const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c)
{
    tabStatus_lblChangeCounters->setVisible(UserType() == TUserType::Engineer);
    // Shown as the two counts the device returns, joined by " / ", for example "3 / 1".
    tabStatus_lblChangeCounters->setText(QString::number(Device()->LastSetConfig4Count())
        + QStringLiteral(" / ") + QString::number(Device()->LastSetConfig6Count()));
    // Status powers are in hundredths: 1234 shows as 12.34 dBm. The forward power feeds both the
    // power bar and the donor antenna bar; the return-loss bar shows the forward minus reverse
    // difference.
    frmPowerLevelPOWER->SetPower(float(s.PoweroutAcoplado / 100.0));
    frmVswrLevel->SetPower(float(s.PowerDiferencia / 100.0));
    frmLowPowerLevel->SetPower(float(s.PoweroutAcoplado / 100.0));
    // Configured levels are in tenths. The return-loss bar gets the same value for its high and
    // low levels, and the power bar's high level is the minimum TX power.
    if (!Device()->LogicalInformation(SwiftFlag::EditingConfigUmbral)) {
        frmPowerLevelPOWER->SetThresholdMark(float(c.UmbralRetLowPowerTxMin / 10.0));
        frmPowerLevelPOWER->PowerHighLevel = float(c.UmbralRetLowPowerTxMin / 10.0);
        frmPowerLevelPOWER->PowerLowLevel = float(c.NivelAlarmaTxPowerLow / 10.0);
        frmVswrLevel->SetThresholdMark(float(c.UmbralRetLoss / 10.0));
        frmVswrLevel->PowerHighLevel = float(c.UmbralRetLoss / 10.0);
        frmVswrLevel->PowerLowLevel = float(c.UmbralRetLoss / 10.0);
    }
    if (!Device()->LogicalInformation(SwiftFlag::EditingTimeoutTxPowerLow))
        frmLowPowerLevel->SetThresholdMark(float(c.NivelAlarmaTxPowerLow / 10.0));
    // The donor antenna bar is hidden for every board type that SlaveBoardType accepts.
    const bool digital = Swift::SlaveBoardType(c.BoardType);
    frmLowPowerLevel->setVisible(!digital);
}

void TfrmSwiftZ::RedrawBars()
{
    // Repaints every bar each second, whether or not a reading changed it.
    for (TfrmPowerLevel* bar : { frmPowerLevelPOWER, frmLowPowerLevel, frmVswrLevel })
        bar->Refresh();
}
