#pragma once
// Write requests the user asked for must reach the device even when the task list happens to be
// busy at the instant they are queued (a busy list refuses instead of waiting). Writes the list
// refuses wait here, in order, and move into the list at the next opportunity: the next write
// queued or the communication thread's next request for a task. Nothing waits for the list.

#include "link/OrvoSafeTaskList.h"

#include <QByteArray>
#include <QList>

#include <mutex>

class TOrvoPendingWrites
{
public:
    explicit TOrvoPendingWrites(TOrvoSafeTaskList& tasks);

    // Queues the write behind every write still waiting here, so writes keep their order.
    void Queue(const QByteArray& frame);
    // Moves waiting writes, oldest first, into the task list as far as it takes them. Called
    // from the communication thread, it never waits: when the GUI thread is queueing at this
    // instant, the move happens on the next call.
    void Flush();
    void Clear();
    // Drops the reads waiting here and in the task list (polls, read-backs), keeping the writes
    // (priority tasks) of both in their order. A task list that stays busy keeps its reads, which
    // only cost a round each.
    void DropReads();
    int Count() const;

private:
    void MoveWaiting(); // with fLock held

    TOrvoSafeTaskList& fTasks;
    mutable std::mutex fLock;
    QList<QByteArray> fWaiting;
};
