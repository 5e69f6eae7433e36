#include "devices/models/plover/sim/DevSimPlover.h"

#include "devices/framework/OrvoByteReader.h"
#include "devices/framework/OrvoDeviceTypes.h"

#include <algorithm>

namespace {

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

constexpr TDevSimVersions Versions { "PLV-FW-MAIN", 2, 9, "PLV-HW-REV-B", 1, 1 };
constexpr TDevSimPloverCentres Centres { 12, 16, 96, 98, 70 };

} // namespace

TDevSimPlover::TDevSimPlover(const TDevSimIdentity& identity)
    : TDevSimPloverFamily(identity, factoryTable(), Versions, Centres)
{
    SetIdentityTexts(fTable, identity, "Plover");

    const uint32_t s = DevSimSeed(identity.SerialNumber);
    fStatus = { 0, 0, true, true, 200 };
    fConfig.AGCVRCON_UL = uint8_t(140 + s % 8);
    fConfig.AGCVRCON_DL = uint8_t(138 + (s >> 3) % 8);
    for (std::size_t i = 0; i < 21; ++i)
        fConfig.AttenuationTable[i] = uint8_t(230 - 10 * i - (s >> (i % 24)) % 4);
    for (std::size_t i = 0; i < 22; ++i)
        fConfig.AGCTable[i] = uint8_t(10 + 9 * i + (s >> ((i + 5) % 24)) % 3);
    fConfig.ADPowerOutTable = { uint8_t(20 + s % 5), 60, 100, 140, 180 };
}

QString TDevSimPlover::Name() const
{
    return QStringLiteral("Plover");
}

std::optional<QByteArray> TDevSimPlover::AnswerModel(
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
    case OrvoCommand::StatusWrite:
        ApplyStatusWrite(index, data);
        return Acknowledge(cmd, index);
    case OrvoCommand::ConfigWrite:
        if (index == 0)
            ApplyConfigWrite(data);
        return Acknowledge(cmd, index);
    default:
        break;
    }
    return std::nullopt;
}

QByteArray TDevSimPlover::InfoPage1() const
{
    QByteArray d;
    for (uint16_t code : FilterTypeCodes)
        OrvoAppendU16(d, code);
    return Reply(OrvoCommand::Info, 1, d);
}

QByteArray TDevSimPlover::StatusPage0() const
{
    QByteArray d;
    // Normal, both amplifiers on.
    d.append(char(0x05));
    d.append(char(fStatus.AttenuationUplink)).append(char(fStatus.AttenuationDownlink));
    d.append(char(0)).append(char(0));
    d.append(char((fStatus.Synthesizer1On ? 0x01 : 0) | (fStatus.Synthesizer2On ? 0x10 : 0)));
    OrvoAppendU16(d, fStatus.Channel);
    return Reply(OrvoCommand::Status, 0, d);
}

QByteArray TDevSimPlover::StatusPage1()
{
    QByteArray d;
    d.append(char(fAGCAttenuation[0])).append(char(fAGCAttenuation[1]));
    d.append(char(std::max(0, fOutputPowerUplink.Next() - fStatus.AttenuationUplink)));
    d.append(char(std::max(0, fOutputPowerDownlink.Next() - fStatus.AttenuationDownlink)));
    // Reserved.
    d.append(QByteArray(4, '\0'));
    return Reply(OrvoCommand::Status, 1, d);
}

QByteArray TDevSimPlover::StatusPage2() const
{
    return Reply(OrvoCommand::Status, 2, QByteArray(1, char(fPwm[0])) + char(fPwm[1]));
}

QByteArray TDevSimPlover::VarsPage0()
{
    QByteArray d;
    d.append(char(fAGCADUplink.Next())).append(char(fAGCADDownlink.Next()));
    d.append(char(std::max(0, 60 - 2 * fStatus.AttenuationUplink)));
    d.append(char(std::max(0, fPowerOutADDownlink.Next() - 2 * fStatus.AttenuationDownlink)));
    return Reply(OrvoCommand::Vars, 0, d);
}

QByteArray TDevSimPlover::ConfigPage0() const
{
    QByteArray d;
    for (int16_t offset : fConfig.SynthesizerOffset)
        OrvoAppendU16(d, uint16_t(offset));
    d.append(char(fConfig.AGCVRCON_UL)).append(char(fConfig.AGCVRCON_DL));
    for (uint8_t v : fConfig.AttenuationTable)
        d.append(char(v));
    for (uint8_t v : fConfig.AGCTable)
        d.append(char(v));
    for (uint8_t v : fConfig.ADPowerOutTable)
        d.append(char(v));
    return Reply(OrvoCommand::Config, 0, d);
}

void TDevSimPlover::ApplyStatusWrite(uint8_t index, const QByteArray& data)
{
    auto at = [&data](int i) { return uint8_t(data.at(i)); };
    if (index == 0 && data.size() >= Plover::StatusWriteSize) {
        fStatus.AttenuationUplink = std::min(at(0), fTable.DeviceUplinkAttenuationRangedb);
        fStatus.AttenuationDownlink = std::min(at(1), fTable.DeviceDownlinkAttenuationRangedb);
        const uint8_t synthesizers = at(3);
        if (synthesizers & 0x03)
            fStatus.Synthesizer1On = (synthesizers & 0x01) != 0;
        if (synthesizers & 0x30)
            fStatus.Synthesizer2On = (synthesizers & 0x10) != 0;
        fStatus.Channel = uint16_t(at(4) | at(5) << 8);
    } else if (index == 2 && data.size() >= Plover::ConfigExtraWriteSize) {
        fPwm = { at(0), at(1) };
        fConfig.SynthesizerOffset = { int8_t(at(2)), int8_t(at(3)) };
    }
}

void TDevSimPlover::ApplyConfigWrite(const QByteArray& data)
{
    if (data.size() < Plover::ConfigWriteSize)
        return;
    const auto* b = reinterpret_cast<const uint8_t*>(data.constData());
    fConfig.AGCVRCON_UL = b[0];
    fConfig.AGCVRCON_DL = b[1];
    std::copy_n(b + 2, 21, fConfig.AttenuationTable.begin());
    std::copy_n(b + 23, 22, fConfig.AGCTable.begin());
    std::copy_n(b + 45, 4, fConfig.ADPowerOutTable.begin());
}

std::unique_ptr<TDevSimModel> CreateDevSimPlover(const TDevSimIdentity& identity)
{
    return std::make_unique<TDevSimPlover>(identity);
}
