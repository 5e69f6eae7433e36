#pragma once
// For the commands that write and then confirm (set, load): what crossed the line once the
// writes were about to be queued, in order, and whether the pages read back have all answered
// after the last write went out. The session's task and reply observers feed it on the
// communication thread; the waits ask it on the command's own.

#include "link/OrvoProtocol.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <mutex>

// What crossed the line once the writes were about to be queued, in order: each request handed
// out, and each reply decoded.
class TExchangeRecord
{
public:
    void Task(const QByteArray& frame)
    {
        if (!fArmed.load())
            return;
        std::lock_guard<std::mutex> lock(fMutex);
        fEvents.append({ frame, {} });
    }
    void Reply(TOrvoCmd page)
    {
        if (!fArmed.load())
            return;
        std::lock_guard<std::mutex> lock(fMutex);
        fEvents.append({ {}, page });
    }
    void Arm() { fArmed.store(true); }

    // True once `last` has been handed out and every one of `pages` has answered after it.
    bool ReadBackAfter(const QByteArray& last, const QList<TOrvoCmd>& pages) const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        qsizetype sent = -1;
        for (qsizetype i = fEvents.size() - 1; i >= 0 && sent < 0; --i) {
            if (fEvents.at(i).Task == last)
                sent = i;
        }
        if (sent < 0)
            return false;
        for (const TOrvoCmd& page : pages) {
            bool answered = false;
            for (qsizetype i = sent + 1; i < fEvents.size() && !answered; ++i)
                answered = fEvents.at(i).Task.isEmpty() && fEvents.at(i).Page == page;
            if (!answered)
                return false;
        }
        return true;
    }

private:
    struct TEvent
    {
        QByteArray Task;
        TOrvoCmd Page;
    };
    std::atomic<bool> fArmed { false };
    mutable std::mutex fMutex;
    QList<TEvent> fEvents;
};
