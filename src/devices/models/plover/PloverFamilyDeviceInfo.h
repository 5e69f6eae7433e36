#pragma once
// What the Plover and PloverX device objects have in common: the chain records both decode
// (nominal data, amplifiers, live chain status) with their locked getters, the effective gains
// derived from them, and the queueing of reads and identity blocks. The windows of both models
// show these through this class.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/models/plover/PloverRecords.h"

#include <QList>
#include <QString>

#include <initializer_list>

class TClassOrvoDeviceInfoPloverFamily : public TClassOrvoDeviceInfo
{
public:
    TPloverStatusGral StatusGral() const;
    TPloverXDeviceInfo InfoChainUplink() const;
    TPloverXDeviceInfo InfoChainDownlink() const;
    TPloverPAStatus StatusPAUplink() const;
    TPloverPAStatus StatusPADownlink() const;
    TPloverChainStatus StatusChainUplink() const;
    TPloverChainStatus StatusChainDownlink() const;

    // The downlink composite output power (dBm) from the current readings.
    virtual int8_t DownlinkCompositeOutputPower() const = 0;
    virtual bool QueueSerialNumberWrite(const QString& serialNumber) = 0;

protected:
    using TClassOrvoDeviceInfo::TClassOrvoDeviceInfo;

    // A copy of the normal record of the model's table, taken under the records lock.
    template <class TTable> auto ParametersDataOf() const
    {
        const TRecordsLock lock = LockRecords();
        return static_cast<const TTable&>(Parameters()).Data();
    }

    // The nominal data of both chains from the parameter record (both tables name these fields
    // alike), and the effective gains that follow from them.
    template <class TData> void UpdateChainsFromParameters(const TData& data)
    {
        fInfoChainUplink.Gain = data.DeviceUplinkGaindb;
        fInfoChainDownlink.Gain = data.DeviceDownlinkGaindb;
        fInfoChainUplink.Power = data.DeviceUplinkPowerdbm;
        fInfoChainDownlink.Power = data.DeviceDownlinkPowerdbm;
        fInfoChainUplink.AttenuationRange = data.DeviceUplinkAttenuationRangedb;
        fInfoChainDownlink.AttenuationRange = data.DeviceDownlinkAttenuationRangedb;
        fInfoChainUplink.AGCRange = data.DeviceUplinkAGCAttenuationRangedb;
        fInfoChainDownlink.AGCRange = data.DeviceDownlinkAGCAttenuationRangedb;
        UpdateEffectiveGains();
    }

    void UpdateEffectiveGains();
    // Queues the read-back of each page just written; true when all were queued.
    bool QueueReadBacks(std::initializer_list<TOrvoCmd> reads);
    // The write bodies of the identity blocks (0 to count - 1) of a table; called with the
    // records locked, the bodies are queued afterwards with QueueBlockWrites.
    static QList<QByteArray> IdentityBlockBodies(
        const TQuintarOrvoDeviceParametersClass& table, uint8_t count);
    bool QueueBlockWrites(const QList<QByteArray>& bodies);

    TPloverStatusGral fStatusGral;
    TPloverXDeviceInfo fInfoChainUplink;
    TPloverXDeviceInfo fInfoChainDownlink;
    TPloverPAStatus fStatusPAUplink;
    TPloverPAStatus fStatusPADownlink;
    TPloverChainStatus fStatusChainUplink;
    TPloverChainStatus fStatusChainDownlink;
};
