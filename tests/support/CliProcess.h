#pragma once
// Runs the command-line tool built beside the tests as its own process, as a technician would,
// and collects what it printed, its exit code and how long it took. A run that does not end
// within 30 s is killed and reported with exit code -1.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

struct CliResult
{
    int exitCode = -1;
    QString out;
    QString err;
    qint64 ms = 0;
};

// The reply time-out (in 10 ms units, also the pause in ms between requests) the tests give the
// tool against the simulator, which answers at once: short, so a whole read takes little time.
// The sanitizer presets give more through ORVO_TEST_CLI_TIMEOUT: there the simulator runs several
// times slower, beside other slowed programs, and may be held off the processor for longer than
// the short time-out.
inline QString CliTestTimeout()
{
    const QByteArray given = qgetenv("ORVO_TEST_CLI_TIMEOUT");
    return given.isEmpty() ? QStringLiteral("20") : QString::fromLatin1(given);
}

inline QString CliProgram()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../src/app/orvo-cli"));
}

inline CliResult RunCli(const QStringList& arguments, const QString& program = CliProgram())
{
    CliResult r;
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(3000);
        return r;
    }
    r.ms = t.elapsed();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// The command, the device's port and the tests' reply time-out, then `more`.
inline QStringList CliCommand(const char* name, const QString& port, QStringList more = {})
{
    return QStringList { QString::fromLatin1(name), QStringLiteral("--port"), port,
        QStringLiteral("--timeout"), CliTestTimeout() }
    + more;
}

// A file the tool wrote, as text; empty when it cannot be read.
inline QString ReadCliFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

inline bool WriteCliFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The machine section of a configuration file: what the device holds.
inline QStringList ConfigurationMachineLines(const QString& text)
{
    QStringList out;
    for (const QString& l : text.split(QStringLiteral("\r\n"))) {
        if (l.startsWith(QStringLiteral("CFG")) || l.startsWith(QStringLiteral("SN0=")))
            out << l;
    }
    return out;
}
