/*
 * Builds the SwiftY window on the shared alarm-board tabs, then trims and extends them. It hides
 * the user's time-limit controls, relabels the interface timeouts, and adds buttons that queue the
 * return-loss and power-low settings on the device when clicked. The Apply hooks from the base
 * window only set holds, so the values stay in their spin edits until a button reads them.
 * RefreshMemberStatus keeps the minimum TX power edit in step with the board unless the
 * return-loss fields are being edited.
 */
#include "devices/models/swift/gui/SwiftYWindow.h"

#include "devices/views/FrameAlarmStatus.h"
#include "gui/common/ControlFactory.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <memory>

TfrmSwiftY::TfrmSwiftY(QWidget* parent)
    : TfrmSwiftAlarmBoard(parent, QStringLiteral("frmSwiftY"), QStringLiteral("SwiftY"))
{
    InitializeDevice(std::make_unique<TClassOrvoDeviceInfoSwiftY>(), nullptr);
    // The board talks RS485 (master or slave) or RS232, nothing else.
    fInterfaceCount = 3;
    // The hiding, relabelling and adding below run after BuildTabs, since they look up panels,
    // spins and labels by name or text, and those must exist by then.
    BuildTabs();
    AddEngineerModeKey(SwiftFlag::EngMode);

    // 56/6 carries the level alone: the board keeps no time limit of the user's.
    for (TSwiftApplySpin* w : tabStatus_speTimeLimit)
        w->setVisible(false);
    // Labels are matched by their exact text, so a label whose wording differs from these stays
    // visible.
    for (QLabel* l : pnlDonorAntenna->findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("hours") || l->text() == QStringLiteral("min")
            || l->text() == QStringLiteral("sec")
            || l->text() == QStringLiteral("Time Limit to Trigger Alarm"))
            l->setVisible(false);
    }
    // The search covers the whole window, so every label with one of these texts, on any tab, is
    // renamed.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("Master Mode"))
            l->setText(QStringLiteral("Timeout Modo Master"));
        else if (l->text() == QStringLiteral("Slave Mode"))
            l->setText(QStringLiteral("Timeout Modo Slave"));
    }

    // The minimum TX power travels as one byte of tenths.
    tabStatus_lblVSWRDetectionReported
        = NamedLabel(pnlVSWRIndoor, QStringLiteral("tabStatus_lblVSWRDetectionReported"));
    // The byte edit pairs the TX power spin with the label that shows the value the board
    // reported.
    fVSWRDetection = std::make_unique<TSwiftBytePowerEdit>(
        tabStatus_speVSWRDetectionTXPower, tabStatus_lblVSWRDetectionReported);
    // If the panel's layout is not a form, the cast gives null and the label is added to no
    // layout.
    if (auto* form = qobject_cast<QFormLayout*>(pnlVSWRIndoor->layout()))
        form->addRow(tabStatus_lblVSWRDetectionReported);

    tabStatus_btnSetReturnLoss
        = NamedButton(pnlVSWRIndoor, QStringLiteral("tabStatus_btnSetReturnLoss"),
            QStringLiteral("Set Trigger Level and Sensitivity"));
    if (auto* form = qobject_cast<QFormLayout*>(pnlVSWRIndoor->layout()))
        form->addRow(tabStatus_btnSetReturnLoss);
    // The three spins are read at click time: a threshold of 12.5 goes as 125 tenths, the minimum
    // TX power comes from the byte edit, and the sensitivity is rounded to a whole number.
    connect(tabStatus_btnSetReturnLoss, &QPushButton::clicked, this, [this] {
        TSwiftReturnLossSetting r;
        r.Threshold = int16_t(std::lround(tabStatus_speRetLossThreshold->value() * 10));
        r.MinimumTxPower = int16_t(fVSWRDetection->Value());
        r.Sensitivity = uint16_t(std::lround(tabStatus_speAlarmSensitivity->value()));
        Device()->QueueReturnLoss(r);
    });

    auto* row = new QHBoxLayout();
    tabStatus_btnSetPowerLow = NamedButton(pnlDonorAntenna,
        QStringLiteral("tabStatus_btnSetPowerLow"), QStringLiteral("Set Threshold"));
    tabStatus_btnClearPowerLow = NamedButton(
        pnlDonorAntenna, QStringLiteral("tabStatus_btnClearPowerLow"), QStringLiteral("Clear"));
    row->addWidget(tabStatus_btnSetPowerLow);
    row->addWidget(tabStatus_btnClearPowerLow);
    if (auto* form = qobject_cast<QFormLayout*>(pnlDonorAntenna->layout()))
        form->addRow(row);
    connect(tabStatus_btnSetPowerLow, &QPushButton::clicked, this, [this] {
        // The level goes in tenths: -5.0 in the spin is queued as -50.
        Device()->QueuePowerLow(int16_t(std::lround(tabStatus_spePowerLowLevel->value() * 10)));
    });
    // Clearing sets the lowest level the board takes: the donor antenna alarm cannot fire.
    connect(tabStatus_btnClearPowerLow, &QPushButton::clicked, this,
        [this] { Device()->QueuePowerLow(int16_t(Swift::PowerLimitMin)); });
}

TClassOrvoDeviceInfoSwiftY* TfrmSwiftY::Device() const
{
    // The cast assumes the device installed by the constructor, a TClassOrvoDeviceInfoSwiftY, is
    // still the one OrvoDeviceInfo returns.
    return static_cast<TClassOrvoDeviceInfoSwiftY*>(OrvoDeviceInfo());
}

TfrmAlarmStatus* TfrmSwiftY::CreateLamp(QWidget* parent, int k)
{
    return new TfrmAlarmStatus(parent, k);
}

// The values wait in their spin edits for the buttons; applying keeps them from the refresh
// for a while.
void TfrmSwiftY::ApplyReturnLoss(int, int, int)
{
    // The numbers passed in are not used; the device only records the hold.
    Device()->Hold("return loss", SwiftHold::UmbralTyping);
}

void TfrmSwiftY::ApplyPowerLowLevel(int)
{
    Device()->Hold("power low", SwiftHold::PowerLowTyping);
}

// Empty, since this board keeps no user time limit.
void TfrmSwiftY::ApplyPowerLowTime(uint32_t) { }

void TfrmSwiftY::RefreshMemberStatus(const TSwiftZStatus&, const TSwiftZConfigurableInformation& c)
{
    // Skipped while the return-loss fields are being edited, so a poll does not overwrite what the
    // user is typing.
    if (!Device()->LogicalInformation(SwiftFlag::EditingConfigUmbral))
        fVSWRDetection->Show(c.UmbralRetLowPowerTxMin);
}
