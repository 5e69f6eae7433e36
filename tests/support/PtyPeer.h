#pragma once
// The far end of a pseudo-terminal, played by a thread of the test: it takes the request frames
// the console writes (delimited by their length field), answers each with scripted bursts, can
// stream bytes without pause, and can hang up to play an unplugged adapter.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct PtyBurst
{
    int delayMs = 0; // after the request, or after the previous burst
    QByteArray bytes;
};

class PtyPeer
{
public:
    using Responder = std::function<std::vector<PtyBurst>(const QByteArray& request)>;

    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    bool IsOpen() const { return fMaster >= 0; }
    // The location the console opens.
    QString Path() const { return fPath; }

    // Installs the answers and starts serving. Without a responder requests go unanswered.
    void Serve(Responder responder);
    // Writes `chunk` every `everyMs` from now on, whatever is asked: a peer that never falls
    // silent.
    void StartStreaming(const QByteArray& chunk, int everyMs);
    // Closes the far end: the console's port sees the line vanish.
    void HangUp();
    // Every request received so far.
    QList<QByteArray> Requests() const;

private:
    void Run();
    void Stop();
    void WriteAll(const QByteArray& bytes);
    // Sleeps in small steps so Stop is never held up by a long scripted gap.
    void Pause(int ms);

    int fMaster = -1;
    int fSlave = -1;
    QString fPath;
    Responder fResponder;
    std::thread fThread;
    std::atomic<bool> fStop { false };
    std::atomic<bool> fStreaming { false };
    QByteArray fStreamChunk;
    int fStreamEveryMs = 0;
    mutable std::mutex fMutex;
    QList<QByteArray> fRequests;
};
