#pragma once
// A first-in, first-out queue of request frames shared by the GUI thread (which queues writes)
// and the communication thread (which queues polls and takes one task per round).
// A busy list refuses instead of waiting: nothing here ever blocks.

#include <QByteArray>
#include <QList>

#include <atomic>
#include <cstdint>
#include <string_view>

class TSafeTaskList
{
public:
    TSafeTaskList();
    virtual ~TSafeTaskList() = default;
    TSafeTaskList(const TSafeTaskList&) = delete;
    TSafeTaskList& operator=(const TSafeTaskList&) = delete;

    // False, and nothing queued, while another operation holds the list.
    bool AddTask(const QByteArray& task);
    // The task given as 8-bit text, each character one byte.
    bool AddTask(std::string_view task);
    // Queues the task unless an equal one already waits; true when it waits now. The check and
    // the add are one operation of the list, so no other thread's add can slip in between.
    bool AddTaskUnlessWaiting(const QByteArray& task);
    // The oldest task, or empty when the list is empty or busy.
    QByteArray GetNextTask();
    // Copies every task, in order, into `list` (cleared first); false while busy. The copy has a
    // buffer of its own: a copy that shared the list's would be read by the caller while another
    // thread appends to the list.
    bool GetTaskList(QList<QByteArray>& list);

    void IncTaskIndex() { ++fTaskIndex; }
    bool GetCanAddTask() const { return fTaskCount.load() < fMax; }
    virtual void SortList() { }

    uint16_t TaskCount() const { return fTaskCount.load(); }
    bool Locked() const { return fLocked.load(); }
    uint16_t Min() const { return fMin; }
    uint16_t Max() const { return fMax; }
    uint16_t TaskIndex() const { return fTaskIndex; }
    void SetMin(uint16_t v) { fMin = v; }
    void SetMax(uint16_t v) { fMax = v; }

protected:
    // Indivisible test-and-set of the busy flag; false when someone else holds it.
    bool TryLock() { return !fLocked.exchange(true, std::memory_order_acquire); }
    void Unlock() { fLocked.store(false, std::memory_order_release); }
    // Only while holding the lock.
    QList<QByteArray>& Tasks() { return fTasks; }
    void SyncCount() { fTaskCount.store(uint16_t(fTasks.size())); }

private:
    bool AppendLocked(const QByteArray& task); // only while holding the lock

    uint16_t fMin = 0;
    uint16_t fMax = 0xFFFF;
    uint16_t fTaskIndex = 0;
    std::atomic<bool> fLocked { false };
    std::atomic<uint16_t> fTaskCount { 0 };
    QList<QByteArray> fTasks;
};
