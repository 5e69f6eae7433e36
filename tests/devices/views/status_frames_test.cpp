/*
 * Tests the alarm and power frames. For the alarm configuration frame it checks which relay boxes
 * show and how tall the frame is, and how relay clicks and buttons set its bits, captions, colour
 * and events. It checks how the two alarm status lamps count changes, and how the power bar picks
 * colours, signed labels, the threshold mark's position and when it redraws.
 */
#include "devices/views/FrameAlarmConfiguration.h"
#include "devices/views/FrameAlarmStatus.h"
#include "devices/views/FramePowerLevel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Finds relay box r, from 1 to 8, by the object name chkRele followed by its number.
QCheckBox* Relay(QWidget& frame, int r)
{
    return frame.findChild<QCheckBox*>(QStringLiteral("chkRele") + QString::number(r));
}

TEST(AlarmConfigurationFrame, InstalledRelaysDecideTheBoxesShownAndTheHeight)
{
    struct Case
    {
        uint8_t installed;
        QList<int> shown;
        int height;
    };
    // Bit r - 1 of the mask installs relay r, so 0x0F shows relays 1 to 4 and 0x30 shows 5 and 6.
    // In these cases a frame that shows any relay above 4 is 80 tall, and every other frame is 55,
    // the empty mask included.
    const Case cases[] = {
        { 0x0F, { 1, 2, 3, 4 }, 55 },
        { 0x30, { 5, 6 }, 80 },
        { 0x00, {}, 55 },
        { 0xFF, { 1, 2, 3, 4, 5, 6, 7, 8 }, 80 },
    };
    for (const Case& c : cases) {
        QWidget host;
        // Parented to host, so the frame is deleted with host at the end of each pass. Host is
        // shown, so isVisible reflects only the frame's own choice of boxes.
        auto* frame = new TfrmAlarmConfiguration(&host, c.installed, 3);
        host.show();
        // Given no name, the frame takes its object name and group title from the alarm number,
        // here 3.
        EXPECT_EQ(frame->objectName(), QStringLiteral("FrameAlarm3"));
        EXPECT_EQ(frame->findChild<QGroupBox*>()->title(), QStringLiteral("Alarm 3"));
        for (int r = 1; r <= 8; ++r)
            EXPECT_EQ(Relay(*frame, r)->isVisible(), c.shown.contains(r))
                << "mask " << int(c.installed) << " relay " << r;
        EXPECT_EQ(frame->height(), c.height) << int(c.installed);
    }
}

TEST(AlarmConfigurationFrame, ARelayClickSetsItsBitAndRaisesTheEventOnce)
{
    QWidget host;
    TfrmAlarmConfiguration frame(&host, QStringLiteral("AlarmDoor"), 0xFF, 1);
    EXPECT_EQ(frame.objectName(), QStringLiteral("AlarmDoor"));
    // Relay 1 is bit 0x01 and relay 3 is bit 0x04. Clicking relay 3 gives 0x01 | 0x04 = 0x05, and
    // clicking relay 1 again clears its bit and leaves 0x04.
    frame.SetRelayAssigned(0x01);
    EXPECT_TRUE(Relay(frame, 1)->isChecked());
    EXPECT_FALSE(Relay(frame, 3)->isChecked());
    QList<QObject*> senders;
    frame.SetOnAlarmRelayChange([&](QObject* s) { senders << s; });
    frame.show();
    QTest::mouseClick(Relay(frame, 3), Qt::LeftButton);
    EXPECT_EQ(frame.RelayAssigned(), 0x05);
    ASSERT_EQ(senders.size(), 1);
    EXPECT_EQ(senders[0], Relay(frame, 3));
    QTest::mouseClick(Relay(frame, 1), Qt::LeftButton);
    EXPECT_EQ(frame.RelayAssigned(), 0x04);
    EXPECT_EQ(senders.size(), 2);

    // A read-only frame follows the device: clicks change nothing and raise nothing.
    frame.SetIsReadOnly(true);
    QTest::mouseClick(Relay(frame, 8), Qt::LeftButton);
    EXPECT_EQ(frame.RelayAssigned(), 0x04);
    // In read-only mode the box itself also stays unchecked, not only the assigned mask.
    EXPECT_FALSE(Relay(frame, 8)->isChecked());
    EXPECT_EQ(senders.size(), 2);
}

TEST(AlarmConfigurationFrame, ButtonsToggleCaptionsColourAndRaiseTheirEvents)
{
    // A frame with relays 1 to 4, alarm 2 and no parent. Each event handler checks that its sender
    // is the button that was clicked.
    TfrmAlarmConfiguration frame(nullptr, 0x0F, 2);
    auto* enabled = frame.findChild<QPushButton*>(QStringLiteral("btnEnabled"));
    auto* available = frame.findChild<QPushButton*>(QStringLiteral("btnAvailable"));
    int enabledEvents = 0, availableEvents = 0;
    frame.SetOnAlarmEnabledChange([&](QObject* s) {
        EXPECT_EQ(s, enabled);
        ++enabledEvents;
    });
    frame.SetOnAvailableChange([&](QObject* s) {
        EXPECT_EQ(s, available);
        ++availableEvents;
    });
    EXPECT_EQ(frame.Colour(), QColor(192, 192, 192)) << "not available: silver";
    frame.SetIsAvailable(true);
    EXPECT_EQ(available->text(), QStringLiteral("Available"));
    EXPECT_EQ(frame.Colour(), QColor(67, 124, 67)) << "available, disabled";
    EXPECT_EQ(availableEvents, 0) << "the host's own writes raise nothing";

    frame.show();
    // Clicking Enabled while the alarm is available switches it on, changes the caption and
    // colour, and raises exactly one enabled event.
    QTest::mouseClick(enabled, Qt::LeftButton);
    EXPECT_TRUE(frame.IsEnabled());
    EXPECT_EQ(enabled->text(), QStringLiteral("Enabled"));
    EXPECT_EQ(frame.Colour(), QColor(192, 220, 192)) << "available, enabled: money green";
    EXPECT_EQ(enabledEvents, 1);
    QTest::mouseClick(available, Qt::LeftButton);
    EXPECT_FALSE(frame.IsAvailable());
    EXPECT_EQ(available->text(), QStringLiteral("Not Available"));
    EXPECT_EQ(availableEvents, 1);

    // While read-only the device's enabled state is not written over the user's.
    frame.SetIsReadOnly(true);
    // In read-only mode SetIsEnabled(false) is ignored, so the state the user clicked stays true.
    // Once read-only is lifted, the same call takes effect and the caption turns to Disabled.
    frame.SetIsEnabled(false);
    EXPECT_TRUE(frame.IsEnabled());
    frame.SetIsReadOnly(false);
    frame.SetIsEnabled(false);
    EXPECT_EQ(enabled->text(), QStringLiteral("Disabled"));

    frame.SetAlarmText(QStringLiteral("Door"));
    // The alarm text shows after a leading space, in a line edit the user cannot type into.
    EXPECT_EQ(frame.findChild<QLineEdit*>()->text(), QStringLiteral(" Door"));
    EXPECT_TRUE(frame.findChild<QLineEdit*>()->isReadOnly());
}

TEST(AlarmStatusFrame, LampFollowsTheAlarmTheSecondVersionOnlyOnChange)
{
    // The plain frame takes its name from its number, while the second version takes the name it
    // is given.
    TfrmAlarmStatus plain(nullptr, 4);
    TfrmAlarmStatusv2 second(nullptr, QStringLiteral("lampDoor"), 5);
    EXPECT_EQ(plain.objectName(), QStringLiteral("AlarmStatus4"));
    EXPECT_EQ(second.objectName(), QStringLiteral("lampDoor"));
    second.SetAlarmText(QStringLiteral("Door open"));
    EXPECT_EQ(
        second.findChild<QLabel*>(QStringLiteral("lblAlarm"))->text(), QStringLiteral("Door open"));
    for (bool v : { false, true, true, true, false, false }) {
        plain.SetIsActive(v);
        second.SetIsActive(v);
    }
    EXPECT_FALSE(second.IsActive());
    // The plain frame counts a lamp change on every one of the six writes. The second counts only
    // the two writes that change its value, false to true and back; a count of 2 means it starts
    // inactive.
    EXPECT_EQ(plain.LampChanges(), 6);
    EXPECT_EQ(second.LampChanges(), 2);
    second.SetIsActive(true);
    // Activating it after the loop paints the lamp with a red style.
    EXPECT_TRUE(second.findChild<QLabel*>(QStringLiteral("shpAlarm"))
                    ->styleSheet()
                    .contains(QStringLiteral("#ff0000")));
}

class PowerLevelFrame : public ::testing::Test
{
protected:
    // A bar from -30 to 40 dBm. At or above 30 it shows the high colour, from 10 up to 30 the
    // medium colour, and below 10 the low colour.
    PowerLevelFrame()
    {
        bar.Units = QStringLiteral("dBm");
        bar.PowerLowLevel = 10;
        bar.PowerHighLevel = 30;
        bar.resize(80, 200);
        bar.show();
        bar.SetMin(-30);
        bar.SetMax(40);
    }
    QString Label(const char* name) const
    {
        return bar.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    TfrmPowerLevel bar;
};

TEST_F(PowerLevelFrame, ColourByLevelAndLabelsWithSignAndUnits)
{
    struct Case
    {
        float power;
        QColor to;
        int position;
    };
    // The colour comes from the raw power and the position from its rounded value. So 29.6 is
    // drawn at position 30 but in the medium colour, and 30.0 is drawn in the high colour.
    const Case cases[] = {
        { 35.4f, bar.ColorHighLevelTo, 35 },
        { 30.0f, bar.ColorHighLevelTo, 30 },
        { 29.6f, bar.ColorMediumLevelTo, 30 },
        { 10.0f, bar.ColorMediumLevelTo, 10 },
        { -12.4f, bar.ColorLowLevelTo, -12 },
    };
    for (const Case& c : cases) {
        bar.SetPower(c.power);
        EXPECT_EQ(bar.Drawn().To, c.to) << c.power;
        EXPECT_EQ(bar.Drawn().Position, c.position) << c.power;
    }
    // Positive values carry a plus sign, and every label ends with a space and the units.
    EXPECT_EQ(Label("lblMin"), QStringLiteral("-30 dBm"));
    EXPECT_EQ(Label("lblMax"), QStringLiteral("+40 dBm"));
}

TEST_F(PowerLevelFrame, TheMarkIsDrawnOnlyWithinTheBar)
{
    bar.SetThresholdMark(45);
    // 45 lies above the bar's -30 to 40 range, so no mark is drawn and its label is hidden.
    EXPECT_FALSE(bar.Drawn().Mark) << "45 is above a -30..40 bar";
    EXPECT_FALSE(bar.findChild<QLabel*>(QStringLiteral("lblThreshold"))->isVisible());

    bar.SetThresholdMark(5);
    ASSERT_TRUE(bar.Drawn().Mark);
    EXPECT_EQ(Label("lblThreshold"), QStringLiteral("+5.0"));
    const int h = bar.findChild<QWidget*>(QStringLiteral("pbPower"))->height();
    // The mark's y counts up from the bar's height over h - 8 pixels for the 70 dB span, less 4. A
    // mark of 5 lies 35 dB above -30, so y = round(h - 35 × (h - 8) / 70) - 4.
    EXPECT_EQ(bar.Drawn().MarkY, int(std::lround(h - 35.0 * (h - 8) / 70.0)) - 4);
    bar.SetThresholdMark(-30);
    // At -30 the offset is 0, which gives y = h - 4.
    EXPECT_EQ(bar.Drawn().MarkY, h - 4) << "the bottom of the bar";
    EXPECT_EQ(Label("lblThreshold"), QStringLiteral("-30.0"));
}

TEST_F(PowerLevelFrame, RedrawsOnAChangeAndOnEverySecondWrite)
{
    // An unchanged value is only counted, and every second counted write redraws, whichever setter
    // made it. A changed value redraws at once.
    const int before = bar.Redraws();
    bar.SetPower(bar.Power()); // unchanged: counted only
    EXPECT_EQ(bar.Redraws(), before);
    bar.SetThresholdMark(bar.ThresholdMark());
    EXPECT_EQ(bar.Redraws(), before + 1) << "the second counted write redraws";
    bar.SetPower(12);
    EXPECT_EQ(bar.Redraws(), before + 2) << "a changed power redraws at once";
}

} // namespace
