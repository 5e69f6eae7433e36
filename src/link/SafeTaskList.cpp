/*
 * Implements the non-blocking task queue. Each public operation takes the busy flag with TryLock,
 * works on fTasks and releases it, returning false or an empty task when the flag is already held.
 * AppendLocked and SyncCount keep the atomic count equal to the list size, so TaskCount and
 * GetCanAddTask can be read without the flag.
 */
#include "link/SafeTaskList.h"

TSafeTaskList::TSafeTaskList() = default;

bool TSafeTaskList::AppendLocked(const QByteArray& task)
{
    // The count is 16 bits wide; a list that full takes nothing more rather than lie about it.
    if (fTasks.size() >= 0xFFFF)
        return false;
    fTasks.append(task);
    SyncCount();
    return true;
}

bool TSafeTaskList::AddTask(const QByteArray& task)
{
    if (!TryLock())
        return false;
    const bool added = AppendLocked(task);
    Unlock();
    return added;
}

bool TSafeTaskList::AddTaskUnlessWaiting(const QByteArray& task)
{
    if (!TryLock())
        return false;
    // The || stops early: an equal task already queued gives true with nothing appended; otherwise
    // the result is whether the append fit under the 0xFFFF limit.
    const bool waits = fTasks.contains(task) || AppendLocked(task);
    Unlock();
    return waits;
}

bool TSafeTaskList::AddTask(std::string_view task)
{
    return AddTask(QByteArray(task.data(), qsizetype(task.size())));
}

QByteArray TSafeTaskList::GetNextTask()
{
    if (!TryLock())
        return {};
    QByteArray task;
    if (!fTasks.isEmpty()) {
        task = fTasks.takeFirst();
        // The count follows the removal so a reader of TaskCount never sees a task that is gone.
        SyncCount();
    }
    Unlock();
    return task;
}

bool TSafeTaskList::GetTaskList(QList<QByteArray>& list)
{
    if (!TryLock())
        return false;
    list = fTasks;
    list.detach();
    Unlock();
    return true;
}
