/*
 * Simulates a PloverX: a static factory table with four synthesizer records and filter structures,
 * a serial-seeded configuration, and answers to status page 0 and configuration pages 0 to 2 plus
 * their writes. Status page 0 carries every chain reading at once, so each read advances the
 * drifts. Status writes, configuration writes on pages 0 and 1, and the shared block writes all
 * change what later reads show. Page 2 reads and writes the two TPloverXDeviceInfo fields, which
 * start default-constructed.
 */
#include "devices/models/plover/sim/DevSimPloverX.h"

#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/models/plover/PloverXRequests.h"

#include <algorithm>

namespace {

constexpr TDevSimVersions Versions { "PLX-FW-MAIN", 3, 2, "PLX-HW-REV-C", 1, 4 };
// The order follows TDevSimPloverCentres: output power up 14 and down 25, AGC AD up 100 and down
// 104, downlink power-out AD 80.
constexpr TDevSimPloverCentres Centres { 14, 25, 100, 104, 80 };

// The values that differ between the four synthesizer records; everything else is shared in
// synthesizer().
struct SynthesizerSpec
{
    uint32_t StartFrequency;
    char Chain;
    uint32_t BwMin;
    const char* Description;
};

// Builds one record from shared register values. The saw filter model name is picked by chain: 'U'
// gets the uplink name, any other chain gets the downlink name.
TSynthesizer41xxDefinitionRecord synthesizer(const SynthesizerSpec& s)
{
    TSynthesizer41xxDefinitionRecord r {};
    r.SynthesizerTypeCode = 4153;
    r.RegMainConfiguration.SetValue(0x0F8124);
    r.RegPhaseDetectorGain.SetValue(0x0000A2);
    r.RegRDivider = 1040;
    r.RegToProgram = 1;
    // Integer division by the step. For example, 806012500 / 12500 = 64481 and 851012500 / 12500 =
    // 68081, both exact.
    r.NStart.SetValue(s.StartFrequency / 12500);
    r.NOffset = 0;
    r.SynthesizerChain = uint8_t(s.Chain);
    r.BwMin = s.BwMin;
    r.BwMax = 5000000;
    r.ChannelMin = 1;
    r.ChannelMax = 1440;
    r.FilterGuardBand = 25000;
    r.SawFilterBw = 18000000;
    r.StartFrequency = s.StartFrequency;
    r.StepSize = 12500;
    r.SynthesizerChannelJump = 1;
    r.TemperatureSintNShift = 0;
    DevSimSetText(r.Description, s.Description);
    DevSimSetText(r.Band, "800 MHz");
    DevSimSetText(r.SawFilterModelName, s.Chain == 'U' ? "SF0806A" : "SF0851A");
    return r;
}

} // namespace

// Static so that the constructor can build the table before the base exists. The identity texts
// are therefore written into this table rather than into fTable. ADMaxValue is 1023 here, against
// 255 on the Plover.
TPloverXParametersBinaryStruct TDevSimPloverX::FactoryTable(const TDevSimIdentity& identity)
{
    TPloverXParametersBinaryStruct t {};
    t.ParametersCount = 1;
    SetIdentityTexts(t, identity, "PloverX");
    DevSimSetText(t.DeviceCIU, "PLX-800-SIM");
    t.DeviceClassIconNumber = 2;
    DevSimSetText(t.DeviceFilterDescription,
        "UL 806-824 MHz two-edge; DL 851-869 MHz centred and start-only");
    t.DeviceUplinkGaindb = 65;
    t.DeviceDownlinkGaindb = 65;
    t.DeviceUplinkPowerdbm = 15;
    t.DeviceDownlinkPowerdbm = 27;
    t.DeviceUplinkAttenuationRangedb = 18;
    t.DeviceDownlinkAttenuationRangedb = 18;
    t.DeviceDownlinkAGCAttenuationRangedb = 30;
    t.DeviceUplinkAGCAttenuationRangedb = 30;
    t.ADValorRefMV = 3300;
    t.ADMaxValue = 1023;
    t.DeviceSynthesizersCount = 4;
    // The two uplink records share a start frequency and differ only in description; the two
    // downlink records differ in BwMin (100000 against 250000).
    t.SynthesizerParameters = { synthesizer({ 806012500, 'U', 75000, "Uplink lower edge" }),
        synthesizer({ 806012500, 'U', 75000, "Uplink upper edge" }),
        synthesizer({ 851012500, 'D', 100000, "Downlink centred" }),
        synthesizer({ 851012500, 'D', 250000, "Downlink start" }) };
    t.FilterStructureParameters = { { { 3, 1, 2, 0, 0, 1, 1 }, { 1, 3, 0, 0, 0, 2, 2 },
        { 11, 4, 0, 0, 0, 2, 2 }, { 0, 0, 0, 0, 0, 0, 0 } } };
    return t;
}

TDevSimPloverX::TDevSimPloverX(const TDevSimIdentity& identity)
    : TDevSimPloverFamily(identity, FactoryTable(identity), Versions, Centres)
{
    const uint32_t s = DevSimSeed(identity.SerialNumber);
    TPloverConfigurableInformation& c = fConfig;
    c.PaULon = true;
    c.PaDLon = true;
    // Only the fourth synthesizer gets a serial-dependent offset, s % 5 - 2, in the range -2 to 2;
    // with s = 13 it is 1.
    c.Synthesizer = { { { true, 100, 0 }, { true, 300, 0 }, { true, 400, 0 },
        { true, 800, int16_t(int(s % 5) - 2) } } };
    c.AGCVRCON_UL = uint8_t(140 + s % 8);
    c.AGCVRCON_DL = uint8_t(138 + (s >> 3) % 8);
    // The first two power-out points are seeded from the serial (20 to 24 and 60 to 64); the other
    // two are fixed.
    c.ADPowerOutTable = { uint8_t(20 + s % 5), uint8_t(60 + (s >> 4) % 5), 100, 140 };
    // The uplink duty cycle lies between 120 and 135 and the downlink one between 124 and 139,
    // from different bits of the seed.
    c.PWMUplinkDutyCycle = uint8_t(120 + (s >> 7) % 16);
    c.PWMDownlinkDutyCycle = uint8_t(124 + (s >> 11) % 16);
    // Uplink and downlink tables use different bases (230 and 232 for attenuation) and different
    // shift offsets, so the two chains' entries differ even with one seed.
    for (std::size_t i = 0; i < 21; ++i) {
        c.AttenuationUplinkTable[i] = uint8_t(230 - 10 * i - (s >> (i % 24)) % 4);
        c.AttenuationDownlinkTable[i] = uint8_t(232 - 10 * i - (s >> ((i + 3) % 24)) % 4);
    }
    for (std::size_t i = 0; i < 22; ++i) {
        c.AGCUplinkTable[i] = uint8_t(10 + 9 * i + (s >> ((i + 5) % 24)) % 3);
        c.AGCDownlinkTable[i] = uint8_t(12 + 9 * i + (s >> ((i + 7) % 24)) % 3);
    }
}

QString TDevSimPloverX::Name() const
{
    return QStringLiteral("PloverX");
}

// Reads with an unhandled page give nullopt. A status write is applied only on index 0 but
// acknowledged on any index. Configuration writes are acknowledged on any page, and
// ApplyConfigWrite ignores pages above 2.
std::optional<QByteArray> TDevSimPloverX::AnswerMember(
    uint8_t cmd, uint8_t index, const QByteArray& data)
{
    switch (cmd) {
    case OrvoCommand::Status:
        if (index == 0)
            return StatusPage0();
        break;
    case OrvoCommand::Config:
        if (index == 0)
            return ConfigPage0();
        if (index == 1)
            return ConfigPage1();
        if (index == 2)
            return ConfigPage2();
        break;
    case OrvoCommand::StatusWrite:
        if (index == 0)
            ApplyStatusWrite(data);
        return Acknowledge(cmd, index);
    case OrvoCommand::ConfigWrite:
        ApplyConfigWrite(index, data);
        return Acknowledge(cmd, index);
    default:
        break;
    }
    return std::nullopt;
}

// Non-const because every call advances the drifts.
QByteArray TDevSimPloverX::StatusPage0()
{
    const TPloverConfigurableInformation& c = fConfig;
    // With its PA off a chain reports 0. Otherwise it reports the measurement minus the
    // attenuation, floored at 0; for example, 25 - 18 gives 7.
    auto power = [](bool on, int measured, int attenuation) {
        return uint8_t(on ? std::max(0, measured - attenuation) : 0);
    };
    TPloverChainStatus u;
    TPloverChainStatus d;
    u.StatusPA = { c.PaULon, true, false };
    d.StatusPA = { c.PaDLon, true, false };
    u.Attenuation = c.AttenuationUplink;
    d.Attenuation = c.AttenuationDownlink;
    u.AGCAttenuation = fAGCAttenuation[0];
    d.AGCAttenuation = fAGCAttenuation[1];
    // The drift is advanced even when the PA is off, because Next runs before the lambda tests the
    // flag.
    u.OutputPower = power(c.PaULon, fOutputPowerUplink.Next(), c.AttenuationUplink);
    d.OutputPower = power(c.PaDLon, fOutputPowerDownlink.Next(), c.AttenuationDownlink);
    u.AGC_ADvalue = uint8_t(fAGCADUplink.Next());
    d.AGC_ADvalue = uint8_t(fAGCADDownlink.Next());
    // The uplink power-out AD neither drifts nor depends on the PA: 70 minus twice the
    // attenuation, so 18 dB gives 34.
    u.PowerOut_ADvalue = uint8_t(std::max(0, 70 - 2 * c.AttenuationUplink));
    // The conditional evaluates Next only when the downlink PA is on, so that drift pauses while
    // the PA is off.
    d.PowerOut_ADvalue = uint8_t(
        c.PaDLon ? std::max(0, fPowerOutADDownlink.Next() - 2 * c.AttenuationDownlink) : 0);
    u.Pwm_dutycycle = c.PWMUplinkDutyCycle;
    d.Pwm_dutycycle = c.PWMDownlinkDutyCycle;
    const TPloverStatusGral normal { true, false };
    return Reply(OrvoCommand::Status, 0,
        OrvoEncodePage<PloverX::TStatusPage0>(normal, u, d, c.Synthesizer, PloverX::NotEditing));
}

QByteArray TDevSimPloverX::ConfigPage0() const
{
    return Reply(OrvoCommand::Config, 0,
        OrvoEncodePage<PloverX::TConfigPage0Reply>(fConfig, fConfig.Synthesizer));
}

QByteArray TDevSimPloverX::ConfigPage1() const
{
    return Reply(OrvoCommand::Config, 1, PloverX::ConfigPage1Body(fConfig));
}

// Reports the values last written on page 2, not the table's chain info that InfoPage0 reports.
QByteArray TDevSimPloverX::ConfigPage2() const
{
    return Reply(OrvoCommand::Config, 2, PloverX::ConfigPage2Body(fUplink, fDownlink));
}

// A failed decode leaves the configuration untouched. After a successful one, the attenuations are
// clamped to the table's ranges.
void TDevSimPloverX::ApplyStatusWrite(const QByteArray& data)
{
    if (!OrvoApplyPageWrite<PloverX::TStatusWrite>(data, fConfig))
        return;
    fConfig.AttenuationUplink
        = std::min(fConfig.AttenuationUplink, fTable.DeviceUplinkAttenuationRangedb);
    fConfig.AttenuationDownlink
        = std::min(fConfig.AttenuationDownlink, fTable.DeviceDownlinkAttenuationRangedb);
}

// Page 0 writes the configuration together with the synthesizer settings that status page 0 also
// reports. Page 1 writes the configuration, and page 2 writes the two chain-info fields.
void TDevSimPloverX::ApplyConfigWrite(uint8_t page, const QByteArray& data)
{
    TPloverConfigurableInformation& c = fConfig;
    if (page == 0)
        OrvoApplyPageWrite<PloverX::TConfigPage0Write>(data, c, c.Synthesizer);
    else if (page == 1)
        OrvoApplyPageWrite<PloverX::TConfigPage1>(data, c);
    else if (page == 2)
        OrvoApplyPageWrite<PloverX::TConfigPage2>(data, fUplink, fDownlink);
}

// Gives each new simulator its own heap object, owned by the caller.
std::unique_ptr<TDevSimModel> CreateDevSimPloverX(const TDevSimIdentity& identity)
{
    return std::make_unique<TDevSimPloverX>(identity);
}
