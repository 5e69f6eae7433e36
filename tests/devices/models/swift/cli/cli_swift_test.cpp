// orvo-cli read, read --json, monitor --json and set against simulated boards of the Swift
// family, run as a technician runs them: separate processes on pseudo-terminals. The simulator
// reports every request, so the bytes set puts on the line are checked as the board gets them.

#include "link/comm/DevSimProcess.h"
#include "support/CliProcess.h"
#include "support/MissingPort.h"
#include "support/ReportingDevSim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QJsonObject ParsedObject(const QString& text)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    return doc.object();
}

class CliSwift : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORVO_REQUIRE_SIMULATOR();
        ASSERT_TRUE(QFileInfo(CliProgram()).isExecutable()) << CliProgram().toStdString();
    }
};

TEST_F(CliSwift, ReadKnowsEveryMember)
{
    struct TCase
    {
        const char* Model;
        const char* Line;
    };
    const TCase cases[] {
        { "SwiftZ", "Board type:" },
        { "SwiftY", "Alarm counters:" },
        { "Swift", "Calibration:" },
        { "SwiftX", "Enabled alarms:" },
        { "Martin", "ISense 3:" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Model);
        DevSimProcess sim(DevSimProcess::Arguments(QString::fromLatin1(c.Model), "SW00000042"));
        const CliResult r = RunCli(CliCommand("read", sim.Path()));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("SW00000042"))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.Line))) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("not read"))) << r.out.toStdString();
    }
}

TEST_F(CliSwift, AnAlarmRaisedInTheSimulatorShowsInTheReadAndItsRelay)
{
    DevSimProcess sim(DevSimProcess::Arguments(QStringLiteral("SwiftZ"), "SW00000043")
        + QStringList { QStringLiteral("--fault"), QStringLiteral("alarm=5@1-") });
    const CliResult r = RunCli(CliCommand("read", sim.Path(), { QStringLiteral("--json") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = ParsedObject(r.out);
    EXPECT_EQ(o.value(QStringLiteral("fStatus.AlarmsRtdo")).toInt(), 0x10);
    EXPECT_EQ(o.value(QStringLiteral("fStatus.Rele")).toArray().at(1).toInt(), 1);
    EXPECT_EQ(o.value(QStringLiteral("fDeviceConfigurableInformation.RS485Address")).toInt(), 1);
}

TEST_F(CliSwift, SetSendsTheMembersOwnBodyAndReadsItBack)
{
    struct TCase
    {
        const char* Model;
        const char* Assignment;
        QByteArray Request; // command, index, body
    };
    const TCase cases[] {
        // 15.0 dB, 5.0 dBm, 5 measurements: SwiftZ's minimum is two bytes, SwiftY's one.
        { "SwiftZ", "fDeviceConfigurableInformation.UmbralRetLoss=15.0",
            QByteArray::fromHex("3804960032000500") },
        { "SwiftY", "fDeviceConfigurableInformation.UmbralRetLoss=15.0",
            QByteArray::fromHex("38049600320500") },
        // Swift's thresholds are index 5; its minimum factory value is -5.0 dBm.
        { "Swift", "fDeviceConfigurableInformation.Umbral=15.0",
            QByteArray::fromHex("38059600ce0500") },
        // SwiftX's filter, named by its caption, is one byte on the same index; its enable bits go
        // on index 8, the
        // simulated board's other three staying enabled.
        { "SwiftX", "fDeviceConfigurableInformation.ADCantSamples=16 Samples",
            QByteArray::fromHex("380504") },
        { "SwiftX", "AlarmOverloadEnabled=false", QByteArray::fromHex("38080d00") },
        { "Martin", "fDeviceConfigurableInformation.ADUmbralMax[2]=900",
            QByteArray::fromHex("3800c8002003c8008403c800200307") + QByteArray(34, '\0') },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Model);
        ReportingDevSim sim(DevSimProcess::Arguments(QString::fromLatin1(c.Model), "SW00000044"));
        const CliResult r
            = RunCli(CliCommand("set", sim.Path(), { QString::fromLatin1(c.Assignment) }));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        const QString value = QString::fromLatin1(c.Assignment).section(QLatin1Char('='), 1);
        EXPECT_TRUE(r.out.contains(value)) << r.out.toStdString();
        const QList<QByteArray> requests = sim.Requests();
        QList<QByteArray> writes;
        for (const QByteArray& q : requests) {
            if (uint8_t(q.at(0)) == 0x38)
                writes << q;
        }
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(writes[0].toHex(), c.Request.toHex());
    }
}

// One write of each kind the SwiftZ's areas send, byte for byte as the board gets them, in the
// order the fields were named.
TEST_F(CliSwift, SwiftZAreasPutTheirOwnBodiesOnTheLine)
{
    ReportingDevSim sim(DevSimProcess::Arguments(QStringLiteral("SwiftZ"), "SW00000048"));
    const QString c = QStringLiteral("fDeviceConfigurableInformation.");
    const CliResult r = RunCli(CliCommand("set", sim.Path(),
        { c + QStringLiteral("vrcon=17"), c + QStringLiteral("Multiplicador=1.234"),
            c + QStringLiteral("AdSampleRatio=6"), c + QStringLiteral("RelayLogicaConfig=2"),
            c + QStringLiteral("TimeOutUartSlave_ms=90"),
            c + QStringLiteral("NivelAlarmaTxPowerLow=-10.0"), c + QStringLiteral("UartMode=2") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    QList<QByteArray> writes;
    for (const QByteArray& q : sim.Requests()) {
        if (uint8_t(q.at(0)) == 0x38)
            writes << q.toHex();
    }
    // The simulated board's own values fill the rest of each body: relays installed 0x0F, slave
    // timeout 10, time-low 3600 tenths, RS485 address 1; time-high is always 3.0 s.
    const QList<QByteArray> expected { "380111", "3803d204", "380506", "3808020f", "380c5a0a",
        "38069cff1e0000100e00", "38000201" };
    EXPECT_EQ(writes, expected);
}

// The board type goes through "&Assign": the whole preset, in its order, on the line.
TEST_F(CliSwift, SetBoardTypeSendsTheAssignSequenceInOrder)
{
    ReportingDevSim sim(DevSimProcess::Arguments(QStringLiteral("SwiftZ"), "SW00000047"));
    const CliResult r = RunCli(CliCommand(
        "set", sim.Path(), { QStringLiteral("fDeviceConfigurableInformation.BoardType=5") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    QList<QByteArray> writes;
    for (const QByteArray& q : sim.Requests()) {
        if (uint8_t(q.at(0)) == 0x38)
            writes << q.toHex();
    }
    // The simulated board talks on interface 0 as RS485 ID #2; as in the window, the preset's
    // interface (RS232 Slave) goes out with the board's ID.
    const QList<QByteArray> expected { "380905", "38000201", "3807ff80", "3808ff0f", "380aff80",
        "380b01080804080204040404040404040408", "380c50c8" };
    EXPECT_EQ(writes, expected);
}

// The threshold is in dB as the window shows it, 0.0 to 30.0 in steps of 0.5: the raw tenths
// set took before are out of its range now, and are refused rather than written.
TEST_F(CliSwift, SetRefusesWhatTheWindowWouldRefuseAndWritesNothing)
{
    struct TCase
    {
        const char* Value;
        const char* Said; // in the message
    };
    const TCase cases[] {
        { "30.5", "0.0 to 30.0 dB" },
        { "150", "0.0 to 30.0 dB" },
        { "10.3", "10.0 dB" },
        { "10.5dBm", "dB" },
        { "high", "UmbralRetLoss" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        ReportingDevSim sim(DevSimProcess::Arguments(QStringLiteral("SwiftZ"), "SW00000045"));
        const CliResult r = RunCli(CliCommand("set", sim.Path(),
            { QStringLiteral("fDeviceConfigurableInformation.UmbralRetLoss=")
                + QString::fromLatin1(c.Value) }));
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.Said))) << r.err.toStdString();
        for (const QByteArray& q : sim.Requests())
            EXPECT_NE(uint8_t(q.at(0)), 0x38);
    }
}

TEST_F(CliSwift, MonitorJsonPrintsTheStatusOfAMartin)
{
    DevSimProcess sim(DevSimProcess::Arguments(QStringLiteral("Martin"), "SW00000046"));
    const CliResult r = RunCli(CliCommand("monitor", sim.Path(),
        { QStringLiteral("--json"), QStringLiteral("--count"), QStringLiteral("2") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    const QJsonObject o = ParsedObject(lines.last());
    EXPECT_EQ(o.value(QStringLiteral("fStatus.ADReferenceMV")).toInt(), 3300);
    EXPECT_EQ(
        o.value(QStringLiteral("fDeviceConfigurableInformation.ADUmbralMin[1]")).toInt(), 200);
}

// monitor polls what the technical mode polls: a SwiftY's alarm counters (status page 1) too,
// not only once while the device is read.
TEST_F(CliSwift, MonitorOfASwiftYPollsItsAlarmCounters)
{
    ReportingDevSim sim(DevSimProcess::Arguments(QStringLiteral("SwiftY"), "SW00000049"));
    const CliResult r = RunCli(CliCommand("monitor", sim.Path(),
        { QStringLiteral("--json"), QStringLiteral("--count"), QStringLiteral("4") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    int counters = 0;
    for (const QByteArray& q : sim.Requests()) {
        if (q.startsWith(QByteArray::fromHex("3201")))
            ++counters;
    }
    EXPECT_GE(counters, 2);
}

} // namespace
