/*
 * Tests cover the filter objects that sit between two or more synthesizers. A factory builds each
 * numbered kind with its bandwidth lock and default gains. The filter derives its channel raster
 * and width limits from synthesizer A and holds B's channel inside those limits when B is
 * attached. A synthesizer's status change reaches the filter's own handler. Gains, attenuators and
 * AGCs go only into slots 0 and 1. A device model builds one filter per slot from kind and
 * synthesizer numbers and detaches synthesizer handlers when it rebuilds.
 */
#include "TestModel.h"

#include "devices/framework/OrvoFilterKinds_v2.h"

#include <gtest/gtest.h>

namespace {

// Two synthesizers over channels 1..100 on a 25 kHz raster (12.5 kHz steps, two per channel).
struct TwoSynthesizers
{
    TClassSynthesizer41xxOrvoInfo a, b;
    // Both synthesizers get the same raster: a 12500 Hz step with a jump of 2 gives 25000 Hz per
    // channel. The width limits are given in channels and stored in Hz, so 20 channels become
    // 500000.
    TwoSynthesizers(uint16_t minChannels, uint16_t maxChannels)
    {
        for (TClassSynthesizer41xxOrvoInfo* s : { &a, &b }) {
            TClassSynthesizer41xxConfigData& d = s->Structure();
            d.SetChannelMin(1);
            d.SetChannelMax(100);
            d.SetStepSize(12500);
            d.SetSynthesizerChannelJump(2);
            d.SetBwMin(minChannels * 25000u);
            d.SetBwMax(maxChannels * 25000u);
            // Channel 1 sits at this frequency; channel 3 is two channels of 25000 Hz higher,
            // 851062500, as the arithmetic test checks.
            d.SetStartFrequency(851012500);
        }
    }
};

// Counts how often a filter-change event fired and remembers the last sender, so a test can check
// both the count and that the filter itself was the sender.
struct EventCounter
{
    int calls = 0;
    TOrvoComponent* sender = nullptr;
    // The handler captures this counter by pointer, so the counter must outlive every object that
    // stores the handler.
    TNotifyEvent handler()
    {
        return [this](TOrvoComponent* s) {
            ++calls;
            sender = s;
        };
    }
};

// Opens the two protected filter-building methods of the device model to the tests through using
// declarations.
class TTestModelWithSlots : public TClassOrvoDeviceInfoTestModel
{
public:
    using TClassOrvoDeviceInfo::BuildFilters;
    using TClassOrvoDeviceInfo::UpdateFiltersFromParameters;
};

} // namespace

TEST(FilterKinds, FactoryKnowsTheKindsAndTheirLocks)
{
    struct Case
    {
        uint8_t kind;
        bool exists;
        bool locked;
    };
    // Kinds 1, 5, 9, 11, 12 and 14 build locked; kinds 3, 7, 8 and 15 build unlocked; 0, 2, 10,
    // 13, 16 and 255 make no filter.
    const Case cases[] = { { 1, true, true }, { 3, true, false }, { 5, true, true },
        { 7, true, false }, { 8, true, false }, { 9, true, true }, { 11, true, true },
        { 12, true, true }, { 14, true, true }, { 15, true, false }, { 0, false, false },
        { 2, false, false }, { 10, false, false }, { 13, false, false }, { 16, false, false },
        { 255, false, false } };
    for (const Case& c : cases) {
        const std::unique_ptr<TClassOrvoFilter_v2> f = MakeOrvoFilter(c.kind);
        ASSERT_EQ(f != nullptr, c.exists) << int(c.kind);
        if (!f)
            continue;
        EXPECT_EQ(f->Kind(), c.kind);
        EXPECT_EQ(f->BwLocked(), c.locked) << int(c.kind);
        // The user can lock or unlock only a filter whose width is not fixed.
        f->SetBwLocked(!c.locked);
        EXPECT_TRUE(f->BwLocked()) << int(c.kind);
        f->SetBwLocked(false);
        EXPECT_EQ(f->BwLocked(), c.locked) << int(c.kind);
        // Each built filter starts with a gain of 80 in both slots.
        EXPECT_EQ(f->Gain(0), 80);
        EXPECT_EQ(f->Gain(1), 80);
    }
}

TEST(FilterArithmetic, RasterAndWidthsComeFromSynthesizerA)
{
    TwoSynthesizers s(0, 20);
    // A's minimum of 60000 Hz over 25000 Hz channels truncates to 2 channels, while Bw keeps the
    // 60000 Hz itself. B's limits are never read.
    s.a.Structure().SetBwMin(60000);
    TClassOrvoFilterOneSynth_v2 filter(1);
    filter.SetSintA(&s.a);
    EXPECT_EQ(filter.HzPerChannel(), 25000u);
    EXPECT_EQ(filter.BwMinInChannels(), 2);
    EXPECT_EQ(filter.BwMaxInChannels(), 20);
    EXPECT_EQ(filter.BwInchannels(), 2);
    EXPECT_EQ(filter.Bw(), 60000u);
    EXPECT_EQ(filter.ChannelFrequencyHz(s.a, 1), 851012500);
    EXPECT_EQ(filter.ChannelFrequencyHz(s.a, 3), 851062500);

    // An empty synthesizer A, or one with a zero raster, keeps the previous widths.
    TClassSynthesizer41xxOrvoInfo zeroStep, zeroJump;
    // Were this minimum read, it would change the widths; the unchanged results show that a zero
    // raster is ignored.
    zeroStep.Structure().SetBwMin(99999);
    zeroJump.Structure().SetStepSize(12500);
    zeroJump.Structure().SetSynthesizerChannelJump(0);
    for (TClassSynthesizer41xxOrvoInfo* a :
        { static_cast<TClassSynthesizer41xxOrvoInfo*>(nullptr), &zeroStep, &zeroJump }) {
        filter.SetSintA(a);
        // The pointer is adopted even when the widths are not recomputed from it.
        EXPECT_EQ(filter.SintA(), a);
        EXPECT_EQ(filter.BwMinInChannels(), 2);
        EXPECT_EQ(filter.BwMaxInChannels(), 20);
        EXPECT_EQ(filter.Bw(), 60000u);
        EXPECT_EQ(filter.HzPerChannel(), 25000u);
    }
}

TEST(FilterArithmetic, Kind3HoldsTheWindowBetweenItsWidths)
{
    struct Case
    {
        uint16_t minWidth, maxWidth, aChannel, bRequested;
        uint16_t aExpected, bExpected, width;
    };
    // Cases traced: with A at 10 and a maximum of 20, B at 40 drops to 30. With a minimum of 10
    // and A at 95, B would need 105, beyond channel 100, so B stops at 100 and A moves down to 90.
    // A minimum of 150 cannot fit the 1..100 band, so the window spans all of it, 99 channels.
    const Case cases[] = {
        { 2, 20, 10, 40, 10, 30, 20 }, // too wide: B pulled down
        { 2, 20, 10, 11, 10, 12, 2 }, // too narrow: B pushed up
        { 2, 20, 10, 5, 10, 12, 2 }, // below A
        { 10, 20, 95, 96, 90, 100, 10 }, // pushed beyond A's range: the window moves down
        { 2, 20, 10, 150, 10, 30, 20 }, // beyond B's own range first
        { 2, 20, 10, 0, 10, 12, 2 }, // below B's own range
        { 2, 20, 10, 25, 10, 25, 15 }, // inside the limits: untouched
        { 150, 200, 10, 12, 1, 100, 99 }, // a minimum wider than the band
    };
    for (const Case& c : cases) {
        // Kinds 3 and 15 must adjust the two channels identically.
        for (uint8_t kind : { uint8_t(3), uint8_t(15) }) {
            TwoSynthesizers s(c.minWidth, c.maxWidth);
            const std::unique_ptr<TClassOrvoFilter_v2> f = MakeOrvoFilter(kind);
            // A's channel is set before A is attached, and B's before B is attached; the window is
            // enforced when B attaches, moving B first and A only when B cannot move far enough.
            s.a.SetChannel(c.aChannel);
            f->SetSintA(&s.a);
            s.b.SetChannel(c.bRequested);
            f->SetSintB(&s.b);
            EXPECT_EQ(s.a.Channel(), c.aExpected) << int(kind) << " B=" << c.bRequested;
            EXPECT_EQ(s.b.Channel(), c.bExpected) << int(kind) << " B=" << c.bRequested;
            EXPECT_EQ(f->BwInchannels(), c.width) << int(kind) << " B=" << c.bRequested;
        }
    }
}

TEST(FilterArithmetic, Kind7TakesTheSpanWithoutMovingChannels)
{
    TwoSynthesizers s(2, 20);
    TClassOrvoFilterSpanPair_v2 filter;
    s.a.SetChannel(30);
    s.b.SetChannel(20);
    filter.SetSintA(&s.a);
    EXPECT_EQ(filter.BwInchannels(), 2); // no B yet: the minimum
    filter.SetSintB(&s.b);
    // The width is the distance between the two channels, 30 - 20 = 10, and neither channel is
    // moved.
    EXPECT_EQ(filter.BwInchannels(), 10);
    EXPECT_EQ(s.a.Channel(), 30);
    EXPECT_EQ(s.b.Channel(), 20);
    // Detaching B falls back to the minimum width again.
    filter.SetSintB(nullptr);
    EXPECT_EQ(filter.BwInchannels(), 2);
}

TEST(FilterEvents, SynthesizerChangeReachesTheWindowAsAFilterChange)
{
    TwoSynthesizers s(2, 20);
    const std::unique_ptr<TClassOrvoFilter_v2> filter = MakeOrvoFilter(3);
    filter->SetSintA(&s.a);
    filter->SetSintB(&s.b);
    EventCounter events;
    filter->SetOnFilterStatusChange(events.handler());
    s.a.SetOnSynthStatusChange(filter->OnSynthesizerStatusChange());
    s.b.SetOnSynthStatusChange(filter->OnSynthesizerStatusChange());

    s.a.SetChannel(40);
    EXPECT_EQ(events.calls, 1);
    EXPECT_EQ(events.sender, filter.get());
    // Setting the channel it already has raises no event.
    s.a.SetChannel(40);
    EXPECT_EQ(events.calls, 1);
    // A status reply raises an event even though the channel it carries is unchanged.
    s.b.ApplyStatusReply(0x02, s.b.Channel());
    EXPECT_EQ(events.calls, 2);
}

TEST(FilterSlots, GainsAndBlocksOnlyInTheirTwoSlots)
{
    TClassOrvoFilterFreePair_v2 filter;
    TClassOrvoAttenuator_v2 att(1);
    TClassOrvoAGC_v2 agc(2);
    // Only slots 0 and 1 exist: the writes to slot 2 and slot -1 are ignored, and slot 0 keeps its
    // default gain of 80.
    filter.SetGain(1, 55);
    filter.SetGain(2, 10);
    filter.SetGain(-1, 10);
    filter.SetAttenuator(0, &att);
    filter.SetAttenuator(2, &att);
    filter.SetAGC(1, &agc);
    EXPECT_EQ(filter.Gain(0), 80);
    EXPECT_EQ(filter.Gain(1), 55);
    EXPECT_EQ(filter.Attenuator(0), &att);
    EXPECT_EQ(filter.Attenuator(1), nullptr);
    EXPECT_EQ(filter.Attenuator(2), nullptr);
    EXPECT_EQ(filter.AGC(1), &agc);
}

TEST(FilterBuilding, EachSlotGetsItsKindAndSynthesizers)
{
    TTestModelWithSlots info;
    // Each slot holds a kind and four synthesizer numbers, filling A, B, C and D in order. 0 means
    // none, and a number with no synthesizer also counts as none.
    const TOrvoFilterSlot slots[] = {
        { 3, { 1, 2, 0, 0 } }, // filter 1: both synthesizers
        { 0, { 1, 2, 0, 0 } }, // no filter: numbers ignored
        { 9, { 1, 0, 0, 0 } }, // a kind this model does not build
        { 7, { 2, 5, 0, 0 } }, // synthesizer 5 does not exist: counts as none
        { 1, { 0, 0, 0, 2 } },
    };
    info.BuildFilters(slots);
    // Filters are numbered from 1 and every slot counts, including those that built nothing, so
    // numbers 0 and 6 give null.
    ASSERT_EQ(info.FiltersCount(), 5);
    ASSERT_NE(info.Filter(1), nullptr);
    EXPECT_EQ(info.Filter(1)->ID(), 1);
    EXPECT_EQ(info.Filter(1)->SintA(), info.Synthesizer(1));
    EXPECT_EQ(info.Filter(1)->SintB(), info.Synthesizer(2));
    EXPECT_EQ(info.Filter(2), nullptr);
    EXPECT_EQ(info.Filter(3), nullptr);
    ASSERT_NE(info.Filter(4), nullptr);
    EXPECT_EQ(info.Filter(4)->Kind(), 7);
    EXPECT_EQ(info.Filter(4)->SintA(), info.Synthesizer(2));
    EXPECT_EQ(info.Filter(4)->SintB(), nullptr);
    EXPECT_EQ(info.Filter(5)->SintD(), info.Synthesizer(2));
    EXPECT_EQ(info.Filter(0), nullptr);
    EXPECT_EQ(info.Filter(6), nullptr);
}

TEST(FilterBuilding, RebuildingLeavesNoSynthesizerPointingAtAnOldFilter)
{
    TClassOrvoDeviceInfoTestModel info;
    TTestModelParametersStruct data = info.TestParameters().Data();
    data.DeviceSynthesizersCount = 2;
    // The first number of a row is the kind, and the following numbers are synthesizer numbers, as
    // filter 2 of kind 1 shows.
    data.FilterStructureParameters[0] = { 3, 1, 2, 0, 0, 0, 0 };
    data.FilterStructureParameters[1] = { 1, 2, 0, 0, 0, 0, 0 };
    info.TestParameters().SetData(data);
    info.UpdateDeviceInformationFromParameters();
    ASSERT_NE(info.Filter(1), nullptr);
    EXPECT_EQ(info.Filter(2)->Kind(), 1);

    EventCounter events;
    info.Filter(1)->SetOnFilterStatusChange(events.handler());
    info.Synthesizer(1)->SetOnSynthStatusChange(info.Filter(1)->OnSynthesizerStatusChange());
    info.Synthesizer(1)->SetChannel(9);
    EXPECT_EQ(events.calls, 1);

    info.UpdateDeviceInformationFromParameters(); // a new complete reading
    // A rebuild must clear the handler it left on synthesizer 1, or this call would reach the
    // destroyed filter.
    info.Synthesizer(1)->SetChannel(11); // the old filter is gone; nothing may call it
    EXPECT_EQ(events.calls, 1);
    EXPECT_FALSE(info.Synthesizer(1)->OnSynthStatusChange());

    // Both the nine-number and the five-number definitions are accepted, each beginning with the
    // kind and then the synthesizer numbers.
    std::array<TOrvoFilterDefinition9, 1> nine { { { 7, 1, 2, 0, 0, 1, 2, 3, 4 } } };
    TTestModelWithSlots other;
    other.UpdateFiltersFromParameters(nine);
    EXPECT_EQ(other.Filter(1)->Kind(), 7);
    std::array<TOrvoFilterDefinition5, 1> five { { { 1, 2, 0, 0, 0 } } };
    other.UpdateFiltersFromParameters(five);
    EXPECT_EQ(other.Filter(1)->SintA(), other.Synthesizer(2));
}
