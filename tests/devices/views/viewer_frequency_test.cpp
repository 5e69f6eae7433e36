/*
 * Tests the frequency viewers. Kind 12's start and end boxes show MHz values for A's channel and
 * the filter's width. Kind 14's centre box sets A's start two channels below the centre, and the
 * tests also check the log it writes for that rule. Kind 15 shows only a description and gains.
 */
#include "ViewerFixture.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// 851 MHz at channel 1, 12.5 kHz a channel, channels 1..100, a fixed width of 8, at most 40.
TBenchSpec Kind12Spec()
{
    TBenchSpec spec;
    spec.Kind = 12;
    spec.Synthesizers = 1;
    spec.StepSize = 12500;
    spec.ChannelJump = 1;
    spec.StartFrequency = 851000000;
    spec.BwMinHz = 8 * 12500;
    spec.BwMaxHz = 40 * 12500;
    spec.Channels = { 1, 1, 1, 1 };
    return spec;
}

// 851 MHz, 25 kHz a channel, channels 1..100, width 4 (the centre 2 channels above the start).
TBenchSpec Kind14Spec()
{
    TBenchSpec spec;
    spec.Kind = 14;
    spec.Synthesizers = 1;
    spec.StepSize = 25000;
    spec.ChannelJump = 1;
    spec.StartFrequency = 851000000;
    spec.BwMinHz = spec.BwMaxHz = 4 * 25000;
    spec.Channels = { 10, 10, 10, 10 };
    return spec;
}

// The viewer's log lines without their time stamp and queue name.
QStringList DrainLog(TClassOrvoFilterViewer_v2& viewer)
{
    QStringList lines;
    // GetNextLogLine gives an empty string once the queue is drained, which ends the loop.
    for (QString line = viewer.GetNextLogLine(); !line.isEmpty(); line = viewer.GetNextLogLine())
        lines << line.mid(line.indexOf(QLatin1String("] : ")) + 4);
    return lines;
}

TEST(FrequencyViewers, Kind12BoxesStandForChannels)
{
    struct Case
    {
        const char* box;
        double typed; // MHz; NaN: press the Up key instead
        int a;
        double start, end;
    };
    const double up = std::nan("");
    // The width is 8 × 12.5 kHz = 0.1 MHz, and channel n sits at 851.0 + (n - 1) × 0.0125. Typing
    // 851.1 moves A to channel 9. Typing 900 is cropped to channel 92, the highest start whose
    // end, 92 + 8 = 100, stays in the band.
    const Case cases[] = {
        { "speStartChannel", 851.1, 9, 851.1, 851.2 },
        // An end below the start pulls it down; the band's bottom stops it.
        { "speEndChannel", 851.05, 1, 851.0, 851.1 },
        { "speStartChannel", 900.0, 92, 852.1375, 852.2375 }, // cropped to the top channel
        { "speStartChannel", up, 2, 851.0125, 851.1125 },
        { "speEndChannel", 851.3, 1, 851.0, 851.3 }, // 24 channels: inside the limits
    };
    for (const Case& c : cases) {
        TViewerUnderTest v(Kind12Spec());
        auto* box = v.Get<QDoubleSpinBox>(c.box);
        if (std::isnan(c.typed))
            QTest::keyClick(box, Qt::Key_Up);
        else
            TypeAndPress(box, Number(c.typed, 4));
        const std::string name = std::string(c.box) + " " + std::to_string(c.typed);
        EXPECT_EQ(v.Channel(0), c.a) << name;
        EXPECT_NEAR(v.Get<QDoubleSpinBox>("speStartChannel")->value(), c.start, 1e-9) << name;
        EXPECT_NEAR(v.Get<QDoubleSpinBox>("speEndChannel")->value(), c.end, 1e-9) << name;
        // In kind 12 a typed value committed with Enter, or one step, raises exactly one event.
        EXPECT_EQ(v.Changes.Count, 1) << name;
    }
}

TEST(FrequencyViewers, Kind12Display)
{
    TViewerUnderTest v(Kind12Spec());
    auto* start = v.Get<QDoubleSpinBox>("speStartChannel");
    EXPECT_DOUBLE_EQ(start->minimum(), 851.0);
    // The start box's maximum is channel 92, the last start that still fits the width of 8.
    EXPECT_DOUBLE_EQ(start->maximum(), 852.2375);
    EXPECT_DOUBLE_EQ(start->singleStep(), 0.0125);
    EXPECT_EQ(start->decimals(), 4);
    EXPECT_DOUBLE_EQ(v.Get<QDoubleSpinBox>("speBandwidth")->value(), 0.1);
    EXPECT_EQ(v.Get<QLabel>("lblStartChannel")->text(), QStringLiteral("Start Freq."));
    v.Click("btnUpper");
    EXPECT_EQ(v.Channel(0), 92);
    EXPECT_NEAR(v.Get<QDoubleSpinBox>("speEndChannel")->value(), 852.2375, 1e-9);
    // A refresh shows A's channel and the filter's own width.
    v.Bench->Sint(0).SetChannel(9);
    // Setting A's channel reaches the viewer through the bench's watch, without any call to
    // Update.
    EXPECT_NEAR(start->value(), 851.1, 1e-9);
    EXPECT_NEAR(v.Get<QDoubleSpinBox>("speEndChannel")->value(), 851.2, 1e-9);
    EXPECT_EQ(start->text(), Number(851.1, 4));
}

// The width is 4 channels, so the centre is A's channel plus 2. Start 10 shows (10 + 2 - 1) ×
// 0.025 + 851.0 = 851.275.
TEST(FrequencyViewers, Kind14TypedCentre)
{
    struct Case
    {
        double typed;
        int start;
        double shown;
    };
    const Case cases[] = {
        { 851.5, 19, 851.5 }, // channel 21, start 19
        { 850.0, 1, 851.05 }, // below the band: cropped to channel 1, not above the offset
        { 851.04, 1, 851.05 }, // channel 3 is above the offset 2, start 1
        { 853.5, 96, 853.425 }, // the window stops at the top of the band
    };
    for (const Case& c : cases) {
        TViewerUnderTest v(Kind14Spec());
        auto* centre = v.Get<QDoubleSpinBox>("speCenterChannel");
        TypeAndPress(centre, Number(c.typed, 4));
        EXPECT_EQ(v.Channel(0), c.start) << c.typed;
        EXPECT_EQ(v.Get<QSpinBox>("speStartChannel")->value(), c.start) << c.typed;
        EXPECT_NEAR(centre->value(), c.shown, 1e-9) << c.typed;
        // Every key typed and the Enter that commits raise the event.
        EXPECT_EQ(v.Changes.Count, Number(c.typed, 4).size() + 1) << c.typed;
    }
}

TEST(FrequencyViewers, Kind14StepsAndPositioning)
{
    struct Case
    {
        const char* action;
        int start;
    };
    // Each case starts from 10. A spin button or arrow key moves one channel, and leaving the box
    // commits 851.5, which gives a start of 19. Lower, Upper and Center place the start at 1, 96
    // and 48.
    const Case cases[]
        = { { "button:up", 11 }, { "button:down", 9 }, { "key:up", 11 }, { "key:down", 9 },
              { "leave:851.5", 19 }, { "btnLower", 1 }, { "btnUpper", 96 }, { "btnCenter", 48 } };
    for (const Case& c : cases) {
        TViewerUnderTest v(Kind14Spec());
        auto* centre = v.Get<QDoubleSpinBox>("speCenterChannel");
        const QString action = QLatin1String(c.action);
        if (action.startsWith(QLatin1String("button:")))
            ClickSpinButton(centre, action.endsWith(QLatin1String("up")));
        else if (action.startsWith(QLatin1String("key:")))
            QTest::keyClick(
                centre, action.endsWith(QLatin1String("up")) ? Qt::Key_Up : Qt::Key_Down);
        else if (action.startsWith(QLatin1String("leave:"))) {
            TypeInto(centre, Number(action.mid(6).toDouble(), 4));
            // Typing raises an event per key, so the counter is reset here and only the commit on
            // leaving is counted.
            v.Changes = {};
            Leave(centre);
        } else
            v.Click(c.action);
        EXPECT_EQ(v.Channel(0), c.start) << c.action;
        // In every case the shown centre is A's channel plus 2, counted from 851.0 in steps of 25
        // kHz.
        EXPECT_NEAR(centre->value(), (c.start + 2 - 1) * 0.025 + 851.0, 1e-9) << c.action;
        EXPECT_EQ(v.Changes.Count, 1) << c.action;
    }
}

TEST(FrequencyViewers, Kind14LogsTheCentreRule)
{
    TViewerUnderTest v(Kind14Spec());
    // Throws away the lines written while the viewer was built and first refreshed.
    DrainLog(*v.Viewer);
    TypeAndPress(v.Get<QDoubleSpinBox>("speCenterChannel"), Number(851.5, 4));
    QStringList lines = DrainLog(*v.Viewer);
    // One line per typed key, then the Enter.
    const int typed = int(Number(851.5, 4).size());
    // Guards the indexing below. The exact tail after the typed keys is compared as a whole.
    ASSERT_GE(lines.size(), typed + 5);
    for (int i = 0; i < typed; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("Filter1: <-- *OnCenterChannelKEYPress"));
    lines = lines.mid(typed);
    // Moving A refreshes the viewer from the synthesizers before the rule's last line.
    const QStringList expected = { QStringLiteral("Filter1: <-- *OnCenterChannelKeyDown"),
        QStringLiteral("Filter1: ---"), QStringLiteral("Filter1:  chstart = 19"),
        QStringLiteral("Filter1: --> UpdateFromVars"), QStringLiteral("Filter1: ** Update"),
        QStringLiteral("Filter1: * Post *: chcenter = ") + Number(21.0, 1)
            + QStringLiteral(" chstart = 19 SintCH = 19"),
        QStringLiteral("Filter1: SpeStartChannel = 19") };
    EXPECT_EQ(lines, expected);

    // Clicks on the spin buttons log as top and bottom clicks, each as the first line of its
    // burst.
    ClickSpinButton(v.Get<QDoubleSpinBox>("speCenterChannel"), true);
    lines = DrainLog(*v.Viewer);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("Filter1: <-- *OnCenterChannelTopClick"));
    ClickSpinButton(v.Get<QDoubleSpinBox>("speCenterChannel"), false);
    lines = DrainLog(*v.Viewer);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("Filter1: <-- *OnCenterChannelBottomClick"));

    // With logging off, neither a button nor a refresh queues a line. The log name stays Filter
    // followed by the id.
    v.Viewer->SetLogEnabled(false);
    v.Click("btnLower");
    v.Viewer->UpdatefromVars();
    EXPECT_TRUE(DrainLog(*v.Viewer).isEmpty());
    EXPECT_EQ(v.Viewer->LogName(), QStringLiteral("Filter1"));
}

// Before the first refresh the centre is the middle of the window, half channels included.
TEST(FrequencyViewers, Kind14FirstCentreOfAnOddWidth)
{
    TBenchSpec spec = Kind14Spec();
    spec.BwMinHz = spec.BwMaxHz = 5 * 25000;
    TFilterBench bench(spec);
    std::unique_ptr<TClassOrvoFilterViewer_v2> viewer(
        CreateFilterViewer(14, nullptr, &bench.Filter()));
    auto* centre = viewer->findChild<QDoubleSpinBox*>(QStringLiteral("speCenterChannel"));
    // With a width of 5, the first centre is 10 - 1 + 2.5 channels above 851.0, which is 851.2875.
    // After UpdatefromVars it drops to the whole offset 2, which is 851.275.
    EXPECT_NEAR(centre->value(), (10 - 1 + 2.5) * 0.025 + 851.0, 1e-9);
    viewer->UpdatefromVars();
    EXPECT_NEAR(centre->value(), (10 - 1 + 2) * 0.025 + 851.0, 1e-9);
}

TEST(FrequencyViewers, Kind15ShowsDescriptionAndGainsOnly)
{
    TBenchSpec spec;
    spec.Kind = 15;
    spec.GainBlocks = true;
    TViewerUnderTest v(spec);
    EXPECT_EQ(v.Get<QLineEdit>("edtStatus")->text(), QStringLiteral(" Uplink 800"));
    EXPECT_EQ(v.Get<QLabel>("lblChain1")->text(), QStringLiteral("Uplink"));
    EXPECT_EQ(v.Viewer->findChild<QPushButton*>(), nullptr);
    EXPECT_EQ(v.Viewer->findChild<QSpinBox*>(QStringLiteral("speStartChannel")), nullptr);
    // No buttons and no start box. The effective gain comes from the bench's blocks: 65 - 10 - 5 =
    // 50.
    EXPECT_EQ(v.Get<QSpinBox>("speEffectiveGain")->value(), 65 - 10 - 5);
}

} // namespace
