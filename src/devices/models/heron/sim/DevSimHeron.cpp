/*
 * Simulates the five Heron members for the device simulator. CreateDevSimHeron builds a parameter
 * table for the member and wraps it in TDevSimHeron, whose AnswerModel sends each command to the
 * page builder or write handler for that member. A configuration record seeded from the serial
 * number, the amplifier switches, the DAC values and the drifting readings form the shared state:
 * LiveStatus combines them on every status or vars read, and writes change the record. The 64-byte
 * block commands read and write the table image followed by the bytes behind it, and a block write
 * updates both.
 */
#include "devices/models/heron/sim/DevSimHeron.h"

#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/models/heron/HeronParameters.h"
#include "devices/models/heron/HeronRequests.h"
#include "devices/sim/DevSimParts.h"
#include "devices/sim/DevSimTableModel.h"

#include <algorithm>
#include <cstring>

using namespace Heron;

namespace {

// Version data handed to the base's InfoPage0 with info page 0.
constexpr TDevSimVersions Versions { "HRN-FW-MAIN", 4, 7, "HRN-HW-REV-B", 2, 1 };

// Builds one 800 MHz synthesizer record; the chain letter picks the description prefix and SAW
// filter name, and any letter other than 'U' counts as downlink.
TSynthesizer41xxDefinitionRecord synthesizer(uint32_t startFrequency, char chain, int n)
{
    TSynthesizer41xxDefinitionRecord r {};
    r.SynthesizerTypeCode = 4153;
    r.RegMainConfiguration.SetValue(0x0F8124);
    r.RegPhaseDetectorGain.SetValue(0x0000A2);
    r.RegRDivider = 1040;
    r.RegToProgram = 1;
    // N start is the start frequency in steps of the 12500 that StepSize holds: 806012500 / 12500
    // = 64481 for uplink, 851012500 / 12500 = 68081 for downlink.
    r.NStart.SetValue(startFrequency / 12500);
    r.SynthesizerChain = uint8_t(chain);
    r.BwMin = 75000;
    r.BwMax = 5000000;
    r.ChannelMin = 1;
    r.ChannelMax = 1440;
    r.FilterGuardBand = 25000;
    r.SawFilterBw = 18000000;
    r.StartFrequency = startFrequency;
    r.StepSize = 12500;
    r.SynthesizerChannelJump = 1;
    DevSimSetText(r.Description,
        QByteArray(chain == 'U' ? "Uplink channel " : "Downlink channel ") + QByteArray::number(n));
    DevSimSetText(r.Band, "800 MHz");
    DevSimSetText(r.SawFilterModelName, chain == 'U' ? "SF0806A" : "SF0851A");
    return r;
}

// Synthesizer n (from 1): odd numbers on the uplink, even on the downlink.
TSynthesizer41xxDefinitionRecord synthesizerNumber(int n)
{
    // n % 2 is 1 for odd n, so synthesizer 1 starts at 806012500 Hz on the uplink and synthesizer
    // 2 at 851012500 Hz on the downlink; n itself only changes the description.
    return n % 2 ? synthesizer(806012500, 'U', n) : synthesizer(851012500, 'D', n);
}

// Fills the header fields the four table structs share, so each struct must name all of them; the
// synthesizer count is stored as a byte.
template <class TTable>
void fillCommon(TTable& t, const TDevSimIdentity& identity, const char* model, int synthesizers)
{
    // Computed once: the DeviceType of a default identity, so an identity that leaves it unchanged
    // gets "BDA" instead.
    static const QByteArray defaultDeviceType = TDevSimIdentity().DeviceType;
    t.ParametersCount = 1;
    DevSimSetText(t.DeviceType,
        identity.DeviceType == defaultDeviceType ? QByteArray("BDA") : identity.DeviceType);
    // The model followed by "-800-SIM", e.g. "HeronN-800-SIM".
    DevSimSetText(t.DeviceCIU, QByteArray(model) + "-800-SIM");
    DevSimSetText(t.DeviceCustomerModel, identity.CustomerModel);
    DevSimSetText(t.DeviceDescription, identity.Description);
    DevSimSetText(t.DeviceClassName, model);
    t.DeviceClassIconNumber = 3;
    DevSimSetText(t.DeviceFilterDescription, "800 MHz channel-selective, one filter a channel");
    t.DeviceUplinkGaindb = 70;
    t.DeviceDownlinkGaindb = 75;
    t.DeviceUplinkPowerdbm = 20;
    t.DeviceDownlinkPowerdbm = 30;
    // The two ranges the devices' attenuators come in.
    t.DeviceUplinkAttenuationRangedb = 25;
    t.DeviceDownlinkAttenuationRangedb = 20;
    t.DeviceUplinkAGCAttenuationRangedb = 30;
    t.DeviceDownlinkAGCAttenuationRangedb = 40;
    t.ADValorRefMV = 3300;
    t.ADMaxValue = 1023;
    t.VBattMinValue = 600;
    t.VBattMaxValue = 900;
    t.VBattScaleAdValue01 = 100;
    t.VBattScaleVoltageValue01mv = 10000;
    t.VBattScaleAdValue02 = 900;
    t.VBattScaleVoltageValue02mv = 14000;
    t.TemperatureScaleAdValue01 = 200;
    t.TemperatureScaleVoltageValue01mv = 500;
    t.TemperatureScaleAdValue02 = 800;
    t.TemperatureScaleVoltageValue02mv = 2000;
    t.IsPAULInstalled = 1;
    t.IsPADLInstalled = 1;
    t.IsBatteryInstalled = 1;
    t.IsTemperatureSensorInstalled = 1;
    t.IsDoorSensorInstalled = 1;
    // The TDevSimHeron constructor reads this count back to choose how many synthesizer settings
    // to switch on and how many attenuators to seed.
    t.DeviceSynthesizersCount = uint8_t(synthesizers);
}

// HeronN and HeronM share this struct; only the model text differs.
THeronNParametersBinaryStruct tableN(const TDevSimIdentity& identity, const char* model)
{
    THeronNParametersBinaryStruct t {};
    // Twelve synthesizers: more than the ten whose records the first blocks hold.
    fillCommon(t, identity, model, 12);
    for (int n = 1; n <= 12; ++n) {
        t.SynthesizerParameters[std::size_t(n - 1)] = synthesizerNumber(n);
        const bool up = n % 2 != 0;
        // The last two values pair an uplink synthesizer with the downlink one after it: n = 3
        // gives (3, 4), and n = 4 gives (3, 4) as well.
        t.FilterStructureParameters[std::size_t(n - 1)]
            = { 1, uint8_t(n), 0, 0, 0, 1, 2, uint8_t(up ? n : n - 1), uint8_t(up ? n + 1 : n) };
    }
    return t;
}

// Four synthesizers, 1 and 3 on the uplink and 2 and 4 on the downlink by the odd/even rule.
THeronQ_TParametersBinaryStruct tableQ_T(const TDevSimIdentity& identity)
{
    THeronQ_TParametersBinaryStruct t {};
    fillCommon(t, identity, "HeronQ_T", 4);
    for (int n = 1; n <= 4; ++n) {
        t.SynthesizerParameters[std::size_t(n - 1)] = synthesizerNumber(n);
        // Each filter its own pair of attenuators: filters 3 and 4 use attenuators past the
        // synthesizer count, as the devices' filters may.
        t.FilterStructureParameters[std::size_t(n - 1)]
            = { 1, uint8_t(n), 0, 0, 0, 1, 2, uint8_t(2 * n - 1), uint8_t(2 * n) };
    }
    return t;
}

THeronLParametersBinaryStruct tableL(const TDevSimIdentity& identity)
{
    THeronLParametersBinaryStruct t {};
    fillCommon(t, identity, "HeronL", 8);
    for (int n = 1; n <= 8; ++n) {
        t.SynthesizerParameters[std::size_t(n - 1)] = synthesizerNumber(n);
        // Its filter records hold seven values, with the last two zero.
        t.FilterStructureParameters[std::size_t(n - 1)] = { 1, uint8_t(n), 0, 0, 0, 0, 0 };
    }
    return t;
}

// HeronK stores its synthesizer records in its own shape, converted from the common record, and
// also gets a parameter table number and modem fields.
THeronKParametersBinaryStruct tableK(const TDevSimIdentity& identity)
{
    THeronKParametersBinaryStruct t {};
    fillCommon(t, identity, "HeronK", 6);
    t.ParameterTableNumber = 2;
    t.IsModemInstalled = 1;
    DevSimSetText(t.ModemInstalledModel, "GSM-MOD-2");
    DevSimSetText(t.ModemInitializationCommands, "ATZ;ATE0");
    for (int n = 1; n <= 6; ++n) {
        t.SynthesizerParameters[std::size_t(n - 1)]
            = HeronKSynthesizerRecordOf(synthesizerNumber(n));
        t.FilterStructureParameters[std::size_t(n - 1)] = { 1, uint8_t(n), 0, 0, 0 };
    }
    return t;
}

// A simulated device over one table type: the base holds the serial number and the table image,
// and this class adds the configuration record, amplifier switches, DAC values and drifting
// readings that its pages encode.
template <class TTable> class TDevSimHeron : public TDevSimTableModel<TTable>
{
    using Base = TDevSimTableModel<TTable>;
    using Base::fSerialNumber;
    using Base::fTable;
    using Base::Reply;

public:
    // Each drift gets its own seed, the serial number's seed XORed with a different constant, so
    // the six readings do not share one sequence.
    TDevSimHeron(THeronMember member, const TDevSimIdentity& identity, const TTable& table)
        : Base(identity.SerialNumber, table, HeronSerialNumberWriteSize)
        , fMember(member)
        , fPowerUplink(DevSimSeed(identity.SerialNumber) ^ 0x11, 18, 2)
        , fPowerDownlink(DevSimSeed(identity.SerialNumber) ^ 0x22, 27, 2)
        , fAGCADUplink(DevSimSeed(identity.SerialNumber) ^ 0x33, 410, 6)
        , fAGCADDownlink(DevSimSeed(identity.SerialNumber) ^ 0x44, 388, 6)
        , fTemperature(DevSimSeed(identity.SerialNumber) ^ 0x55, 34, 2, 8)
        , fBattery(DevSimSeed(identity.SerialNumber) ^ 0x66, 12800, 40)
    {
        const uint32_t s = DevSimSeed(identity.SerialNumber);
        THeronNConfigurableInformation& c = fConfig;
        // Only the table's synthesizers get a setting switched on; later settings keep their
        // default values.
        const int count = table.DeviceSynthesizersCount;
        for (int i = 0; i < count; ++i) {
            THeronNSynthesizerSetting& setting = c.Synthesizer[std::size_t(i)];
            setting.SetOn(true);
            // Channels run 40 apart from 100: synthesizer 0 gets 100 and synthesizer 3 gets 220.
            setting.SynthesizerChannel = uint16_t(100 + 40 * i);
            // Offsets fall in -2..2, from the seed shifted right by the synthesizer's index.
            setting.UserOffset = int16_t(int((s >> i) % 5) - 2);
        }
        for (std::size_t i = 0; i < c.Attenuator.size(); ++i)
            c.Attenuator[i] = uint8_t(i < std::size_t(2 * count) ? 4 + i % 3 : 0);
        for (std::size_t i = 0; i < c.AttenuationTable.size(); ++i)
            c.AttenuationTable[i] = uint8_t(250 - 6 * i - (s >> (i % 24)) % 3);
        for (std::size_t i = 0; i < c.AGCTable.size(); ++i)
            c.AGCTable[i] = uint16_t(120 + 22 * i + (s >> ((i + 5) % 24)) % 4);
        for (std::size_t i = 0; i < c.PowerOutTable.size(); ++i)
            c.PowerOutTable[i] = uint8_t(30 + 3 * i);
        // Both offsets fall in -2..2, from different bits of the seed.
        c.AttenuationUplinkOffset = int8_t(int(s % 5) - 2);
        c.AttenuationDownlinkOffset = int8_t(int((s >> 3) % 5) - 2);
        c.AttenuationIsoCtrlUplinkOffset = -1;
        c.AttenuationIsoCtrlDownlinkOffset = 1;
        // DAC references fall in 140..147 for the uplink and 138..145 for the downlink.
        c.AGCUplink_DACReference = uint8_t(140 + s % 8);
        c.AGCDownlink_DACReference = uint8_t(138 + (s >> 4) % 8);
        c.Door_DACReference = 96;
        c.CoeffpaULTemperature = -3;
        c.CoeffpaDLTemperature = 2;
        c.AlarmsEnabled = 0x037F;
        c.OffsetPowerTable_UL = 20;
        c.OffsetPowerTable_DL = 24;
        c.OffsetPowerTable_ULPowerOff = 15;
        c.OffsetPowerTable_ULPowerOn = 5;
        // LiveStatus reports power saving only while fPowerSaving is also set.
        c.PowerSavingEnabled = true;
        c.PowerSavingTimetoReactivate = 25;
        c.OverloadInitValue = 200;
        c.OverloadReconnectValue = 180;
        c.AdBatteryLevelOK = 700;
        c.AdTemperatureOK = 650;
        c.BaudRateLinkRs232 = 115200;
        c.BaudRateLinkRs485 = 9600;
        c.Rs485IsSlave = true;
        c.TemperatureSensor_Enabled = true;
        c.OffsetDrivenByTemperature_Enabled = true;
        c.IsolationCheck_Enabled = true;
        c.OverloadCheck_Enabled = true;
        c.PowerAmplifiers_Enabled = true;
        c.Rs485SlaveAddress = 7;
        c.PaStatus_ShowInformation = true;
        c.PaPower_ShowInformation = false;
        c.TimerToTurnOffms = 1500;
        // Both amplifiers start on; afterwards only the HeronQ_T write to status page 15 changes
        // them.
        fPaOn = { true, true };
        // DAC channels run 11 apart from 40, so index 15 gets 205.
        for (std::size_t i = 0; i < fDac.size(); ++i)
            fDac[i] = uint8_t(40 + 11 * i);
    }

    QString Name() const override
    {
        // The name comes from the table's class name text, so HeronN and HeronM share a table type
        // yet answer with their own names.
        return QString::fromLatin1(DevSimTextOf(fTable.DeviceClassName));
    }

    // Any alarm fault raises every alarm this device can report.
    void SetRaisedAlarms(uint32_t mask) override { fAlarmsRaised = mask != 0; }

private:
    // Eight digits with or without the two-character region, as sent.
    bool TakesSerialNumberOfSize(qsizetype size) const override
    {
        return size == 8 || size == HeronSerialNumberWriteSize;
    }
    std::optional<QByteArray> AnswerModel(
        uint8_t cmd, uint8_t index, const QByteArray& data) override
    {
        // Any command not handled here, and any info page other than 0, gets std::nullopt.
        switch (cmd) {
        case OrvoCommand::Info:
            if (index == 0)
                return InfoPage0();
            return std::nullopt;
        case OrvoCommand::Block64Read:
            return MemoryBlockRead(data);
        case OrvoCommand::Block128Read:
            // HeronK is recognised by its table size and gets no 128-byte block reads; this holds
            // only while no other table struct has that size.
            if (sizeof(TTable) == sizeof(THeronKParametersBinaryStruct))
                return std::nullopt;
            return Base::BlockRead(cmd, data, 128);
        case OrvoCommand::Block64Write:
            // A block write is acknowledged even when ApplyMemoryWrite drops it as short or out of
            // range.
            ApplyMemoryWrite(data);
            return Reply(cmd, index, {});
        case OrvoCommand::Status:
            return StatusPage(index);
        case OrvoCommand::Vars:
            return VarsPage(index);
        case OrvoCommand::Config:
            return ConfigPage(index);
        case OrvoCommand::StatusWrite:
            // Status and config writes are acknowledged whatever page they name, including pages
            // their handlers ignore.
            ApplyStatusWrite(index, data);
            return Reply(cmd, index, {});
        case OrvoCommand::ConfigWrite:
            ApplyConfigWrite(index, data);
            return Reply(cmd, index, {});
        default:
            return std::nullopt;
        }
    }

    bool Is(THeronMember m) const { return fMember == m; }

    QByteArray InfoPage0() const
    {
        const TTable& t = fTable;
        // Per chain, the table's gain, power, attenuation range and AGC attenuation range, uplink
        // then downlink.
        const THeronNDeviceInfo u { t.DeviceUplinkGaindb, t.DeviceUplinkPowerdbm,
            t.DeviceUplinkAttenuationRangedb, t.DeviceUplinkAGCAttenuationRangedb };
        const THeronNDeviceInfo dl { t.DeviceDownlinkGaindb, t.DeviceDownlinkPowerdbm,
            t.DeviceDownlinkAttenuationRangedb, t.DeviceDownlinkAGCAttenuationRangedb };
        return Base::InfoPage0(Versions, OrvoEncodePage<TChainInfoPage>(u, dl));
    }

    // The memory the 64-byte blocks address: the image, then what lies behind it up to the
    // blocks production mode reads (a smaller model's memory is the same size).
    static constexpr int MemorySize = ProductionBlockCount * ProductionBlockSize;
    // The table bytes as they lie in memory followed by fBehindImage: MemorySize bytes in all when
    // the table is smaller than MemorySize, else the table alone.
    QByteArray Memory() const
    {
        return QByteArray(reinterpret_cast<const char*>(&fTable), int(sizeof(TTable)))
            + fBehindImage;
    }

    std::optional<QByteArray> MemoryBlockRead(const QByteArray& data) const
    {
        constexpr int size = ProductionBlockSize;
        if (data.size() < 2)
            return std::nullopt;
        // The block number is little-endian: bytes 0x03, 0x01 give block 259, which starts at 259
        // * ProductionBlockSize.
        const int block = uint8_t(data.at(0)) | uint8_t(data.at(1)) << 8;
        const QByteArray memory = Memory();
        // A block starting at or past the end gets no reply; one running past the end is padded
        // with zeros to a full block.
        if (block * size >= memory.size())
            return std::nullopt;
        QByteArray bytes = memory.mid(block * size, size);
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        // The reply repeats the two block bytes before the data.
        return Reply(OrvoCommand::Block64Read, 0, data.left(2) + bytes);
    }

    void ApplyMemoryWrite(const QByteArray& data)
    {
        constexpr int size = ProductionBlockSize;
        // A write needs the two block bytes plus a full block of data; shorter writes are dropped.
        if (data.size() < 2 + size)
            return;
        const int block = uint8_t(data.at(0)) | uint8_t(data.at(1)) << 8;
        QByteArray memory = Memory();
        const int start = block * size;
        if (start >= memory.size())
            return;
        // The block goes into a copy of the whole memory, which is then split back: the first
        // sizeof(TTable) bytes into the table and the rest into fBehindImage, so a block
        // straddling the end of the image updates both.
        memory.replace(start, std::min<int>(size, int(memory.size()) - start), data.mid(2, size));
        std::memcpy(reinterpret_cast<char*>(&fTable), memory.constData(), sizeof(TTable));
        fBehindImage = memory.mid(int(sizeof(TTable)));
    }

    // The live status from the settings, the drifting values and the alarm switch.
    TStatusRecords LiveStatus()
    {
        TStatusRecords s;
        const bool alarm = fAlarmsRaised;
        // The alarm switch inverts every OK flag and sets every alarm flag in these records,
        // whatever alarm mask raised it.
        s.Gral = { fConfig.PowerSavingEnabled && fPowerSaving, !alarm, alarm };
        for (int chain = 0; chain < 2; ++chain) {
            THeronNChainStatus& c = chain == 0 ? s.ChainUplink : s.ChainDownlink;
            // fPaOn[0] is the uplink amplifier, fPaOn[1] the downlink.
            const bool on = fPaOn[std::size_t(chain)];
            c.StatusPA = { on, !alarm, alarm };
            c.StatusPAExt = { false, true, false, false };
            c.StatusPAQ_T = { on, !on, false, false, alarm, false, false };
            c.AGCAttenuation = uint8_t(chain == 0 ? 3 : 5);
            const int attenuation = fConfig.Attenuator[std::size_t(chain)];
            // Output power is the drift's next value less Attenuator[chain], never below -20 dBm,
            // and -20 while the amplifier is off.
            const int power = (chain == 0 ? fPowerUplink : fPowerDownlink).Next() - attenuation;
            c.PowerOutdbm = int8_t(on ? std::max(-20, power) : -20);
            c.AGC_ADvalue = uint16_t((chain == 0 ? fAGCADUplink : fAGCADDownlink).Next());
            c.FwdPowerPA_ADvalue = uint8_t(on ? 90 + 2 * chain : 0);
            c.FwdPowerPAext_ADvalue = 0;
            c.PASmachine = uint8_t(alarm ? 31 : (on ? 10 : 0));
            c.PAFlags = uint8_t(on ? 0x01 : 0);
            c.Attenuation_Minimum = 0;
            const uint8_t gain
                = chain == 0 ? fTable.DeviceUplinkGaindb : fTable.DeviceDownlinkGaindb;
            // With the starting settings: uplink 70 - 4 - 3 = 63, downlink 75 - 5 - 5 = 65; never
            // below 0.
            c.EffectiveGain = uint8_t(std::max(0, gain - attenuation - c.AGCAttenuation));
        }
        s.IsolationControl = { true, false };
        s.VoltRFLow = { true, false };
        s.Battery
            = { !alarm, alarm, true, uint16_t(fBattery.Value() / 16), uint16_t(fBattery.Next()) };
        s.DoorSensor = { true, false, true };
        // An alarm adds 40 degrees, and the AD value is 300 plus 6 per degree: 34 degrees gives
        // 504, and with an alarm 74 degrees gives 744.
        const int degrees = fTemperature.Next() + (alarm ? 40 : 0);
        s.Temperature = { !alarm, alarm, true, uint16_t(300 + 6 * degrees), uint8_t(degrees) };
        s.Modem = { true, false, true, 17 };
        return s;
    }

    std::optional<QByteArray> StatusPage(uint8_t index)
    {
        // Every status read calls LiveStatus, so each read takes new drift values.
        TStatusRecords s = LiveStatus();
        THeronNConfigurableInformation& c = fConfig;
        // L and K encode only the first 16 synthesizer settings and get this copy; N, M and Q_T
        // take the whole array.
        std::array<THeronNSynthesizerSetting, 16> first {};
        std::copy_n(c.Synthesizer.begin(), 16, first.begin());
        if (index == 0) {
            QByteArray page;
            switch (fMember) {
            case THeronMember::N:
            case THeronMember::M:
                page = OrvoEncodePage<TStatusPage0N>(s, c, c.Synthesizer, NotEditing);
                break;
            case THeronMember::Q_T:
                page = OrvoEncodePage<TStatusPage0Q_T>(s, c, c.Synthesizer, NotEditing);
                break;
            case THeronMember::L:
                page = OrvoEncodePage<TStatusPage0L>(s, c, first, NotEditing);
                break;
            case THeronMember::K:
                page = OrvoEncodePage<TStatusPage0K>(s, c, NotEditing);
                break;
            }
            return Reply(OrvoCommand::Status, 0, page);
        }
        // Page 1 exists only for HeronK, and page 2 only for N, Q_T and M; any other index gets no
        // reply.
        if (index == 1 && Is(THeronMember::K))
            return Reply(OrvoCommand::Status, 1, OrvoEncodePage<TStatusPage1K>(first, NotEditing));
        if (index == 2 && (Is(THeronMember::N) || Is(THeronMember::Q_T)))
            return Reply(OrvoCommand::Status, 2, OrvoEncodePage<TStatusPage2<true>>(s));
        if (index == 2 && Is(THeronMember::M))
            return Reply(OrvoCommand::Status, 2, OrvoEncodePage<TStatusPage2<false>>(s));
        return std::nullopt;
    }

    std::optional<QByteArray> VarsPage(uint8_t index)
    {
        TStatusRecords s = LiveStatus();
        if (index == 0) {
            // Page 0 exists for every member, with HeronK's own encoding; page 1, the DAC
            // channels, is left out for K and L.
            QByteArray page = Is(THeronMember::K) ? OrvoEncodePage<TVarsPage0<true>>(s)
                                                  : OrvoEncodePage<TVarsPage0<false>>(s);
            return Reply(OrvoCommand::Vars, 0, page);
        }
        if (index == 1 && !Is(THeronMember::K) && !Is(THeronMember::L))
            return Reply(OrvoCommand::Vars, 1, OrvoEncodePage<TVarsPage1>(fDac));
        return std::nullopt;
    }

    std::optional<QByteArray> ConfigPage(uint8_t index)
    {
        const THeronNConfigurableInformation& c = fConfig;
        std::array<THeronNSynthesizerSetting, 16> first {};
        std::copy_n(c.Synthesizer.begin(), 16, first.begin());
        const THeronMember m = fMember;
        QByteArray page;
        // HeronK has pages 0, 1 and 3, with the offsets on page 3; the other members carry the
        // offsets on page 0.
        if (m == THeronMember::K) {
            if (index == 0)
                page = OrvoEncodePage<TConfigPage0K>(c);
            else if (index == 1)
                page = OrvoEncodePage<TConfigPage1K>(c);
            else if (index == 3)
                page = OrvoEncodePage<TOffsetsPage>(c, first);
            else
                return std::nullopt;
        } else if (index == 0) {
            page = m == THeronMember::L ? OrvoEncodePage<TOffsetsPage>(c, first)
                                        : OrvoEncodePage<TOffsetsPage>(c, c.Synthesizer);
        } else if (index == 1) {
            page = OrvoEncodePage<TConfigPage1>(c);
        } else if (index == 2) {
            if (m == THeronMember::L)
                page = OrvoEncodePage<TConfigPage2L>(c);
            else if (m == THeronMember::M)
                page = OrvoEncodePage<TConfigPage2Reply<false>>(c);
            else
                page = OrvoEncodePage<TConfigPage2Reply<true>>(c);
        } else if (index == 15 && m != THeronMember::L) {
            // Page 15 is read by N, M and Q_T; K and L get no reply.
            page = OrvoEncodePage<TConfigPage15>(c);
        } else {
            return std::nullopt;
        }
        return Reply(OrvoCommand::Config, index, page);
    }

    void ApplyStatusWrite(uint8_t index, const QByteArray& data)
    {
        // HeronQ_T's PA control byte arrives as a one-byte write to status page 15; any other
        // length is ignored.
        if (index == 15 && Is(THeronMember::Q_T)) {
            if (data.size() != 1)
                return;
            const uint8_t b = uint8_t(data.at(0));
            using namespace HeronQ_T;
            // A byte asking for both states of one amplifier changes neither.
            if ((b & PaUplinkOn) != 0 && (b & PaUplinkOff) == 0)
                fPaOn[0] = true;
            else if ((b & PaUplinkOff) != 0 && (b & PaUplinkOn) == 0)
                fPaOn[0] = false;
            // The chains are decided separately, so one byte can switch the uplink on and the
            // downlink off together.
            if ((b & PaDownlinkOn) != 0 && (b & PaDownlinkOff) == 0)
                fPaOn[1] = true;
            else if ((b & PaDownlinkOff) != 0 && (b & PaDownlinkOn) == 0)
                fPaOn[1] = false;
            return;
        }
        // For the others, only page 0 changes settings.
        if (index != 0)
            return;
        // K and L write 16 synthesizer settings, the others 28.
        if (Is(THeronMember::K) || Is(THeronMember::L))
            OrvoApplyPageWrite<TStatusWrite16>(data, fConfig);
        else
            OrvoApplyPageWrite<TStatusWrite28>(data, fConfig);
        // Only attenuators 0 and 1 are capped at the table's ranges: an uplink 30 becomes 25 and a
        // downlink 30 becomes 20.
        fConfig.Attenuator[0]
            = std::min(fConfig.Attenuator[0], fTable.DeviceUplinkAttenuationRangedb);
        fConfig.Attenuator[1]
            = std::min(fConfig.Attenuator[1], fTable.DeviceDownlinkAttenuationRangedb);
    }

    void ApplyConfigWrite(uint8_t index, const QByteArray& data)
    {
        THeronNConfigurableInformation& c = fConfig;
        std::array<THeronNSynthesizerSetting, 16> first {};
        std::copy_n(c.Synthesizer.begin(), 16, first.begin());
        const THeronMember m = fMember;
        // Receives the leading byte of an offsets write.
        uint8_t lead = 0;
        if (m == THeronMember::K) {
            if (index == 0)
                OrvoApplyPageWrite<TConfigPage0K>(data, c);
            else if (index == 1)
                OrvoApplyPageWrite<TConfigPage1K>(data, c);
            else if (index == 3 && OrvoApplyPageWrite<TOffsetsWrite>(data, lead, c, first))
                std::copy_n(first.begin(), 16, c.Synthesizer.begin());
            return;
        }
        switch (index) {
        case 0:
            if (m == THeronMember::L) {
                // As on HeronK's page 3, offsets go into a 16-entry copy that is copied back only
                // when the write succeeds, so a failed write leaves the synthesizer settings
                // unchanged.
                if (OrvoApplyPageWrite<TOffsetsWrite>(data, lead, c, first))
                    std::copy_n(first.begin(), 16, c.Synthesizer.begin());
            } else {
                // N, M and Q_T write straight into the full synthesizer array.
                OrvoApplyPageWrite<TOffsetsWrite>(data, lead, c, c.Synthesizer);
            }
            break;
        case 1:
            OrvoApplyPageWrite<TConfigPage1>(data, c);
            break;
        case 2:
            // L has its own layout; M, or a write shorter than ConfigPage2WriteSize, updates only
            // the head, and a full write from the others updates the whole page.
            if (m == THeronMember::L)
                OrvoApplyPageWrite<TConfigPage2L>(data, c);
            else if (m != THeronMember::M && data.size() >= ConfigPage2WriteSize)
                OrvoApplyPageWrite<TConfigPage2Write>(data, c);
            else
                OrvoApplyPageWrite<TConfigPage2Head>(data, c);
            break;
        case 15:
            // HeronL has no page 15, so writes to it are ignored.
            if (m != THeronMember::L)
                OrvoApplyPageWrite<TConfigPage15>(data, c);
            break;
        default:
            break;
        }
    }

    THeronMember fMember;
    // The bytes behind the image up to MemorySize, zeros at first; empty when the table alone
    // reaches MemorySize.
    QByteArray fBehindImage = QByteArray(std::max(0, MemorySize - int(sizeof(TTable))), '\0');
    // The settings all status and config pages encode, and the ones their writes change.
    THeronNConfigurableInformation fConfig;
    std::array<bool, 2> fPaOn {};
    std::array<uint8_t, 16> fDac {};
    // Set by SetRaisedAlarms and read by LiveStatus.
    bool fAlarmsRaised = false;
    bool fPowerSaving = false;
    TDevSimDrift fPowerUplink;
    TDevSimDrift fPowerDownlink;
    TDevSimDrift fAGCADUplink;
    TDevSimDrift fAGCADDownlink;
    TDevSimDrift fTemperature;
    TDevSimDrift fBattery;
};

} // namespace

// N and M share the N table struct with their own model names; K, and any value the switch does
// not name, falls through to the K table.
std::unique_ptr<TDevSimModel> CreateDevSimHeron(
    THeronMember member, const TDevSimIdentity& identity)
{
    switch (member) {
    case THeronMember::N:
        return std::make_unique<TDevSimHeron<THeronNParametersBinaryStruct>>(
            member, identity, tableN(identity, "HeronN"));
    case THeronMember::M:
        return std::make_unique<TDevSimHeron<THeronNParametersBinaryStruct>>(
            member, identity, tableN(identity, "HeronM"));
    case THeronMember::Q_T:
        return std::make_unique<TDevSimHeron<THeronQ_TParametersBinaryStruct>>(
            member, identity, tableQ_T(identity));
    case THeronMember::L:
        return std::make_unique<TDevSimHeron<THeronLParametersBinaryStruct>>(
            member, identity, tableL(identity));
    case THeronMember::K:
        break;
    }
    return std::make_unique<TDevSimHeron<THeronKParametersBinaryStruct>>(
        member, identity, tableK(identity));
}
