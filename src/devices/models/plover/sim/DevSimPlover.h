#pragma once
// A simulated Plover: an 800 MHz amplifier whose two synthesizers (downlink and uplink, one
// shared channel) are named by filter-type codes, and whose parameter table the console only
// writes (after a change of model). Its pages have the layouts the console's Plover decoder
// documents; its measured values drift slowly, and every write shows in the next read.

#include "devices/sim/DevSimModel.h"
#include "devices/models/plover/sim/DevSimPloverCommon.h"

#include "devices/models/plover/PloverParameters.h"
#include "devices/models/plover/PloverRequests.h"

#include <array>

class TDevSimPlover : public TDevSimPloverFamily<TPloverParametersBinaryStruct>
{
public:
    explicit TDevSimPlover(const TDevSimIdentity& identity);

    QString Name() const override;

    static constexpr std::array<uint16_t, 2> FilterTypeCodes { 801, 713 };

private:
    std::optional<QByteArray> AnswerMember(
        uint8_t cmd, uint8_t index, const QByteArray& data) override;
    QByteArray InfoPage1() const;
    QByteArray StatusPage0() const;
    QByteArray StatusPage1();
    QByteArray StatusPage2() const;
    QByteArray VarsPage0();
    QByteArray ConfigPage0() const;
    void ApplyStatusWrite(uint8_t index, const QByteArray& data);
    void ApplyConfigWrite(const QByteArray& data);

    TPloverStatusSetting fStatus;
    TPloverConfiguration fConfig;
    std::array<uint8_t, 2> fPwm { 128, 128 };
    std::array<uint8_t, 2> fAGCAttenuation { 4, 2 };
};

std::unique_ptr<TDevSimModel> CreateDevSimPlover(const TDevSimIdentity& identity);
