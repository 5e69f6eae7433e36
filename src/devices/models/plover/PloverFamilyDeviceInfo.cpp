/*
 * Implements the members the Plover and PloverX objects share. ORVO_LOCKED_GETTER gives each chain
 * record its public getter. The effective gain of each chain is derived from its nominal data and
 * live attenuations. Two helpers queue several read-backs or several block writes and tell whether
 * every one of them was queued.
 */
#include "devices/models/plover/PloverFamilyDeviceInfo.h"

#include "devices/channels/ChannelRules.h"
#include "devices/framework/OrvoLockedAccessors.h"
#include "devices/models/plover/PloverXRequests.h"

ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoPloverFamily, TPloverStatusGral, StatusGral, fStatusGral)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoPloverFamily, TPloverXDeviceInfo, InfoChainUplink, fInfoChainUplink)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoPloverFamily, TPloverXDeviceInfo, InfoChainDownlink, fInfoChainDownlink)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoPloverFamily, TPloverPAStatus, StatusPAUplink, fStatusPAUplink)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoPloverFamily, TPloverPAStatus, StatusPADownlink, fStatusPADownlink)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoPloverFamily, TPloverChainStatus, StatusChainUplink, fStatusChainUplink)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoPloverFamily, TPloverChainStatus, StatusChainDownlink, fStatusChainDownlink)

void TClassOrvoDeviceInfoPloverFamily::UpdateEffectiveGains()
{
    // The gain used is the nominal gain plus its offset; EffectiveGain combines it with the manual
    // and AGC attenuations, and the result is narrowed to int16_t.
    auto gain = [](const TPloverXDeviceInfo& info, const TPloverChainStatus& s) {
        return int16_t(EffectiveGain(info.Gain + info.GainOffset, s.Attenuation, s.AGCAttenuation));
    };
    fStatusChainUplink.EffectiveGain = gain(fInfoChainUplink, fStatusChainUplink);
    fStatusChainDownlink.EffectiveGain = gain(fInfoChainDownlink, fStatusChainDownlink);
}

bool TClassOrvoDeviceInfoPloverFamily::QueueReadBacks(std::initializer_list<TOrvoCmd> reads)
{
    bool ok = true;
    for (const TOrvoCmd& c : reads)
        ok = AddReadBackToTaskList(c.Cmd, c.Index) && ok;
    return ok;
}

QList<QByteArray> TClassOrvoDeviceInfoPloverFamily::IdentityBlockBodies(
    const TQuintarOrvoDeviceParametersClass& table, uint8_t count)
{
    QList<QByteArray> bodies;
    // Bodies come in block order, 0 to count - 1; a count of 0 gives an empty list.
    for (uint8_t b = 0; b < count; ++b)
        bodies << OrvoBlockWriteBody(table, b);
    return bodies;
}

bool TClassOrvoDeviceInfoPloverFamily::QueueBlockWrites(const QList<QByteArray>& bodies)
{
    bool ok = true;
    for (const QByteArray& body : bodies)
        ok = AddCommandSetToTaskList(OrvoCommand::Block64Write, 0, body) && ok;
    return ok;
}
