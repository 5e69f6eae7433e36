/*
 * Tests the four-synthesizer viewers, kinds 7 and 8. Typed start or end channels and the
 * positioning buttons move A and C together as the window's start, and B and D together as its
 * end. The tests also check captions, the status line, chain frequencies, the on/off button, and
 * kind 7's gain panels for each chain.
 */
#include "ViewerFixture.h"

#include "devices/views/FrameOrvoPanelGainControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// A and C at 10, B and D at 20, over channels 1..100 on a 25 kHz raster, widths 2 to 20.
TBenchSpec FourSynthSpec(uint8_t kind)
{
    TBenchSpec spec;
    spec.Kind = kind;
    spec.Synthesizers = 4;
    spec.Channels = { 10, 20, 10, 20 };
    return spec;
}

// A and C must both sit at the start channel, and B and D at the end channel. The name labels each
// failure with the kind and its steps.
void ExpectWindow(const TViewerUnderTest& v, int start, int end, const std::string& name)
{
    EXPECT_EQ(v.Channel(0), start) << name << " A";
    EXPECT_EQ(v.Channel(2), start) << name << " C";
    EXPECT_EQ(v.Channel(1), end) << name << " B";
    EXPECT_EQ(v.Channel(3), end) << name << " D";
}

// Each step is typed text for the start or end box (Enter), or a button.
TEST(FourSynthViewers, CAndDFollowAAndB)
{
    struct Case
    {
        uint8_t kind;
        std::vector<const char*> steps;
        int start, end;
    };
    // Each case starts from 10..20, a width of 10. A start typed past the end gives 30..32, two
    // channels wide. Lower, Upper and Center keep a width of 10 at the band's edges or middle.
    // BwMin gives two channels at an edge, and Full Band gives twenty from channel 1.
    const Case cases[] = {
        { 7, { "start:30" }, 30, 32 },
        { 8, { "start:30" }, 30, 32 },
        { 7, { "end:16" }, 10, 16 },
        // Kind 7 keeps the width the user gave the window; kind 8 keeps the one it started with.
        { 7, { "end:16", "btnLower" }, 1, 7 },
        { 8, { "end:16", "btnLower" }, 1, 11 },
        { 7, { "btnUpper" }, 90, 100 },
        { 8, { "btnCenter" }, 45, 55 },
        { 7, { "btnLowerBwMin" }, 1, 3 },
        { 7, { "btnUpperBwMin" }, 98, 100 },
        { 7, { "btnFullBand" }, 1, 21 },
    };
    for (const Case& c : cases) {
        TViewerUnderTest v(FourSynthSpec(c.kind));
        std::string name = std::to_string(c.kind);
        for (const char* step : c.steps) {
            name += std::string(" ") + step;
            const QString s = QLatin1String(step);
            if (s.startsWith(QLatin1String("start:")))
                TypeAndPress(v.Get<QSpinBox>("speStartChannel"), s.mid(6));
            else if (s.startsWith(QLatin1String("end:")))
                TypeAndPress(v.Get<QSpinBox>("speEndChannel"), s.mid(4));
            else
                v.Click(step);
        }
        ExpectWindow(v, c.start, c.end, name);
        // Each step, whether typed and committed or clicked, raises exactly one change event.
        EXPECT_EQ(v.Changes.Count, int(c.steps.size())) << name;
    }
}

// The BwMin and Full Band widths are rounded from A's definition, not truncated as the filter's.
TEST(FourSynthViewers, Kind7RoundsItsOwnWidths)
{
    TBenchSpec spec = FourSynthSpec(7);
    // The filter truncates 20.5 channels to 20, while the viewer rounds both widths up. Full Band
    // then spans 21 channels, 1..22, and Upper BwMin spans 3 channels, 97..100.
    spec.BwMinHz = 62500; // 2.5 channels
    spec.BwMaxHz = 512500; // 20.5 channels
    TViewerUnderTest v(spec);
    EXPECT_EQ(v.Bench->Filter().BwMaxInChannels(), 20);
    v.Click("btnFullBand");
    ExpectWindow(v, 1, 22, "full band");
    v.Click("btnUpperBwMin");
    ExpectWindow(v, 97, 100, "upper bwmin");
}

TEST(FourSynthViewers, Kind7ButtonCaptionsAndStatus)
{
    // In user mode every positioning button is hidden, and the captions keep their padding spaces.
    TViewerUnderTest v(FourSynthSpec(7), ViewModeUser);
    struct Caption
    {
        const char* name;
        const char* text;
    };
    const Caption captions[] = { { "btnLower", "Lower" }, { "btnUpper", " Upper" },
        { "btnCenter", "  Center" }, { "btnLowerBwMin", "Lower BwMin" },
        { "btnUpperBwMin", "Upper  BwMin" }, { "btnFullBand", "Full Band" } };
    for (const Caption& c : captions) {
        auto* button = v.Get<QPushButton>(c.name);
        EXPECT_EQ(button->text(), QLatin1String(c.text));
        EXPECT_FALSE(button->isVisible()) << c.name << " shows in user mode";
    }
    EXPECT_EQ(v.Get<QLineEdit>("edtStatus")->text(),
        QStringLiteral(" Uplink 800 - [4113 / 4114 / 4115 / 4116]"));
    // Chain 2 shows C and D in MHz after a space. Channel 10 gives 851.0125 + (10 - 1) × 0.025 =
    // 851.2375, and channel 20 gives 851.0125 + 19 × 0.025 = 851.4875, both to four decimals.
    EXPECT_EQ(
        v.Get<QLineEdit>("edtChain2StartFreq")->text(), QLatin1Char(' ') + Number(851.2375, 4));
    EXPECT_EQ(v.Get<QLineEdit>("edtChain2EndFreq")->text(), QLatin1Char(' ') + Number(851.4875, 4));
    EXPECT_EQ(v.Get<QLabel>("lblChain2")->text(), QStringLiteral("Downlink"));
}

TEST(FourSynthViewers, OnOffSwitchesAllFour)
{
    TViewerUnderTest v(FourSynthSpec(8));
    // One click switches every synthesizer off and raises one event.
    v.Click("btnOnOff");
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(v.Bench->Sint(i).SynthOn()) << i;
    EXPECT_EQ(v.Changes.Count, 1);
}

// Each chain's panel writes its own attenuator, and only one that exists.
TEST(FourSynthViewers, Kind7GainPanelsPerChain)
{
    TBenchSpec spec = FourSynthSpec(7);
    spec.GainBlocks = true;
    TViewerUnderTest v(spec);
    // The downlink panel shows gain 60, attenuation 11 and AGC 6. One Up key moves only attenuator
    // 1 from 11 to 12, and the uplink's attenuator 0 stays at 10.
    EXPECT_EQ(v.Viewer->height(), 270);
    auto* downlink = v.Get<TFrameOrvoPanelGainControl>("frmGainControlDownlink");
    auto* uplink = v.Get<TFrameOrvoPanelGainControl>("frmGainControlUplink");
    EXPECT_EQ(uplink->Gain(), 65);
    EXPECT_EQ(downlink->Gain(), 60);
    EXPECT_EQ(downlink->EffectiveGainShown(), 60 - 11 - 6);
    QTest::keyClick(downlink->findChild<QSpinBox*>(QStringLiteral("speAttenuationdb")), Qt::Key_Up);
    EXPECT_EQ(v.Bench->Attenuator(1).db(), 12);
    EXPECT_EQ(v.Bench->Attenuator(0).db(), 10);
    EXPECT_EQ(v.Changes.Count, 1);

    // Only the downlink AGC: the panels show, and there is no attenuator to write to.
    TFilterBench bench(FourSynthSpec(7));
    // A second bench whose filter gets only AGC 1 and no attenuators. The frame keeps the
    // 270-pixel height, and the attenuation box is disabled.
    bench.Filter().SetAGC(1, &bench.AGC(1));
    std::unique_ptr<TClassOrvoFilterViewer_v2> viewer(
        CreateFilterViewer(7, nullptr, &bench.Filter()));
    TChangeCounter changes;
    viewer->SetOnFilterViewerChange(changes.Handler());
    EXPECT_EQ(viewer->height(), 270);
    auto* attenuation
        = viewer->findChild<TFrameOrvoPanelGainControl*>(QStringLiteral("frmGainControlUplink"))
              ->findChild<QSpinBox*>(QStringLiteral("speAttenuationdb"));
    EXPECT_FALSE(attenuation->isEnabled());
    attenuation->setValue(7);
    EXPECT_EQ(changes.Count, 0);
}

} // namespace
