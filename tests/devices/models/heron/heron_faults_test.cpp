// The Heron behaviours that differ from what the devices' old console did, each with the case
// that shows the difference: every table block is read, optional fields are judged by the
// body's own length, production-mode blocks stay apart from the table and its writes are
// checked, whole tables go out in the 64-byte unit the devices take, and a configuration file
// is checked whole before anything is written.

#include "HeronGolden.h"
#include "devices/models/heron/HeronConfigFile.h"
#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/HeronRequests.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using namespace Heron;

QByteArray blockReply(uint8_t cmd, int block, const QByteArray& data)
{
    return HeronReply(cmd, 0, Octets({ block & 0xFF, block >> 8 }) + data);
}

// A device with few synthesizers still reads every block: the tail of a synthesizer record and
// the filter records lie in blocks a count-based shortcut would skip.
TEST(HeronFaults, EveryBlockIsReadWhateverTheSynthesizerCount)
{
    TClassOrvoDeviceInfoHeronN d;
    for (const auto& [cmd, index] : { std::pair { 0x1E, 0 }, { 0x1E, 1 }, { 0x32, 0 }, { 0x39, 0 },
             { 0x39, 1 }, { 0x39, 2 }, { 0x15, 0 }, { 0x20, 0 } })
        d.WriteFrameReadOk(uint8_t(cmd), uint8_t(index));
    QByteArray block2(128, '\0');
    block2[363 - 256] = 4; // DeviceSynthesizersCount 4
    for (int b = 0; b < 34; ++b) {
        if (b >= 7 && b <= 29)
            continue;
        d.ProcessOrvoFrame(blockReply(0xAE, b, b == 2 ? block2 : QByteArray(128, char(b))));
    }
    EXPECT_FALSE(d.Parameters().IsFramesReadFromDeviceOk(7));
    EXPECT_LT(d.FramesReadPercentage(), 100);
}

// Config 2's last two flags are read only from a body that holds them, whatever the serial
// number's length; a body of 91 bytes leaves them and their availability as they were.
TEST(HeronFaults, OptionalFieldsAreJudgedByTheBodyLength)
{
    for (const QByteArray serial :
        { QByteArray("12345678"), QByteArray("12345678KR"), QByteArray("12345678KR01") }) {
        SCOPED_TRACE(serial.toStdString());
        TClassOrvoDeviceInfoHeronN d;
        d.ProcessOrvoFrame(HeronReply(0x39, 2, GoldenConfigPage2N().left(91), serial));
        THeronNConfigurableInformation c = d.DeviceConfigurableInformation();
        EXPECT_EQ(c.Rs485SlaveAddress, 7);
        EXPECT_FALSE(c.PAStatus_ShowInformationControlAvailable);
        EXPECT_TRUE(c.PaPower_ShowInformation); // as created
        d.ProcessOrvoFrame(HeronReply(0x39, 2, GoldenConfigPage2N(), serial));
        c = d.DeviceConfigurableInformation();
        EXPECT_TRUE(c.PaPower_ShowInformationControlAvailable);
        EXPECT_FALSE(c.PaPower_ShowInformation);

        d.ProcessOrvoFrame(HeronReply(0x32, 2, Octets({ 1, 2, 10, 31, 1, 1 }), serial));
        d.ProcessOrvoFrame(HeronReply(0x32, 2, Octets({ 3, 4 }), serial));
        EXPECT_EQ(d.StatusChainUplink().FwdPowerPA_ADvalue, 3);
        EXPECT_EQ(d.StatusChainUplink().PASmachine, 10);
    }
}

// A page cut at any field boundary keeps every field from the cut on.
TEST(HeronFaults, PagesCutAtFieldBoundariesKeepTheRest)
{
    for (const QByteArray serial :
        { QByteArray("12345678"), QByteArray("12345678KR"), QByteArray("12345678KR01") }) {
        for (const int cut : { 0, 1, 13, 14, 97, 98, 125, 126, 127 }) {
            SCOPED_TRACE(cut);
            TClassOrvoDeviceInfoHeronN d;
            d.ProcessOrvoFrame(HeronReply(0x32, 0, GoldenStatusPage0N().left(cut), serial));
            const TStatusRecords s = d.Status();
            EXPECT_EQ(s.Gral.Status_Normal, cut > 0);
            EXPECT_EQ(d.Synthesizer(1)->Channel() == 100, cut >= 17);
            EXPECT_EQ(d.Attenuator(28)->db() == 37, cut >= 126);
            EXPECT_EQ(s.ChainUplink.PowerOutdbm == -3, cut >= 127);
            EXPECT_EQ(s.ChainDownlink.PowerOutdbm, 0);
        }
    }
}

// Production mode's 64-byte replies are kept apart from the 128-byte table.
TEST(HeronFaults, ProductionBlocksStayApartFromTheTable)
{
    TClassOrvoDeviceInfoHeronN d;
    d.ProcessOrvoFrame(blockReply(0xAE, 1, QByteArray(128, char(0x11))));
    d.ProcessOrvoFrame(blockReply(0x87, 1, QByteArray(64, char(0x22))));
    EXPECT_EQ(
        HexOf(d.Parameters().ReadParameter128DataBlock(1)), HexOf(QByteArray(128, char(0x11))));
    EXPECT_EQ(d.ProductionBlocks().at(1), QByteArray(64, char(0x22)));
    EXPECT_EQ(d.GetProdModeLines(), QStringLiteral("0100") + QString(128, QLatin1Char('2')));
    EXPECT_EQ(d.GetProdModeLines(), QString());
}

struct TProductionLineCase
{
    const char* Name;
    QString Line;
    const char* Problem; // part of the message; empty: written
};

// "Escribir Parametros": every line must be a block number and 64 bytes in hexadecimal; one bad
// line writes nothing at all.
TEST(HeronFaults, ProductionWritesAreCheckedWhole)
{
    const QString good = QStringLiteral("0200") + QString(128, QLatin1Char('A'));
    const TProductionLineCase cases[] {
        { "sound", good, "" },
        { "short", good.left(130), "130 hexadecimal digits" },
        { "long", good + QStringLiteral("00"), "134 hexadecimal digits" },
        { "not hexadecimal", QStringLiteral("02G0") + QString(128, QLatin1Char('A')),
            "not hexadecimal" },
        { "beyond the image", QStringLiteral("4300") + QString(128, QLatin1Char('A')), "block 67" },
    };
    for (const TProductionLineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TClassOrvoDeviceInfoHeronN d;
        d.ClearAllTasks();
        const QStringList problems = d.QueueProductionWrite({ good, c.Line });
        const QList<QByteArray> frames = QueuedFrames(d);
        if (QByteArray(c.Problem).isEmpty()) {
            EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char(' ')).toStdString();
            ASSERT_EQ(frames.size(), 2);
            EXPECT_EQ(HexOf(frames[0]),
                HexOf(GoldenRequest(0x88, 0, Octets({ 0x02, 0x00 }) + Repeat(64, 0xAA))));
        } else {
            ASSERT_EQ(problems.size(), 1);
            EXPECT_TRUE(problems[0].contains(QLatin1String(c.Problem)))
                << problems[0].toStdString();
            EXPECT_TRUE(problems[0].startsWith(QStringLiteral("line 2")));
            EXPECT_TRUE(frames.isEmpty());
        }
    }
}

// "Fix" writes only an image of the device's own model and size.
TEST(HeronFaults, FixRefusesAnotherModelsImage)
{
    QByteArray own(4256, '\0');
    own.replace(171, 6, "HeronN");
    QByteArray other = own;
    other.replace(171, 6, "HeronM");
    TClassOrvoDeviceInfoHeronN d;
    d.ClearAllTasks();
    EXPECT_FALSE(d.QueueFixImage(QByteArray(448, '\0')).isEmpty());
    EXPECT_FALSE(d.QueueFixImage(other).isEmpty());
    EXPECT_TRUE(QueuedFrames(d).isEmpty());
    EXPECT_TRUE(d.QueueFixImage(own).isEmpty());
    EXPECT_EQ(QueuedFrames(d).size(), 67);
}

// A whole table goes out in 64-byte units numbered by their offset / 64, covering all of it.
TEST(HeronFaults, WholeTableWritesCoverTheImageIn64ByteUnits)
{
    THeronNParametersClass table;
    QByteArray image(4256, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + i / 256);
    for (int b = 0; b < 34; ++b)
        table.WriteParameter128DataBlock(uint8_t(b), image.mid(b * 128, 128));
    const QList<QByteArray> bodies = TableWriteBodies(table);
    ASSERT_EQ(bodies.size(), 67);
    EXPECT_EQ(HexOf(bodies[1]), HexOf(Octets({ 0x01, 0x00 }) + image.mid(64, 64)));
    EXPECT_EQ(HexOf(bodies[66]),
        HexOf(Octets({ 0x42, 0x00 }) + image.mid(4224, 32) + QByteArray(32, '\0')));
    THeronKParametersClass k;
    EXPECT_EQ(TableWriteBodies(k).size(), 42);
}

// ---- Configuration file ----------------------------------------------------------------------

THeronNConfigurableInformation decodedConfiguration()
{
    TClassOrvoDeviceInfoHeronN d;
    d.ProcessOrvoFrame(HeronReply(0x32, 0, GoldenStatusPage0N()));
    d.ProcessOrvoFrame(HeronReply(0x39, 0, GoldenConfigPage0N()));
    d.ProcessOrvoFrame(HeronReply(0x39, 1, GoldenConfigPage1()));
    d.ProcessOrvoFrame(HeronReply(0x39, 2, GoldenConfigPage2N()));
    return d.DeviceConfigurableInformation();
}

QString savedFile()
{
    return ConfigurationFileText(THeronMember::N, QStringLiteral("Tunnel 3"),
        QStringLiteral("12345678KR"), decodedConfiguration());
}

QString lineOf(const QString& text, const QString& tag)
{
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(tag))
            return line;
    }
    return {};
}

// The machine section: the alarms-enabled word as reported (90, 2), not 0, and the baud rate
// outside the window's list kept (64, 56, 0 for 14400), not made 9600.
TEST(HeronConfigFile, SavesTheReportedAlarmsAndBaudRates)
{
    const QString text = savedFile();
    EXPECT_TRUE(lineOf(text, QStringLiteral("CFG0=")).endsWith(QStringLiteral(",-3,2,90,2")));
    QStringList cfg2 = lineOf(text, QStringLiteral("CFG2=")).mid(5).split(QLatin1Char(','));
    ASSERT_EQ(cfg2.size(), 86);
    EXPECT_EQ(cfg2.mid(72, 6).join(QLatin1Char(',')), QStringLiteral("0,194,1,64,56,0"));
    EXPECT_EQ(lineOf(text, QStringLiteral("CFG15=")), QStringLiteral("CFG15=7"));
    EXPECT_EQ(lineOf(text, QStringLiteral("SN0=")), QStringLiteral("SN0=12345678KR"));
    EXPECT_TRUE(text.contains(QStringLiteral("RS 485 Baud Rate = 14400")));
    EXPECT_TRUE(text.contains(QStringLiteral("Synthesizer (28) Offset = 0")));
}

TEST(HeronConfigFile, LoadWritesPages1And2And15TheSerialNumberThenPage0)
{
    const TOrvoConfigurationLoadPlan plan = ConfigurationLoadPlan(THeronMember::N, savedFile());
    ASSERT_TRUE(plan.Complete);
    ASSERT_TRUE(plan.Problems.isEmpty()) << plan.Problems.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(plan.Writes.size(), 5);
    EXPECT_EQ(plan.Writes[0], (TOrvoPlannedWrite { 0x38, 1, GoldenConfigPage1() }));
    EXPECT_EQ(plan.Writes[1], (TOrvoPlannedWrite { 0x38, 2, GoldenConfigPage2Head() }));
    EXPECT_EQ(plan.Writes[2], (TOrvoPlannedWrite { 0x38, 15, Octets({ 0x07 }) }));
    EXPECT_EQ(plan.Writes[3], (TOrvoPlannedWrite { 0x57, 0, QByteArray("12345678KR") }));
    EXPECT_EQ(plan.Writes[4],
        (TOrvoPlannedWrite {
            0x38, 0, Octets({ 0x01 }) + GoldenConfigPage0N() + Octets({ 0x5A, 0x02 }) }));
}

struct TDamageCase
{
    const char* Name;
    QString From;
    QString To;
    const char* Problem;
};

// Any damage writes nothing at all, and the message names it.
TEST(HeronConfigFile, ADamagedFileWritesNothing)
{
    const QString text = savedFile();
    const QString cfg2 = lineOf(text, QStringLiteral("CFG2="));
    const QString cfg0 = lineOf(text, QStringLiteral("CFG0="));
    const TDamageCase cases[] {
        { "an invalid number", cfg0,
            QString(cfg0).replace(QStringLiteral(",-3,2,90"), QStringLiteral(",-3,x,90")),
            "CFG0 value 65 (\"x\")" },
        { "a value out of range", cfg0,
            QString(cfg0).replace(QStringLiteral(",-3,2,90"), QStringLiteral(",-3,300,90")),
            "CFG0 value 65 (\"300\")" },
        { "a value missing", cfg2, cfg2.left(cfg2.lastIndexOf(QLatin1Char(','))),
            "CFG2 has 85 values where 86 are needed" },
        { "a serial number of 9 characters", QStringLiteral("SN0=12345678KR"),
            QStringLiteral("SN0=12345678K"), "9 characters" },
        { "a line out of order", QStringLiteral("CFG15=7\r\n"), QString(),
            "no complete configuration" },
    };
    for (const TDamageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString damaged = QString(text).replace(c.From, c.To);
        ASSERT_NE(damaged, text);
        const TOrvoConfigurationLoadPlan plan = ConfigurationLoadPlan(THeronMember::N, damaged);
        EXPECT_TRUE(plan.Writes.isEmpty());
        EXPECT_TRUE(plan.Problems.join(QLatin1Char(' ')).contains(QLatin1String(c.Problem)))
            << plan.Problems.join(QLatin1Char(' ')).toStdString();
    }
}

// HeronL's file has no CFG15 and its CFG2 is its own page 2; HeronK has no file.
TEST(HeronConfigFile, MembersFiles)
{
    const QString l = ConfigurationFileText(
        THeronMember::L, QStringLiteral("L"), QStringLiteral("12345678"), {});
    EXPECT_FALSE(l.contains(QStringLiteral("CFG15")));
    const TOrvoConfigurationLoadPlan plan = ConfigurationLoadPlan(THeronMember::L, l);
    EXPECT_TRUE(plan.Problems.isEmpty()) << plan.Problems.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(plan.Writes.size(), 4);
    EXPECT_EQ(plan.Writes[1].Body.size(), 67);
    EXPECT_EQ(plan.Writes[3].Body.size(), 44);
    EXPECT_FALSE(ConfigurationFile(THeronMember::K).Text);
}

} // namespace
