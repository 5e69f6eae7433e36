/*
 * Tests the kind 3 filter viewer against a simulated bench. Synthesizer A follows the viewer's
 * start box and B follows its end box. Each test fills the fixture's spec and calls Build, which
 * creates a bench and a viewer bound to the bench's filter. The test then works the named child
 * widgets with key and mouse helpers. It checks three things: the channels on the bench's
 * synthesizers, the values the boxes show, and how many change events the viewer raised. Changes
 * made on the device side reach the viewer through the bench's watch, so the boxes update without
 * an explicit Update call.
 */
#include "FilterBench.h"
#include "ViewerTestHelpers.h"

#include "devices/views/ClassOrvoFilterViewerKind3_v2.h"
#include "devices/views/FrameOrvoPanelGainControl.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Kind 3 over channels 1..100 on a 25 kHz raster, A at 10 and B at 20, widths 2 to 20 channels.
struct Kind3 : ::testing::Test
{
    TBenchSpec spec;
    std::unique_ptr<TFilterBench> bench;
    std::unique_ptr<TClassOrvoFilterViewerKind3_v2> viewer;
    TChangeCounter changes;

    // Build can run more than once in a test, and each call replaces the bench and viewer with new
    // ones made from the current spec. A change to the spec therefore only takes effect at the
    // next Build. The change counter starts at zero for each new viewer.
    void Build()
    {
        bench = std::make_unique<TFilterBench>(spec);
        viewer = std::make_unique<TClassOrvoFilterViewerKind3_v2>(nullptr, &bench->Filter());
        bench->Watch(viewer.get());
        changes = {};
        viewer->SetOnFilterViewerChange(changes.Handler());
        viewer->show();
    }
    // SetUp runs before each test body, so every test starts from kind 3 and can change other spec
    // fields before it calls Build.
    void SetUp() override { spec.Kind = 3; }
    QSpinBox* Start() { return Child<QSpinBox>(viewer.get(), "speStartChannel"); }
    QSpinBox* End() { return Child<QSpinBox>(viewer.get(), "speEndChannel"); }
    QDoubleSpinBox* Bandwidth() { return Child<QDoubleSpinBox>(viewer.get(), "speBandwidth"); }
    // A and B read synthesizers 0 and 1 on the bench, not the viewer's boxes. This lets a test
    // tell what reached the device apart from what is displayed.
    int A() { return bench->Sint(0).Channel(); }
    int B() { return bench->Sint(1).Channel(); }
    // A view mode only takes effect at Update (see the status test), so this helper calls both to
    // make the positioning buttons appear.
    void Technical()
    {
        viewer->SetViewMode(ViewModeTechnical);
        viewer->Update();
    }
    // Each click toggles the lock, so a second call unlocks it again.
    void Lock() { QTest::mouseClick(Child<QCheckBox>(viewer.get(), "cbxBwLock"), Qt::LeftButton); }
};

TEST_F(Kind3, ControlsCarryTheirNamesAndCaptions)
{
    spec.Id = 2;
    Build();
    struct Caption
    {
        const char* name;
        const char* text;
    };
    const Caption labels[] = { { "lblName", "Filter 2" }, { "lblStartChannel", "Start Channel" },
        { "lblEndChannel", "End Channel" }, { "lblChain1", "Uplink" },
        { "lblChain1StartFreq", "Start Freq." }, { "lblChain1EndFreq", "End Freq." },
        { "lblBandwidth", "Bandwidth [MHz]" } };
    for (const Caption& c : labels)
        EXPECT_EQ(Child<QLabel>(viewer.get(), c.name)->text(), QLatin1String(c.text)) << c.name;
    const Caption buttons[] = { { "btnOnOff", "ON" }, { "btnCenter", "Center" },
        { "btnUpper", "Up" }, { "btnLower", "Low" }, { "cbxBwLock", "  Lock" } };
    for (const Caption& c : buttons) {
        auto* button = Child<QAbstractButton>(viewer.get(), c.name);
        EXPECT_EQ(button->text(), QLatin1String(c.text)) << c.name;
    }
    for (const char* name : { "btnCenter", "btnUpper", "btnLower" }) {
        EXPECT_EQ(Child<QPushButton>(viewer.get(), name)->toolTip(),
            QStringLiteral("Click to Center the Filter within the Band"));
    }
    for (const char* name : { "pnlFilterViewer", "pnlChain1", "pnlBw", "pnlGainControl" })
        EXPECT_NE(viewer->findChild<QFrame*>(QLatin1String(name)), nullptr) << name;
    for (const char* name : { "edtStatus", "edtChain1StartFreq", "edtChain1EndFreq" })
        EXPECT_NE(viewer->findChild<QLineEdit*>(QLatin1String(name)), nullptr) << name;
    for (const char* name : { "speGaindb", "speAttenuationdb", "speAGCdb", "speEffectiveGain" })
        EXPECT_NE(viewer->findChild<QSpinBox*>(QLatin1String(name)), nullptr) << name;

    // The object name and the name caption "Filter 2" both carry the spec's id of 2.
    EXPECT_EQ(viewer->objectName(), QStringLiteral("FilterViewer2"));
    EXPECT_EQ(Start()->minimum(), 1);
    EXPECT_EQ(Start()->maximum(), 100);
    EXPECT_EQ(Start()->value(), 10);
    EXPECT_EQ(End()->value(), 20);
    // One step of 0.025 MHz is one 25 kHz channel. So the limits 0.05 and 0.5 are widths of 2 and
    // 20 channels, and the value 0.25 is the 10 channels between A at 10 and B at 20.
    EXPECT_EQ(Bandwidth()->decimals(), 4);
    EXPECT_DOUBLE_EQ(Bandwidth()->singleStep(), 0.025);
    EXPECT_DOUBLE_EQ(Bandwidth()->minimum(), 0.05);
    EXPECT_DOUBLE_EQ(Bandwidth()->maximum(), 0.5);
    EXPECT_DOUBLE_EQ(Bandwidth()->value(), 0.25);
    // (10 - 1) * 25 kHz above 851.0125 MHz, and (20 - 1) * 25 kHz.
    EXPECT_EQ(Child<QLineEdit>(viewer.get(), "edtChain1StartFreq")->text(),
        QLatin1Char(' ') + Number(851.2375, 4));
    EXPECT_EQ(Child<QLineEdit>(viewer.get(), "edtChain1EndFreq")->text(),
        QLatin1Char(' ') + Number(851.4875, 4));
}

TEST_F(Kind3, FrameHeightFollowsTheGainBlocks)
{
    Build();
    // Without gain blocks the gain panel is hidden and the frame is 136 pixels high. With them the
    // panel shows and the frame grows by 46 pixels to 182.
    EXPECT_EQ(viewer->height(), 136);
    EXPECT_FALSE(viewer->findChild<TFrameOrvoPanelGainControl*>()->isVisibleTo(viewer.get()));
    // The bench reads the spec only when it is made, so the viewer is rebuilt to pick up the gain
    // blocks.
    spec.GainBlocks = true;
    Build();
    EXPECT_EQ(viewer->height(), 182);
    EXPECT_TRUE(viewer->findChild<TFrameOrvoPanelGainControl*>()->isVisibleTo(viewer.get()));
}

TEST_F(Kind3, ChainOfSynthesizerAColoursThePanelAndPicksTheGain)
{
    struct Case
    {
        char chain;
        const char* label;
        QColor colour;
        int gain;
    };
    const Case cases[] = { { 'U', "Uplink", QColor(0xC0, 0xDC, 0xC0), 65 },
        { 'D', "Downlink", QColor(0xA0, 0xBC, 0xA0), 60 },
        { '\0', "Downlink", QColor(0xA0, 0xBC, 0xA0), 60 } };
    for (const Case& c : cases) {
        // Only the first entry, A's chain, varies between cases. Both 'D' and a zero byte lead to
        // the downlink colour, the downlink caption and a gain of 60 dB.
        spec.Chains = { c.chain, 'U', 'U', 'U' };
        spec.GainBlocks = true;
        Build();
        auto* panel = Child<QFrame>(viewer.get(), "pnlChain1");
        EXPECT_EQ(panel->palette().color(QPalette::Window), c.colour) << c.label;
        EXPECT_EQ(Child<QLabel>(viewer.get(), "lblChain1")->text(), QLatin1String(c.label));
        EXPECT_EQ(Child<QSpinBox>(viewer.get(), "speGaindb")->value(), c.gain) << c.label;
        // The gain blocks of A's chain: slot 0 (10 dB and 5 dB) on the uplink, slot 1 (11 dB
        // and 6 dB) on the downlink.
        const int blocks = c.chain == 'U' ? 10 + 5 : 11 + 6;
        // The effective gain is the shown gain minus both blocks: 65 - 15 = 50 on the uplink and
        // 60 - 17 = 43 on the downlink.
        EXPECT_EQ(Child<QSpinBox>(viewer.get(), "speEffectiveGain")->value(), c.gain - blocks);
    }
}

TEST_F(Kind3, StatusTextAndPositioningButtonsFollowTheModeAtTheNextUpdate)
{
    Build();
    auto* status = Child<QLineEdit>(viewer.get(), "edtStatus");
    auto* center = Child<QPushButton>(viewer.get(), "btnCenter");
    // In user mode the status text puts both synthesizers in one bracket, and the positioning
    // buttons stay hidden.
    EXPECT_EQ(status->text(), QStringLiteral(" Uplink 800 - [4113 / 4114]"));
    EXPECT_FALSE(center->isVisible());

    viewer->SetViewMode(ViewModeTechnical);
    EXPECT_FALSE(center->isVisible()) << "the mode shows at the next Update";
    viewer->Update();
    // Technical mode puts each synthesizer in its own bracket.
    EXPECT_EQ(status->text(), QStringLiteral(" Uplink 800 [4113] / [4114]"));
    for (const char* name : { "btnCenter", "btnUpper", "btnLower" })
        EXPECT_TRUE(Child<QPushButton>(viewer.get(), name)->isVisible()) << name;

    // Switching back to user mode also waits for Update before the buttons are hidden again.
    viewer->SetViewMode(ViewModeUser);
    viewer->Update();
    EXPECT_FALSE(center->isVisible());
}

// What the technician types, how the box is committed, and where the window ends up.
TEST_F(Kind3, TypedChannelsMoveBothSynthesizers)
{
    struct Case
    {
        const char* name;
        bool locked;
        bool end;
        const char* typed;
        Qt::Key key; // Key_unknown: leave the box instead
        int start, endChannel;
    };
    // Each case starts from A at 10 and B at 20 in a fresh viewer. Locked, a start of 95 would end
    // at 105, past channel 100, so the window is pushed down to 90..100. Unlocked, an end of 5 is
    // below start 10, so the start is pulled down to keep the 2-channel minimum, giving 3..5. An
    // end of 60 would be 50 wide, over the 20-channel maximum, so the start rises to 40. A start
    // of 15 keeps the end at 20.
    const Case cases[] = {
        { "locked width 10, start 95", true, false, "95", Qt::Key_Return, 90, 100 },
        { "locked width 10, start 30", true, false, "30", Qt::Key_Enter, 30, 40 },
        { "unlocked, end 5 below the start", false, true, "5", Qt::Key_Return, 3, 5 },
        { "unlocked, too wide", false, true, "60", Qt::Key_Return, 40, 60 },
        { "unlocked, width kept", false, false, "15", Qt::Key_Return, 15, 20 },
        { "left the box", false, false, "12", Qt::Key_unknown, 12, 20 },
        { "beyond the band is cropped", true, false, "500", Qt::Key_unknown, 90, 100 },
        { "up from a typed value", false, false, "15", Qt::Key_Up, 16, 20 },
        { "down from a typed value", false, true, "30", Qt::Key_Down, 10, 29 },
    };
    // The arrow keys step from the typed text, not from the old value: a typed 15 becomes 16, and
    // a typed end of 30 becomes 29 while the start stays at 10, since 19 channels fit. A typed 500
    // is cropped to the box maximum of 100, and then the locked window is placed at 90..100.
    for (const Case& c : cases) {
        spec.Channels = { 10, 20, 10, 20 };
        Build();
        if (c.locked)
            Lock();
        // The counter is reset after Lock so that only the commit is counted. Each commit must
        // raise exactly one event, with the viewer as its sender.
        changes = {};
        QSpinBox* box = c.end ? End() : Start();
        // Key_unknown marks the cases that commit by leaving the box instead of pressing a key.
        if (c.key == Qt::Key_unknown) {
            TypeInto(box, QLatin1String(c.typed));
            Leave(box);
        } else {
            TypeAndPress(box, QLatin1String(c.typed), c.key);
        }
        EXPECT_EQ(A(), c.start) << c.name;
        EXPECT_EQ(B(), c.endChannel) << c.name;
        EXPECT_EQ(Start()->value(), c.start) << c.name;
        EXPECT_EQ(End()->value(), c.endChannel) << c.name;
        EXPECT_EQ(changes.Count, 1) << c.name;
        EXPECT_EQ(changes.Sender, viewer.get()) << c.name;
    }
}

TEST_F(Kind3, SpinButtonsMoveTheWindowAndRaiseTheEvent)
{
    Build();
    Lock(); // width 10
    // With the lock on, stepping the start up by one moves both ends to 11..21. Stepping the end
    // down moves both back to 10..20, with one event per click.
    ClickSpinButton(Start(), true);
    EXPECT_EQ(A(), 11);
    EXPECT_EQ(B(), 21);
    EXPECT_EQ(changes.Count, 1);
    ClickSpinButton(End(), false);
    EXPECT_EQ(A(), 10);
    EXPECT_EQ(B(), 20);
    EXPECT_EQ(changes.Count, 2);
    EXPECT_EQ(Child<QLineEdit>(viewer.get(), "edtChain1EndFreq")->text(),
        QLatin1Char(' ') + Number(851.4875, 4));
}

TEST_F(Kind3, TypingWithoutCommittingChangesNothing)
{
    Build();
    // TypeInto only edits the text. Nothing reaches the bench or raises an event until Enter is
    // pressed or the box is left.
    TypeInto(Start(), QStringLiteral("42"));
    // Letters are refused by the box.
    QTest::keyClicks(Start(), QStringLiteral("abc"));
    EXPECT_EQ(Start()->text(), QStringLiteral("42"));
    EXPECT_EQ(A(), 10);
    EXPECT_EQ(changes.Count, 0);
    // Leaving a box that was not typed into is no change.
    Leave(End());
    EXPECT_EQ(changes.Count, 0);
}

TEST_F(Kind3, BandwidthTypedWhileUnlockedMovesTheEnd)
{
    Build();
    // While unlocked, a typed width keeps the start and moves the end: 0.125 / 0.025 = 5 channels,
    // so B = 10 + 5 = 15.
    TypeAndPress(Bandwidth(), Number(0.125, 4)); // 5 channels of 25 kHz
    EXPECT_EQ(A(), 10);
    EXPECT_EQ(B(), 15);
    EXPECT_EQ(changes.Count, 1);
    EXPECT_DOUBLE_EQ(Bandwidth()->value(), 0.125);
    // A width that does not fit above the start moves the start down.
    TypeAndPress(Start(), QStringLiteral("98"));
    EXPECT_EQ(A(), 98);
    EXPECT_EQ(B(), 100);
    // 0.5 MHz is 20 channels, and 98 + 20 = 118 passes channel 100. So the end stays at 100 and
    // the start drops to 80.
    TypeAndPress(Bandwidth(), Number(0.5, 4));
    EXPECT_EQ(A(), 80);
    EXPECT_EQ(B(), 100);
    // Above the maximum (20 channels) is cropped.
    TypeAndPress(Bandwidth(), Number(9.0, 4));
    EXPECT_DOUBLE_EQ(Bandwidth()->value(), 0.5);
    // 9.0 MHz is cropped to the 0.5 MHz maximum, which leaves exactly 20 channels between A and B.
    EXPECT_EQ(B() - A(), 20);
}

TEST_F(Kind3, LockMakesTheBandwidthReadOnlyAndKeepsTheCurrentWidth)
{
    Build();
    auto* lock = Child<QCheckBox>(viewer.get(), "cbxBwLock");
    EXPECT_FALSE(lock->isChecked());
    // Typing an end of 16 while unlocked gives 10..16. Locking then keeps that 6-channel width, so
    // a start of 50 puts the end at 56.
    TypeAndPress(End(), QStringLiteral("16")); // width 6
    Lock();
    // The lock is stored in the filter itself, and the bandwidth box is read-only while the lock
    // holds.
    EXPECT_TRUE(bench->Filter().BwLocked());
    EXPECT_TRUE(Bandwidth()->isReadOnly());
    EXPECT_EQ(lock->text(), QStringLiteral("Locked"));
    TypeAndPress(Start(), QStringLiteral("50"));
    EXPECT_EQ(A(), 50);
    EXPECT_EQ(B(), 56);
    // A second click unlocks both the filter and the box, and the caption changes back.
    Lock();
    EXPECT_FALSE(bench->Filter().BwLocked());
    EXPECT_FALSE(Bandwidth()->isReadOnly());
    EXPECT_EQ(lock->text(), QStringLiteral("Unlocked"));
}

TEST_F(Kind3, PositioningButtons)
{
    struct Case
    {
        const char* button;
        int start, end;
    };
    const Case cases[]
        = { { "btnLower", 1, 11 }, { "btnUpper", 90, 100 }, { "btnCenter", 45, 55 } };
    for (const Case& c : cases) {
        spec.Channels = { 30, 40, 0, 0 };
        Build();
        Technical();
        QTest::mouseClick(Child<QPushButton>(viewer.get(), c.button), Qt::LeftButton);
        // In every case the width is 10 channels, so the filter stores 10 × 25 000 Hz = 250 000
        // Hz.
        EXPECT_EQ(A(), c.start) << c.button;
        EXPECT_EQ(B(), c.end) << c.button;
        EXPECT_EQ(Start()->value(), c.start) << c.button;
        EXPECT_EQ(End()->value(), c.end) << c.button;
        EXPECT_EQ(changes.Count, 1) << c.button;
        // The filter's bandwidth follows the channels shown.
        EXPECT_EQ(bench->Filter().Bw(), uint32_t(c.end - c.start) * bench->Filter().HzPerChannel())
            << c.button;
    }
}

TEST_F(Kind3, OnOffSwitchesAAndBFollows)
{
    Build();
    auto* onOff = Child<QPushButton>(viewer.get(), "btnOnOff");
    EXPECT_EQ(onOff->text(), QStringLiteral("ON"));
    // One click switches A and B off together and changes the caption to OFF. A second click
    // switches both back on.
    QTest::mouseClick(onOff, Qt::LeftButton);
    EXPECT_FALSE(bench->Sint(0).SynthOn());
    EXPECT_FALSE(bench->Sint(1).SynthOn());
    EXPECT_EQ(onOff->text(), QStringLiteral("OFF"));
    EXPECT_EQ(changes.Count, 1);
    QTest::mouseClick(onOff, Qt::LeftButton);
    EXPECT_TRUE(bench->Sint(0).SynthOn());
    EXPECT_TRUE(bench->Sint(1).SynthOn());
    EXPECT_EQ(onOff->text(), QStringLiteral("ON"));
    // The device switching A off shows at the next refresh.
    bench->Sint(0).SetSynthOn(false);
    EXPECT_EQ(onOff->text(), QStringLiteral("OFF"));
}

TEST_F(Kind3, AttenuationGoesToAttenuatorZero)
{
    spec.GainBlocks = true;
    Build();
    auto* attenuation = Child<QSpinBox>(viewer.get(), "speAttenuationdb");
    // The Up key raises attenuator 0 from 10 to 11 dB. The effective gain then subtracts the new
    // 11 dB and slot 0's other 5 dB block from 65, giving 49.
    QTest::keyClick(attenuation, Qt::Key_Up);
    EXPECT_EQ(bench->Attenuator(0).db(), 11);
    EXPECT_EQ(bench->Attenuator(1).db(), 11); // untouched: it started at 11
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(Child<QSpinBox>(viewer.get(), "speEffectiveGain")->value(), 65 - 11 - 5);
}

TEST_F(Kind3, RefreshFromTheSynthesizers)
{
    Build();
    // Setting channels on the bench updates both boxes through the watch, without an Update call.
    bench->Sint(0).SetChannel(33);
    bench->Sint(1).SetChannel(40);
    EXPECT_EQ(Start()->value(), 33);
    EXPECT_EQ(End()->value(), 40);
    EXPECT_EQ(changes.Count, 0) << "a change from the device is not a change by the user";
}

TEST_F(Kind3, FilterWithoutSynthesizerAOrRasterIsShownNotFatal)
{
    // With no synthesizers, the status text names the missing A and the start box is disabled, so
    // a typed value raises no event.
    spec.Synthesizers = 0;
    Build();
    EXPECT_EQ(
        Child<QLineEdit>(viewer.get(), "edtStatus")->text(), QStringLiteral(" No synthesizer A"));
    EXPECT_FALSE(Start()->isEnabled());
    TypeAndPress(Start(), QStringLiteral("5"));
    EXPECT_EQ(changes.Count, 0);

    spec = TBenchSpec();
    // A step size of zero leaves no raster. The locked window collapses onto one channel, a typed
    // width is shown as 0, and centring must still keep both synthesizers inside 1..100.
    spec.StepSize = 0;
    Build();
    Lock();
    TypeAndPress(Start(), QStringLiteral("95"));
    EXPECT_EQ(A(), 95);
    EXPECT_EQ(B(), 95); // without a raster the filter's widths are zero
    TypeAndPress(Bandwidth(), Number(0.2, 4));
    EXPECT_DOUBLE_EQ(Bandwidth()->value(), 0.0);
    Technical();
    QTest::mouseClick(Child<QPushButton>(viewer.get(), "btnCenter"), Qt::LeftButton);
    EXPECT_GE(A(), 1);
    EXPECT_LE(B(), 100);
}

} // namespace
