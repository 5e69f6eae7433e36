/*
 * Turns a downlink AD reading into a composite output power in dBm. It interpolates
 * piecewise-linearly across four calibration points, whose powers each model picks by a nominal
 * power, and then clamps the result to a signed byte.
 */
#include "devices/models/plover/PloverOutputPower.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int LowestPoint = -13;

int segment(int p0, int p1, int a0, int a1, int x)
{
    // Equal AD values would divide by zero.
    if (a1 == a0)
        return p0;
    // With powers 0 to 5 over AD 100 to 200, reading 150 gives round(5*50/100) = round(2.5) = 3.
    const double share = double(p1 - p0) * double(x - a0) / double(a1 - a0);
    return p0 + int(std::lround(share));
}

int8_t signedByte(int v)
{
    return int8_t(std::clamp(v, -128, 127));
}

} // namespace

TPloverPowerPoints PloverXPowerPoints(uint8_t uplinkNominalPower)
{
    switch (uplinkNominalPower) {
    case 10:
        return { LowestPoint, -5, 0, 5 };
    case 15:
        return { LowestPoint, -6, 2, 10 };
    default:
        return { LowestPoint, -3, 6, 15 };
    }
}

TPloverPowerPoints PloverPowerPoints(uint8_t downlinkNominalPower)
{
    switch (downlinkNominalPower) {
    case 18:
        return { LowestPoint, -4, 4, 13 };
    case 15:
        return { LowestPoint, -6, 2, 10 };
    case 10:
        return { LowestPoint, -5, 0, 5 };
    default:
        return { LowestPoint, -3, 6, 15 };
    }
}

int InterpolateOutputPower(
    const TPloverPowerPoints& p, const std::array<uint8_t, 4>& a, uint8_t reading)
{
    const int x = reading;
    // Only a[1] and a[2] are compared, so readings outside a[0]..a[3] extrapolate the end
    // segments.
    if (x <= a[1])
        return segment(p[0], p[1], a[0], a[1], x);
    if (x <= a[2])
        return segment(p[1], p[2], a[1], a[2], x);
    return segment(p[2], p[3], a[2], a[3], x);
}

int8_t PloverXDownlinkOutputPower(const std::array<uint8_t, 4>& ad, uint8_t downlinkADvalue,
    uint8_t uplinkNominalPower, int8_t downlinkPowerOffset)
{
    return signedByte(
        InterpolateOutputPower(PloverXPowerPoints(uplinkNominalPower), ad, downlinkADvalue)
        + downlinkPowerOffset);
}

int8_t PloverDownlinkOutputPower(const std::array<uint8_t, 4>& ad, uint8_t downlinkADvalue,
    uint8_t downlinkNominalPower, uint8_t downlinkGain)
{
    // Gain 70 adds 5 dB, and any gain of 65 or less adds nothing.
    const int excess = downlinkGain > 65 ? downlinkGain - 65 : 0;
    return signedByte(
        InterpolateOutputPower(PloverPowerPoints(downlinkNominalPower), ad, downlinkADvalue)
        + excess);
}

QString PowerPointLabel(int dbm)
{
    // Zero gets no plus sign.
    return (dbm > 0 ? QStringLiteral("+") : QString()) + QString::number(dbm)
        + QStringLiteral(" dbm");
}
