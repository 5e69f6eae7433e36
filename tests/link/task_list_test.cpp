/*
 * Exercises TOrvoSafeTaskList, a queue of protocol frames that one thread fills and another
 * empties. Tasks are built with BuildOrvoFrame from a command byte, a zero and a tag byte. The tag
 * is read back so that the queue's order can be spelled as a string such as "pABC". Registered
 * priority commands let SortStep move a priority frame forward one place, and SortList apply the
 * whole rule. While the list's busy flag is held, the tested operations refuse instead of waiting,
 * so callers retry, as the two-thread test does with AddTask.
 */
#include "link/OrvoProtocol.h"
#include "link/OrvoSafeTaskList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

// A request frame whose command byte names it; the data byte tells tasks apart.
QByteArray task(uint8_t cmd, uint8_t tag)
{
    // Payload byte 2 holds the tag and lands at frame byte 5, which tagOf reads.
    QByteArray payload;
    payload.append(char(cmd)).append(char(0)).append(char(tag));
    return BuildOrvoFrame(payload, true);
}

uint8_t tagOf(const QByteArray& t)
{
    return uint8_t(t.at(5));
}

QString order(TOrvoSafeTaskList& list)
{
    // GetTaskList fails on a busy list, and that failure fails the calling test.
    QList<QByteArray> tasks;
    EXPECT_TRUE(list.GetTaskList(tasks));
    QString out;
    for (const auto& t : tasks)
        out.append(QChar(tagOf(t)));
    return out;
}

constexpr uint8_t Poll = 0x32;
constexpr uint8_t Write = 0x29;

void addAll(TOrvoSafeTaskList& list, const char* tags, uint8_t cmd = Poll)
{
    // Tags from 'a' upward get cmd and all others get Poll; with cmd Write, "Ap" queues a poll
    // tagged A and a write tagged p.
    for (const char* p = tags; *p; ++p)
        ASSERT_TRUE(list.AddTask(task(*p >= 'a' ? cmd : Poll, uint8_t(*p))));
}

TEST(SafeTaskList, FifoAndCounts)
{
    TOrvoSafeTaskList list;
    // An empty list gives an empty frame rather than failing.
    EXPECT_TRUE(list.GetNextTask().isEmpty());
    EXPECT_EQ(list.TaskCount(), 0);
    addAll(list, "ABC");
    EXPECT_EQ(list.TaskCount(), 3);
    EXPECT_EQ(tagOf(list.GetNextTask()), 'A');
    EXPECT_EQ(list.TaskCount(), 2);
    list.ClearAllTasks();
    EXPECT_EQ(list.TaskCount(), 0);
    // Raw bytes are accepted as they are and returned unchanged.
    EXPECT_TRUE(list.AddTask(std::string_view("\x66\x08\x00\x1e\x00\x7f\x21\xc3", 8)));
    EXPECT_EQ(list.GetNextTask(), QByteArray::fromHex("6608001e007f21c3"));
}

TEST(SafeTaskList, CanAddTaskComparesWithMax)
{
    TOrvoSafeTaskList list;
    // With a maximum of 2, two queued tasks refuse more, and taking one allows more again.
    list.SetMax(2);
    addAll(list, "AB");
    EXPECT_FALSE(list.GetCanAddTask());
    list.GetNextTask();
    EXPECT_TRUE(list.GetCanAddTask());
}

TEST(OrvoSafeTaskList, PriorityBubblingFollowsTheStepRule)
{
    // Upper-case tags are polls, lower-case ones are writes (priority).
    struct Case
    {
        const char* name;
        const char* initial;
        const char* sorted;
    };
    // A priority task moves only when at least two tasks follow it, and it stops behind an earlier
    // priority task. In ABCpDE, D and E follow p, so p reaches the front; in ABCDpE only E
    // follows, so nothing moves.
    const Case cases[] = {
        { "priority sixth of six stays: last two never move", "ABCDEp", "ABCDEp" },
        { "two more behind it bring it to the front", "ABCDEpFG", "pABCDEFG" },
        { "never overtakes another priority task", "AqBCpDEF", "qpABCDEF" },
        { "priority fifth of six is one of the last two", "ABCDpE", "ABCDpE" },
        { "priority fourth of six moves", "ABCpDE", "pABCDE" },
        { "two tasks never move", "Ap", "Ap" },
        { "three tasks never move", "ApB", "ApB" },
        { "four tasks: only the first pair", "ApBC", "pABC" },
        { "order of writes kept", "ABpqCDEF", "pqABCDEF" },
    };
    for (const auto& c : cases) {
        TOrvoSafeTaskList list;
        // The priority command is registered before any task is added.
        list.AddPriorityTask(Write);
        addAll(list, c.initial, Write);
        list.SortList();
        EXPECT_EQ(order(list), QString::fromLatin1(c.sorted)) << c.name;
    }
}

TEST(OrvoSafeTaskList, OneStepMovesOnePlace)
{
    TOrvoSafeTaskList list;
    list.AddPriorityTask(Write);
    addAll(list, "ABCDEpFG", Write);
    // One step swaps the write with the task before it and reports that it moved something.
    EXPECT_TRUE(list.SortStep());
    EXPECT_EQ(order(list), QStringLiteral("ABCDpEFG"));
    TOrvoSafeTaskList plain;
    addAll(plain, "ABCDEpFG", Write); // nothing registered: nothing is a priority
    EXPECT_FALSE(plain.SortStep());
}

TEST(OrvoSafeTaskList, RegistersPriorityCommands)
{
    TOrvoSafeTaskList list;
    for (uint8_t c : { 0x29, 0x38, 0x57, 0xA8, 0x88 })
        list.AddPriorityTask(c);
    EXPECT_EQ(list.CmdListCount(), 5);
    EXPECT_EQ(list.PriorityTasks(), QByteArray::fromHex("293857a888"));
    EXPECT_TRUE(list.IsPriorityCommand(0x88));
    EXPECT_FALSE(list.IsPriorityCommand(0x32));
    // Repeats are counted rather than merged, and the count stops at 255.
    for (int i = 0; i < 300; ++i)
        list.AddPriorityTask(0x01);
    EXPECT_EQ(list.CmdListCount(), 255);
}

TEST(OrvoSafeTaskList, ShortTasksAreNeverPriority)
{
    TOrvoSafeTaskList list;
    // Command 0x00 is registered and the tasks are zero bytes, yet two-byte tasks never count as
    // priority, so nothing moves.
    list.AddPriorityTask(0x00);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(list.AddTask(QByteArray(2, '\0')));
    EXPECT_FALSE(list.SortStep());
}

// A subclass that can hold the busy flag, to show that a busy list refuses instead of waiting.
class HeldList : public TOrvoSafeTaskList
{
public:
    // These expose the list's protected lock and buffer; Hold fails if the list is already busy.
    bool Hold() { return TryLock(); }
    void Release() { Unlock(); }
    bool SharesBufferWith(const QList<QByteArray>& other) { return Tasks().isSharedWith(other); }
};

TEST(SafeTaskList, AddUnlessWaitingQueuesEachFrameOnce)
{
    HeldList list;
    addAll(list, "AB");
    // B is already waiting, so the call succeeds without queuing a second copy; the same holds for
    // the repeated C.
    EXPECT_TRUE(list.AddTaskUnlessWaiting(task(Poll, 'B')));
    EXPECT_TRUE(list.AddTaskUnlessWaiting(task(Poll, 'C')));
    EXPECT_TRUE(list.AddTaskUnlessWaiting(task(Poll, 'C')));
    EXPECT_EQ(order(list), QStringLiteral("ABC"));
    ASSERT_TRUE(list.Hold());
    // A busy list refuses at once and adds nothing.
    EXPECT_FALSE(list.AddTaskUnlessWaiting(task(Poll, 'D')));
    list.Release();
    EXPECT_EQ(order(list), QStringLiteral("ABC"));
}

// The copy is read after the list is released, while another thread may append to the list: a
// copy sharing the list's buffer would make both threads touch one buffer with nothing ordering
// them.
TEST(SafeTaskList, CopyOfTheTasksOwnsItsBuffer)
{
    HeldList list;
    addAll(list, "ABC");
    QList<QByteArray> copy;
    ASSERT_TRUE(list.GetTaskList(copy));
    // QList shares buffers implicitly, so the copy must have been detached from the list's buffer.
    EXPECT_FALSE(list.SharesBufferWith(copy));
    EXPECT_EQ(copy.size(), 3);
}

TEST(SafeTaskList, BusyListRefusesEverything)
{
    HeldList list;
    list.AddPriorityTask(Write);
    addAll(list, "ABpCD", Write);
    ASSERT_TRUE(list.Hold());
    // While the list is held, these calls refuse, but TaskCount still answers.
    EXPECT_FALSE(list.AddTask(task(Poll, 'Z')));
    EXPECT_TRUE(list.GetNextTask().isEmpty());
    QList<QByteArray> copy;
    EXPECT_FALSE(list.GetTaskList(copy));
    EXPECT_FALSE(list.SortStep());
    EXPECT_EQ(list.TaskCount(), 5);
    list.Release();
    // After release, the waiting priority task moves.
    EXPECT_TRUE(list.SortStep());
    EXPECT_EQ(list.TaskCount(), 5);
}

TEST(SafeTaskList, TwoThreadsKeepTheInvariants)
{
    TOrvoSafeTaskList list;
    list.AddPriorityTask(Write);
    constexpr int perProducer = 3000;
    std::atomic<bool> producersDone { false };
    std::atomic<int> accepted { 0 };
    std::set<int> taken;
    bool countMatched = true;

    std::thread producer([&] {
        for (int i = 0; i < perProducer; ++i) {
            QByteArray payload;
            // Every seventh frame is a write, so SortStep has work to do; the counter is split
            // over two bytes because it passes 255.
            payload.append(char(i % 7 == 0 ? Write : Poll)).append(char(0));
            payload.append(char(i & 0xFF)).append(char(i >> 8));
            // A busy list refuses rather than waits, so the producer retries until the frame is
            // queued.
            while (!list.AddTask(BuildOrvoFrame(payload, true))) { }
            ++accepted;
        }
        producersDone = true;
    });
    std::thread consumer([&] {
        // The consumer keeps going until the producer is done and the list is empty, so no frame
        // is left behind.
        while (!producersDone.load() || list.TaskCount() > 0) {
            list.SortStep();
            const QByteArray t = list.GetNextTask();
            if (t.isEmpty())
                continue;
            if (TOrvoProtocol::ValidateFrame(t) != fecOK)
                countMatched = false;
            // This rebuilds the counter from bytes 5 and 6. It goes into a set, so a frame taken
            // twice would leave the set short.
            taken.insert(uint8_t(t.at(5)) | (uint8_t(t.at(6)) << 8));
        }
    });
    producer.join();
    consumer.join();
    EXPECT_TRUE(countMatched);
    EXPECT_EQ(accepted.load(), perProducer);
    EXPECT_EQ(int(taken.size()), perProducer); // every task taken exactly once, none torn
    EXPECT_EQ(list.TaskCount(), 0);
}

} // namespace
