#pragma once
// The pages of the Heron models, each declared once as the fields it carries: the console
// decodes the replies and builds the write bodies with them, the simulated devices serve and
// apply them. Offsets in the comments count from the first byte after the serial number.
//
// The window fills a THeronNConfigurableInformation from its controls and calls the ...Body
// functions of HeronRequests.h; the command-line tool and the tests call the same functions.

#include "devices/framework/OrvoPageFields.h"
#include "devices/framework/OrvoWireHooks.h"
#include "devices/models/heron/HeronRecords.h"

#include <array>
#include <cstdint>
#include <tuple>

class TClassSynthesizer41xxOrvoInfo;

namespace Heron {

// Every status record a model decodes, together: the pages hand them to their hooks as one.
struct TStatusRecords
{
    THeronNStatusGral Gral;
    THeronNChainStatus ChainUplink;
    THeronNChainStatus ChainDownlink;
    THeronNOkStatus IsolationControl;
    THeronNOkStatus VoltRFLow;
    THeronNBatteryStatus Battery;
    THeronNDoorSensorStatus DoorSensor;
    THeronNTemperatureStatus Temperature;
    THeronKModemStatus Modem;
    THeronNAlarmsEnabled AlarmsEnabled;
    bool operator==(const TStatusRecords&) const = default;
};

// Where the console puts what the pages report of one synthesizer: the synthesizer itself and
// the setting the window starts its edits from.
// A status page may carry more slots than the model has synthesizers: those slots have no
// synthesizer and only keep their setting.
struct TSynthesizerReport
{
    TClassSynthesizer41xxOrvoInfo* Synthesizer = nullptr;
    THeronNSynthesizerSetting* Setting = nullptr;
};

// General status: bit 0 normal, bit 1 overload, bit 7 uplink power saving on.
struct TGeneralStatus
{
    using Wire = uint8_t;
    static uint8_t Encode(const THeronNStatusGral& g)
    {
        return uint8_t((g.Status_Normal ? 0x01 : 0) | (g.Status_Overload ? 0x02 : 0)
            | (g.PowerSavingUL_ON ? 0x80 : 0));
    }
    static void Decode(uint8_t b, THeronNStatusGral& g)
    {
        g.Status_Normal = (b & 0x01) != 0;
        g.Status_Overload = (b & 0x02) != 0;
        g.PowerSavingUL_ON = (b & 0x80) != 0;
    }
};

// HeronK's general status has no power-saving bit: bit 7 is left as it was.
struct TGeneralStatusK
{
    using Wire = uint8_t;
    static uint8_t Encode(const THeronNStatusGral& g)
    {
        return uint8_t((g.Status_Normal ? 0x01 : 0) | (g.Status_Overload ? 0x02 : 0));
    }
    static void Decode(uint8_t b, THeronNStatusGral& g)
    {
        g.Status_Normal = (b & 0x01) != 0;
        g.Status_Overload = (b & 0x02) != 0;
    }
};

// Isolation control, RF voltage low, battery, door and temperature: bit 0 OK, bit 1 failure.
struct TOkStatus
{
    using Wire = uint8_t;
    template <class R> static uint8_t Encode(const R& r)
    {
        return uint8_t((r.OK ? 0x01 : 0) | (r.Failure ? 0x02 : 0));
    }
    template <class R> static void Decode(uint8_t b, R& r)
    {
        r.OK = (b & 0x01) != 0;
        r.Failure = (b & 0x02) != 0;
    }
};

// HeronK's modem: bit 0 OK, bit 1 failure, bit 2 installed.
struct TModemStatus
{
    using Wire = uint8_t;
    static uint8_t Encode(const THeronKModemStatus& m)
    {
        return uint8_t((m.OK ? 0x01 : 0) | (m.Failure ? 0x02 : 0) | (m.IsInstalled ? 0x04 : 0));
    }
    static void Decode(uint8_t b, THeronKModemStatus& m)
    {
        m.OK = (b & 0x01) != 0;
        m.Failure = (b & 0x02) != 0;
        m.IsInstalled = (b & 0x04) != 0;
    }
};

// An amplifier: bit 0 normal, bit 1 on, bit 3 overload (unlike PloverX, bit 1 is the switch).
struct TPAStatus
{
    using Wire = uint8_t;
    static uint8_t Encode(const THeronNPAStatus& pa)
    {
        return uint8_t((pa.Status_Normal ? 0x01 : 0) | (pa.Status_ON ? 0x02 : 0)
            | (pa.Status_Overload ? 0x08 : 0));
    }
    static void Decode(uint8_t b, THeronNPAStatus& pa)
    {
        pa.Status_Normal = (b & 0x01) != 0;
        pa.Status_ON = (b & 0x02) != 0;
        pa.Status_Overload = (b & 0x08) != 0;
    }
};

// An external amplifier: the amplifier's bits and bit 4 over temperature.
struct TPAExtStatus
{
    using Wire = uint8_t;
    static uint8_t Encode(const THeronNPAExtStatus& pa)
    {
        return uint8_t((pa.Status_Normal ? 0x01 : 0) | (pa.Status_ON ? 0x02 : 0)
            | (pa.Status_Overload ? 0x08 : 0) | (pa.OverTemp ? 0x10 : 0));
    }
    static void Decode(uint8_t b, THeronNPAExtStatus& pa)
    {
        pa.Status_Normal = (b & 0x01) != 0;
        pa.Status_ON = (b & 0x02) != 0;
        pa.Status_Overload = (b & 0x08) != 0;
        pa.OverTemp = (b & 0x10) != 0;
    }
};

// HeronQ_T's amplifier: bits 0 to 6 in the order of the record.
struct TPAQ_TStatus
{
    using Wire = uint8_t;
    static uint8_t Encode(const THeronQ_TPAStatus& pa)
    {
        return uint8_t((pa.Status_ON ? 0x01 : 0) | (pa.Status_Off ? 0x02 : 0)
            | (pa.AlarmPaInternal ? 0x04 : 0) | (pa.AlarmPaExternal ? 0x08 : 0)
            | (pa.AlarmOverload ? 0x10 : 0) | (pa.AlarmOverTemp ? 0x20 : 0)
            | (pa.AlarmVSWR ? 0x40 : 0));
    }
    static void Decode(uint8_t b, THeronQ_TPAStatus& pa)
    {
        pa = { (b & 0x01) != 0, (b & 0x02) != 0, (b & 0x04) != 0, (b & 0x08) != 0, (b & 0x10) != 0,
            (b & 0x20) != 0, (b & 0x40) != 0 };
    }
};

// The first alarms-enabled byte: bits 0-6 isolation control, PA UL, PA DL, external PA UL and
// DL, RF low power, battery. It is also the low byte of the alarms-enabled word the
// configuration write sends back.
struct TAlarmsLow
{
    using Wire = uint8_t;
    static uint8_t Encode(const THeronNAlarmsEnabled&, const THeronNConfigurableInformation& c)
    {
        return uint8_t(c.AlarmsEnabled);
    }
    static void Decode(uint8_t b, THeronNAlarmsEnabled& a, THeronNConfigurableInformation& c)
    {
        a.IsoControl = (b & 0x01) != 0;
        a.PAUL = (b & 0x02) != 0;
        a.PADL = (b & 0x04) != 0;
        a.PAEXUL = (b & 0x08) != 0;
        a.PAEXDL = (b & 0x10) != 0;
        a.RFLowPower = (b & 0x20) != 0;
        a.Battery = (b & 0x40) != 0;
        c.AlarmsEnabled = uint16_t((c.AlarmsEnabled & 0xFF00) | b);
    }
};

// The second alarms-enabled byte: bit 0 door, bit 1 temperature, bit 2 modem (HeronK); the high
// byte of the word.
struct TAlarmsHigh
{
    using Wire = uint8_t;
    static uint8_t Encode(const THeronNAlarmsEnabled&, const THeronNConfigurableInformation& c)
    {
        return uint8_t(c.AlarmsEnabled >> 8);
    }
    static void Decode(uint8_t b, THeronNAlarmsEnabled& a, THeronNConfigurableInformation& c)
    {
        a.Door = (b & 0x01) != 0;
        a.Temperature = (b & 0x02) != 0;
        a.Modem = (b & 0x04) != 0;
        c.AlarmsEnabled = uint16_t((c.AlarmsEnabled & 0x00FF) | uint16_t(b) << 8);
    }
};

// A synthesizer as status pages report it: the state (bit 0 on, off when clear; bit 1 OK;
// bit 2 lock-detect failure; bit 3 communication failure), then the channel.
struct TSynthesizerReported
{
    using Wire = std::tuple<uint8_t, uint16_t>;
    static Wire Encode(const THeronNSynthesizerSetting& s)
    {
        return { uint8_t(s.SynthesizerON ? 0x03 : 0x02), s.SynthesizerChannel };
    }
    static void Decode(const Wire& w, THeronNSynthesizerSetting& s);
    static void Decode(const Wire& w, TSynthesizerReport& s);
};

// A synthesizer as the status write carries it: 1 on, 2 off, then the channel. The device keeps
// its state for any other byte.
struct TSynthesizerWritten
{
    using Wire = std::tuple<uint8_t, uint16_t>;
    static Wire Encode(const THeronNSynthesizerSetting& s)
    {
        return { uint8_t(s.SynthesizerON ? 1 : 2), s.SynthesizerChannel };
    }
    static void Decode(const Wire& w, THeronNSynthesizerSetting& s);
};

// A synthesizer's user offset (signed), which the console also gives the synthesizer.
struct TUserOffset
{
    using Wire = int16_t;
    static int16_t Encode(const THeronNSynthesizerSetting& s) { return s.UserOffset; }
    static void Decode(int16_t v, THeronNSynthesizerSetting& s) { s.UserOffset = v; }
    static void Decode(int16_t v, TSynthesizerReport& s);
};

// The two "ShowInformation" flags at the end of configuration page 2: read only from a page
// long enough to hold both, which also tells the window the device offers them.
struct TShowInformation
{
    using Wire = std::tuple<uint8_t, uint8_t>;
    static Wire Encode(const THeronNConfigurableInformation& c)
    {
        return { uint8_t(c.PaStatus_ShowInformation ? 1 : 0),
            uint8_t(c.PaPower_ShowInformation ? 1 : 0) };
    }
    static void Decode(const Wire& w, THeronNConfigurableInformation& c)
    {
        c.PaStatus_ShowInformation = std::get<0>(w) != 0;
        c.PaPower_ShowInformation = std::get<1>(w) != 0;
        c.PAStatus_ShowInformationControlAvailable = true;
        c.PaPower_ShowInformationControlAvailable = true;
    }
};

inline constexpr uint8_t StatusWriteMarker = 5;
inline constexpr bool NotEditing = false;

// Information page 0 after the versions: gain, power, attenuation range, AGC range, each uplink
// then downlink.
struct TChainInfoPage
{
    template <class V, class I> static constexpr void Fields(V& v, I& uplink, I& downlink)
    {
        v(uplink.Gain);
        v(downlink.Gain);
        v(uplink.Power);
        v(downlink.Power);
        v(uplink.AttenuationRange);
        v(downlink.AttenuationRange);
        v(uplink.AGCRange);
        v(downlink.AGCRange);
    }
};

// The opening of status page 0 that HeronN, HeronM, HeronL and HeronK share: general, both AGC
// attenuations, isolation, both amplifiers and external amplifiers, RF low, battery, door and
// temperature. HeronK adds its modem byte before the alarms, and has no power-saving bit.
template <bool Modem> struct TStatusOpening
{
    template <class V, class S, class C> static constexpr void Fields(V& v, S& s, C& c)
    {
        if constexpr (Modem)
            v(OrvoHook<TGeneralStatusK>(s.Gral));
        else
            v(OrvoHook<TGeneralStatus>(s.Gral));
        v(s.ChainUplink.AGCAttenuation);
        v(s.ChainDownlink.AGCAttenuation);
        v(OrvoHook<TOkStatus>(s.IsolationControl));
        v(OrvoHook<TPAStatus>(s.ChainUplink.StatusPA));
        v(OrvoHook<TPAStatus>(s.ChainDownlink.StatusPA));
        v(OrvoHook<TPAExtStatus>(s.ChainUplink.StatusPAExt));
        v(OrvoHook<TPAExtStatus>(s.ChainDownlink.StatusPAExt));
        v(OrvoHook<TOkStatus>(s.VoltRFLow));
        v(OrvoHook<TOkStatus>(s.Battery));
        v(OrvoHook<TOkStatus>(s.DoorSensor));
        v(OrvoHook<TOkStatus>(s.Temperature));
        if constexpr (Modem)
            v(OrvoHook<TModemStatus>(s.Modem));
        v(OrvoHook<TAlarmsLow>(s.AlarmsEnabled, c));
        v(OrvoHook<TAlarmsHigh>(s.AlarmsEnabled, c));
    }
};

// Status page 0 of HeronN and HeronM (135 bytes): the opening, 28 synthesizers, the dB value of
// attenuators 1 to 28 (both kept while the user edits the status tab), both output powers
// (signed dBm) and 7 bytes without meaning.
struct TStatusPage0N
{
    template <class V, class S, class C, class Synthesizers>
    static constexpr void Fields(V& v, S& s, C& c, Synthesizers& synthesizers, const bool& editing)
    {
        TStatusOpening<false>::Fields(v, s, c);
        for (auto& synthesizer : synthesizers)
            v(OrvoSkippedWhen(editing, OrvoHook<TSynthesizerReported>(synthesizer)));
        v(OrvoSkippedWhen(editing, c.Attenuator));
        v(s.ChainUplink.PowerOutdbm);
        v(s.ChainDownlink.PowerOutdbm);
        v(TOrvoReserved<7> {});
    }
};

// HeronQ_T's status page 0 (131 bytes): HeronN's without isolation, external amplifiers and
// door, and with its own amplifier bytes.
struct TStatusPage0Q_T
{
    template <class V, class S, class C, class Synthesizers>
    static constexpr void Fields(V& v, S& s, C& c, Synthesizers& synthesizers, const bool& editing)
    {
        v(OrvoHook<TGeneralStatus>(s.Gral));
        v(s.ChainUplink.AGCAttenuation);
        v(s.ChainDownlink.AGCAttenuation);
        v(OrvoHook<TPAQ_TStatus>(s.ChainUplink.StatusPAQ_T));
        v(OrvoHook<TPAQ_TStatus>(s.ChainDownlink.StatusPAQ_T));
        v(OrvoHook<TOkStatus>(s.VoltRFLow));
        v(OrvoHook<TOkStatus>(s.Battery));
        v(OrvoHook<TOkStatus>(s.Temperature));
        v(OrvoHook<TAlarmsLow>(s.AlarmsEnabled, c));
        v(OrvoHook<TAlarmsHigh>(s.AlarmsEnabled, c));
        for (auto& synthesizer : synthesizers)
            v(OrvoSkippedWhen(editing, OrvoHook<TSynthesizerReported>(synthesizer)));
        v(OrvoSkippedWhen(editing, c.Attenuator));
        v(s.ChainUplink.PowerOutdbm);
        v(s.ChainDownlink.PowerOutdbm);
        v(TOrvoReserved<7> {});
    }
};

// The attenuations HeronL and HeronK report: attenuation (kept while the status tab is
// edited, as the status write carries it), minimum attenuation and effective gain, each uplink
// then downlink.
struct TChainAttenuations
{
    template <class V, class S, class C>
    static constexpr void Fields(V& v, S& s, C& c, const bool& editing)
    {
        v(OrvoSkippedWhen(editing, OrvoArrayPart<0, 2>(c.Attenuator)));
        v(s.ChainUplink.Attenuation_Minimum);
        v(s.ChainDownlink.Attenuation_Minimum);
        v(s.ChainUplink.EffectiveGain);
        v(s.ChainDownlink.EffectiveGain);
    }
};

// HeronL's status page 0 (70 bytes): HeronN's opening, the attenuations, 16 synthesizers and
// both output powers.
struct TStatusPage0L
{
    template <class V, class S, class C, class Synthesizers>
    static constexpr void Fields(V& v, S& s, C& c, Synthesizers& synthesizers, const bool& editing)
    {
        TStatusOpening<false>::Fields(v, s, c);
        TChainAttenuations::Fields(v, s, c, editing);
        for (auto& synthesizer : synthesizers)
            v(OrvoSkippedWhen(editing, OrvoHook<TSynthesizerReported>(synthesizer)));
        v(s.ChainUplink.PowerOutdbm);
        v(s.ChainDownlink.PowerOutdbm);
    }
};

// HeronK's status page 0 (23 bytes): the opening with the modem, the attenuations and both
// output powers; its synthesizers come on status page 1.
struct TStatusPage0K
{
    template <class V, class S, class C>
    static constexpr void Fields(V& v, S& s, C& c, const bool& editing)
    {
        TStatusOpening<true>::Fields(v, s, c);
        TChainAttenuations::Fields(v, s, c, editing);
        v(s.ChainUplink.PowerOutdbm);
        v(s.ChainDownlink.PowerOutdbm);
    }
};

// HeronK's status page 1 (48 bytes): 16 synthesizers, kept while the status tab is edited.
struct TStatusPage1K
{
    template <class V, class Synthesizers>
    static constexpr void Fields(V& v, Synthesizers& synthesizers, const bool& editing)
    {
        for (auto& synthesizer : synthesizers)
            v(OrvoSkippedWhen(editing, OrvoHook<TSynthesizerReported>(synthesizer)));
    }
};

// Status page 2: the amplifiers' forward-power A/D values; HeronN and HeronQ_T add the PA
// state machines and flags (6 bytes), HeronM stops after the first two.
template <bool StateMachines> struct TStatusPage2
{
    template <class V, class S> static constexpr void Fields(V& v, S& s)
    {
        v(s.ChainUplink.FwdPowerPA_ADvalue);
        v(s.ChainDownlink.FwdPowerPA_ADvalue);
        if constexpr (StateMachines) {
            v(s.ChainUplink.PASmachine);
            v(s.ChainDownlink.PASmachine);
            v(s.ChainUplink.PAFlags);
            v(s.ChainDownlink.PAFlags);
        }
    }
};

// Variables page 0 (17 bytes; HeronK 18 with its modem's signal level): AGC A/D values, a
// battery voltage the device repeats at the end, the external amplifiers' forward power,
// temperature A/D and degrees, battery A/D and millivolts.
template <bool Modem> struct TVarsPage0
{
    template <class V, class S> static constexpr void Fields(V& v, S& s)
    {
        v(s.ChainUplink.AGC_ADvalue);
        v(s.ChainDownlink.AGC_ADvalue);
        v(TOrvoReserved<2> {});
        v(OrvoHook<TOrvoLowByteOfWord>(s.ChainUplink.FwdPowerPAext_ADvalue));
        v(OrvoHook<TOrvoLowByteOfWord>(s.ChainDownlink.FwdPowerPAext_ADvalue));
        v(s.Temperature.ADValue);
        if constexpr (Modem)
            v(s.Modem.SignalLevel);
        v(s.Temperature.TemperatureInDegrees);
        v(s.Battery.VBattery_AD);
        v(s.Battery.VBattery_mv);
    }
};

// Variables page 1: the 16 DAC channel values.
struct TVarsPage1
{
    template <class V, class D> static constexpr void Fields(V& v, D& dac) { v(dac); }
};

// The nine offset, DAC reference and temperature coefficient bytes, in the order every
// configuration page 0 carries them.
struct TNineBytes
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AttenuationUplinkOffset);
        v(c.AttenuationDownlinkOffset);
        v(c.AttenuationIsoCtrlUplinkOffset);
        v(c.AttenuationIsoCtrlDownlinkOffset);
        v(c.AGCUplink_DACReference);
        v(c.AGCDownlink_DACReference);
        v(c.Door_DACReference);
        v(c.CoeffpaULTemperature);
        v(c.CoeffpaDLTemperature);
    }
};

// The synthesizers' user offsets and the nine bytes, as reported: configuration page 0 of
// HeronN, HeronM and HeronQ_T (28 offsets, 65 bytes), of HeronL and page 3 of HeronK (16, 41).
struct TOffsetsPage
{
    template <class V, class C, class Synthesizers>
    static constexpr void Fields(V& v, C& c, Synthesizers& synthesizers)
    {
        for (auto& synthesizer : synthesizers)
            v(OrvoHook<TUserOffset>(synthesizer));
        TNineBytes::Fields(v, c);
    }
};

// The same as the write carries it (0x38): a leading byte (0 for a live change, 1 when the user
// accepts the tab), the offsets, the nine bytes and the alarms-enabled word.
struct TOffsetsWrite
{
    template <class V, class L, class C, class Synthesizers>
    static constexpr void Fields(V& v, L& lead, C& c, Synthesizers& synthesizers)
    {
        v(lead);
        TOffsetsPage::Fields(v, c, synthesizers);
        v(c.AlarmsEnabled);
    }
};

// Configuration page 1 (122 bytes), reported and written alike: the manual attenuation table
// (DAC values for 0 to 39 dB) and the AGC table (A/D values for 0 to 40 dB).
struct TConfigPage1
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AttenuationTable);
        v(c.AGCTable);
    }
};

// HeronK's configuration page 0 (46 bytes), reported and written alike: the attenuation table,
// the attenuator offsets, isolation offsets and AGC DAC references, each uplink then downlink.
struct TConfigPage0K
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AttenuationTable);
        v(c.AttenuationUplinkOffset);
        v(c.AttenuationDownlinkOffset);
        v(c.AttenuationIsoCtrlUplinkOffset);
        v(c.AttenuationIsoCtrlDownlinkOffset);
        v(c.AGCUplink_DACReference);
        v(c.AGCDownlink_DACReference);
    }
};

// HeronK's configuration page 1 (80 bytes): 40 AGC words.
struct TConfigPage1K
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(OrvoArrayPart<0, 40>(c.AGCTable));
    }
};

// Configuration page 2 from its start to the power-saving information flag (86 bytes): what
// every write of the page carries.
struct TConfigPage2Head
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.PowerOutTable);
        v(c.OffsetPowerTable_UL);
        v(c.OffsetPowerTable_DL);
        v(c.OffsetPowerTable_ULPowerOff);
        v(c.OffsetPowerTable_ULPowerOn);
        v(OrvoHook<TOrvoFlagByteOnlyOne>(c.PowerSavingEnabled)); // on only when its byte is 1
        v(c.PowerSavingTimetoReactivate);
        v(c.OverloadInitValue);
        v(c.OverloadReconnectValue);
        v(c.AdBatteryLevelOK);
        v(c.AdTemperatureOK);
        v(OrvoHook<TOrvoBaudRate>(c.BaudRateLinkRs232));
        v(OrvoHook<TOrvoBaudRate>(c.BaudRateLinkRs485));
        v(OrvoHook<TOrvoFlagByte>(c.Rs485IsSlave));
        v(OrvoHook<TOrvoFlagByte>(c.TemperatureSensor_Enabled));
        v(OrvoHook<TOrvoFlagByte>(c.OffsetDrivenByTemperature_Enabled));
        v(OrvoHook<TOrvoFlagByte>(c.IsolationCheck_Enabled));
        v(OrvoHook<TOrvoFlagByte>(c.OverloadCheck_Enabled));
        v(OrvoHook<TOrvoFlagByte>(c.OverloadCheck_OnlyAGC));
        v(OrvoHook<TOrvoFlagByte>(c.PowerAmplifiers_Enabled));
        v(OrvoHook<TOrvoFlagByte>(c.PowerSaving_ShowInformation));
    }
};

// Configuration page 2 as HeronN and HeronQ_T report it (93 bytes): the head, the slave
// address, 4 bytes without meaning and the two "ShowInformation" flags. HeronM's stops after
// the slave address (87 bytes).
template <bool ShowInformation> struct TConfigPage2Reply
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        TConfigPage2Head::Fields(v, c);
        v(c.Rs485SlaveAddress);
        if constexpr (ShowInformation) {
            v(TOrvoReserved<4> {});
            v(OrvoHook<TShowInformation>(c));
        }
    }
};

// The page-2 write of the HeronN and HeronQ_T windows (89 bytes): the head, the slave address
// (the one being written, so a new address is not undone), then both "ShowInformation" flags.
struct TConfigPage2Write
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        TConfigPage2Head::Fields(v, c);
        v(c.Rs485SlaveAddress);
        v(OrvoHook<TShowInformation>(c));
    }
};

// HeronL's configuration page 2 (67 bytes), reported and written alike: the power table, its
// four offsets, power saving and the time to turn off (ms).
struct TConfigPage2L
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.PowerOutTable);
        v(c.OffsetPowerTable_UL);
        v(c.OffsetPowerTable_DL);
        v(c.OffsetPowerTable_ULPowerOff);
        v(c.OffsetPowerTable_ULPowerOn);
        v(OrvoHook<TOrvoFlagByteOnlyOne>(c.PowerSavingEnabled));
        v(c.TimerToTurnOffms);
    }
};

// Configuration page 15: the RS485 slave address.
struct TConfigPage15
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.Rs485SlaveAddress); }
};

// The status write (0x29 index 0) of HeronN, HeronM and HeronQ_T (113 bytes): the byte 5, each
// of 28 synthesizers' state and channel, the dB value of attenuators 1 to 28.
struct TStatusWrite28
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(OrvoConstant(StatusWriteMarker));
        for (auto& s : c.Synthesizer)
            v(OrvoHook<TSynthesizerWritten>(s));
        v(c.Attenuator);
    }
};

// The status write of HeronK and HeronL (51 bytes): the byte 5, 16 synthesizers, the uplink and
// downlink attenuations.
struct TStatusWrite16
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(OrvoConstant(StatusWriteMarker));
        for (std::size_t i = 0; i < 16; ++i)
            v(OrvoHook<TSynthesizerWritten>(c.Synthesizer[i]));
        v(OrvoArrayPart<0, 2>(c.Attenuator));
    }
};

// HeronQ_T's PA control (0x29 index 15): one byte, one switch per request.
struct TPaControlWrite
{
    template <class V, class B> static constexpr void Fields(V& v, B& control) { v(control); }
};

inline constexpr int StatusWriteSize28 = 113;
inline constexpr int StatusWriteSize16 = 51;
inline constexpr int ConfigPage0WriteSize28 = 68;
inline constexpr int ConfigPage0WriteSize16 = 44;
inline constexpr int ConfigPage2HeadSize = 86;
inline constexpr int ConfigPage2WriteSize = 89;

// The sizes the devices document, checked against the declarations.
using TConfiguration = THeronNConfigurableInformation;
using TSettings28 = std::array<THeronNSynthesizerSetting, 28>;
using TSettings16 = std::array<THeronNSynthesizerSetting, 16>;
inline constexpr uint8_t LeadForSize = 0;
static_assert(OrvoPageSize<TChainInfoPage>(THeronNDeviceInfo {}, THeronNDeviceInfo {}) == 8);
static_assert(
    OrvoPageSize<TStatusPage0N>(TStatusRecords {}, TConfiguration {}, TSettings28 {}, NotEditing)
    == 135);
static_assert(
    OrvoPageSize<TStatusPage0Q_T>(TStatusRecords {}, TConfiguration {}, TSettings28 {}, NotEditing)
    == 131);
static_assert(
    OrvoPageSize<TStatusPage0L>(TStatusRecords {}, TConfiguration {}, TSettings16 {}, NotEditing)
    == 70);
static_assert(OrvoPageSize<TStatusPage0K>(TStatusRecords {}, TConfiguration {}, NotEditing) == 23);
static_assert(OrvoPageSize<TStatusPage1K>(TSettings16 {}, NotEditing) == 48);
static_assert(OrvoPageSize<TStatusPage2<true>>(TStatusRecords {}) == 6);
static_assert(OrvoPageSize<TStatusPage2<false>>(TStatusRecords {}) == 2);
static_assert(OrvoPageSize<TVarsPage0<false>>(TStatusRecords {}) == 17);
static_assert(OrvoPageSize<TVarsPage0<true>>(TStatusRecords {}) == 18);
static_assert(OrvoPageSize<TVarsPage1>(std::array<uint8_t, 16> {}) == 16);
static_assert(OrvoPageSize<TOffsetsPage>(TConfiguration {}, TSettings28 {}) == 65);
static_assert(OrvoPageSize<TOffsetsPage>(TConfiguration {}, TSettings16 {}) == 41);
static_assert(OrvoPageSize<TOffsetsWrite>(LeadForSize, TConfiguration {}, TSettings28 {})
    == ConfigPage0WriteSize28);
static_assert(OrvoPageSize<TOffsetsWrite>(LeadForSize, TConfiguration {}, TSettings16 {})
    == ConfigPage0WriteSize16);
static_assert(OrvoPageSize<TConfigPage1>(TConfiguration {}) == 122);
static_assert(OrvoPageSize<TConfigPage0K>(TConfiguration {}) == 46);
static_assert(OrvoPageSize<TConfigPage1K>(TConfiguration {}) == 80);
static_assert(OrvoPageSize<TConfigPage2Head>(TConfiguration {}) == ConfigPage2HeadSize);
static_assert(OrvoPageSize<TConfigPage2Reply<true>>(TConfiguration {}) == 93);
static_assert(OrvoPageSize<TConfigPage2Reply<false>>(TConfiguration {}) == 87);
static_assert(OrvoPageSize<TConfigPage2Write>(TConfiguration {}) == ConfigPage2WriteSize);
static_assert(OrvoPageSize<TConfigPage2L>(TConfiguration {}) == 67);
static_assert(OrvoPageSize<TStatusWrite28>(TConfiguration {}) == StatusWriteSize28);
static_assert(OrvoPageSize<TStatusWrite16>(TConfiguration {}) == StatusWriteSize16);

} // namespace Heron
