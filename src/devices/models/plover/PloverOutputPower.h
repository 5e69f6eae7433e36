#pragma once
// The downlink composite output power (dBm) of PloverX and Plover: four AD power-out points
// calibrate the downlink PowerOut_ADvalue, and the reading is interpolated between the powers of
// the points, which depend on the device's nominal power.

#include <QString>

#include <array>
#include <cstdint>

// The powers (dBm) of the four calibration points.
using TPloverPowerPoints = std::array<int, 4>;

// PloverX: -13 dBm, then (-5, 0, 5) for an uplink nominal power of 10, (-6, 2, 10) for 15, and
// (-3, 6, 15) otherwise.
TPloverPowerPoints PloverXPowerPoints(uint8_t uplinkNominalPower);
// Plover: -13 dBm, then by the downlink nominal power: 18 gives (-4, 4, 13), 15 gives (-6, 2,
// 10), 10 gives (-5, 0, 5), otherwise (-3, 6, 15).
TPloverPowerPoints PloverPowerPoints(uint8_t downlinkNominalPower);

// Piecewise-linear interpolation of `x` between the points A1..A4 (AD values) and their powers,
// rounded to the nearest dBm (halves away from zero). Readings below A1 and above A4 continue the
// first and last segments; a segment whose two AD values are equal gives its lower power.
int InterpolateOutputPower(
    const TPloverPowerPoints& powers, const std::array<uint8_t, 4>& ad, uint8_t x);

// PloverX: the interpolation plus the downlink power offset, as a signed byte (values beyond
// -128..127 are held at the limits).
int8_t PloverXDownlinkOutputPower(const std::array<uint8_t, 4>& ad, uint8_t downlinkADvalue,
    uint8_t uplinkNominalPower, int8_t downlinkPowerOffset);
// Plover: no offset, but a downlink gain above 65 adds the excess.
int8_t PloverDownlinkOutputPower(const std::array<uint8_t, 4>& ad, uint8_t downlinkADvalue,
    uint8_t downlinkNominalPower, uint8_t downlinkGain);

// The label of a calibration point: "-13 dbm", "+5 dbm", "0 dbm".
QString PowerPointLabel(int dbm);
