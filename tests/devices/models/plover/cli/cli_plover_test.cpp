// orvo-cli read, save, load and monitor against simulated PloverX and Plover devices, run as a
// technician runs them: separate processes on pseudo-terminals.

#include "devices/models/plover/PloverXConfigFile.h"
#include "link/comm/DevSimProcess.h"
#include "support/CliProcess.h"
#include "support/MissingPort.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary directory, which is removed when the fixture is destroyed.
class CliPlover : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORVO_REQUIRE_SIMULATOR();
        ASSERT_TRUE(QFileInfo(CliProgram()).isExecutable()) << CliProgram().toStdString();
    }
    QTemporaryDir dir;
};

TEST_F(CliPlover, ReadPrintsIdentityChainsStatusSynthesizersAndFilters)
{
    DevSimProcess sim(DevSimProcess::Arguments("PloverX", "PLXR0001"));
    const CliResult r = RunCli(CliCommand("read", sim.Path()));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString& o = r.out;
    // The labels are padded to a fixed width, so the spaces are part of each expected line.
    EXPECT_TRUE(o.contains(QStringLiteral("Model:           PloverX\n"))) << o.toStdString();
    EXPECT_TRUE(o.contains(QStringLiteral("Serial number:   PLXR0001\n")));
    EXPECT_TRUE(o.contains(QStringLiteral("Firmware:        PLX-FW-MAIN 3.2\n")));
    EXPECT_TRUE(o.contains(QStringLiteral("\nUplink    65+0    15+0")));
    EXPECT_TRUE(o.contains(QStringLiteral("Downlink composite output power: ")));
    EXPECT_TRUE(o.contains(QStringLiteral("  4  downlink  on   channel   800  861.000000 MHz")));
    EXPECT_TRUE(o.contains(QStringLiteral("  1  kind 3    synthesizers 1, 2")));
    EXPECT_TRUE(o.contains(QStringLiteral("  3  kind 11   synthesizers 4")));
    // Not a terminal: no progress lines in the output of a script.
    EXPECT_FALSE(r.err.contains(QStringLiteral("Reading")));
}

// Saves device A, checks that its file parses into a complete plan with no problems, then loads it
// into device B.
TEST_F(CliPlover, SavedFileLoadedIntoASecondDeviceLeavesBothWithTheSamePages)
{
    DevSimProcess a(DevSimProcess::Arguments("PloverX", "PLXA0001"));
    DevSimProcess b(DevSimProcess::Arguments("PloverX", "PLXB0002"));
    const QString fileA = dir.filePath(QStringLiteral("a.txt"));
    const CliResult saved
        = RunCli(CliCommand("save", a.Path(), { QStringLiteral("--out"), fileA }));
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const QString textA = ReadCliFile(fileA);
    // A saved file opens with a line of 53 dashes ended by CR LF.
    EXPECT_TRUE(textA.startsWith(QString(53, QLatin1Char('-')) + QStringLiteral("\r\n")));
    const PloverX::TConfigurationLoadPlan plan = PloverX::ConfigurationLoadPlan(textA);
    EXPECT_TRUE(plan.Complete);
    EXPECT_TRUE(plan.Problems.isEmpty());

    const QString fileBefore = dir.filePath(QStringLiteral("b-before.txt"));
    ASSERT_EQ(
        RunCli(CliCommand("save", b.Path(), { QStringLiteral("--out"), fileBefore })).exitCode, 0);
    // B must differ from A before the load, so that equality afterwards proves the load changed B.
    ASSERT_NE(ConfigurationMachineLines(ReadCliFile(fileBefore)), ConfigurationMachineLines(textA));

    const CliResult loaded = RunCli(CliCommand("load", b.Path(), { fileA }));
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err.toStdString();
    // The pages are written in this order: CFG1, CFG2, the serial number, then CFG0.
    EXPECT_TRUE(loaded.out.contains(QStringLiteral("Wrote CFG1, CFG2, serial number, CFG0")))
        << loaded.out.toStdString();

    const QString fileAfter = dir.filePath(QStringLiteral("b-after.txt"));
    ASSERT_EQ(
        RunCli(CliCommand("save", b.Path(), { QStringLiteral("--out"), fileAfter })).exitCode, 0);
    EXPECT_EQ(ConfigurationMachineLines(ReadCliFile(fileAfter)), ConfigurationMachineLines(textA));
    const QString fileAAgain = dir.filePath(QStringLiteral("a-again.txt"));
    ASSERT_EQ(
        RunCli(CliCommand("save", a.Path(), { QStringLiteral("--out"), fileAAgain })).exitCode, 0);
    // Saving A again must give the same pages, so neither the save nor the load touched A.
    EXPECT_EQ(ConfigurationMachineLines(ReadCliFile(fileAAgain)), ConfigurationMachineLines(textA));
}

TEST_F(CliPlover, UnusableFilesWriteNothingAndSayWhy)
{
    DevSimProcess sim(DevSimProcess::Arguments("PloverX", "PLXF0001"));
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    ASSERT_EQ(
        RunCli(CliCommand("save", sim.Path(), { QStringLiteral("--out"), good })).exitCode, 0);
    const QString text = ReadCliFile(good);

    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // A file cut just before the CFG2 page, a file of binary bytes followed by a CFG0 line, and an
    // empty file. Each must give exit 8 and write nothing.
    const Case cases[] = {
        { "truncated.txt", text.left(text.indexOf(QStringLiteral("CFG2"))).toLatin1(),
            "nothing was written" },
        { "binary.txt",
            QByteArray("\x7F"
                       "ELF\x02\x01\x01\0\0\0CFG0=1",
                17),
            "not a text file" },
        { "empty.txt", QByteArray(), "nothing was written" },
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        WriteCliFile(path, c.bytes);
        const CliResult r = RunCli(CliCommand("load", sim.Path(), { path }));
        EXPECT_EQ(r.exitCode, 8) << c.name;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message)))
            << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
    }
    // A file that cannot be read also gives exit 8.
    const CliResult missing
        = RunCli(CliCommand("load", sim.Path(), { dir.filePath(QStringLiteral("absent.txt")) }));
    EXPECT_EQ(missing.exitCode, 8);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Cannot read")));

    // A value that is not a number keeps its page out; the rest is written and confirmed.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Only the value on the CFG2 line is spoiled; every other line is kept.
    for (QString& l : lines) {
        if (l.startsWith(QStringLiteral("CFG2=")))
            l = QStringLiteral("CFG2=1,two,3,4");
    }
    const QString damaged = dir.filePath(QStringLiteral("damaged.txt"));
    WriteCliFile(damaged, lines.join(QStringLiteral("\r\n")).toLatin1());
    const CliResult r = RunCli(CliCommand("load", sim.Path(), { damaged }));
    // The exit code is still 8, yet every page except CFG2 is written and reported in the usual
    // order.
    EXPECT_EQ(r.exitCode, 8) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Page CFG2 holds a value that is not a number")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Wrote CFG1, serial number, CFG0")))
        << r.out.toStdString();
}

TEST_F(CliPlover, MonitorPrintsOneDecodedStatusLinePerPoll)
{
    DevSimProcess sim(DevSimProcess::Arguments("PloverX", "PLXM0001"));
    // Three polls must give exactly three lines. The regular expression lets the output power be
    // negative.
    const CliResult r = RunCli(
        CliCommand("monitor", sim.Path(), { QStringLiteral("--count"), QStringLiteral("3") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    for (const QString& l : lines) {
        EXPECT_TRUE(l.contains(QRegularExpression(
            QStringLiteral("  UL att 0 dB AGC 5 dB gain 60 dB out -?\\d+ dBm PA "))))
            << l.toStdString();
        EXPECT_TRUE(l.contains(QStringLiteral(" S4 on ch 800 | DL composite "))) << l.toStdString();
    }
}

// A PloverX read takes the requests up to the 23rd; monitoring polls the status from then on.
struct SilenceCase
{
    // Used as the test name.
    const char* name;
    // Passed to the simulator's `--fault` option.
    const char* fault;
    // Given to `--count`; it is the number of status lines expected.
    int count;
    // When the silence falls inside the read, the "not answering" notice must be the first line
    // printed.
    bool duringTheRead;
};

class CliMonitorSilence : public CliPlover, public ::testing::WithParamInterface<SilenceCase>
{
};

TEST_P(CliMonitorSilence, OneLineWhereTheDeviceStopsAnsweringAndOneWhereItAnswersAgain)
{
    DevSimProcess sim(DevSimProcess::Arguments("PloverX", "PLXM0002")
        + QStringList { QStringLiteral("--fault"), QString::fromLatin1(GetParam().fault) });
    // Nothing may reach standard error. Both notices go to standard output among the status lines.
    const CliResult r = RunCli(CliCommand(
        "monitor", sim.Path(), { QStringLiteral("--count"), QString::number(GetParam().count) }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    const QString stopped
        = QStringLiteral("Device not answering: no valid reply to the last 5 requests.");
    const QString again
        = QStringLiteral("Device answering again after 10 requests without a valid reply.");
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.count(stopped), 1) << r.out.toStdString();
    ASSERT_EQ(lines.count(again), 1) << r.out.toStdString();
    const qsizetype at = lines.indexOf(stopped);
    // The "answering again" notice must come right after the "not answering" one, with no status
    // line between them.
    EXPECT_EQ(lines.indexOf(again), at + 1) << "no status arrives while the device is silent";
    if (GetParam().duringTheRead)
        EXPECT_EQ(at, 0);
    // The status lines plus the two notices. For example, a count of 16 gives 18 lines.
    EXPECT_EQ(lines.size(), GetParam().count + 2) << r.out.toStdString();
    for (const QString& l : lines) {
        if (l != stopped && l != again)
            EXPECT_TRUE(l.contains(QStringLiteral(" S4 on ch 800 | DL composite ")))
                << l.toStdString();
    }
}

// Requests 10 to 19 fall inside the read of the first 23 requests; requests 40 to 49 fall in the
// monitoring that follows.
INSTANTIATE_TEST_SUITE_P(Silences, CliMonitorSilence,
    ::testing::Values(SilenceCase { "DuringTheRead", "noreply@10-19", 3, true },
        SilenceCase { "WhileMonitoring", "noreply@40-49", 16, false }),
    [](const ::testing::TestParamInfo<SilenceCase>& info) { return std::string(info.param.name); });

TEST_F(CliPlover, ReadEndsWhenTheDeviceStopsAnswering)
{
    DevSimProcess sim(DevSimProcess::Arguments("PloverX", "PLXS0001")
        + QStringList { QStringLiteral("--fault"), QStringLiteral("noreply@10-") });
    const CliResult r = RunCli(CliCommand("read", sim.Path()));
    // Exit code 4 and nothing printed when the silence never ends during a read.
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("orvo-cli: the device stopped answering during the "
                                                "read (")))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

// Status page 2 and variables page 0 (requests 10 and 11 after the two identification requests)
// are never answered: the composite output power computed from them is not printed.
TEST_F(CliPlover, PloverReadSaysWhatItNeverRead)
{
    // The read still succeeds: only the values taken from the unanswered pages are missing.
    DevSimProcess sim(DevSimProcess::Arguments("Plover", "SIM0000001")
        << QStringLiteral("--fault") << QStringLiteral("noreply@10-"));
    const CliResult read = RunCli(CliCommand("read", sim.Path()));
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_TRUE(read.out.contains(QStringLiteral("Downlink composite output power: not read\n")))
        << read.out.toStdString();
    // Status page 1 came: the chains' output powers are there, with their unit.
    EXPECT_TRUE(read.out.contains(QRegularExpression(QStringLiteral("Uplink .* -?\\d+ dBm "))))
        << read.out.toStdString();
}

TEST_F(CliPlover, PloverReadsSavesAReportAndRefusesToLoad)
{
    DevSimProcess sim(DevSimProcess::Arguments("Plover", "SIM0000001"));
    const CliResult read = RunCli(CliCommand("read", sim.Path()));
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_TRUE(read.out.contains(QStringLiteral("Model:           Plover\n")));
    // The Plover's filter type codes are printed in the order the device gives them.
    EXPECT_TRUE(read.out.contains(QStringLiteral("Filter types:    801, 713\n")));
    EXPECT_TRUE(read.out.contains(QStringLiteral("  1  kind 9    synthesizers 1, 2")));
    // Variables page 0 counts as read once queued; its reply is waited for before the report.
    EXPECT_TRUE(read.out.contains(
        QRegularExpression(QStringLiteral("Downlink composite output power: -?\\d+ dBm\n"))))
        << read.out.toStdString();

    const QString report = dir.filePath(QStringLiteral("plover.txt"));
    ASSERT_EQ(
        RunCli(CliCommand("save", sim.Path(), { QStringLiteral("--out"), report })).exitCode, 0);
    const QString text = ReadCliFile(report);
    EXPECT_TRUE(text.contains(QStringLiteral(" SerialNumber: SIM0000001\r\n")));
    // A Plover's saved file is a report with no CFG0 page, so it cannot be loaded back.
    EXPECT_FALSE(text.contains(QStringLiteral("CFG0")));

    const QString file = dir.filePath(QStringLiteral("ploverx.txt"));
    // A PloverX configuration file with empty pages, for a load the Plover must refuse with exit
    // 9.
    WriteCliFile(file,
        PloverX::ConfigurationFileText(QStringLiteral("X"), QStringLiteral("12345678"), {}, {}, {})
            .toLatin1());
    const CliResult load = RunCli(CliCommand("load", sim.Path(), { file }));
    EXPECT_EQ(load.exitCode, 9);
    EXPECT_TRUE(load.err.contains(QStringLiteral("configuration files can be loaded into PloverX")))
        << load.err.toStdString();
}

TEST(CliPloverArguments, AreCheckedBeforeAnyPortIsOpened)
{
    // Bad arguments give exit 2: no port, `load` without a file, and a count of 0.
    EXPECT_EQ(RunCli({ QStringLiteral("read") }).exitCode, 2);
    EXPECT_EQ(
        RunCli({ QStringLiteral("load"), QStringLiteral("--port"), QStringLiteral("x") }).exitCode,
        2);
    EXPECT_EQ(RunCli({ QStringLiteral("monitor"), QStringLiteral("--port"), QStringLiteral("x"),
                         QStringLiteral("--count"), QStringLiteral("0") })
                  .exitCode,
        2);
    const CliResult absent
        = RunCli({ QStringLiteral("read"), QStringLiteral("--port"), MissingPortPath() });
    // Valid arguments with a port that does not exist give exit 3.
    EXPECT_EQ(absent.exitCode, 3);
}

} // namespace
