#include "TestDevice.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

QByteArray writeBody(int n)
{
    QByteArray body;
    OrvoAppendU32(body, uint32_t(n));
    return body;
}

} // namespace

// One thread plays the communication thread (takes tasks, answers them as the device would and
// decodes the replies); this thread plays the GUI (reads the records under the lock, edits,
// rebuilds the filters, changes the periods and queues writes). Run under ThreadSanitizer, and
// every write must come out exactly once, in order.
TEST(DeviceThreads, DecodeWhileTheWindowReadsAndWrites)
{
    constexpr int Writes = 1500;
    constexpr int MaxRounds = 400000;
    TClassOrvoDeviceInfoTestModel info;

    std::atomic<bool> windowDone { false };
    QList<QByteArray> written;
    int rounds = 0;
    std::thread communication([&] {
        TTestDevice device;
        for (; rounds < MaxRounds; ++rounds) {
            if (windowDone.load() && written.size() == Writes)
                break;
            const QByteArray task = info.GetNextTask();
            if (task.isEmpty())
                continue;
            if (task.size() == 12 && uint8_t(task.at(3)) == 0x29 && uint8_t(task.at(4)) == 7)
                written.append(task.mid(5, 4));
            device.Status[3] = char(rounds % 90 + 1); // synthesizer 1 keeps moving
            info.ProcessOrvoFrame(device.Answer(task));
        }
    });

    int seenChannels = 0;
    for (int i = 0; i < Writes; ++i) {
        ASSERT_TRUE(info.AddCommandSetToTaskList(0x29, 7, writeBody(i)));
        if (i % 3 == 0) {
            const TClassOrvoDeviceInfo::TRecordsLock lock = info.LockRecords();
            seenChannels += info.Synthesizer(1)->Channel() > 0;
            (void)info.TestParameters().Data().DeviceCustomerModel.Text();
            (void)info.Status().Attenuation;
            if (info.Filter(1))
                (void)info.Filter(1)->BwInchannels();
        }
        if (i % 50 == 0) {
            const TClassOrvoDeviceInfo::TRecordsLock lock = info.TryLockRecords();
            if (lock.owns_lock()) {
                info.UpdateDeviceInformationFromParameters();
                if (TClassOrvoFilter_v2* f = info.Filter(1))
                    info.Synthesizer(1)->SetOnSynthStatusChange(f->OnSynthesizerStatusChange());
            }
        }
        if (i % 7 == 0) {
            info.StartEditing(*FindEditArea(TestModelDefinition, "status"));
            info.AcceptEditing(*FindEditArea(TestModelDefinition, "status"));
            info.TickEditingCountdown(*FindEditArea(TestModelDefinition, "status"));
            info.SetFramesRate(3, 3, 3, uint8_t(1 + i % 4), 3);
        }
        (void)info.SerialNumber();
        (void)info.FramesReadOkCount();
        (void)info.GetNextLog();
    }
    windowDone.store(true);
    communication.join();

    ASSERT_EQ(written.size(), Writes) << "rounds " << rounds;
    for (int i = 0; i < Writes; ++i)
        ASSERT_EQ(written.at(i), writeBody(i)) << i;
    EXPECT_EQ(info.PendingWritesCount(), 0);
    EXPECT_GT(seenChannels, 0);
}
