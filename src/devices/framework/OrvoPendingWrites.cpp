#include "devices/framework/OrvoPendingWrites.h"

#include <thread>

TOrvoPendingWrites::TOrvoPendingWrites(TOrvoSafeTaskList& tasks)
    : fTasks(tasks)
{
}

void TOrvoPendingWrites::MoveWaiting()
{
    while (!fWaiting.isEmpty() && fTasks.AddTask(fWaiting.first()))
        fWaiting.removeFirst();
}

void TOrvoPendingWrites::Queue(const QByteArray& frame)
{
    const std::lock_guard<std::mutex> guard(fLock);
    MoveWaiting();
    if (!fWaiting.isEmpty() || !fTasks.AddTask(frame))
        fWaiting.append(frame);
}

void TOrvoPendingWrites::Flush()
{
    std::unique_lock<std::mutex> guard(fLock, std::try_to_lock);
    if (guard.owns_lock())
        MoveWaiting();
}

void TOrvoPendingWrites::Clear()
{
    const std::lock_guard<std::mutex> guard(fLock);
    fWaiting.clear();
}

void TOrvoPendingWrites::DropReads()
{
    // Held throughout, so no waiting write moves into the list while it is being filtered.
    const std::lock_guard<std::mutex> guard(fLock);
    fWaiting.removeIf([this](const QByteArray& frame) { return !fTasks.IsPriorityTask(frame); });
    // The list is only ever held for a single short operation by the communication thread.
    for (int attempt = 0; attempt < 100000 && !fTasks.RemoveOrdinaryTasks(); ++attempt)
        std::this_thread::yield();
}

int TOrvoPendingWrites::Count() const
{
    const std::lock_guard<std::mutex> guard(fLock);
    return int(fWaiting.size());
}
