#pragma once
// The pages of a PloverX, each declared once as the fields it carries: the console decodes the
// replies and builds the write bodies with them, the simulated PloverX serves and applies them.
// The window fills a TPloverConfigurableInformation from its controls and calls the ...Body
// functions; the command-line tool and the tests call the same functions.

#include "devices/framework/OrvoPageFields.h"
#include "devices/models/plover/PloverFamilyPages.h"
#include "devices/models/plover/PloverRecords.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <tuple>

class TClassSynthesizer41xxOrvoInfo;

namespace PloverX {

inline constexpr int StatusWriteSize = 15;
inline constexpr int ConfigPage0Size = 17;
inline constexpr int ConfigPage1Size = 86;
inline constexpr int ConfigPage2Size = 4;
inline constexpr int SerialNumberSize = PloverSerialNumberWriteSize;
// The status write carries this byte after the two attenuations.
inline constexpr uint8_t StatusWriteMarker = 5;

// The amplifier switches as the configuration write carries them: 1 (uplink on) or 2 (off),
// plus 4 (downlink on) or 8 (off). Both on gives 5, both off 10.
uint8_t PaByte(bool uplinkOn, bool downlinkOn);

// Where the console puts what the pages report of one synthesizer: the synthesizer itself and
// the setting the window starts its edits from.
struct TSynthesizerReport
{
    TClassSynthesizer41xxOrvoInfo& Synthesizer;
    TPloverSynthesizerSetting& Setting;
};

// A synthesizer's state and channel, as the status write carries them and status page 0 reports
// them: 1 (on) or 2 (off), then the channel.
struct TSynthesizerState
{
    using Wire = std::tuple<uint8_t, uint16_t>;
    static Wire Encode(const TPloverSynthesizerSetting& s) { return { s.On ? 1 : 2, s.Channel }; }
    // The device takes 1 or 2 and keeps the state for any other byte.
    static void Decode(const Wire& w, TPloverSynthesizerSetting& s);
    // The console hands the synthesizer the byte as it is (bit 0 on, bit 1 off).
    static void Decode(const Wire& w, TSynthesizerReport& s);
};

// A synthesizer's user offset, which the console also gives the synthesizer's divider.
struct TUserOffset
{
    using Wire = int16_t;
    static int16_t Encode(const TPloverSynthesizerSetting& s) { return s.UserOffset; }
    static void Decode(int16_t offset, TPloverSynthesizerSetting& s) { s.UserOffset = offset; }
    static void Decode(int16_t offset, TSynthesizerReport& s);
};

// The amplifier switches as the configuration write carries them (see PaByte); neither bit of a
// chain leaves its switch as it was.
struct TPaAsWritten
{
    using Wire = uint8_t;
    static uint8_t Encode(const TPloverConfigurableInformation& c)
    {
        return PaByte(c.PaULon, c.PaDLon);
    }
    static void Decode(uint8_t pa, TPloverConfigurableInformation& c);
};

// The device reports the downlink amplifier in bit 3, not in bit 2 as it is written.
struct TPaAsReported
{
    using Wire = uint8_t;
    static uint8_t Encode(const TPloverConfigurableInformation& c)
    {
        return uint8_t((c.PaULon ? 0x01 : 0) | (c.PaDLon ? 0x08 : 0));
    }
    static void Decode(uint8_t pa, TPloverConfigurableInformation& c)
    {
        c.PaULon = (pa & 0x01) != 0;
        c.PaDLon = (pa & 0x08) != 0;
    }
};

// Bit 0 normal, bit 1 overload.
struct TGeneralStatus
{
    using Wire = uint8_t;
    static uint8_t Encode(const TPloverStatusGral& g)
    {
        return uint8_t((g.Status_Normal ? 0x01 : 0) | (g.Status_Overload ? 0x02 : 0));
    }
    static void Decode(uint8_t b, TPloverStatusGral& g)
    {
        g = { (b & 0x01) != 0, (b & 0x02) != 0 };
    }
};

// Bit 0 on, bit 1 normal, bit 2 overload.
struct TAmplifierStatus
{
    using Wire = uint8_t;
    static uint8_t Encode(const TPloverPAStatus& pa)
    {
        return uint8_t((pa.Status_ON ? 0x01 : 0) | (pa.Status_Normal ? 0x02 : 0)
            | (pa.Status_Overload ? 0x04 : 0));
    }
    static void Decode(uint8_t b, TPloverPAStatus& pa)
    {
        pa = { (b & 0x01) != 0, (b & 0x02) != 0, (b & 0x04) != 0 };
    }
};

// 0x29 index 0: uplink and downlink attenuation, the byte 5, then each synthesizer's state and
// channel.
struct TStatusWrite
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AttenuationUplink);
        v(c.AttenuationDownlink);
        v(OrvoConstant(StatusWriteMarker));
        for (auto& s : c.Synthesizer)
            v(OrvoHook<TSynthesizerState>(s));
    }
};
static_assert(OrvoPageSize<TStatusWrite>(TPloverConfigurableInformation {}) == StatusWriteSize);

// Status page 0 up to the output powers: general status, the uplink and downlink amplifiers,
// then attenuation, minimum attenuation, AGC attenuation and output power, uplink then downlink.
struct TStatusPage0Chains
{
    template <class V, class G, class Chain>
    static constexpr void Fields(V& v, G& general, Chain& uplink, Chain& downlink)
    {
        v(OrvoHook<TGeneralStatus>(general));
        v(OrvoHook<TAmplifierStatus>(uplink.StatusPA));
        v(OrvoHook<TAmplifierStatus>(downlink.StatusPA));
        v(uplink.Attenuation);
        v(downlink.Attenuation);
        v(uplink.Attenuation_Minimum);
        v(downlink.Attenuation_Minimum);
        v(uplink.AGCAttenuation);
        v(downlink.AGCAttenuation);
        v(uplink.OutputPower);
        v(downlink.OutputPower);
    }
};

// The rest of status page 0: each synthesizer's state and channel (kept while the user edits
// the status tab), the AGC and output-power converter values and the PWM duty cycles, uplink then
// downlink.
struct TStatusPage0Rest
{
    template <class V, class Chain, class Synthesizers>
    static constexpr void Fields(
        V& v, Chain& uplink, Chain& downlink, Synthesizers& synthesizers, const bool& editing)
    {
        for (auto& s : synthesizers)
            v(OrvoSkippedWhen(editing, OrvoHook<TSynthesizerState>(s)));
        v(uplink.AGC_ADvalue);
        v(downlink.AGC_ADvalue);
        v(uplink.PowerOut_ADvalue);
        v(downlink.PowerOut_ADvalue);
        v(uplink.Pwm_dutycycle);
        v(downlink.Pwm_dutycycle);
    }
};

struct TStatusPage0
{
    template <class V, class G, class Chain, class Synthesizers>
    static constexpr void Fields(V& v, G& general, Chain& uplink, Chain& downlink,
        Synthesizers& synthesizers, const bool& editing)
    {
        TStatusPage0Chains::Fields(v, general, uplink, downlink);
        TStatusPage0Rest::Fields(v, uplink, downlink, synthesizers, editing);
    }
};
inline constexpr bool NotEditing = false;
static_assert(OrvoPageSize<TStatusPage0>(TPloverStatusGral {}, TPloverChainStatus {},
                  TPloverChainStatus {}, TPloverConfigurableInformation {}.Synthesizer, NotEditing)
    == 29);

// Configuration page 0, written by 0x38 index 0 and reported by 0x39: AGC references, each
// synthesizer's user offset, the four AD power-out points, the two PWM duty cycles and the
// amplifier switches, whose byte the device reports differently from how it is written.
template <class TPa> struct TConfigPage0Layout
{
    template <class V, class C, class Synthesizers>
    static constexpr void Fields(V& v, C& c, Synthesizers& synthesizers)
    {
        v(c.AGCVRCON_UL);
        v(c.AGCVRCON_DL);
        for (auto& s : synthesizers)
            v(OrvoHook<TUserOffset>(s));
        v(c.ADPowerOutTable);
        v(c.PWMUplinkDutyCycle);
        v(c.PWMDownlinkDutyCycle);
        v(OrvoHook<TPa>(c));
    }
};
using TConfigPage0Write = TConfigPage0Layout<TPaAsWritten>;
using TConfigPage0Reply = TConfigPage0Layout<TPaAsReported>;
static_assert(OrvoPageSize<TConfigPage0Write>(
                  TPloverConfigurableInformation {}, TPloverConfigurableInformation {}.Synthesizer)
    == ConfigPage0Size);

// Configuration page 1, as 0x39 reports it and 0x38 writes it: uplink and downlink attenuation
// tables, uplink and downlink AGC tables.
struct TConfigPage1
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AttenuationUplinkTable);
        v(c.AttenuationDownlinkTable);
        v(c.AGCUplinkTable);
        v(c.AGCDownlinkTable);
    }
};
static_assert(OrvoPageSize<TConfigPage1>(TPloverConfigurableInformation {}) == ConfigPage1Size);

// Configuration page 2, reported and written alike: uplink and downlink power offsets, uplink and
// downlink gain offsets (signed).
struct TConfigPage2
{
    template <class V, class Chain> static constexpr void Fields(V& v, Chain& uplink, Chain& downlink)
    {
        v(uplink.PowerOffset);
        v(downlink.PowerOffset);
        v(uplink.GainOffset);
        v(downlink.GainOffset);
    }
};
static_assert(OrvoPageSize<TConfigPage2>(TPloverXDeviceInfo {}, TPloverXDeviceInfo {})
    == ConfigPage2Size);

// 0x29 index 0.
QByteArray StatusWriteBody(const TPloverConfigurableInformation& c);
// 0x38 index 0, 1 and 2.
QByteArray ConfigPage0Body(const TPloverConfigurableInformation& c);
QByteArray ConfigPage1Body(const TPloverConfigurableInformation& c);
QByteArray ConfigPage2Body(const TPloverXDeviceInfo& uplink, const TPloverXDeviceInfo& downlink);

// 0x57 index 0: exactly eight characters; a shorter text is padded with blanks, a longer one cut.
QByteArray SerialNumberBody(const QString& serialNumber);

} // namespace PloverX
