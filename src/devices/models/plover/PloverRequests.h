#pragma once
// The pages of a Plover, each declared once as the fields it carries (the console decodes the
// replies and builds the write bodies with them, the simulated Plover serves and applies them),
// and the log lines that go with the writes.

#include "devices/framework/OrvoPageFields.h"
#include "devices/framework/OrvoWireHooks.h"
#include "devices/models/plover/PloverRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <tuple>

class TClassSynthesizer41xxOrvoInfo;

// What the Plover status write sets: the attenuations, each synthesizer on or off, and the one
// channel both synthesizers share.
struct TPloverStatusSetting
{
    uint8_t AttenuationUplink = 0;
    uint8_t AttenuationDownlink = 0;
    bool Synthesizer1On = false;
    bool Synthesizer2On = false;
    uint16_t Channel = 0;
    bool operator==(const TPloverStatusSetting&) const = default;
};

// A Plover's configuration: configuration page 0 (which opens with the synthesizer offsets as
// 16-bit values) and what the write of status page 2 carries (the offsets' low bytes).
struct TPloverConfiguration
{
    uint8_t AGCVRCON_UL = 0;
    uint8_t AGCVRCON_DL = 0;
    std::array<uint8_t, 21> AttenuationTable {};
    std::array<uint8_t, 22> AGCTable {};
    std::array<uint8_t, 5> ADPowerOutTable {};
    uint8_t PWMDutyCycle = 0;
    std::array<int16_t, 2> SynthesizerOffset {};
    bool operator==(const TPloverConfiguration&) const = default;
};

namespace Plover {

inline constexpr int StatusWriteSize = 46;
inline constexpr int ConfigWriteSize = 50;
inline constexpr int ConfigExtraWriteSize = 4;
inline constexpr uint8_t StatusWriteMarker = 2;
inline constexpr uint8_t ConfigWriteEnd = 0xFF;

// 1 when synthesizer 1 is on, else 2; plus 0x10 when synthesizer 2 is on, else 0x20.
uint8_t SynthesizerByte(bool synthesizer1On, bool synthesizer2On);

// The synthesizer byte as the status write carries it (see SynthesizerByte); neither bit of a
// synthesizer leaves it as it was.
struct TSynthesizersAsWritten
{
    using Wire = uint8_t;
    static uint8_t Encode(const TPloverStatusSetting& s)
    {
        return SynthesizerByte(s.Synthesizer1On, s.Synthesizer2On);
    }
    static void Decode(uint8_t b, TPloverStatusSetting& s)
    {
        if (b & 0x03)
            s.Synthesizer1On = (b & 0x01) != 0;
        if (b & 0x30)
            s.Synthesizer2On = (b & 0x10) != 0;
    }
};

// Where the console puts what status page 0 reports of the synthesizers.
struct TSynthesizerPair
{
    TClassSynthesizer41xxOrvoInfo& First;
    TClassSynthesizer41xxOrvoInfo& Second;
};

// Status page 0 reports the synthesizers otherwise: bit 0 synthesizer 1 on, bit 4 synthesizer 2
// on, then the channel both share.
struct TSynthesizersAsReported
{
    using Wire = std::tuple<uint8_t, uint16_t>;
    static Wire Encode(const TPloverStatusSetting& s)
    {
        return { uint8_t((s.Synthesizer1On ? 0x01 : 0) | (s.Synthesizer2On ? 0x10 : 0)),
            s.Channel };
    }
    static void Decode(const Wire& w, TSynthesizerPair& p);
};

// Bit 0 normal, bit 1 overload, bit 2 both amplifiers on. The device reports both amplifiers
// together and never an amplifier fault.
struct TGeneralStatus
{
    using Wire = uint8_t;
    static uint8_t Encode(const TPloverStatusGral& g, const TPloverPAStatus& pa)
    {
        return uint8_t((g.Status_Normal ? 0x01 : 0) | (g.Status_Overload ? 0x02 : 0)
            | (pa.Status_ON ? 0x04 : 0));
    }
    static void Decode(uint8_t b, TPloverStatusGral& g, TPloverPAStatus& pa)
    {
        g = { (b & 0x01) != 0, (b & 0x02) != 0 };
        pa = { (b & 0x04) != 0, true, false };
    }
};

// 0x29 index 0: uplink and downlink attenuation, the byte 2, the synthesizer byte, the channel,
// then zeros up to 46 bytes.
struct TStatusWrite
{
    template <class V, class S> static constexpr void Fields(V& v, S& s)
    {
        v(s.AttenuationUplink);
        v(s.AttenuationDownlink);
        v(OrvoConstant(StatusWriteMarker));
        v(OrvoHook<TSynthesizersAsWritten>(s));
        v(s.Channel);
        v(TOrvoReserved<40> {});
    }
};
static_assert(OrvoPageSize<TStatusWrite>(TPloverStatusSetting {}) == StatusWriteSize);

// Status page 0 up to the minimum attenuations: the general byte, then attenuation and minimum
// attenuation, uplink then downlink.
struct TStatusPage0Chains
{
    template <class V, class G, class PA, class Chain>
    static constexpr void Fields(V& v, G& general, PA& amplifiers, Chain& uplink, Chain& downlink)
    {
        v(OrvoHook<TGeneralStatus>(general, amplifiers));
        v(uplink.Attenuation);
        v(downlink.Attenuation);
        v(uplink.Attenuation_Minimum);
        v(downlink.Attenuation_Minimum);
    }
};

// The rest of status page 0: the synthesizers. The console passes over them (and reads no
// further) while the user edits the status tab.
struct TStatusPage0Synthesizers
{
    template <class V, class S> static constexpr void Fields(V& v, S& synthesizers)
    {
        v(OrvoHook<TSynthesizersAsReported>(synthesizers));
    }
};

struct TStatusPage0
{
    template <class V, class G, class PA, class Chain, class S>
    static constexpr void Fields(
        V& v, G& general, PA& amplifiers, Chain& uplink, Chain& downlink, S& synthesizers)
    {
        TStatusPage0Chains::Fields(v, general, amplifiers, uplink, downlink);
        TStatusPage0Synthesizers::Fields(v, synthesizers);
    }
};
static_assert(OrvoPageSize<TStatusPage0>(TPloverStatusGral {}, TPloverPAStatus {},
                  TPloverChainStatus {}, TPloverChainStatus {}, TPloverStatusSetting {})
    == 8);

// Status page 1: uplink and downlink AGC attenuation, uplink and downlink output power, then
// reserved bytes. (Its short form carries status page 2 instead.)
struct TStatusPage1
{
    template <class V, class Chain>
    static constexpr void Fields(V& v, Chain& uplink, Chain& downlink)
    {
        v(uplink.AGCAttenuation);
        v(downlink.AGCAttenuation);
        v(uplink.OutputPower);
        v(downlink.OutputPower);
        v(TOrvoReserved<4> {});
    }
};

// Status page 2: uplink and downlink PWM duty cycle.
struct TStatusPage2
{
    template <class V, class Chain>
    static constexpr void Fields(V& v, Chain& uplink, Chain& downlink)
    {
        v(uplink.Pwm_dutycycle);
        v(downlink.Pwm_dutycycle);
    }
};

// Variables page 0: uplink and downlink AGC converter value, uplink and downlink output-power
// converter value.
struct TVarsPage0
{
    template <class V, class Chain>
    static constexpr void Fields(V& v, Chain& uplink, Chain& downlink)
    {
        v(uplink.AGC_ADvalue);
        v(downlink.AGC_ADvalue);
        v(uplink.PowerOut_ADvalue);
        v(downlink.PowerOut_ADvalue);
    }
};

// Information page 1: the filter-type codes of synthesizers 1 and 2.
struct TInfoPage1
{
    template <class V, class Codes> static constexpr void Fields(V& v, Codes& codes) { v(codes); }
};

// What configuration page 0 and its write share: the AGC references, the attenuation table and
// the AGC table.
struct TConfigTables
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AGCVRCON_UL);
        v(c.AGCVRCON_DL);
        v(c.AttenuationTable);
        v(c.AGCTable);
    }
};

// Configuration page 0 as reported: both synthesizer offsets (16 bits each, one field: every
// configuration write sends them back, so they are taken only together), the tables and the five
// AD power-out points.
struct TConfigPage0
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.SynthesizerOffset);
        TConfigTables::Fields(v, c);
        v(c.ADPowerOutTable);
    }
};
static_assert(OrvoPageSize<TConfigPage0>(TPloverConfiguration {}) == 54);

// 0x38 index 0: the tables, AD points 1 to 4, 0xFF.
struct TConfigWrite
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        TConfigTables::Fields(v, c);
        v(OrvoArrayPart<0, 4>(c.ADPowerOutTable));
        v(OrvoConstant(ConfigWriteEnd));
    }
};
static_assert(OrvoPageSize<TConfigWrite>(TPloverConfiguration {}) == ConfigWriteSize);

// 0x29 index 2, sent with every configuration write: the uplink and downlink PWM duty cycles and
// the low bytes of the user offsets of synthesizers 1 and 2.
struct TConfigExtraWrite
{
    template <class V, class Pwm, class Offsets>
    static constexpr void Fields(V& v, Pwm& uplinkPwm, Pwm& downlinkPwm, Offsets& offsets)
    {
        v(uplinkPwm);
        v(downlinkPwm);
        v(OrvoHook<TOrvoSignedByte>(offsets[0]));
        v(OrvoHook<TOrvoSignedByte>(offsets[1]));
    }
};
static_assert(OrvoPageSize<TConfigExtraWrite>(uint8_t {}, uint8_t {}, std::array<int16_t, 2> {})
    == ConfigExtraWriteSize);

// 0x29 index 0.
QByteArray StatusWriteBody(const TPloverStatusSetting& s);
// 0x38 index 0.
QByteArray ConfigWriteBody(const TPloverConfiguration& c);
// 0x29 index 2: the configuration's one PWM duty cycle for both chains.
QByteArray ConfigExtraWriteBody(const TPloverConfiguration& c);
// 0x57 index 0: eight characters, padded with blanks or cut.
QByteArray SerialNumberBody(const QString& serialNumber);

// "UL Attenuation = ", "DL Attenuation = ", "Synthesizer Start Channel = ", "SetDevice0 array = "
// and the status write's bytes.
QStringList StatusWriteLogLines(const TPloverStatusSetting& s);
// "setconfig array = " and the configuration write's bytes.
QString ConfigWriteLogLine(const TPloverConfiguration& c);

} // namespace Plover
