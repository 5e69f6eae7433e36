#pragma once
// Runs the device simulator as its own process on a fresh pseudo-terminal, as a technician
// would, and stops it at the end of the test.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <csignal>
#endif

// For a fixture's SetUp: the test is skipped where there are no pseudo-terminals, and fails
// plainly (rather than timing out later) when the simulator has not been built.
#ifdef Q_OS_WIN
#define ORVO_REQUIRE_SIMULATOR() GTEST_SKIP() << "the simulator needs pseudo-terminals"
#else
#define ORVO_REQUIRE_SIMULATOR()                                                                   \
    ASSERT_TRUE(QFileInfo(DevSimProcess::Program()).isExecutable())                                \
        << "build orvo-devsim first: " << DevSimProcess::Program().toStdString()
#endif

class DevSimProcess
{
public:
    // The simulator built beside the tests, or the one ORVO_DEVSIM names.
    static QString Program()
    {
        const QByteArray given = qgetenv("ORVO_DEVSIM");
        if (!given.isEmpty())
            return QString::fromLocal8Bit(given);
        return QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral("../src/app/orvo-devsim"));
    }

    // The arguments of a simulated `model` with serial number `serial`, replying at once.
    static QStringList Arguments(const QString& model, const QString& serial)
    {
        return { QStringLiteral("--model"), model, QStringLiteral("--serial"), serial,
            QStringLiteral("--baud"), QStringLiteral("0") };
    }

    explicit DevSimProcess(const QStringList& arguments, const QString& program = Program())
    {
        fProcess.setProgram(program);
        // A test that crashes must not leave simulators behind.
        fProcess.setArguments(QStringList { QStringLiteral("--exit-with-parent") } + arguments);
        fProcess.start();
        if (!fProcess.waitForStarted(5000))
            return;
        // The first line is the location to open.
        while (!fProcess.canReadLine() && fProcess.waitForReadyRead(5000)) { }
        fPath = QString::fromLocal8Bit(fProcess.readLine()).trimmed();
    }

    ~DevSimProcess()
    {
        if (fProcess.state() == QProcess::NotRunning)
            return;
        Continue(); // a stopped simulator would not see the request to end
        fProcess.terminate();
        if (!fProcess.waitForFinished(3000)) {
            fProcess.kill();
            fProcess.waitForFinished(3000);
        }
    }

    DevSimProcess(const DevSimProcess&) = delete;
    DevSimProcess& operator=(const DevSimProcess&) = delete;

    QString Path() const { return fPath; }
    bool IsRunning() const { return fProcess.state() == QProcess::Running; }
    QString Diagnostics() { return QString::fromLocal8Bit(fProcess.readAllStandardError()); }

    // Stops the simulator where it is, mid-conversation, as a device that loses its power keeps
    // its line: requests still reach the terminal and nothing answers them. Continued, it
    // answers again, starting with what arrived meanwhile. False where processes cannot be
    // stopped so (Windows).
    bool Stop() { return Signal(true); }
    bool Continue() { return Signal(false); }

private:
    bool Signal(bool stop)
    {
#ifdef Q_OS_WIN
        Q_UNUSED(stop);
        return false;
#else
        const qint64 pid = fProcess.processId();
        return pid > 0 && ::kill(pid_t(pid), stop ? SIGSTOP : SIGCONT) == 0;
#endif
    }

    QProcess fProcess;
    QString fPath;
};
