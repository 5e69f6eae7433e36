// The bytes a device takes in one form and reports in another: what the simulated device keeps
// from each write byte, and that the reply form gives the console the same switches back.

#include "devices/models/plover/PloverRequests.h"
#include "devices/models/plover/PloverXRequests.h"

#include <gtest/gtest.h>

namespace {

struct TPageHookSwitchCase
{
    uint8_t Written;
    bool FirstBefore, SecondBefore;
    bool First, Second;
};

// Written as 1/2 (uplink on/off) plus 4/8 (downlink on/off); a chain with neither bit keeps its
// switch. Reported with the downlink in bit 3.
TEST(PloverPageHooks, PloverXAmplifierByteAsWrittenAndAsReported)
{
    const TPageHookSwitchCase cases[] {
        { 0x05, false, false, true, true },
        { 0x0A, true, true, false, false },
        { 0x09, false, true, true, false },
        { 0x06, true, false, false, true },
        { 0x00, true, false, true, false },
        { 0x08, true, true, true, false },
    };
    for (const TPageHookSwitchCase& c : cases) {
        SCOPED_TRACE(int(c.Written));
        TPloverConfigurableInformation device;
        device.PaULon = c.FirstBefore;
        device.PaDLon = c.SecondBefore;
        PloverX::TPaAsWritten::Decode(c.Written, device);
        EXPECT_EQ(device.PaULon, c.First);
        EXPECT_EQ(device.PaDLon, c.Second);
        const uint8_t reported = PloverX::TPaAsReported::Encode(device);
        EXPECT_EQ(reported & 0xF6, 0);
        TPloverConfigurableInformation console;
        console.PaULon = !c.First;
        console.PaDLon = !c.Second;
        PloverX::TPaAsReported::Decode(reported, console);
        EXPECT_EQ(console.PaULon, c.First);
        EXPECT_EQ(console.PaDLon, c.Second);
    }
}

// Written as 1/2 (synthesizer 1 on/off) plus 0x10/0x20 (synthesizer 2); reported as bits 0 and 4.
TEST(PloverPageHooks, PloverSynthesizerByteAsWrittenAndAsReported)
{
    const TPageHookSwitchCase cases[] {
        { 0x11, false, false, true, true },
        { 0x22, true, true, false, false },
        { 0x21, false, true, true, false },
        { 0x00, true, false, true, false },
        { 0x20, true, true, true, false },
    };
    for (const TPageHookSwitchCase& c : cases) {
        SCOPED_TRACE(int(c.Written));
        TPloverStatusSetting device { 0, 0, c.FirstBefore, c.SecondBefore, 7 };
        Plover::TSynthesizersAsWritten::Decode(c.Written, device);
        EXPECT_EQ(device.Synthesizer1On, c.First);
        EXPECT_EQ(device.Synthesizer2On, c.Second);
        const auto [reported, channel] = Plover::TSynthesizersAsReported::Encode(device);
        EXPECT_EQ(reported, (c.First ? 0x01 : 0) | (c.Second ? 0x10 : 0));
        EXPECT_EQ(channel, 7);
    }
}

} // namespace
