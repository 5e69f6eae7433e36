#pragma once
// Sits on the line between the console and the simulated device: a pseudo-terminal of its own
// for the console, the simulator's on the other side, every byte passed on unchanged, until it
// is told to play a peer that never stops sending. Then it floods the console's side without a
// pause and drops what the device says; told to stop, it passes bytes on again.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class StreamingRelay
{
public:
    explicit StreamingRelay(const QString& devicePath)
    {
        char name[256] = {};
        if (::openpty(&fMaster, &fSlave, name, nullptr, nullptr) != 0) {
            fMaster = fSlave = -1;
            return;
        }
        fDevice = ::open(devicePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fDevice < 0)
            return;
        // Raw on both terminals: the line discipline would echo and rewrite bytes.
        for (int fd : { fSlave, fDevice }) {
            termios t {};
            ::tcgetattr(fd, &t);
            ::cfmakeraw(&t);
            ::tcsetattr(fd, TCSANOW, &t);
        }
        ::fcntl(fMaster, F_SETFL, ::fcntl(fMaster, F_GETFL) | O_NONBLOCK);
        fPath = QString::fromLocal8Bit(name);
        fThread = std::thread([this] { Run(); });
    }

    ~StreamingRelay()
    {
        fStop = true;
        if (fThread.joinable())
            fThread.join();
        for (int fd : { fDevice, fSlave, fMaster })
            if (fd >= 0)
                ::close(fd);
    }

    StreamingRelay(const StreamingRelay&) = delete;
    StreamingRelay& operator=(const StreamingRelay&) = delete;

    // The location the console opens; empty when the relay could not be set up.
    QString Path() const { return fPath; }
    void SetStreaming(bool on) { fStreaming = on; }
    qint64 BytesStreamed() const { return fStreamed.load(); }
    // Bytes of the device passed on to the console since the relay last stopped streaming.
    qint64 BytesPassedSinceStreaming() const { return fPassedSinceStreaming.load(); }

private:
    void Run()
    {
        const QByteArray flood(256, char(0x55));
        char buffer[512];
        while (!fStop) {
            pollfd fds[2] = { { fMaster, POLLIN, 0 }, { fDevice, POLLIN, 0 } };
            ::poll(fds, 2, fStreaming ? 0 : 2);
            for (ssize_t n = ::read(fMaster, buffer, sizeof buffer); n > 0;
                 n = ::read(fMaster, buffer, sizeof buffer))
                static_cast<void>(::write(fDevice, buffer, size_t(n)));
            for (ssize_t n = ::read(fDevice, buffer, sizeof buffer); n > 0;
                 n = ::read(fDevice, buffer, sizeof buffer)) {
                if (fStreaming)
                    continue;
                static_cast<void>(::write(fMaster, buffer, size_t(n)));
                fPassedSinceStreaming += n;
            }
            if (fStreaming) {
                fPassedSinceStreaming = 0;
                const ssize_t n = ::write(fMaster, flood.constData(), size_t(flood.size()));
                if (n > 0)
                    fStreamed += n;
                else
                    ::usleep(500); // the console's side is full: let it read
            }
        }
    }

    int fMaster = -1;
    int fSlave = -1;
    int fDevice = -1;
    QString fPath;
    std::thread fThread;
    std::atomic<bool> fStop { false };
    std::atomic<bool> fStreaming { false };
    std::atomic<qint64> fStreamed { 0 };
    std::atomic<qint64> fPassedSinceStreaming { 0 };
};
#endif
