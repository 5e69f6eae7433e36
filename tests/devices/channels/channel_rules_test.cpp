/*
 * Tests the channel-window rules against a fixed band of channels 1 to 100 and two width rules:
 * one locks the width at 10 channels, and one lets it range from 2 to 20. Table cases feed a typed
 * start or end through StartChannelChanged or EndChannelChanged and compare the resulting window.
 * Further cases cover the positioning buttons, the conversions between hertz, megahertz and
 * channel numbers, the centre-frequency rule, and the bandwidth unit and gain helpers. A seeded
 * random sweep at the end checks that no window leaves its band.
 */
#include "devices/channels/ChannelRules.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const TChannelRange band { 1, 100 };
// The values are, in order, the locked flag, the locked width, the minimum width and the maximum
// width; the cases below expect windows 10 channels wide under this rule and 2 to 20 wide under
// the next.
const TWidthRule locked10 { true, 10, 0, 0 };
const TWidthRule unlocked2to20 { false, 0, 2, 20 };

// One typed edit: endChanged picks which field was typed, entered is the typed value, and other is
// the field left as it was.
struct EdgeCase
{
    const char* name;
    bool endChanged;
    int entered;
    int other;
    TWidthRule rule;
    TChannelWindow expected;
};

TEST(ChannelRules, StartAndEndChanges)
{
    // Two worked rows: a locked start of 95 would end at 105, past the band, so the window slides
    // down to 90..100; an unlocked start of 10 with an end of 90 is 80 wide, so the end is cut to
    // 10 + 20 = 30.
    const EdgeCase cases[] = {
        { "locked width 10, start 95", false, 95, 60, locked10, { 90, 100 } },
        { "locked width 10, start 20 pulls the end", false, 20, 60, locked10, { 20, 30 } },
        { "locked, start below the band", false, -7, 5, locked10, { 1, 11 } },
        { "unlocked, too wide", false, 10, 90, unlocked2to20, { 10, 30 } },
        { "unlocked, too narrow near the top", false, 100, 100, unlocked2to20, { 98, 100 } },
        { "unlocked, width inside the limits kept", false, 40, 50, unlocked2to20, { 40, 50 } },
        { "unlocked, end 5 below the start", true, 45, 50, unlocked2to20, { 43, 45 } },
        { "unlocked, end far above the start", true, 90, 10, unlocked2to20, { 70, 90 } },
        { "locked, end near the bottom", true, 3, 50, locked10, { 1, 11 } },
        { "locked, end typed above the band", true, 500, 95, locked10, { 90, 100 } },
    };
    for (const auto& c : cases) {
        const TChannelWindow got = c.endChanged
            ? EndChannelChanged(c.entered, c.other, band, c.rule)
            : StartChannelChanged(c.entered, c.other, band, c.rule);
        // The row name and the window actually got are printed, so a failing row is identified
        // without a debugger.
        EXPECT_EQ(got, c.expected) << c.name << ": got " << got.Start << ".." << got.End;
    }
}

TEST(ChannelRules, PositioningButtons)
{
    EXPECT_EQ(PositionCenter(band, 10), (TChannelWindow { 45, 55 }));
    EXPECT_EQ(PositionLow(band, 10), (TChannelWindow { 1, 11 }));
    EXPECT_EQ(PositionUp(band, 10), (TChannelWindow { 90, 100 }));
    EXPECT_EQ(PositionCenter({ 1, 8 }, 10), (TChannelWindow { 1, 8 })); // wider than the band
    EXPECT_EQ(StartOnlyLow(band), 1);
    EXPECT_EQ(StartOnlyUp(band, 10), 90);
    EXPECT_EQ(StartOnlyCenter(band, 10), 45);
    // When the band is narrower than the width, the upper start falls back to the band's first
    // channel instead of going below it.
    EXPECT_EQ(StartOnlyUp({ 1, 5 }, 10), 1);
    // The BwMin and Full Band buttons: the same edges with the smallest or largest width.
    EXPECT_EQ(PositionLow(band, 2), (TChannelWindow { 1, 3 }));
    EXPECT_EQ(PositionUp(band, 2), (TChannelWindow { 98, 100 }));
    EXPECT_EQ(PositionLow(band, 20), (TChannelWindow { 1, 21 }));
}

TEST(ChannelRules, ChannelsInBandwidth)
{
    struct Case
    {
        double hz, hzPerChannel;
        int channels;
    };
    // 60000 / 25000 is 2.4 and gives 2, while 62500 / 25000 is 2.5 and gives 3, so the count is
    // rounded rather than truncated; a zero in either value gives 0.
    const Case cases[] = { { 60000, 25000, 2 }, { 62500, 25000, 3 }, { 500000, 25000, 20 },
        { 500000, 0, 0 }, { 0, 25000, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(ChannelsInBandwidth(c.hz, c.hzPerChannel), c.channels)
            << c.hz << " / " << c.hzPerChannel;
}

TEST(ChannelRules, BandwidthChange)
{
    // 0.25 MHz at 12.5 kHz a channel is 20 channels.
    const TBandwidthChange c = BandwidthChanged(0.25, 12500, 7, 90, band, { true, 0, 0, 0 });
    EXPECT_EQ(c.WidthInChannels, 20);
    // Start 90 plus 20 channels would pass 100, so the window is pushed down to 80..100.
    EXPECT_EQ(c.Window, (TChannelWindow { 80, 100 }));
    // An unknown channel spacing keeps the previous width instead of dividing by zero.
    const TBandwidthChange z = BandwidthChanged(0.25, 0, 7, 10, band, { true, 0, 0, 0 });
    EXPECT_EQ(z.WidthInChannels, 7);
    EXPECT_EQ(z.Window, (TChannelWindow { 10, 17 }));
}

TEST(ChannelRules, EndBelowStartPullsStartDown)
{
    // An end of 30 is typed below a start of 50; with the flag true, the start moves down to 30 -
    // 4 = 26, and with it false, the end moves up instead to 50 + 4 = 54.
    EXPECT_EQ(StartEndWithLimits(50, 30, true, band, 4, 4), (TChannelWindow { 26, 30 }));
    EXPECT_EQ(StartEndWithLimits(50, 30, false, band, 4, 4), (TChannelWindow { 50, 54 }));
}

TEST(ChannelRules, ChannelFrequency)
{
    struct Case
    {
        int Channel;
        uint32_t StartHz;
        uint64_t HzPerChannel;
        int64_t Hz;
    };
    // Each row fits StartHz + (Channel - 1) * HzPerChannel in 64 bits; for example, channel 3 at
    // 25000 Hz steps is 851000000 + 2 * 25000 = 851050000.
    const Case cases[] {
        { 1, 851000000, 12500, 851000000 }, // channel 1 is the start frequency itself
        { 3, 851000000, 2 * 12500, 851050000 }, // two channel widths of two steps each
        { 1, 851000000, 0, 851000000 }, // spacing unknown: every channel on the start
        { 0, 851000000, 25000, 850975000 }, // below the first channel, not wrapped round
        // The top of a wide band: more than 32 bits, exact to the hertz.
        { 65535, 4000000000, 255ull * 100000, 4000000000 + 65534ll * 255 * 100000 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChannelFrequencyHz(c.Channel, c.StartHz, c.HzPerChannel), c.Hz)
            << "channel " << c.Channel;
}

TEST(ChannelRules, FrequencyBoxes)
{
    // 851 MHz, 12.5 kHz steps: 851.1 MHz is channel 9 and shows as 851.1 again.
    EXPECT_EQ(ChannelFromFrequencyMHz(851.1, 851e6, 12500), 9);
    EXPECT_NEAR(FrequencyMHzFromChannel(9, 1, 851e6, 12500), 851.1, 1e-9);
    // A zero spacing maps every frequency to channel 1 instead of dividing by zero.
    EXPECT_EQ(ChannelFromFrequencyMHz(851.1, 851e6, 0), 1);
}

TEST(ChannelRules, CenterFrequencyRule)
{
    // 851 MHz, 25 kHz steps, jump 1, widths 4 (offset 2): centre 851.5 is channel 21, start 19.
    const int c = ChannelFromCenterFrequencyMHz(851.5, 851e6, 25000, 1);
    // 851.5 MHz is 500 kHz above the start, which is 20 steps of 25 kHz, so the centre is channel
    // 21; subtracting the offset of 2 gives start 19.
    EXPECT_EQ(c, 21);
    const int s = CenterRuleStart(StartFromCenterChannel(c, 2), band, 4, 4);
    EXPECT_EQ(s, 19);
    EXPECT_NEAR(CenterFrequencyMHz(s, 2, 1, 1, 25000, 851e6), 851.5, 1e-9);
    // A centre whose channel is not above the offset starts at channel 1.
    EXPECT_EQ(StartFromCenterChannel(ChannelFromCenterFrequencyMHz(850.0, 851e6, 25000, 1), 2), 1);
    EXPECT_EQ(StartFromCenterChannel(2, 2), 1);
    // A start of 99 with width 4 would run past 100, so it is pulled back to 96.
    EXPECT_EQ(CenterRuleStart(99, band, 4, 4), 96);
    // A jump of 0 gives channel 1.
    EXPECT_EQ(ChannelFromCenterFrequencyMHz(851.5, 851e6, 25000, 0), 1);
}

TEST(ChannelRules, BandwidthUnitsAndGain)
{
    EXPECT_TRUE(BandwidthInKHz(500000));
    EXPECT_TRUE(BandwidthInKHz(999999));
    // Bandwidths below 1000000 Hz are shown in kHz, and 1000000 itself is not.
    EXPECT_FALSE(BandwidthInKHz(1000000));
    // 65 - 10 - 5 = 50, and the second case shows the result may go below zero.
    EXPECT_EQ(EffectiveGain(65, 10, 5), 50);
    EXPECT_EQ(EffectiveGain(10, 20, 0), -10);
}

// Whatever is typed, the result never leaves the band.
TEST(ChannelRules, RandomInputStaysInsideTheBand)
{
    // The fixed seed makes any failure repeat on every run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> any(-300, 400);
    std::uniform_int_distribution<int> width(0, 150);
    for (int i = 0; i < 20000; ++i) {
        // The remainder of a negative draw stays negative, so Min ranges from -48 to 50; min and
        // max against 60 on the next line then keep Min at or below Max.
        const TChannelRange r { 1 + any(rng) % 50, 0 };
        const TChannelRange range { std::min(r.Min, 60), std::max(r.Min, 60) + width(rng) % 40 };
        const int bwMin = width(rng) % 10;
        // Even iterations lock the width; widths of 0 and wider than the band are both drawn, so
        // the edge cases are hit as well.
        const TWidthRule rule { i % 2 == 0, width(rng), bwMin, bwMin + width(rng) % 30 };
        for (const TChannelWindow w : { StartChannelChanged(any(rng), any(rng), range, rule),
                 EndChannelChanged(any(rng), any(rng), range, rule),
                 PositionCenter(range, width(rng)), PositionLow(range, width(rng)),
                 PositionUp(range, width(rng)) }) {
            // ASSERT stops at the first window outside the band, instead of reporting thousands of
            // failures.
            ASSERT_GE(w.Start, range.Min);
            ASSERT_LE(w.End, range.Max);
            ASSERT_LE(w.Start, range.Max);
            ASSERT_GE(w.End, range.Min);
        }
    }
}

} // namespace
