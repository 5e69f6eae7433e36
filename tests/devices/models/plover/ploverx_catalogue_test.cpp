// A PloverX table built from a catalogue definition.

#include "devices/models/plover/PloverXConfigDevice.h"

#include <gtest/gtest.h>

namespace {

// Every test gets a new fixture, so the device holds only the lines that its test gives to Load.
class PloverXCatalogue : public ::testing::Test
{
protected:
    // Adds the lines in order, then moves the collected parameters into the struct and requires
    // that move to succeed.
    void Load(const QStringList& lines)
    {
        for (const QString& l : lines)
            device.Add(l);
        ASSERT_TRUE(device.MoveDatabaseParametersToStruct());
    }
    TClassPloverXConfigDevice device;
};

TEST_F(PloverXCatalogue, TableFieldsFromTheirKeys)
{
    Load({ "PARAMETERCOUNT=x35", "DEVICETYPE=BDA-2", "DEVICECUSTOMERMODEL = PLX-800-30 ",
        "DEVICEDESCRIPTION=800 MHz booster", "DEVICEICONNUMBER=3",
        "DEVICEFILTERSDESCRIPTION=Two bands", "DEVICEUPLINKGAIN=65", "DEVICEDOWNLINKGAIN=70",
        "DEVICEUPLINKPOWER=15", "DEVICEDOWNLINKPOWER=27", "DEVICEUPLINKATTRANGE=18",
        "DEVICEDOWNLINKATTRANGE=19", "DEVICEUPLINKAGCATTRANGE=30", "DEVICEDOWNLINKAGCATTRANGE=31",
        "ADREFVALUEMV=3300", "ADMAXVALUE=1023", "DEVICESYNTHESIZERSCOUNT=4" });
    const TPloverXParametersStruct& d = device.Data();
    // The x prefix marks hexadecimal: x35 is 0x35, that is 53.
    EXPECT_EQ(d.ParametersCount, 0x35);
    EXPECT_EQ(d.DeviceType.Bytes(), QByteArray("BDA-2"));
    // Spaces around the key and the value are dropped, and the model is NUL-padded to its 24-byte
    // field.
    EXPECT_EQ(d.DeviceCustomerModel.Bytes(), QByteArray("PLX-800-30").leftJustified(24, '\0'));
    // No line sets the class name: the device supplies PloverX itself, NUL-padded to 20 bytes.
    EXPECT_EQ(d.DeviceClassName.Bytes(), QByteArray("PloverX").leftJustified(20, '\0'));
    EXPECT_EQ(d.DeviceClassIconNumber, 3);
    EXPECT_EQ(d.DeviceDownlinkGaindb, 70);
    // The AGC ranges (30, 31) come from the AGCATTRANGE keys, kept apart from the plain ATTRANGE
    // ones (18, 19).
    EXPECT_EQ(d.DeviceUplinkAGCAttenuationRangedb, 30);
    EXPECT_EQ(d.DeviceDownlinkAGCAttenuationRangedb, 31);
    EXPECT_EQ(d.ADValorRefMV, 3300);
    EXPECT_EQ(d.DeviceSynthesizersCount, 4);
    // The image follows the record.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(device.DataInBinary().DeviceType.data()), 5),
        QByteArray("BDA-2"));

    device.SetCIU(QStringLiteral("CIU-0042"));
    // The CIU text is followed by a NUL byte in its field.
    EXPECT_EQ(device.Data().DeviceCIU.Bytes().left(9), QByteArray("CIU-0042\0", 9));
}

TEST_F(PloverXCatalogue, SynthesizerAndFilterRecords)
{
    // SYNTH01 keys fill entry 0 and SYNTH02 entry 1; FILTER01 fills filter entry 0 and FILTER04
    // entry 3.
    Load({ "SYNTH01TYPE=4153", "SYNTH01MAINCONFIGURATION=x051234", "SYNTH01PHASEDETECTOR=x0A",
        "SYNTH01RDIVIDER=1040", "SYNTH01REGTOPROGRAM=REGTOPROGRAM_RF2", "SYNTH01NSTART=68000",
        "SYNTH01NOFFSET=-12", "SYNTH01CHAIN=D", "SYNTH01FREQREADONLY=2", "SYNTH01FIXEDBW=0",
        "SYNTH01ONOFFREADONLY=1", "SYNTH01BWMIN=75000", "SYNTH01BWMAX=5000000", "SYNTH01CHMIN=1",
        "SYNTH01CHMAX=1440", "SYNTH01STARTFREQUENCY=851012500", "SYNTH01STEPSIZE=12500",
        "SYNTH01CHANNELJUMP=1", "SYNTH01TEMPERATURESINTNSHIFT=-5",
        "SYNTH01DESCRIPTION=Downlink low edge", "SYNTH01BAND=800 MHz", "SYNTH01MODELNAME=SAW-851",
        "SYNTH02CHAIN=U", "FILTER01KIND=3", "FILTER01SINTA=1", "FILTER01SINTB=2",
        "FILTER01AGCINDEX=1", "FILTER01ATTINDEX=2", "FILTER04KIND=11" });
    // Fields of the packed record are compared as values: a reference to one may be misaligned.
    const TSynthesizer41xxDefinitionRecord& s = device.Data().SynthesizerParameters[0];
    EXPECT_EQ(+s.SynthesizerTypeCode, 4153);
    EXPECT_EQ(s.RegMainConfiguration.Value(), 0x051234u);
    // REGTOPROGRAM_RF2 is stored as the number 2.
    EXPECT_EQ(+s.RegToProgram, 2);
    EXPECT_EQ(s.NStart.Value(), 68000u);
    // Negative values such as -12 and -5 keep their sign.
    EXPECT_EQ(+s.NOffset, -12);
    // The chain letter is stored as its character code: D is 68, and U for the second synthesizer
    // is 85.
    EXPECT_EQ(+s.SynthesizerChain, 68);
    // FREQREADONLY=2 is stored as 1: the field keeps a flag, not the number given.
    EXPECT_EQ(+s.FrequencyReadOnly, 1);
    EXPECT_EQ(+s.FixedBw, 0);
    EXPECT_EQ(+s.SynthesizerPowerOnReadOnly, 1);
    EXPECT_EQ(+s.ChannelMax, 1440);
    EXPECT_EQ(+s.StartFrequency, 851012500u);
    EXPECT_EQ(+s.TemperatureSintNShift, -5);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(s.Band.data()), 20),
        QByteArray("800 MHz").leftJustified(20, '\0'));
    EXPECT_EQ(+device.Data().SynthesizerParameters[1].SynthesizerChain, 85);
    // A missing CHAIN stores 0.
    EXPECT_EQ(+device.Data().SynthesizerParameters[2].SynthesizerChain, 0);
    const TOrvoFilterDefinition7& f = device.Data().FilterStructureParameters[0];
    EXPECT_EQ(f.Kind, 3);
    EXPECT_EQ(f.SintB, 2);
    EXPECT_EQ(f.AttIndex, 2);
    EXPECT_EQ(device.Data().FilterStructureParameters[3].Kind, 11);
}

TEST_F(PloverXCatalogue, ConfigurableInformation)
{
    // Tables are comma lists: an empty item stores 0, items past the last one given stay 0, and x
    // marks hex. Both "on" and "ON" switch on.
    Load({ "SETSERIALNUMBER=CAT00001", "SETATTENUATIONUPLINKDB=6", "SETATTENUATIONDOWNLINKDB=4",
        "SETPAUL=on", "SETPADL=OFF", "SETSYNTHESIZER01=ON", "SETSYNTHESIZER01CHANNEL=100",
        "SETSYNTHESIZER01USEROFFSET=-3", "SETSYNTHESIZER02=OFF", "SETAGCVRCONUL=140",
        "SETAGCVRCONDL=141", "SETTABLEADPOWEROUT=20,60,100,140", "SETTABLEAGCUL=1,2,,4",
        "SETTABLEATTDL=x10,x11" });
    const TPloverConfigurableInformation& c = device.ConfigurableInformation();
    EXPECT_EQ(c.SerialNumber.Text(), QStringLiteral("CAT00001"));
    EXPECT_EQ(c.AttenuationUplink, 6);
    EXPECT_TRUE(c.PaULon);
    EXPECT_FALSE(c.PaDLon);
    // Synthesizer counts from zero: the SETSYNTHESIZER01 keys fill element 0 with on, channel 100
    // and offset -3.
    EXPECT_EQ(c.Synthesizer[0], (TPloverSynthesizerSetting { true, 100, -3 }));
    EXPECT_FALSE(c.Synthesizer[1].On);
    EXPECT_EQ(c.AGCVRCON_DL, 141);
    EXPECT_EQ(c.ADPowerOutTable, (std::array<uint8_t, 4> { 20, 60, 100, 140 }));
    EXPECT_EQ(c.AGCUplinkTable[0], 1);
    EXPECT_EQ(c.AGCUplinkTable[1], 2);
    EXPECT_EQ(c.AGCUplinkTable[2], 0);
    EXPECT_EQ(c.AGCUplinkTable[3], 0);
    EXPECT_EQ(c.AttenuationDownlinkTable[1], 0x11);

    // A second definition starts from nothing, not from what the first one set.
    device.ClearParams();
    // ClearParams drops what the first definition set. Only the first AGC item is given here, so
    // item 1 (2 before) and the uplink amplifier (on before) are expected at their cleared values.
    Load({ "SETTABLEAGCUL=9" });
    EXPECT_EQ(device.ConfigurableInformation().AGCUplinkTable[1], 0);
    EXPECT_FALSE(device.ConfigurableInformation().PaULon);
}

} // namespace
