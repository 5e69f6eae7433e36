// The command-line tool and the simulator, built with the test-only model added by its file and
// registration line alone, read, save, load, monitor and set that model like a built-in one.

#include "TestOnlyModel.h"

#include "link/comm/DevSimProcess.h"
#include "support/CliProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Resolves a program name against the directory this test binary runs from, so the test-only tool
// builds are found beside it whatever the working directory.
QString besideTests(const char* program)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QLatin1String(program));
}

// A reply that is not a JSON object gives an empty object here, so the field checks below fail on
// their values rather than crashing.
QJsonObject jsonOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

TEST(TestOnlyModelTools, ReadSaveLoadMonitorAndSetThroughTheTools)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the simulator needs pseudo-terminals";
#endif
    const QString model = QString::fromLatin1(TestOnlyModelName);
    DevSimProcess sim(
        { QStringLiteral("--model"), model, QStringLiteral("--baud"), QStringLiteral("0") },
        besideTests("orvo-devsim-testonly"));
    // An empty path means the simulator gave no port to open; its diagnostics explain why.
    ASSERT_FALSE(sim.Path().isEmpty()) << sim.Diagnostics().toStdString();
    const QString cli = besideTests("orvo-cli-testonly");
    // Every command below goes through this same port and timeout, so each one talks to the one
    // simulator whose state the earlier commands left.
    const QStringList link { QStringLiteral("--port"), sim.Path(), QStringLiteral("--timeout"),
        CliTestTimeout() };

    const CliResult read
        = RunCli(QStringList { QStringLiteral("read"), QStringLiteral("--json") } + link, cli);
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QJsonObject fields = jsonOf(read.out);
    EXPECT_EQ(fields.value(QStringLiteral("Model")).toString(), model);
    EXPECT_EQ(fields.value(QStringLiteral("fLevel")).toInt(), 42);

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.txt"));
    const CliResult save = RunCli(
        QStringList { QStringLiteral("save"), QStringLiteral("--out"), saved } + link, cli);
    ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file is compared byte for byte, line ending included.
    EXPECT_EQ(file.readAll(), QByteArray("LEVEL=42\r\n"));

    const QString toLoad = dir.filePath(QStringLiteral("load.txt"));
    QFile out(toLoad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("LEVEL=77\r\n");
    out.close();
    // The load must run before monitor: the 77 written here is what monitor has to report, which
    // shows the write reached the simulated device.
    const CliResult load = RunCli(QStringList { QStringLiteral("load"), toLoad } + link, cli);
    ASSERT_EQ(load.exitCode, 0) << load.err.toStdString();
    EXPECT_TRUE(load.out.startsWith(QStringLiteral("Wrote level to ") + model))
        << load.out.toStdString();

    const CliResult monitor
        = RunCli(QStringList { QStringLiteral("monitor"), QStringLiteral("--json"),
                     QStringLiteral("--count"), QStringLiteral("1") }
                + link,
            cli);
    ASSERT_EQ(monitor.exitCode, 0) << monitor.err.toStdString();
    // One poll prints one JSON line; it is trimmed of its line end before parsing.
    EXPECT_EQ(jsonOf(monitor.out.trimmed()).value(QStringLiteral("fLevel")).toInt(), 77);

    const CliResult set
        = RunCli(QStringList { QStringLiteral("set"), QStringLiteral("fLevel=5") } + link, cli);
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    // The set is checked by the echo of the field and value it wrote.
    EXPECT_EQ(set.out.trimmed(), QStringLiteral("fLevel=5"));
}

} // namespace
