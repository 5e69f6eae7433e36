/*
 * Simulates a Plover device: it builds a factory parameter table, seeds a per-serial
 * configuration, and answers info, status, vars and configuration page reads as well as status and
 * configuration writes. The family base answers the shared requests and passes every other request
 * to AnswerMember, which dispatches on command and page index. Writes land in fStatus, fConfig and
 * fPwm, and the next page read shows them. Reading status page 1 or vars page 0 advances the drift
 * generators, so those reads change state.
 */
#include "devices/models/plover/sim/DevSimPlover.h"

#include "devices/framework/OrvoDeviceTypes.h"

#include <algorithm>

namespace {

// Starts from a value-initialised table, so any field not set here is zero. The seven installed
// flags are set to 1 through a list of pointers to them.
TPloverParametersBinaryStruct factoryTable()
{
    TPloverParametersBinaryStruct t {};
    t.ParametersCount = 1;
    t.ParameterTableNumber = 3;
    for (uint8_t* f : { &t.DevicePAInstalled, &t.DeviceAttenuatorsInstalled,
             &t.DeviceAlarmsInstalled, &t.DeviceAGCInstalled, &t.DevicePowerOutSensorsInstalled,
             &t.DeviceFiltersInstalled, &t.DeviceUplinkInstalled })
        *f = 1;
    t.DeviceCantBwSelectiveFilters = 1;
    t.DeviceClassIconNumber = 1;
    t.DeviceUplinkGaindb = 65;
    t.DeviceDownlinkGaindb = 65;
    t.DeviceUplinkPowerdbm = 15;
    t.DeviceDownlinkPowerdbm = 18;
    t.DeviceUplinkAttenuationRangedb = 18;
    t.DeviceDownlinkAttenuationRangedb = 18;
    t.DeviceDownlinkAGCAttenuationRangedb = 30;
    t.DeviceUplinkAGCAttenuationRangedb = 30;
    t.ADValorRefMV = 3300;
    t.ADMaxValue = 255;
    t.DeviceSynthesizersCount = 2;
    t.FilterStructureParameters = { 9, 1, 2, 0, 0, 0, 0 };
    // Synthesizer 1's programming, which no page reports and which straddles identity block 2.
    TSynthesizer41xxDefinitionRecord& s1 = t.SynthesizerParameters[0];
    s1.SynthesizerTypeCode = 0x0321;
    s1.RegMainConfiguration.SetValue(0x0F8092);
    s1.RegPhaseDetectorGain.SetValue(0x000C1B);
    s1.RegRDivider = 0x0140;
    return t;
}

// Version texts and numbers that the family base reports on info page 0.
constexpr TDevSimVersions Versions { "PLV-FW-MAIN", 2, 9, "PLV-HW-REV-B", 1, 1 };
// Centres in TDevSimPloverCentres order: output power uplink 12 and downlink 16, AGC AD uplink 96
// and downlink 98, downlink power-out AD 70.
constexpr TDevSimPloverCentres Centres { 12, 16, 96, 98, 70 };

} // namespace

// The factory table is handed to the base, which keeps its own copy, so the identity texts are
// written into fTable only after the base is built.
TDevSimPlover::TDevSimPlover(const TDevSimIdentity& identity)
    : TDevSimPloverFamily(identity, factoryTable(), Versions, Centres)
{
    SetIdentityTexts(fTable, identity, "Plover");

    // The seed depends only on the serial number, so the same serial always gives the same
    // configuration. For example, with s = 13, AGCVRCON_UL = 140 + 5 = 145 and AGCVRCON_DL = 138 +
    // (1 % 8) = 139.
    const uint32_t s = DevSimSeed(identity.SerialNumber);
    fStatus = { 0, 0, true, true, 200 };
    fConfig.AGCVRCON_UL = uint8_t(140 + s % 8);
    fConfig.AGCVRCON_DL = uint8_t(138 + (s >> 3) % 8);
    // Entry i is 230 - 10i minus 0 to 3 taken from the seed shifted by i. The last entry (i = 20)
    // lies between 27 and 30, so the value never wraps. With s = 13 and i = 0, the entry is 230 -
    // 1 = 229.
    for (std::size_t i = 0; i < 21; ++i)
        fConfig.AttenuationTable[i] = uint8_t(230 - 10 * i - (s >> (i % 24)) % 4);
    // Entry i is 10 + 9i plus 0 to 2 taken from the seed. The shift (i + 5) % 24 wraps back to 0
    // at i = 19, and the last entry (i = 21) lies between 199 and 201.
    for (std::size_t i = 0; i < 22; ++i)
        fConfig.AGCTable[i] = uint8_t(10 + 9 * i + (s >> ((i + 5) % 24)) % 3);
    // Only the first power-out point depends on the serial (20 to 24); the other four are fixed.
    fConfig.ADPowerOutTable = { uint8_t(20 + s % 5), 60, 100, 140, 180 };
}

QString TDevSimPlover::Name() const
{
    return QStringLiteral("Plover");
}

// Reads with an unhandled command or page index yield nullopt. Writes are acknowledged whatever
// their index, even when the index is one that changes nothing.
std::optional<QByteArray> TDevSimPlover::AnswerMember(
    uint8_t cmd, uint8_t index, const QByteArray& data)
{
    switch (cmd) {
    case OrvoCommand::Info:
        if (index == 1)
            return InfoPage1();
        break;
    case OrvoCommand::Status:
        if (index == 0)
            return StatusPage0();
        if (index == 1)
            return StatusPage1();
        if (index == 2)
            return StatusPage2();
        break;
    case OrvoCommand::Vars:
        if (index == 0)
            return VarsPage0();
        break;
    case OrvoCommand::Config:
        if (index == 0)
            return ConfigPage0();
        break;
    // Acknowledged for every index; ApplyStatusWrite acts only on indexes 0 and 2.
    case OrvoCommand::StatusWrite:
        ApplyStatusWrite(index, data);
        return Acknowledge(cmd, index);
    case OrvoCommand::ConfigWrite:
        // Only configuration page 0 is stored, but the acknowledgement is sent for any page.
        if (index == 0)
            ApplyConfigWrite(data);
        return Acknowledge(cmd, index);
    default:
        break;
    }
    return std::nullopt;
}

// Reports the two filter-type codes declared on the class.
QByteArray TDevSimPlover::InfoPage1() const
{
    return Reply(OrvoCommand::Info, 1, OrvoEncodePage<Plover::TInfoPage1>(FilterTypeCodes));
}

// The general status and the PA states are fixed; only the two attenuations come from fStatus,
// which status writes on index 0 change.
QByteArray TDevSimPlover::StatusPage0() const
{
    const TPloverStatusGral normal { true, false };
    const TPloverPAStatus bothOn { true, true, false };
    TPloverChainStatus u;
    TPloverChainStatus d;
    u.Attenuation = fStatus.AttenuationUplink;
    d.Attenuation = fStatus.AttenuationDownlink;
    return Reply(OrvoCommand::Status, 0,
        OrvoEncodePage<Plover::TStatusPage0>(normal, bothOn, u, d, fStatus));
}

// Non-const because Next advances the drift. The output power is the drifting value minus the set
// attenuation, floored at 0. For example, a drift of 13 with attenuation 18 gives 0.
QByteArray TDevSimPlover::StatusPage1()
{
    TPloverChainStatus u;
    TPloverChainStatus d;
    u.AGCAttenuation = fAGCAttenuation[0];
    d.AGCAttenuation = fAGCAttenuation[1];
    u.OutputPower = uint8_t(std::max(0, fOutputPowerUplink.Next() - fStatus.AttenuationUplink));
    d.OutputPower = uint8_t(std::max(0, fOutputPowerDownlink.Next() - fStatus.AttenuationDownlink));
    return Reply(OrvoCommand::Status, 1, OrvoEncodePage<Plover::TStatusPage1>(u, d));
}

// Reports fPwm, which status writes on index 2 set and which starts at 128 for both chains.
QByteArray TDevSimPlover::StatusPage2() const
{
    TPloverChainStatus u;
    TPloverChainStatus d;
    u.Pwm_dutycycle = fPwm[0];
    d.Pwm_dutycycle = fPwm[1];
    return Reply(OrvoCommand::Status, 2, OrvoEncodePage<Plover::TStatusPage2>(u, d));
}

// The uplink power-out AD does not drift: it is 60 minus twice the attenuation, so attenuation 18
// gives 24. The downlink value drifts around 70 before the same subtraction.
QByteArray TDevSimPlover::VarsPage0()
{
    TPloverChainStatus u;
    TPloverChainStatus d;
    u.AGC_ADvalue = uint8_t(fAGCADUplink.Next());
    d.AGC_ADvalue = uint8_t(fAGCADDownlink.Next());
    u.PowerOut_ADvalue = uint8_t(std::max(0, 60 - 2 * fStatus.AttenuationUplink));
    d.PowerOut_ADvalue
        = uint8_t(std::max(0, fPowerOutADDownlink.Next() - 2 * fStatus.AttenuationDownlink));
    return Reply(OrvoCommand::Vars, 0, OrvoEncodePage<Plover::TVarsPage0>(u, d));
}

QByteArray TDevSimPlover::ConfigPage0() const
{
    return Reply(OrvoCommand::Config, 0, OrvoEncodePage<Plover::TConfigPage0>(fConfig));
}

// On index 0 the attenuations are clamped only when the page decode reports success; with an 18 dB
// range, a written 25 becomes 18. Index 2 sets both PWM duty cycles and the synthesizer offset;
// other indexes change nothing.
void TDevSimPlover::ApplyStatusWrite(uint8_t index, const QByteArray& data)
{
    if (index == 0 && OrvoApplyPageWrite<Plover::TStatusWrite>(data, fStatus)) {
        fStatus.AttenuationUplink
            = std::min(fStatus.AttenuationUplink, fTable.DeviceUplinkAttenuationRangedb);
        fStatus.AttenuationDownlink
            = std::min(fStatus.AttenuationDownlink, fTable.DeviceDownlinkAttenuationRangedb);
    } else if (index == 2) {
        OrvoApplyPageWrite<Plover::TConfigExtraWrite>(
            data, fPwm[0], fPwm[1], fConfig.SynthesizerOffset);
    }
}

// The next ConfigPage0 encodes fConfig, so the written fields show on the next read.
void TDevSimPlover::ApplyConfigWrite(const QByteArray& data)
{
    OrvoApplyPageWrite<Plover::TConfigWrite>(data, fConfig);
}

// Gives each new simulator its own heap object, owned by the caller.
std::unique_ptr<TDevSimModel> CreateDevSimPlover(const TDevSimIdentity& identity)
{
    return std::make_unique<TDevSimPlover>(identity);
}
