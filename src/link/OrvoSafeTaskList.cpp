/*
 * Keeps device tasks in a list in which tasks with a registered priority command move toward the
 * front. Registered commands live in fCmdList from entry 1 up, with at most 255 entries. List
 * changes go through TryLock, so an operation on a busy list gives up rather than waits.
 */
#include "link/OrvoSafeTaskList.h"

namespace {
constexpr int CommandPosition = 3;

// A task shorter than a frame header has no command byte and never counts as a priority task.
int commandOf(const QByteArray& task)
{
    return task.size() > CommandPosition ? uint8_t(task.at(CommandPosition)) : -1;
}
} // namespace

void TOrvoSafeTaskList::AddPriorityTask(uint8_t Command)
{
    // Further commands are dropped once 255 are registered; the same command may be registered
    // more than once.
    if (fCmdListCount == 255)
        return;
    fPriorityTasks.append(char(Command));
    ++fCmdListCount;
    fCmdList[fCmdListCount] = Command;
}

bool TOrvoSafeTaskList::IsPriorityCommand(uint8_t Command) const
{
    for (int i = 1; i <= fCmdListCount; ++i) {
        if (fCmdList[std::size_t(i)] == Command)
            return true;
    }
    return false;
}

bool TOrvoSafeTaskList::IsPriorityTask(const QByteArray& task) const
{
    const int c = commandOf(task);
    return c >= 0 && IsPriorityCommand(uint8_t(c));
}

bool TOrvoSafeTaskList::SortStep()
{
    if (TaskCount() < 2 || !TryLock())
        return false;
    QList<QByteArray>& tasks = Tasks();
    bool moved = false;
    const int count = int(tasks.size());
    for (int i = 0; i < count - 3; ++i) {
        const int a = commandOf(tasks.at(i));
        const int b = commandOf(tasks.at(i + 1));
        const bool aPriority = a >= 0 && IsPriorityCommand(uint8_t(a));
        const bool bPriority = b >= 0 && IsPriorityCommand(uint8_t(b));
        if (!aPriority && bPriority) {
            tasks.swapItemsAt(i, i + 1);
            moved = true;
            break;
        }
    }
    Unlock();
    return moved;
}

void TOrvoSafeTaskList::SortList()
{
    // Each step rescans from the start, so this repeats until a pass moves nothing or the lock is
    // busy.
    while (SortStep()) { }
}

void TOrvoSafeTaskList::ClearAllTasks()
{
    // Drains through GetNextTask until it returns an empty array.
    while (!GetNextTask().isEmpty()) { }
}

bool TOrvoSafeTaskList::RemoveOrdinaryTasks()
{
    if (!TryLock())
        return false;
    Tasks().removeIf([this](const QByteArray& task) { return !IsPriorityTask(task); });
    SyncCount();
    Unlock();
    return true;
}
