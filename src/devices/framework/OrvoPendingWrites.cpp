#include "devices/framework/OrvoPendingWrites.h"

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

int TOrvoPendingWrites::Count() const
{
    const std::lock_guard<std::mutex> guard(fLock);
    return int(fWaiting.size());
}
