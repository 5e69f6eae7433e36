#pragma once
// A simulated PloverX: an 800 MHz bi-directional amplifier with four synthesizers and three
// channel filters of different kinds (a two-edge uplink filter of kind 3 on synthesizers 1 and
// 2, a centred downlink filter of kind 1 on synthesizer 3, a start-only downlink filter of kind
// 11 on synthesizer 4). It answers every page the console reads, its measured values drift
// slowly, and every write changes what the next read shows: a block write changes the table (and
// with blocks 0 to 2 the identity), the configuration and status writes change their pages, the
// serial number write changes the serial number.

#include "devices/sim/DevSimModel.h"
#include "devices/models/plover/sim/DevSimPloverCommon.h"

#include "devices/models/plover/PloverRecords.h"
#include "devices/models/plover/PloverXParameters.h"

#include <array>

class TDevSimPloverX : public TDevSimPloverFamily<TPloverXParametersBinaryStruct>
{
public:
    explicit TDevSimPloverX(const TDevSimIdentity& identity);

    QString Name() const override;

    // The factory table, as a device leaves the factory.
    static TPloverXParametersBinaryStruct FactoryTable(const TDevSimIdentity& identity);

private:
    std::optional<QByteArray> AnswerMember(
        uint8_t cmd, uint8_t index, const QByteArray& data) override;
    QByteArray StatusPage0();
    QByteArray ConfigPage0() const;
    QByteArray ConfigPage1() const;
    QByteArray ConfigPage2() const;
    void ApplyStatusWrite(const QByteArray& data);
    void ApplyConfigWrite(uint8_t page, const QByteArray& data);

    TPloverConfigurableInformation fConfig;
    TPloverXDeviceInfo fUplink;
    TPloverXDeviceInfo fDownlink;
    std::array<uint8_t, 2> fAGCAttenuation { 5, 3 };
};

std::unique_ptr<TDevSimModel> CreateDevSimPloverX(const TDevSimIdentity& identity);
