/*
 * Fills the Plover parameter record with the defaults the device never reports, and copies
 * information page 0's chain data into and out of it.
 */
#include "devices/models/plover/PloverParameters.h"

TPloverParametersClass::TPloverParametersClass()
{
    fData.DeviceSynthesizersCount = PloverSynthesizerSlots;
    fData.FilterStructureParameters = { 9, 1, 2, 0, 0, 0, 0 };
    // Called after the defaults are set, so the copy sees them.
    CopyParametersFromNormalToBinary();
}

void TPloverParametersClass::SetDeviceInfo0Parameters(const TPloverChainData& c)
{
    fData.DeviceUplinkGaindb = c.UplinkGain;
    fData.DeviceDownlinkGaindb = c.DownlinkGain;
    fData.DeviceUplinkPowerdbm = c.UplinkPower;
    fData.DeviceDownlinkPowerdbm = c.DownlinkPower;
    fData.DeviceUplinkAttenuationRangedb = c.UplinkAttenuationRange;
    fData.DeviceDownlinkAttenuationRangedb = c.DownlinkAttenuationRange;
    // Assignment is by name, so the table listing downlink AGC before uplink does not matter here.
    fData.DeviceUplinkAGCAttenuationRangedb = c.UplinkAGCRange;
    fData.DeviceDownlinkAGCAttenuationRangedb = c.DownlinkAGCRange;
}

TPloverChainData TPloverParametersClass::DeviceInfo0Parameters() const
{
    // This brace list relies on TPloverChainData's member order; reordering those members would
    // swap the values without any error.
    return { fData.DeviceUplinkGaindb, fData.DeviceDownlinkGaindb, fData.DeviceUplinkPowerdbm,
        fData.DeviceDownlinkPowerdbm, fData.DeviceUplinkAttenuationRangedb,
        fData.DeviceDownlinkAttenuationRangedb, fData.DeviceUplinkAGCAttenuationRangedb,
        fData.DeviceDownlinkAGCAttenuationRangedb };
}
