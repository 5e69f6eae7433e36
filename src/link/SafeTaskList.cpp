#include "link/SafeTaskList.h"

TSafeTaskList::TSafeTaskList() = default;

bool TSafeTaskList::AddTask(const QByteArray& task)
{
    if (!TryLock())
        return false;
    // The count is 16 bits wide; a list that full takes nothing more rather than lie about it.
    const bool room = fTasks.size() < 0xFFFF;
    if (room) {
        fTasks.append(task);
        SyncCount();
    }
    Unlock();
    return room;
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
    Unlock();
    return true;
}
