#include "devices/models/plover/sim/DevSimPloverX.h"

#include "devices/framework/OrvoByteReader.h"
#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/models/plover/PloverXRequests.h"

#include <algorithm>

namespace {

constexpr TDevSimVersions Versions { "PLX-FW-MAIN", 3, 2, "PLX-HW-REV-C", 1, 4 };
constexpr TDevSimPloverCentres Centres { 14, 25, 100, 104, 80 };

struct SynthesizerSpec
{
    uint32_t StartFrequency;
    char Chain;
    uint32_t BwMin;
    const char* Description;
};

TSynthesizer41xxDefinitionRecord synthesizer(const SynthesizerSpec& s)
{
    TSynthesizer41xxDefinitionRecord r {};
    r.SynthesizerTypeCode = 4153;
    r.RegMainConfiguration.SetValue(0x0F8124);
    r.RegPhaseDetectorGain.SetValue(0x0000A2);
    r.RegRDivider = 1040;
    r.RegToProgram = 1;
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

template <std::size_t N> void appendAll(QByteArray& b, const std::array<uint8_t, N>& values)
{
    for (uint8_t v : values)
        b.append(char(v));
}

} // namespace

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
    c.Synthesizer = { { { true, 100, 0 }, { true, 300, 0 }, { true, 400, 0 },
        { true, 800, int16_t(int(s % 5) - 2) } } };
    c.AGCVRCON_UL = uint8_t(140 + s % 8);
    c.AGCVRCON_DL = uint8_t(138 + (s >> 3) % 8);
    c.ADPowerOutTable = { uint8_t(20 + s % 5), uint8_t(60 + (s >> 4) % 5), 100, 140 };
    c.PWMUplinkDutyCycle = uint8_t(120 + (s >> 7) % 16);
    c.PWMDownlinkDutyCycle = uint8_t(124 + (s >> 11) % 16);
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

std::optional<QByteArray> TDevSimPloverX::AnswerModel(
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

QByteArray TDevSimPloverX::StatusPage0()
{
    const TPloverConfigurableInformation& c = fConfig;
    auto power = [](bool on, int measured, int attenuation) {
        return on ? std::max(0, measured - attenuation) : 0;
    };
    const int outUL = power(c.PaULon, fOutputPowerUplink.Next(), c.AttenuationUplink);
    const int outDL = power(c.PaDLon, fOutputPowerDownlink.Next(), c.AttenuationDownlink);
    QByteArray d;
    d.append(char(0x01));
    d.append(char((c.PaULon ? 0x01 : 0) | 0x02));
    d.append(char((c.PaDLon ? 0x01 : 0) | 0x02));
    d.append(char(c.AttenuationUplink)).append(char(c.AttenuationDownlink));
    d.append(char(0)).append(char(0));
    d.append(char(fAGCAttenuation[0])).append(char(fAGCAttenuation[1]));
    d.append(char(outUL)).append(char(outDL));
    for (const TPloverSynthesizerSetting& s : c.Synthesizer) {
        d.append(char(s.On ? 0x01 : 0x02));
        OrvoAppendU16(d, s.Channel);
    }
    d.append(char(fAGCADUplink.Next())).append(char(fAGCADDownlink.Next()));
    d.append(char(std::max(0, 70 - 2 * c.AttenuationUplink)));
    d.append(
        char(c.PaDLon ? std::max(0, fPowerOutADDownlink.Next() - 2 * c.AttenuationDownlink) : 0));
    d.append(char(c.PWMUplinkDutyCycle)).append(char(c.PWMDownlinkDutyCycle));
    return Reply(OrvoCommand::Status, 0, d);
}

QByteArray TDevSimPloverX::ConfigPage0() const
{
    // The device reports the downlink amplifier in bit 3.
    const uint8_t pa = uint8_t((fConfig.PaULon ? 0x01 : 0) | (fConfig.PaDLon ? 0x08 : 0));
    QByteArray d = PloverX::ConfigPage0Body(fConfig);
    d[d.size() - 1] = char(pa);
    return Reply(OrvoCommand::Config, 0, d);
}

QByteArray TDevSimPloverX::ConfigPage1() const
{
    return Reply(OrvoCommand::Config, 1, PloverX::ConfigPage1Body(fConfig));
}

QByteArray TDevSimPloverX::ConfigPage2() const
{
    return Reply(OrvoCommand::Config, 2, PloverX::ConfigPage2Body(fUplink, fDownlink));
}

void TDevSimPloverX::ApplyStatusWrite(const QByteArray& data)
{
    if (data.size() < PloverX::StatusWriteSize)
        return;
    auto at = [&data](int i) { return uint8_t(data.at(i)); };
    fConfig.AttenuationUplink = std::min(at(0), fTable.DeviceUplinkAttenuationRangedb);
    fConfig.AttenuationDownlink = std::min(at(1), fTable.DeviceDownlinkAttenuationRangedb);
    for (int n = 0; n < 4; ++n) {
        TPloverSynthesizerSetting& s = fConfig.Synthesizer[std::size_t(n)];
        const uint8_t state = at(3 + 3 * n);
        if (state == 1 || state == 2)
            s.On = state == 1;
        s.Channel = uint16_t(at(4 + 3 * n) | at(5 + 3 * n) << 8);
    }
}

void TDevSimPloverX::ApplyConfigWrite(uint8_t page, const QByteArray& data)
{
    auto at = [&data](int i) { return uint8_t(data.at(i)); };
    TPloverConfigurableInformation& c = fConfig;
    if (page == 0 && data.size() >= PloverX::ConfigPage0Size) {
        c.AGCVRCON_UL = at(0);
        c.AGCVRCON_DL = at(1);
        for (int n = 0; n < 4; ++n)
            c.Synthesizer[std::size_t(n)].UserOffset = int16_t(at(2 + 2 * n) | at(3 + 2 * n) << 8);
        for (int n = 0; n < 4; ++n)
            c.ADPowerOutTable[std::size_t(n)] = at(10 + n);
        c.PWMUplinkDutyCycle = at(14);
        c.PWMDownlinkDutyCycle = at(15);
        // Written as 1/2 (uplink on/off) plus 4/8 (downlink on/off).
        const uint8_t pa = at(16);
        if (pa & 0x01)
            c.PaULon = true;
        else if (pa & 0x02)
            c.PaULon = false;
        if (pa & 0x04)
            c.PaDLon = true;
        else if (pa & 0x08)
            c.PaDLon = false;
    } else if (page == 1) {
        OrvoApplyPageWrite<PloverX::TConfigPage1>(data, c);
    } else if (page == 2) {
        OrvoApplyPageWrite<PloverX::TConfigPage2>(data, fUplink, fDownlink);
    }
}

std::unique_ptr<TDevSimModel> CreateDevSimPloverX(const TDevSimIdentity& identity)
{
    return std::make_unique<TDevSimPloverX>(identity);
}
