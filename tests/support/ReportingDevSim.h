#pragma once
// The device simulator as its own process on a pseudo-terminal, reporting every request it
// receives, so a test checks the bytes a command put on the line as the device got them. The
// report goes to a file: a pipe nobody reads while a command runs would fill up and hold the
// simulator still, and several commands may run against one simulator.

#include "link/comm/DevSimProcess.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

class ReportingDevSim
{
public:
    explicit ReportingDevSim(const QStringList& arguments)
    {
        fProcess.setProgram(DevSimProcess::Program());
        fProcess.setStandardErrorFile(fReportDir.filePath(QStringLiteral("requests.log")));
        fProcess.setArguments(
            QStringList { QStringLiteral("--exit-with-parent"), QStringLiteral("--verbose") }
            + arguments);
        fProcess.start();
        if (!fProcess.waitForStarted(5000))
            return;
        while (!fProcess.canReadLine() && fProcess.waitForReadyRead(5000)) { }
        fPath = QString::fromLocal8Bit(fProcess.readLine()).trimmed();
    }
    ~ReportingDevSim() { Requests(); }
    ReportingDevSim(const ReportingDevSim&) = delete;
    ReportingDevSim& operator=(const ReportingDevSim&) = delete;

    QString Path() const { return fPath; }

    // Stops the simulator; the payload of every request it got (command, index, data), in order.
    QList<QByteArray> Requests()
    {
        if (fProcess.state() != QProcess::NotRunning) {
            fProcess.terminate();
            if (!fProcess.waitForFinished(5000)) {
                fProcess.kill();
                fProcess.waitForFinished(3000);
            }
        }
        QFile file(fReportDir.filePath(QStringLiteral("requests.log")));
        const QByteArray report = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QList<QByteArray> requests;
        static const QRegularExpression line(
            QStringLiteral("^orvo-devsim: request \\d+: ((?:\\[[0-9A-F]{2}\\])+)$"),
            QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(QString::fromLocal8Bit(report)); it.hasNext();) {
            const QByteArray frame = QByteArray::fromHex(
                it.next().captured(1).remove(QLatin1Char('[')).remove(QLatin1Char(']')).toLatin1());
            if (frame.size() >= 8)
                requests << frame.mid(3, frame.size() - 6);
        }
        return requests;
    }

    // The payloads of the requests with command `cmd`, in hexadecimal.
    QList<QByteArray> Writes(uint8_t cmd)
    {
        QList<QByteArray> writes;
        for (const QByteArray& q : Requests()) {
            if (uint8_t(q.at(0)) == cmd)
                writes << q.toHex();
        }
        return writes;
    }

private:
    QTemporaryDir fReportDir;
    QProcess fProcess;
    QString fPath;
};
