/*
 * Tests the synthesizer and gain-block records: how a chain, a register choice and a status keep
 * their forms in step, which setters raise the change event, and how the divider total, the
 * frequency and the status write come out. A table record built here fills a configuration, and
 * the log lines that configuration gives are checked word for word. Through the test model, the
 * tests also check how many synthesizers a device fills from its parameter count, and that a
 * status reply arriving while the status tab is being edited leaves the synthesizer fields the
 * user set untouched.
 */
#include "TestDevice.h"
#include "TestModel.h"

#include "devices/framework/OrvoGainBlocks_v2.h"
#include "devices/framework/Synthesizer41xxDefinition.h"
#include "devices/framework/Synthesizer41xxOrvoInfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every field is set away from its default, so the fill and log tests show each one being carried
// over.
TSynthesizer41xxDefinitionRecord sampleRecord()
{
    TSynthesizer41xxDefinitionRecord r {};
    r.SynthesizerTypeCode = 4113;
    r.RegMainConfiguration.SetValue(0x051234);
    r.RegPhaseDetectorGain.SetValue(0xAB);
    r.RegRDivider = 400;
    r.RegToProgram = 1;
    r.NStart.SetValue(68081);
    r.NOffset = -10;
    r.SynthesizerChain = 68;
    r.FrequencyReadOnly = 1;
    r.FixedBw = 0;
    r.SynthesizerPowerOnReadOnly = 1;
    r.BwMin = 60000;
    r.BwMax = 500000;
    r.ChannelMin = 1;
    r.ChannelMax = 800;
    r.FilterGuardBand = 12500;
    r.SawFilterBw = 5000000;
    r.StartFrequency = 851012500;
    r.StepSize = 12500;
    r.SynthesizerChannelJump = 2;
    r.TemperatureSintNShift = -3;
    std::memcpy(r.Description.data(), "Downlink 800", 12); // ends at the first zero byte
    std::memset(r.Band.data(), 'B', r.Band.size()); // no zero byte: cut at its length
    // The text stops at the zero byte, so the bytes after it never reach the record; the fill test
    // expects "SAW".
    std::memcpy(r.SawFilterModelName.data(), "SAW\0junk", 8);
    return r;
}

// Records how often a handler ran and who sent the last event, so event tests can tell a silent
// setter from a raising one.
struct EventCounter
{
    int calls = 0;
    TOrvoComponent* sender = nullptr;
    TNotifyEvent handler()
    {
        // The lambda holds this counter by pointer, so calls are counted here only while the
        // counter is alive.
        return [this](TOrvoComponent* s) {
            ++calls;
            sender = s;
        };
    }
};

} // namespace

// The same chain can be set from a byte, a character or a list value, and all three getters must
// agree afterwards. Only 'D' (68) and 'U' (85) are recognised; anything else, including the
// lowercase 'u' and the list value 7, reads back as None with a zero character and a zero byte.
TEST(SynthesizerSettings, ChainKeepsItsThreeFormsTogether)
{
    struct Case
    {
        const char* name;
        void (*set)(TClassSynthesizerChain&);
        TChainList list;
        char character;
        uint8_t byte;
    };
    const Case cases[] = {
        { "byte 68", [](TClassSynthesizerChain& c) { c.SetChain(uint8_t(68)); },
            TChainList::IsDownlink, 'D', 68 },
        { "byte 85", [](TClassSynthesizerChain& c) { c.SetChain(uint8_t(85)); },
            TChainList::IsUplink, 'U', 85 },
        { "byte 0x41", [](TClassSynthesizerChain& c) { c.SetChain(uint8_t(0x41)); },
            TChainList::None, '\0', 0 },
        { "character U", [](TClassSynthesizerChain& c) { c.SetChain('U'); }, TChainList::IsUplink,
            'U', 85 },
        { "character u", [](TClassSynthesizerChain& c) { c.SetChain('u'); }, TChainList::None, '\0',
            0 },
        { "list downlink", [](TClassSynthesizerChain& c) { c.SetChain(TChainList::IsDownlink); },
            TChainList::IsDownlink, 'D', 68 },
        { "list out of range", [](TClassSynthesizerChain& c) { c.SetChain(TChainList(7)); },
            TChainList::None, '\0', 0 },
    };
    for (const Case& c : cases) {
        TClassSynthesizerChain chain;
        // Starting each case from uplink makes a rejected input visible, because it has to clear
        // the chain rather than leave the old value.
        chain.SetChain(TChainList::IsUplink);
        c.set(chain);
        EXPECT_EQ(chain.ChainList(), c.list) << c.name;
        EXPECT_EQ(chain.ChainChar(), c.character) << c.name;
        EXPECT_EQ(chain.ChainByte(), c.byte) << c.name;
    }
}

// The raw byte is kept even when it has no list entry. After 2 then 3, ValueByte reports 3 while
// ValueList still says isRF2, the last value it could name.
TEST(SynthesizerSettings, RegisterSetKeepsUnknownBytes)
{
    TClassSynthesizer41xxRegToProgram reg;
    EXPECT_EQ(reg.ValueList(), TSynthesizer41xxRegToProgramList::isIF);
    reg.SetRegToProgram(uint8_t(2));
    EXPECT_EQ(reg.ValueList(), TSynthesizer41xxRegToProgramList::isRF2);
    reg.SetRegToProgram(uint8_t(3));
    EXPECT_EQ(reg.ValueByte(), 3);
    EXPECT_EQ(reg.ValueList(), TSynthesizer41xxRegToProgramList::isRF2);
    reg.SetRegToProgram(TSynthesizer41xxRegToProgramList::isRF1);
    EXPECT_EQ(reg.ValueByte(), 1);
}

// A fresh configuration has both ChannelMin and ChannelMax at 1, a channel jump of 1 and a
// temperature shift of 100. Its texts are blanks at their full lengths of 40, 20 and 20.
TEST(SynthesizerSettings, DefinitionDefaults)
{
    const TClassSynthesizer41xxConfigData d;
    EXPECT_EQ(d.Chain().ChainList(), TChainList::IsUplink);
    EXPECT_EQ(d.RegToProgram().ValueList(), TSynthesizer41xxRegToProgramList::isIF);
    EXPECT_EQ(d.ChannelMin(), 1);
    EXPECT_EQ(d.ChannelMax(), 1);
    EXPECT_EQ(d.SynthesizerChannelJump(), 1);
    EXPECT_EQ(d.TemperatureSintNShift(), 100);
    EXPECT_EQ(d.Description().Text(), QString(40, ' '));
    EXPECT_EQ(d.Band().Text(), QString(20, ' '));
    EXPECT_EQ(d.SawFilterModelName().Text(), QString(20, ' '));
}

// SynthOn and SynthOff are always opposites. Passing false to SetSynthLDFailure or SetSynthOk does
// nothing. SetSynthOk(true) clears the lock-detect failure, and a communication failure makes
// SynthOk false.
TEST(SynthesizerStatus, SettersFollowTheirRules)
{
    TClassSynthesizer41xxOrvoStatus s;
    EXPECT_TRUE(s.SynthOn());
    s.SetSynthOn(false);
    EXPECT_TRUE(s.SynthOff());
    s.SetSynthOff(false);
    EXPECT_TRUE(s.SynthOn());
    EXPECT_FALSE(s.SynthOff());

    s.SetSynthLDFailure(true);
    EXPECT_FALSE(s.SynthOk());
    s.SetSynthLDFailure(false); // false changes nothing
    EXPECT_TRUE(s.SynthLDFailure());
    s.SetSynthOk(true);
    EXPECT_TRUE(s.SynthOk());
    EXPECT_FALSE(s.SynthLDFailure());
    EXPECT_FALSE(s.SynthCommFailure());
    s.SetSynthCommFailure(true);
    s.SetSynthOk(false); // false changes nothing
    EXPECT_FALSE(s.SynthOk());
    EXPECT_TRUE(s.SynthCommFailure());
}

// The handler runs only when a stored value really changes, and it passes the synthesizer itself
// as the sender.
TEST(SynthesizerEvents, RaisedOnlyOnRealChanges)
{
    TClassSynthesizer41xxOrvoInfo synth;
    synth.SetChannel(1); // no handler: stores silently
    EXPECT_EQ(synth.Channel(), 1);

    EventCounter events;
    synth.SetOnSynthStatusChange(events.handler());
    synth.SetChannel(1);
    EXPECT_EQ(events.calls, 0);
    synth.SetChannel(7);
    EXPECT_EQ(events.calls, 1);
    EXPECT_EQ(events.sender, &synth);
    EXPECT_EQ(synth.Channel(), 7);

    // A status reply that turns the synthesizer off is one change.
    events.calls = 0;
    // In the status byte, 0x02 turns the synthesizer off and 0x01 turns it on. The second value is
    // the channel.
    synth.ApplyStatusReply(0x02, 7);
    EXPECT_TRUE(synth.SynthOff());
    EXPECT_EQ(events.calls, 1);
    synth.ApplyStatusReply(0x02, 7); // the same state again
    EXPECT_EQ(events.calls, 1);
    synth.ApplyStatusReply(0x01, 9);
    EXPECT_TRUE(synth.SynthOn());
    EXPECT_EQ(synth.Channel(), 9);

    synth.SetSynthLDFailure(true);
    const int before = events.calls;
    synth.SetSynthLDFailure(true);
    EXPECT_EQ(events.calls, before);
}

// NTotal is NStart + NOffset + NUserOffset + channel jump × channel: 1000 − 10 + 2 + 4 × 5 = 1012.
// The frequency is NTotal × step size: 1012 × 12500 = 12650000 Hz, shown as MHz with six decimals.
TEST(SynthesizerFrequency, DividerTotalAndFrequency)
{
    TClassSynthesizer41xxOrvoInfo synth;
    synth.Structure().SetNStart(1000);
    synth.Structure().SetNOffset(-10);
    synth.Status().SetNUserOffset(2);
    synth.Structure().SetSynthesizerChannelJump(4);
    synth.SetChannel(5);
    synth.Structure().SetStepSize(12500);
    EXPECT_EQ(synth.NTotal(), 1012);
    EXPECT_EQ(synth.FrequencyHz(), 12650000);
    EXPECT_EQ(synth.FrequencyMHzText(QLocale::c()), "12.650000");

    QByteArray body;
    synth.AppendStatusWrite(body);
    synth.SetSynthOff(true);
    synth.AppendStatusWrite(body);
    // Each write adds the status byte (01 on, 02 off), then the channel as two bytes, low byte
    // first.
    EXPECT_EQ(body, QByteArray::fromHex("01 0500 02 0500"));
}

TEST(SynthesizerDefinition, FilledFromTheTableRecord)
{
    TUInt24 v;
    // The bytes run low first: 0x34, 0x12, 0x05 read back as 0x051234.
    v.Bytes = { 0x34, 0x12, 0x05 };
    EXPECT_EQ(v.Value(), 0x051234u);

    TClassSynthesizer41xxConfigData d;
    FillSynthesizerDefinition(d, sampleRecord());
    // Register 1 maps to isRF1 and chain byte 68 to 'D'. Band has no zero byte, so it keeps all 20
    // characters.
    EXPECT_EQ(d.RegMainConfiguration(), 0x051234u);
    EXPECT_EQ(d.NOffset(), -10);
    EXPECT_EQ(d.Chain().ChainChar(), 'D');
    EXPECT_EQ(d.RegToProgram().ValueList(), TSynthesizer41xxRegToProgramList::isRF1);
    EXPECT_EQ(d.Description().Text(), "Downlink 800");
    EXPECT_EQ(d.Band().Text(), QString(20, 'B'));
    EXPECT_EQ(d.SawFilterModelName().Text(), "SAW");
    EXPECT_TRUE(d.SynthesizerPowerOnReadOnly());
    EXPECT_FALSE(d.SynthesizerPowerOnOffReadOnly());
}

TEST(SynthesizerDefinition, LogLinesDescribeEveryField)
{
    TClassSynthesizer41xxConfigData d;
    FillSynthesizerDefinition(d, sampleRecord());
    const QStringList expected {
        "Synthesizer [2] Structure",
        "Synthesizer Type Code = 4113",
        "MainConfiguration = 0x51234",
        "PhaseDetectorGain = 0x00AB",
        "RDivider = 400",
        "RegToProgram = RF1",
        "NStart = 68081",
        "NOffset = -10",
        "Chain = D",
        "Freq. Read Only = True",
        "Fixed Bw = False",
        "PowerOnOff ReadOnly = True",
        "BwMin = 60000 Hz",
        "BwMax = 500000 Hz",
        "ChannelMin = 1",
        "ChannelMax = 800",
        "Filter Guard Band = 12500",
        "SawFilterBw = 5000000",
        "StartFrequency = 851012500 Hz = 851.012500 MHz",
        "Stepsize = 12500 Hz = 12.500 KHz",
        "SynthesizerChannelJump = 2",
        "Temperature Shift N = -3",
        "Description = Downlink 800",
        "Band = " + QString(20, 'B'),
        "SawFilterModelName = SAW",
    };
    EXPECT_EQ(SynthesizerStructureLogLines(2, d, QLocale::c()), expected);

    const QStringList german = SynthesizerStructureLogLines(2, d, QLocale(QLocale::German));
    EXPECT_EQ(german.at(18), "StartFrequency = 851012500 Hz = 851,012500 MHz");
    EXPECT_EQ(german.at(19), "Stepsize = 12500 Hz = 12,500 KHz");

    TClassSynthesizer41xxConfigData noChain;
    noChain.Chain().SetChain(TChainList::None);
    EXPECT_EQ(SynthesizerStructureLogLines(1, noChain, QLocale::c()).at(8), "Chain = ");
}

TEST(SynthesizerDefinition, DeviceFillsAndLogsItsSynthesizers)
{
    const QLocale previous;
    // The test model logs with the default locale, so it is set to C to get a point in the
    // frequency line and restored afterwards.
    QLocale::setDefault(QLocale::c());
    struct Case
    {
        uint8_t count;
        int logged;
    };
    // The table holds two records, so a count of 200 still fills and logs only two. A count of 0
    // fills none, and synthesizer 1's start frequency stays 0.
    for (const Case c : { Case { 0, 0 }, Case { 1, 1 }, Case { 2, 2 }, Case { 200, 2 } }) {
        TClassOrvoDeviceInfoTestModel info;
        // Empties the log left by construction, so the count below sees only lines from this
        // update.
        while (!info.GetNextLog().isEmpty()) { }
        TTestModelParametersStruct data = info.TestParameters().Data();
        data.DeviceSynthesizersCount = c.count;
        data.SynthesizerParameters = { sampleRecord(), sampleRecord() };
        info.TestParameters().SetData(data);
        info.UpdateDeviceInformationFromParameters();

        int structures = 0;
        bool frequencyLine = false;
        for (QString line = info.GetNextLog(); !line.isEmpty(); line = info.GetNextLog()) {
            structures += line.contains("] Structure");
            // Model lines come prefixed with the model name, which the endsWith check relies on.
            frequencyLine = frequencyLine
                || line.endsWith("TestModel: StartFrequency = 851012500 Hz = 851.012500 MHz");
        }
        EXPECT_EQ(structures, c.logged) << int(c.count);
        EXPECT_EQ(frequencyLine, c.logged > 0);
        EXPECT_EQ(info.Synthesizer(1)->Structure().StartFrequency(), c.count ? 851012500u : 0u);
    }
    QLocale::setDefault(previous);
}

TEST(SynthesizerStatusReplies, StatusTabEditKeepsWhatTheUserSet)
{
    TClassOrvoDeviceInfoTestModel info;
    TTestDevice device;
    const QByteArray statusRequest = OrvoBuildRequest(0x32, 0);
    // Reading from the expectations: the second byte is the attenuation, then each synthesizer
    // takes a status byte and a two-byte channel, low byte first.
    device.Status = QByteArray::fromHex("00 05 02 2100 01 4200");
    info.ProcessOrvoFrame(device.Answer(statusRequest));
    EXPECT_TRUE(info.Synthesizer(1)->SynthOff());
    EXPECT_EQ(info.Synthesizer(1)->Channel(), 0x21);
    EXPECT_EQ(info.Synthesizer(2)->Channel(), 0x42);

    // While the status tab is being edited, the reply still updates the attenuation (now 6). It
    // does not touch the synthesizers: synthesizer 1 stays off although the reply says 01, and
    // synthesizer 2 keeps the 5 the user set.
    info.StartEditing(*FindEditArea(TestModelDefinition, "status"));
    info.Synthesizer(2)->SetChannel(5);
    device.Status = QByteArray::fromHex("00 06 01 2200 01 4300");
    info.ProcessOrvoFrame(device.Answer(statusRequest));
    EXPECT_EQ(info.Status().Attenuation, 6);
    EXPECT_TRUE(info.Synthesizer(1)->SynthOff());
    EXPECT_EQ(info.Synthesizer(2)->Channel(), 5);

    // Synthesizers are numbered from 1, and any index outside 1 and 2 gives null.
    EXPECT_EQ(info.Synthesizer(0), nullptr);
    EXPECT_EQ(info.Synthesizer(3), nullptr);
}

TEST(GainBlocks, AttenuatorRaisesOnChangeAGCNever)
{
    TClassOrvoAttenuator_v2 att(3);
    EXPECT_EQ(att.ID(), 3);
    EventCounter events;
    att.SetOnAttenuatorStatusChange(events.handler());
    // The attenuator starts at 0 dB, so setting 0 is no change and raises nothing.
    att.Setdb(0);
    EXPECT_EQ(events.calls, 0);
    att.Setdb(12);
    EXPECT_EQ(events.calls, 1);
    EXPECT_EQ(events.sender, &att);
    att.Setdb(12);
    EXPECT_EQ(events.calls, 1);

    TClassOrvoAGC_v2 agc;
    EXPECT_EQ(agc.ID(), 0);
    EXPECT_EQ(agc.db(), 0);
    EXPECT_EQ(agc.AD(), 0);
    agc.SetOnAGCStatusChange(events.handler());
    // The AGC setters never raise the event: the count stays at 1, left over from the attenuator.
    agc.Setdb(4);
    agc.SetAD(1000);
    EXPECT_EQ(events.calls, 1);
}
