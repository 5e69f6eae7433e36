// orvo-cli read, read --json, set, save and load against simulated Heron devices, run as a
// technician runs them: separate processes on pseudo-terminals.

#include "devices/models/heron/HeronConfigFile.h"
#include "link/comm/DevSimProcess.h"
#include "support/CliProcess.h"
#include "support/MissingPort.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
        EXPECT_TRUE(r.out.contains(QStringLiteral("\nUplink    70      20      31 dB")))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("  1  kind 1    synthesizers 1")));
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
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    const CliResult after = RunCli(CliCommand("read", sim.Path(), { QStringLiteral("--json") }));
    const QJsonObject o = QJsonDocument::fromJson(after.out.toUtf8()).object();
    EXPECT_EQ(
        o.value(QStringLiteral("fDeviceConfigurableInformation.Rs485SlaveAddress")).toInt(), 7);
}

} // namespace
