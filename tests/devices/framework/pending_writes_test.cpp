#include "devices/framework/OrvoPendingWrites.h"

#include <gtest/gtest.h>

namespace {

// A task list another user holds at will, as the GUI or communication thread would.
class TBusyTaskList : public TOrvoSafeTaskList
{
public:
    void Hold() { ASSERT_TRUE(TryLock()); }
    void Release() { Unlock(); }
};

QList<QByteArray> contents(TBusyTaskList& tasks)
{
    QList<QByteArray> list;
    EXPECT_TRUE(tasks.GetTaskList(list));
    return list;
}

} // namespace

TEST(PendingWrites, RefusedWritesWaitAndKeepTheirOrder)
{
    TBusyTaskList tasks;
    TOrvoPendingWrites writes(tasks);

    writes.Queue("w1");
    tasks.Hold();
    writes.Queue("w2");
    writes.Queue("w3");
    writes.Flush(); // still busy: nothing moves, nothing is lost
    EXPECT_EQ(writes.Count(), 2);
    tasks.Release();

    // A write queued while others wait goes behind them, never ahead.
    tasks.AddTask(QByteArray("poll"));
    writes.Queue("w4");
    EXPECT_EQ(writes.Count(), 0);
    EXPECT_EQ(contents(tasks), (QList<QByteArray> { "w1", "poll", "w2", "w3", "w4" }));
}

TEST(PendingWrites, FlushMovesWaitingWritesOnTheNextOpportunity)
{
    TBusyTaskList tasks;
    TOrvoPendingWrites writes(tasks);
    tasks.Hold();
    writes.Queue("w1");
    writes.Queue("w2");
    tasks.Release();
    writes.Flush();
    EXPECT_EQ(writes.Count(), 0);
    EXPECT_EQ(contents(tasks), (QList<QByteArray> { "w1", "w2" }));

    tasks.Hold();
    writes.Queue("w3");
    tasks.Release();
    writes.Clear();
    writes.Flush();
    EXPECT_EQ(contents(tasks), (QList<QByteArray> { "w1", "w2" }));
}
