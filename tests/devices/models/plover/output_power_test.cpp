// The downlink composite output power of PloverX and Plover.

#include "devices/models/plover/PloverOutputPower.h"

#include <gtest/gtest.h>

namespace {

// One case: the four AD points A1 to A4, the AD reading x, the power value that picks the dBm
// points, an offset added to the result, and the expected dBm.
struct PowerCase
{
    const char* what;
    std::array<uint8_t, 4> ad;
    uint8_t x;
    uint8_t uplinkPower;
    int8_t offset;
    int expected;
};

TEST(PloverXOutputPower, Segments)
{
    const std::array<uint8_t, 4> a { 20, 60, 100, 140 };
    // The expected values follow straight lines between the points. For power 15 they fit -13, -6
    // and 2 dBm at A1 to A3, as PloverPowerPoints(15) gives. For example, x=80 lies between A2=60
    // and A3=100, so -6 + (80-60)*8/40 = -2, and an offset of 3 makes it 1.
    const PowerCase cases[] = {
        { "second segment, power 15", a, 80, 15, 0, -2 },
        { "second segment plus the offset", a, 80, 15, 3, 1 },
        { "first point", a, 20, 15, 0, -13 },
        { "on A2 stays in the first segment", a, 60, 15, 0, -6 },
        { "third segment, power 10", a, 120, 10, 0, 3 },
        { "above A4 continues the last segment", a, 180, 10, 0, 10 },
        { "below A1 continues the first segment", a, 0, 10, 0, -17 },
        { "other powers", a, 140, 27, 0, 15 },
        { "half rounds away from zero", { 0, 4, 100, 140 }, 1, 27, 0, -10 },
        { "equal A1 and A2 give P1", { 50, 50, 100, 140 }, 40, 10, 0, -13 },
        { "equal A3 and A4 give P3", { 20, 60, 100, 100 }, 200, 10, 0, 0 },
        { "held at the signed byte", { 0, 1, 2, 3 }, 255, 27, 100, 127 },
    };
    for (const PowerCase& c : cases)
        EXPECT_EQ(PloverXDownlinkOutputPower(c.ad, c.x, c.uplinkPower, c.offset), c.expected)
            << c.what;
}

TEST(PloverOutputPower, PointsByDownlinkPowerAndGainExcess)
{
    // Each power gives four points, and the first is -13 for every power shown.
    EXPECT_EQ(PloverPowerPoints(18), (TPloverPowerPoints { -13, -4, 4, 13 }));
    EXPECT_EQ(PloverPowerPoints(15), (TPloverPowerPoints { -13, -6, 2, 10 }));
    EXPECT_EQ(PloverPowerPoints(10), (TPloverPowerPoints { -13, -5, 0, 5 }));
    EXPECT_EQ(PloverPowerPoints(20), (TPloverPowerPoints { -13, -3, 6, 15 }));
    const std::array<uint8_t, 4> a { 20, 60, 100, 140 };
    // With x on A4=140 and power 18, the result is that power's fourth point, 13. Of the last
    // arguments, only 70 changes it, by 5; 60 gives the same as 65.
    EXPECT_EQ(PloverDownlinkOutputPower(a, 140, 18, 65), 13);
    EXPECT_EQ(PloverDownlinkOutputPower(a, 140, 18, 70), 18);
    EXPECT_EQ(PloverDownlinkOutputPower(a, 140, 18, 60), 13);
}

TEST(PloverOutputPower, PointLabels)
{
    // Positive values get a plus sign, zero gets none, and the unit is written as "dbm".
    EXPECT_EQ(PowerPointLabel(-13), QStringLiteral("-13 dbm"));
    EXPECT_EQ(PowerPointLabel(5), QStringLiteral("+5 dbm"));
    EXPECT_EQ(PowerPointLabel(0), QStringLiteral("0 dbm"));
}

} // namespace
