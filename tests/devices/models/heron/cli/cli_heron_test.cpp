// orvo-cli read, read --json, set, save, load and production against simulated Heron devices,
// run as a technician runs them: separate processes on pseudo-terminals. Where the simulator
// reports the requests it gets, the writes are checked byte for byte as the device got them.

#include "devices/models/heron/HeronConfigFile.h"
#include "link/comm/DevSimProcess.h"
#include "support/CliProcess.h"
#include "support/MissingPort.h"
#include "support/ReportingDevSim.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QJsonObject readJson(const QString& port)
{
    const CliResult r = RunCli(CliCommand("read", port, { QStringLiteral("--json") }));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

class CliHeron : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORVO_REQUIRE_SIMULATOR();
        ASSERT_TRUE(QFileInfo(CliProgram()).isExecutable()) << CliProgram().toStdString();
    }
    QTemporaryDir dir;
};

TEST_F(CliHeron, ReadPrintsIdentityChainsAndSynthesizers)
{
    for (const char* model : { "HeronK", "HeronL", "HeronM", "HeronN", "HeronQ_T" }) {
        SCOPED_TRACE(model);
        DevSimProcess sim(DevSimProcess::Arguments(QString::fromLatin1(model), "HRNR0001"));
        const CliResult r = RunCli(CliCommand("read", sim.Path()));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("Model:           ") + QLatin1String(model)))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("Firmware:        HRN-FW-MAIN 4.7")));
        EXPECT_TRUE(r.out.contains(QStringLiteral("\nUplink    70      20      25 dB")))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("  1  kind 1    synthesizers 1")));
    }
}

// monitor: one line per status poll with the chains and the synthesizers; with --json one object
// per poll, the PA switch among its fields on a HeronQ_T.
TEST_F(CliHeron, MonitorPrintsAStatusLinePerPoll)
{
    DevSimProcess sim(DevSimProcess::Arguments("HeronQ_T", "HRNM0001"));
    const CliResult plain = RunCli(
        CliCommand("monitor", sim.Path(), { QStringLiteral("--count"), QStringLiteral("2") }));
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const QStringList lines = plain.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << plain.out.toStdString();
    EXPECT_TRUE(lines.first().contains(QStringLiteral("UL AGC 3 dB")))
        << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(QStringLiteral("PA on"))) << lines.first().toStdString();

    const CliResult json = RunCli(CliCommand("monitor", sim.Path(),
        { QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--json") }));
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QStringList objects = json.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(objects.size(), 2) << json.out.toStdString();
    for (const QString& line : objects) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        EXPECT_FALSE(o.value(QStringLiteral("Time")).toString().isEmpty());
        EXPECT_TRUE(o.value(QStringLiteral("fStatusChainUplink.StatusPAQ_T.Status_ON")).toBool());
        EXPECT_EQ(o.value(QStringLiteral("fStatusChainDownlink.AGCAttenuation")).toInt(), 5);
    }
}

// set goes through the configuration tab's Accept: the new slave address travels on page 15
// and again on page 2, and the device reports it afterwards.
TEST_F(CliHeron, SetWritesAndTheDeviceReportsTheNewValue)
{
    DevSimProcess sim(DevSimProcess::Arguments("HeronN", "HRNS0001"));
    const CliResult set = RunCli(CliCommand("set", sim.Path(),
        { QStringLiteral("fDeviceConfigurableInformation.Rs485SlaveAddress=9"),
            QStringLiteral("fDeviceConfigurableInformation.Attenuator[1]=6") }));
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    const CliResult r = RunCli(CliCommand("read", sim.Path(), { QStringLiteral("--json") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(
        o.value(QStringLiteral("fDeviceConfigurableInformation.Rs485SlaveAddress")).toInt(), 9);
    EXPECT_EQ(o.value(QStringLiteral("fDeviceConfigurableInformation.Attenuator[1]")).toInt(), 6);
    EXPECT_EQ(
        o.value(QStringLiteral("fDeviceConfigurableInformation.AlarmsEnabled")).toInt(), 0x037F);
}

TEST_F(CliHeron, SavedFileLoadedIntoASecondDeviceLeavesBothWithTheSamePages)
{
    DevSimProcess a(DevSimProcess::Arguments("HeronN", "HRNA0001"));
    DevSimProcess b(DevSimProcess::Arguments("HeronN", "HRNB000202"));
    const QString fileA = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_EQ(RunCli(CliCommand("save", a.Path(), { QStringLiteral("--out"), fileA })).exitCode, 0);
    const QString textA = ReadCliFile(fileA);
    const QString fileBefore = dir.filePath(QStringLiteral("b-before.txt"));
    ASSERT_EQ(
        RunCli(CliCommand("save", b.Path(), { QStringLiteral("--out"), fileBefore })).exitCode, 0);
    ASSERT_NE(ConfigurationMachineLines(ReadCliFile(fileBefore)), ConfigurationMachineLines(textA));

    const CliResult loaded = RunCli(CliCommand("load", b.Path(), { fileA }));
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err.toStdString();
    EXPECT_TRUE(loaded.out.contains(QStringLiteral("Wrote CFG1, CFG2, CFG15, serial number, CFG0")))
        << loaded.out.toStdString();
    const QString fileAfter = dir.filePath(QStringLiteral("b-after.txt"));
    ASSERT_EQ(
        RunCli(CliCommand("save", b.Path(), { QStringLiteral("--out"), fileAfter })).exitCode, 0);
    EXPECT_EQ(ConfigurationMachineLines(ReadCliFile(fileAfter)), ConfigurationMachineLines(textA));
}

// A file with one bad number writes nothing at all (not the pages before it).
TEST_F(CliHeron, ADamagedFileWritesNothing)
{
    DevSimProcess sim(DevSimProcess::Arguments("HeronN", "HRNF0001"));
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    ASSERT_EQ(
        RunCli(CliCommand("save", sim.Path(), { QStringLiteral("--out"), good })).exitCode, 0);
    QStringList lines = ReadCliFile(good).split(QStringLiteral("\r\n"));
    for (QString& l : lines) {
        if (l.startsWith(QStringLiteral("CFG0=")))
            l.replace(QStringLiteral("CFG0=0,"), QStringLiteral("CFG0=zero,"));
        if (l.startsWith(QStringLiteral("CFG15=")))
            l = QStringLiteral("CFG15=99");
    }
    const QString damaged = dir.filePath(QStringLiteral("damaged.txt"));
    WriteCliFile(damaged, lines.join(QStringLiteral("\r\n")).toLatin1());
    const CliResult r = RunCli(CliCommand("load", sim.Path(), { damaged }));
    EXPECT_EQ(r.exitCode, 8) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("CFG0 value 1 (\"zero\")"))) << r.err.toStdString();
    // Only the device's own reading of the file: not the other models', whose machine sections
    // hold other lines.
    EXPECT_FALSE(r.err.contains(QStringLiteral("holds no complete configuration")))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    const CliResult after = RunCli(CliCommand("read", sim.Path(), { QStringLiteral("--json") }));
    const QJsonObject o = QJsonDocument::fromJson(after.out.toUtf8()).object();
    EXPECT_EQ(
        o.value(QStringLiteral("fDeviceConfigurableInformation.Rs485SlaveAddress")).toInt(), 7);
}

// The writes the window sends outside its status and configuration Accepts: the serial number
// (padded with blanks to ten characters) and HeronQ_T's PA buttons, one byte with one switch bit
// a press. Each is on the line as expected, and the device reports it afterwards.
TEST_F(CliHeron, SetSendsTheSerialNumberAndThePaSwitchesAsTheWindowDoes)
{
    struct TCase
    {
        const char* Model;
        QStringList Assignments;
        QList<QByteArray> Writes; // payloads of the serial number and PA requests
        uint8_t Cmd;
    };
    const QString ul = QStringLiteral("fStatusChainUplink.StatusPAQ_T.Status_ON");
    const QString dl = QStringLiteral("fStatusChainDownlink.StatusPAQ_T.Status_ON");
    const TCase cases[] {
        { "HeronN", { QStringLiteral("fSerialNumber=12345678KR") }, { "570031323334353637384b52" },
            0x57 },
        // Eight digits without the region go out as the eight characters given.
        { "HeronK", { QStringLiteral("fSerialNumber=87654321") }, { "57003837363534333231" },
            0x57 },
        { "HeronQ_T", { ul + QStringLiteral("=false"), dl + QStringLiteral("=false") },
            { "290f01", "290f04" }, 0x29 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Model);
        ReportingDevSim sim(DevSimProcess::Arguments(QString::fromLatin1(c.Model), "HRNW0001"));
        const CliResult r = RunCli(CliCommand("set", sim.Path(), c.Assignments));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Printed as the device reports the fields afterwards: the text without its padding.
        QString printed = c.Assignments.join(QLatin1Char('\n')) + QLatin1Char('\n');
        EXPECT_EQ(r.out, printed);
        QList<QByteArray> writes = sim.Writes(c.Cmd);
        // The status write (0x29 index 0) is not among these; the PA byte goes on index 15.
        writes.removeIf([](const QByteArray& w) { return w.startsWith("2900"); });
        EXPECT_EQ(writes, c.Writes);
    }
}

TEST_F(CliHeron, PaSwitchedOffAndOnAgainShowsInTheNextRead)
{
    DevSimProcess sim(DevSimProcess::Arguments("HeronQ_T", "HRNP0001"));
    const QString ul = QStringLiteral("fStatusChainUplink.StatusPAQ_T.Status_ON");
    const QString dl = QStringLiteral("fStatusChainDownlink.StatusPAQ_T.Status_ON");
    ASSERT_EQ(RunCli(CliCommand("set", sim.Path(), { ul + QStringLiteral("=false") })).exitCode, 0);
    QJsonObject o = readJson(sim.Path());
    EXPECT_FALSE(o.value(ul).toBool());
    EXPECT_TRUE(o.value(dl).toBool());
    EXPECT_TRUE(o.value(QStringLiteral("fStatusChainUplink.StatusPAQ_T.Status_Off")).toBool());
    ASSERT_EQ(RunCli(CliCommand("set", sim.Path(), { ul + QStringLiteral("=true") })).exitCode, 0);
    o = readJson(sim.Path());
    EXPECT_TRUE(o.value(ul).toBool());
    EXPECT_EQ(o.value(QStringLiteral("fSerialNumber")).toString(), QStringLiteral("HRNP0001"));
}

// A configuration value goes first as its control sends it when it changes (page 0 with leading
// byte 0; HeronK: page 3), then in the Accept (leading byte 1), the same bytes otherwise.
TEST_F(CliHeron, SetSendsTheLiveWriteOfAConfigurationControlBeforeTheAccept)
{
    struct TCase
    {
        const char* Model;
        QList<QByteArray> Pages; // command and index of each 0x38 write, in order
        int DoorAt; // the door DAC reference's offset in the page-0 (HeronK: page-3) body
    };
    const TCase cases[] {
        { "HeronN", { "3800", "380f", "3801", "3802", "3800" }, 1 + 56 + 6 },
        { "HeronK", { "3803", "3800", "3801", "3803" }, 1 + 32 + 6 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Model);
        ReportingDevSim sim(DevSimProcess::Arguments(QString::fromLatin1(c.Model), "HRNC0001"));
        const CliResult r = RunCli(CliCommand("set", sim.Path(),
            { QStringLiteral("fDeviceConfigurableInformation.Door_DACReference=99") }));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QList<QByteArray> writes = sim.Writes(0x38);
        QList<QByteArray> pages;
        for (const QByteArray& w : writes)
            pages << w.left(4);
        ASSERT_EQ(pages, c.Pages);
        const QByteArray live = QByteArray::fromHex(writes.first()).mid(2);
        const QByteArray accepted = QByteArray::fromHex(writes.last()).mid(2);
        EXPECT_EQ(live.at(0), 0);
        EXPECT_EQ(accepted.at(0), 1);
        EXPECT_EQ(live.mid(1), accepted.mid(1));
        EXPECT_EQ(uint8_t(live.at(c.DoorAt)), 99);
    }
}

// A live page-2 write (a power-table value) carries the slave address the device reported;
// the new one goes with the Accept's pages 15 and 2.
TEST_F(CliHeron, SetSendsTheNewSlaveAddressOnlyWithTheAccept)
{
    ReportingDevSim sim(DevSimProcess::Arguments("HeronN", "HRNA0002"));
    const CliResult r = RunCli(CliCommand("set", sim.Path(),
        { QStringLiteral("fDeviceConfigurableInformation.Rs485SlaveAddress=9"),
            QStringLiteral("fDeviceConfigurableInformation.OffsetPowerTable_UL=30") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QByteArray> writes = sim.Writes(0x38);
    QList<QByteArray> pages;
    for (const QByteArray& w : writes)
        pages << w.left(4);
    ASSERT_EQ(pages, (QList<QByteArray> { "3802", "380f", "3801", "3802", "3800" }));
    const QByteArray live = QByteArray::fromHex(writes[0]).mid(2);
    const QByteArray accepted = QByteArray::fromHex(writes[3]).mid(2);
    EXPECT_EQ(uint8_t(live.at(60)), 30);
    EXPECT_EQ(uint8_t(live.at(86)), 7);
    EXPECT_EQ(uint8_t(accepted.at(86)), 9);
    EXPECT_EQ(writes[1], QByteArray("380f09"));
}

// set takes the power-saving time in seconds, as the window shows it: 4.2 s goes to the device
// as 42 tenths, first in the live page-2 write and again with the Accept.
TEST_F(CliHeron, SetTakesThePowerSavingTimeInTheWindowsSeconds)
{
    ReportingDevSim sim(DevSimProcess::Arguments("HeronN", "HRNT0001"));
    const QString name
        = QStringLiteral("fDeviceConfigurableInformation.PowerSavingTimetoReactivate");
    const CliResult r = RunCli(CliCommand("set", sim.Path(), { name + QStringLiteral("=4.2s") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("4.2"))) << r.out.toStdString();
    EXPECT_EQ(readJson(sim.Path()).value(name).toInt(), 42);
    // The simulator stops to tell what it got.
    QList<QByteArray> pages;
    for (const QByteArray& w : sim.Writes(0x38))
        pages << w.left(4);
    ASSERT_EQ(pages, (QList<QByteArray> { "3802", "380f", "3801", "3802", "3800" }));
}

// A HeronK has no configuration file: said (with its own exit code) as soon as the device has
// named its model, before its table is read. HeronL's file has its power-saving time from its
// own millisecond timer and no hardware section; HeronK's AGC table has its 40 values.
TEST_F(CliHeron, EachMemberSavesWhatItHas)
{
    {
        ReportingDevSim sim(DevSimProcess::Arguments("HeronK", "HRNK0001"));
        const CliResult r = RunCli(CliCommand(
            "save", sim.Path(), { QStringLiteral("--out"), dir.filePath(QStringLiteral("k.txt")) }));
        EXPECT_EQ(r.exitCode, 9) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("a HeronK has no configuration file")))
            << r.err.toStdString();
        const QList<QByteArray> requests = sim.Requests();
        EXPECT_TRUE(std::none_of(requests.begin(), requests.end(),
            [](const QByteArray& q) { return uint8_t(q.at(0)) == 0x87; }));
    }
    {
        DevSimProcess sim(DevSimProcess::Arguments("HeronK", "HRNK0002"));
        const QJsonObject o = readJson(sim.Path());
        EXPECT_EQ(o.value(QStringLiteral("fDeviceConfigurableInformation.AGCTable")).toArray().size(),
            40);
    }
    DevSimProcess sim(DevSimProcess::Arguments("HeronL", "HRNL0001"));
    const QString file = dir.filePath(QStringLiteral("l.txt"));
    ASSERT_EQ(RunCli(CliCommand("save", sim.Path(), { QStringLiteral("--out"), file })).exitCode, 0);
    const QString text = ReadCliFile(file);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nTime To Turn Off: 1.5 secs.\r\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(" Hardware\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("RS485 Slave Address")));
}

// What the window's field refuses (anything but a whole serial number), and a field another
// member has, write nothing: exit code 2, and nothing on the line.
TEST_F(CliHeron, SetRefusesABadSerialNumberAndAForeignFieldAndWritesNothing)
{
    ReportingDevSim sim(DevSimProcess::Arguments("HeronN", "HRNR0002"));
    struct TCase
    {
        QString Assignment;
        const char* Message;
    };
    const TCase cases[] {
        { QStringLiteral("fSerialNumber=AB123456"),
            "fSerialNumber takes eight digits, with or without a region of two letters or "
            "digits, not 'AB123456'" },
        // The start of a serial number, as the box lets one be typed, is not one.
        { QStringLiteral("fSerialNumber=1"), "not '1'" },
        { QStringLiteral("fSerialNumber=1234"), "not '1234'" },
        { QStringLiteral("fSerialNumber=1234567KR"), "not '1234567KR'" },
        { QStringLiteral("fSerialNumber=12345678KRX"), "not '12345678KRX'" },
        { QStringLiteral("fSerialNumber="), "not ''" },
        { QStringLiteral("fStatusChainUplink.StatusPAQ_T.Status_ON=false"),
            "this device has no field fStatusChainUplink.StatusPAQ_T.Status_ON" },
        // Past the range of the attenuator's chain: 25 dB uplink, 20 dB downlink.
        { QStringLiteral("fDeviceConfigurableInformation.Attenuator[1]=26"),
            "fDeviceConfigurableInformation.Attenuator[1] takes a whole number from 0 to 25" },
        { QStringLiteral("fDeviceConfigurableInformation.Attenuator[2]=21"),
            "fDeviceConfigurableInformation.Attenuator[2] takes a whole number from 0 to 20" },
        // The power-saving time in the window's seconds: 0.0 to 25.5 in steps of 0.1.
        { QStringLiteral("fDeviceConfigurableInformation.PowerSavingTimetoReactivate=2.55"),
            "PowerSavingTimetoReactivate takes a decimal from 0.0 to 25.5 s in steps of 0.1, "
            "not '2.55'" },
        // As far as the window's track bar and spin edit go.
        { QStringLiteral("fSynthesizers[1].NUserOffset=32001"),
            "fSynthesizers[1].NUserOffset takes a whole number from -32000 to 32000" },
    };
    for (const TCase& c : cases) {
        const CliResult r = RunCli(CliCommand("set", sim.Path(), { c.Assignment }));
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.Message))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("nothing was written"))) << r.err.toStdString();
    }
    for (const QByteArray& q : sim.Requests()) {
        const uint8_t cmd = uint8_t(q.at(0));
        EXPECT_TRUE(cmd != 0x57 && cmd != 0x29 && cmd != 0x38) << q.toHex().toStdString();
    }
}

// "Leer Parametros": 67 blocks of 64 bytes, the image first, then the memory behind it.
TEST_F(CliHeron, ProductionReadPrintsALinePerBlock)
{
    DevSimProcess sim(DevSimProcess::Arguments("HeronL", "HRNL0001"));
    const CliResult r = RunCli(CliCommand("production", sim.Path(), { QStringLiteral("read") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 67);
    for (int b = 0; b < 67; ++b) {
        ASSERT_EQ(lines.at(b).size(), 132) << b;
        EXPECT_EQ(lines.at(b).left(4),
            QString::fromLatin1(QByteArray(1, char(b)).toHex().toUpper()) + QStringLiteral("00"));
    }
    // The model string at 171: block 2, byte 43.
    EXPECT_EQ(lines.at(2).mid(4 + 2 * 43, 12), QStringLiteral("4865726F6E4C")); // "HeronL"
    EXPECT_EQ(lines.at(66).mid(4), QString(128, QLatin1Char('0')));
}

// "Escribir Parametros": each line one 0x88 request, byte for byte; the device holds them.
TEST_F(CliHeron, ProductionWriteSendsEachLineAndTheDeviceHoldsIt)
{
    const QString block60 = QStringLiteral("3C00") + QString(128, QLatin1Char('A'));
    const QString block66 = QStringLiteral("4200") + QStringLiteral("0123456789ABCDEF").repeated(8);
    const QString file = dir.filePath(QStringLiteral("blocks.txt"));
    ASSERT_TRUE(
        WriteCliFile(file, (block60 + QStringLiteral("\n\n") + block66.toLower()).toLatin1()));
    ReportingDevSim sim(DevSimProcess::Arguments("HeronN", "HRNB0001"));
    const CliResult r
        = RunCli(CliCommand("production", sim.Path(), { QStringLiteral("write"), file }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Wrote 2 blocks to HeronN HRNB0001; read back")))
        << r.out.toStdString();
    const QList<QByteArray> expected { "8800" + block60.toLower().toLatin1(),
        "8800" + block66.toLower().toLatin1() };
    EXPECT_EQ(sim.Writes(0x88), expected);
}

TEST_F(CliHeron, ProductionWriteOfABadLineWritesNothing)
{
    const QString good = QStringLiteral("0500") + QString(128, QLatin1Char('1'));
    const QString file = dir.filePath(QStringLiteral("bad.txt"));
    ASSERT_TRUE(WriteCliFile(file, (good + QStringLiteral("\n") + good.left(131)).toLatin1()));
    ReportingDevSim sim(DevSimProcess::Arguments("HeronN", "HRNB0002"));
    const CliResult r
        = RunCli(CliCommand("production", sim.Path(), { QStringLiteral("write"), file }));
    EXPECT_EQ(r.exitCode, 8) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("line 2: 131 hexadecimal digits, not 132")))
        << r.err.toStdString();
    EXPECT_TRUE(sim.Writes(0x88).isEmpty());
}

// "Fix" writes the image the device was read with, block by block over the identity.
TEST_F(CliHeron, ProductionFixWritesTheDevicesOwnImage)
{
    ReportingDevSim sim(DevSimProcess::Arguments("HeronQ_T", "HRNX0001"));
    const CliResult r = RunCli(CliCommand("production", sim.Path(), { QStringLiteral("fix") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QByteArray> writes = sim.Writes(0x88);
    // 920 bytes: 15 blocks, the last padded with zeros.
    ASSERT_EQ(writes.size(), 15);
    QByteArray image;
    for (int b = 0; b < 15; ++b) {
        const QByteArray body = QByteArray::fromHex(writes.at(b)).mid(2);
        ASSERT_EQ(body.size(), 66);
        EXPECT_EQ(uint8_t(body.at(0)) | uint8_t(body.at(1)) << 8, b);
        image += body.mid(2);
    }
    EXPECT_EQ(image.mid(171, 8), QByteArray("HeronQ_T"));
    EXPECT_EQ(image.mid(920), QByteArray(40, '\0'));
}

// An image of another model, or of another size, is refused whole; a member whose window has
// no production mode has none on the command line either.
TEST_F(CliHeron, ProductionFixRefusesAnotherModelsImage)
{
    QByteArray heronL(4256, '\0');
    heronL.replace(171, 6, "HeronL");
    QByteArray shortImage(2556, '\0');
    shortImage.replace(171, 6, "HeronN");
    struct TCase
    {
        QByteArray Image;
        const char* Message;
    };
    const TCase cases[] {
        { heronL, "the image is of the model \"HeronL\", not HeronN: not written" },
        { shortImage, "the image has 2556 bytes, a HeronN image 4256: not written" },
    };
    ReportingDevSim sim(DevSimProcess::Arguments("HeronN", "HRNX0002"));
    for (const TCase& c : cases) {
        const QString file = dir.filePath(QStringLiteral("image.bin"));
        ASSERT_TRUE(WriteCliFile(file, c.Image));
        const CliResult r
            = RunCli(CliCommand("production", sim.Path(), { QStringLiteral("fix"), file }));
        EXPECT_EQ(r.exitCode, 8) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.Message))) << r.err.toStdString();
    }
    EXPECT_TRUE(sim.Writes(0x88).isEmpty());

    DevSimProcess k(DevSimProcess::Arguments("HeronK", "HRNX0003"));
    const CliResult r = RunCli(CliCommand("production", k.Path(), { QStringLiteral("read") }));
    EXPECT_EQ(r.exitCode, 7) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("a HeronK's window has no production mode")))
        << r.err.toStdString();
}

} // namespace
