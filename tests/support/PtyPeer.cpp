/*
 * Plays the far end of a pseudo-terminal on a thread of its own. The constructor opens the pair,
 * makes the line raw and the master side non-blocking. Serve and StartStreaming both stop any
 * running thread before starting Run. Run then either writes a fixed chunk on a fixed period, or
 * reads the bytes the console wrote, cuts them into frames by their length field, records each one
 * and writes the responder's bursts back. HangUp stops the thread before closing both ends, and
 * Requests hands out a copy taken under the lock.
 */
#include "support/PtyPeer.h"
#include "support/DetachedCopy.h"

#include <cerrno>
#include <chrono>

#ifdef _WIN32
// Windows has no pseudo-terminals: the peer never opens, and tests that need it skip.
PtyPeer::PtyPeer() { }
PtyPeer::~PtyPeer() { }
void PtyPeer::Serve(Responder) { }
void PtyPeer::StartStreaming(const QByteArray&, int) { }
void PtyPeer::HangUp() { }
QList<QByteArray> PtyPeer::Requests() const
{
    return {};
}
#else

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPeer::PtyPeer()
{
    char name[256] = {};
    // On failure both descriptors stay -1, so IsOpen reports false and HangUp closes nothing.
    if (::openpty(&fMaster, &fSlave, name, nullptr, nullptr) != 0) {
        fMaster = fSlave = -1;
        return;
    }
    // Raw, or the line discipline would echo the replies back and rewrite bytes such as 0x0D.
    termios t {};
    ::tcgetattr(fSlave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fSlave, TCSANOW, &t);
    // A full line must never block the peer thread: Stop has to be able to join it.
    ::fcntl(fMaster, F_SETFL, ::fcntl(fMaster, F_GETFL) | O_NONBLOCK);
    // The slave's device name is the path the console opens.
    fPath = QString::fromLocal8Bit(name);
}

PtyPeer::~PtyPeer()
{
    HangUp();
}

void PtyPeer::Serve(Responder responder)
{
    // Joining any earlier thread first means only one Run uses the master at a time, and the
    // responder is replaced only once no thread reads it. fStop must be cleared before the new
    // thread starts, or Run would return at once.
    Stop();
    fResponder = std::move(responder);
    fStop = false;
    fThread = std::thread([this] { Run(); });
}

void PtyPeer::StartStreaming(const QByteArray& chunk, int everyMs)
{
    Stop();
    fStreamChunk = chunk;
    fStreamEveryMs = everyMs;
    fStreaming = true;
    fStop = false;
    fThread = std::thread([this] { Run(); });
}

void PtyPeer::Stop()
{
    fStop = true;
    if (fThread.joinable())
        fThread.join();
}

void PtyPeer::HangUp()
{
    // The thread is joined before the descriptors are closed, so Run never polls or writes a
    // closed descriptor. Setting both to -1 makes a second call, such as the destructor's after an
    // explicit HangUp, close nothing.
    Stop();
    if (fSlave >= 0)
        ::close(fSlave);
    if (fMaster >= 0)
        ::close(fMaster);
    fSlave = fMaster = -1;
}

QList<QByteArray> PtyPeer::Requests() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return DetachedCopy(fRequests);
}

// Loops over partial writes. EAGAIN means the non-blocking master is full, so it sleeps 1 ms and
// retries. Any other error, or a write of zero bytes, gives up on the rest, and a raised fStop
// ends the loop so that Stop can join.
void PtyPeer::WriteAll(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size() && !fStop) {
        const ssize_t n = ::write(fMaster, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EAGAIN) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            return;
        }
    }
}

void PtyPeer::Pause(int ms)
{
    // Waits in 1 ms steps, so a Pause(700) ends within about a millisecond of Stop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!fStop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void PtyPeer::Run()
{
    QByteArray pending;
    while (!fStop) {
        if (fStreaming) {
            WriteAll(fStreamChunk);
            Pause(fStreamEveryMs);
            continue;
        }
        pollfd p { fMaster, POLLIN, 0 };
        // The 5 ms poll limit bounds how long Run goes without seeing fStop.
        if (::poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN))
            continue;
        char buf[512];
        const ssize_t n = ::read(fMaster, buf, sizeof buf);
        if (n <= 0)
            continue;
        pending.append(buf, n);
        // Frames: start byte, 16-bit length (low first) counting every byte. Anything that
        // cannot start a frame is skipped.
        for (;;) {
            while (!pending.isEmpty() && pending.at(0) != 'f' && pending.at(0) != 'i')
                pending.remove(0, 1);
            if (pending.size() < 3)
                break;
            // The length is taken from bytes 1 and 2 and counts the whole frame. For example, 'f',
            // 0x08, 0x00 announces 8 bytes, the size of a request carrying only a command and an
            // index.
            const int length = uint8_t(pending.at(1)) | (uint8_t(pending.at(2)) << 8);
            // A frame holds at least the start byte, two length bytes, command, index, two CRC
            // bytes and the end byte, so a smaller length cannot be a frame. Only one byte is
            // dropped so that a real start byte right after it is still found.
            if (length < 8) {
                pending.remove(0, 1);
                continue;
            }
            // The frame is not complete yet. The bytes are kept and the next read adds to them.
            if (pending.size() < length)
                break;
            const QByteArray request = pending.left(length);
            pending.remove(0, length);
            {
                std::lock_guard<std::mutex> lock(fMutex);
                fRequests.append(request);
            }
            // With no responder the request is still recorded, but nothing is written back.
            if (!fResponder)
                continue;
            // Bursts go out in order, each after its own delay counted from the end of the
            // previous one.
            for (const PtyBurst& burst : fResponder(request)) {
                Pause(burst.delayMs);
                WriteAll(burst.bytes);
            }
        }
    }
}

#endif
