#pragma once
// What the golden tests of the Plover models share: replies framed with a PloverX serial number,
// and readable failures of the records. The bytes and frames themselves are written out by the
// functions every model's golden tests share (support/GoldenFrames.h).

#include "devices/models/plover/PloverRecords.h"
#include "support/GoldenFrames.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>

// A reply of a PloverX's serial number unless told otherwise.
inline QByteArray GoldenReply(
    uint8_t cmd, uint8_t index, const QByteArray& data, const QByteArray& serial = "PLX0000042")
{
    return GoldenReplyFrame(cmd, index, data, serial);
}

// Readable failures for the decoded records.
inline void PrintTo(const TPloverPAStatus& s, std::ostream* os)
{
    *os << "{ON " << s.Status_ON << ", Normal " << s.Status_Normal << ", Overload "
        << s.Status_Overload << "}";
}

inline void PrintTo(const TPloverStatusGral& s, std::ostream* os)
{
    *os << "{Normal " << s.Status_Normal << ", Overload " << s.Status_Overload << "}";
}

inline void PrintTo(const TPloverChainStatus& s, std::ostream* os)
{
    PrintTo(s.StatusPA, os);
    *os << " Attenuation " << int(s.Attenuation) << ", Attenuation_Minimum "
        << int(s.Attenuation_Minimum) << ", AGCAttenuation " << int(s.AGCAttenuation)
        << ", OutputPower " << int(s.OutputPower) << ", AGC_ADvalue " << int(s.AGC_ADvalue)
        << ", PowerOut_ADvalue " << int(s.PowerOut_ADvalue) << ", Pwm_dutycycle "
        << int(s.Pwm_dutycycle) << ", EffectiveGain " << s.EffectiveGain;
}

inline void PrintTo(const TPloverXDeviceInfo& i, std::ostream* os)
{
    *os << "{Gain " << int(i.Gain) << ", GainOffset " << int(i.GainOffset) << ", Power "
        << int(i.Power) << ", PowerOffset " << int(i.PowerOffset) << ", AttenuationRange "
        << int(i.AttenuationRange) << ", AGCRange " << int(i.AGCRange) << "}";
}
