/*
 * Two lines the simulator talks over: a pseudo-terminal, with an optional symbolic link naming it,
 * on systems other than Windows, and a system serial port. Both return whatever arrives within a
 * timeout and write a whole reply. After HangUp, both report themselves lost.
 */
#include "devices/sim/DevSimLine.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <thread>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

TDevSimPtyLine::~TDevSimPtyLine()
{
    HangUp();
}

bool TDevSimPtyLine::Open(const QString& linkPath, QString* error)
{
    char name[256] = {};
    // On failure both descriptors go back to -1, so the line counts as lost and HangUp closes
    // nothing.
    if (::openpty(&fMaster, &fSlave, name, nullptr, nullptr) != 0) {
        fMaster = fSlave = -1;
        if (error)
            *error = QStringLiteral("cannot create a pseudo-terminal: %1")
                         .arg(QString::fromLocal8Bit(::strerror(errno)));
        return false;
    }
    // Raw until the console sets its own mode; otherwise the line would echo the replies back.
    termios t {};
    ::tcgetattr(fSlave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fSlave, TCSANOW, &t);
    ::fcntl(fMaster, F_SETFL, ::fcntl(fMaster, F_GETFL) | O_NONBLOCK);
    fPath = QString::fromLocal8Bit(name);

    if (!linkPath.isEmpty()) {
        const QFileInfo existing(linkPath);
        // exists() follows links, so a dangling link reports false. isSymLink() catches that case
        // so the link is still replaced.
        if (existing.exists() || existing.isSymLink()) {
            if (!existing.isSymLink()) {
                if (error)
                    *error = QStringLiteral("%1 exists and is not a symbolic link; it is left "
                                            "alone")
                                 .arg(linkPath);
                HangUp();
                return false;
            }
            // QFile::link does not overwrite, so the old link is removed first.
            QFile::remove(linkPath);
        }
        if (!QFile::link(fPath, linkPath)) {
            if (error)
                *error = QStringLiteral("cannot create the symbolic link %1").arg(linkPath);
            HangUp();
            return false;
        }
        fLinkPath = linkPath;
    }
    return true;
}

QByteArray TDevSimPtyLine::Read(int timeoutMs)
{
    if (fMaster < 0)
        return {};
    pollfd p { fMaster, POLLIN, 0 };
    // A timeout, an error, or an event other than readable data all give an empty result.
    if (::poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN))
        return {};
    char buf[4096];
    // One read of at most 4096 bytes; any more waiting bytes come with the next call.
    const ssize_t n = ::read(fMaster, buf, sizeof buf);
    return n > 0 ? QByteArray(buf, qsizetype(n)) : QByteArray();
}

bool TDevSimPtyLine::Write(const QByteArray& bytes)
{
    qsizetype done = 0;
    // A console that stopped reading must not freeze the simulator: give up after a second.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // The master is non-blocking (set in Open), so a full buffer gives EAGAIN. The loop then waits
    // 1 ms and retries until the deadline; after a partial write it continues from done.
    while (fMaster >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(fMaster, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN)
            return false;
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done == bytes.size();
}

void TDevSimPtyLine::HangUp()
{
    if (fSlave >= 0)
        ::close(fSlave);
    if (fMaster >= 0)
        ::close(fMaster);
    // Resetting to -1 makes IsLost true and makes a second HangUp, such as the destructor's,
    // harmless.
    fSlave = fMaster = -1;
    // The link is removed only if it is still a symbolic link.
    if (!fLinkPath.isEmpty() && QFileInfo(fLinkPath).isSymLink())
        QFile::remove(fLinkPath);
    fLinkPath.clear();
}
#endif

bool TDevSimSerialLine::Open(const QString& portName, int baudRate, QString* error)
{
    fPort = CreateSystemSerialPort();
    fPort->SetPortName(portName);
    // Uses 38400 when the given rate is not positive.
    fPort->SetBaudRate(baudRate > 0 ? baudRate : 38400);
    if (fPort->Open())
        return true;
    if (error)
        *error = fPort->ErrorText();
    // The error text is read before the port is released; after that, Path and IsLost see no port.
    fPort.reset();
    return false;
}

QString TDevSimSerialLine::Path() const
{
    return fPort ? fPort->PortName() : QString();
}

QByteArray TDevSimSerialLine::Read(int timeoutMs)
{
    QByteArray out;
    if (!fPort || !fPort->WaitForReadyRead(timeoutMs))
        return out;
    // Drains every byte already available after the wait.
    while (fPort->ByteReady())
        out.append(char(fPort->ReadByte()));
    return out;
}

bool TDevSimSerialLine::Write(const QByteArray& bytes)
{
    return fPort && fPort->Write(bytes);
}

void TDevSimSerialLine::HangUp()
{
    if (fPort)
        fPort->Close();
    fPort.reset();
}

bool TDevSimSerialLine::IsLost() const
{
    return !fPort || fPort->IsLost();
}
