#include "SampleTables.h"
#include "TestDevice.h"
#include "TestModel.h"

#include "link/OrvoProtocol.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// Builds the exact frame the task list should hold, so queue contents can be compared byte for
// byte.
QByteArray request(uint8_t cmd, uint8_t index, const QByteArray& data = {})
{
    return OrvoBuildRequest(cmd, index, data);
}

// The block number goes in as two data bytes, low byte first, giving a 10-byte frame.
QByteArray blockRequest(uint16_t block)
{
    QByteArray b;
    OrvoAppendU16(b, block);
    return request(0x87, 0, b);
}

QList<QByteArray> waiting(TClassOrvoDeviceInfo& info)
{
    QList<QByteArray> list;
    // The check fails the calling test if the queue cannot be read.
    EXPECT_TRUE(info.Tasks().GetTaskList(list));
    return list;
}

// Runs exchanges against the device until the reading is complete (bounded).
int readEverything(TClassOrvoDeviceInfoTestModel& info, const TTestDevice& device)
{
    int calls = 0;
    // The 500-call bound makes a cycle that never completes fail the checks instead of hanging the
    // test.
    while (info.FramesReadOkCount() != info.FramesTotalCount() && calls < 500) {
        const QByteArray task = info.GetNextTask();
        ++calls;
        // Calls with nothing to send still count toward the bound.
        if (!task.isEmpty())
            EXPECT_TRUE(info.ProcessOrvoFrame(device.Answer(task)));
    }
    return calls;
}

// Calls GetNextTask on an empty queue until the call counter is a multiple of `period`.
void alignCounter(TClassOrvoDeviceInfo& info, uint16_t period)
{
    // Clearing before and after keeps polls queued on due calls out of the test. When this
    // returns, the next GetNextTask call is a due one.
    info.ClearAllTasks();
    while (info.TaskIndex() % period != 0)
        info.GetNextTask();
    info.ClearAllTasks();
}

} // namespace

TEST(DeviceRequests, FramesCarryCommandIndexAndData)
{
    // A request without data is eight bytes long, and its second and third bytes hold the frame
    // length, 8.
    EXPECT_EQ(request(0x1E, 0), QByteArray::fromHex("66 08 00 1E 00 7F 21 C3"));
    const QByteArray block13 = blockRequest(13);
    // Two data bytes bring the frame to 10 bytes.
    EXPECT_EQ(uint8_t(block13.at(1)), 0x0A);
    EXPECT_EQ(block13.mid(5, 2), QByteArray::fromHex("0D 00"));
    // The trailing bytes must match the rest of the frame, so a wrong length or wrong data would
    // fail validation.
    EXPECT_EQ(TOrvoProtocol::ValidateFrame(block13), fecOK);
}

TEST(DeviceRequests, WritesCarryTheirFullLength)
{
    // Bodies over 255 bytes must not lose the high byte of their length.
    for (int size : { 0, 15, 255, 256, 300, 512, 4096 }) {
        TClassOrvoDeviceInfoTestModel info;
        info.ClearAllTasks();
        QByteArray body(size, '\0');
        // A varying pattern catches data bytes that are shifted or dropped.
        for (int i = 0; i < size; ++i)
            body[i] = char(i * 13);
        ASSERT_TRUE(info.AddCommandSetToTaskList(0x88, 0, body));
        const QByteArray frame = info.Tasks().GetNextTask();
        ASSERT_EQ(frame.size(), size + 8) << size;
        // The length counts the whole frame, header and trailer included.
        EXPECT_EQ(uint8_t(frame.at(1)) | uint8_t(frame.at(2)) << 8, size + 8);
        EXPECT_EQ(frame.mid(5, size), body);
        EXPECT_EQ(TOrvoProtocol::ValidateFrame(frame), fecOK) << size;
    }
    TClassOrvoDeviceInfoTestModel info;
    // One byte over OrvoMaxRequestData is refused, for writes and reads alike.
    EXPECT_FALSE(info.AddCommandSetToTaskList(0x88, 0, QByteArray(OrvoMaxRequestData + 1, 'x')));
    EXPECT_FALSE(info.AddCommandToTaskList(0x87, 0, QByteArray(OrvoMaxRequestData + 1, 'x')));
}

TEST(DeviceRequests, WaitingReadsAreNotQueuedTwiceButWritesAlwaysAre)
{
    TClassOrvoDeviceInfoTestModel info;
    info.ClearAllTasks();
    EXPECT_TRUE(info.AddCommandToTaskList(0x32, 0));
    // The duplicate read is accepted but not queued again. Index 1 counts as a different read.
    EXPECT_TRUE(info.AddCommandToTaskList(0x32, 0));
    EXPECT_TRUE(info.AddCommandToTaskList(0x32, 1));
    const QByteArray write = request(0x29, 0, "\x01\x02");
    // Identical writes are queued every time.
    EXPECT_TRUE(info.AddCommandSetToTaskList(0x29, 0, "\x01\x02"));
    EXPECT_TRUE(info.AddCommandSetToTaskList(0x29, 0, "\x01\x02"));
    EXPECT_EQ(
        waiting(info), (QList<QByteArray> { request(0x32, 0), request(0x32, 1), write, write }));
    // Once taken, the same read can be queued again.
    info.Tasks().GetNextTask();
    EXPECT_TRUE(info.AddCommandToTaskList(0x32, 0));
    // Exactly one copy shows the earlier one was taken and the new one added.
    EXPECT_EQ(waiting(info).count(request(0x32, 0)), 1);
}

TEST(DeviceReplies, SerialNumberLeadsEveryReply)
{
    struct Case
    {
        const char* name;
        QByteArray frame;
        QString expected;
    };
    // Built with a 5-character serial, then its serial-length byte at offset 5 is overwritten.
    QByteArray lying = DeviceReply(0x32, 0, "ABCDE", {});
    lying[5] = char(40); // announces 40 characters, carries 5
    // A 3-character serial gives a 12-byte reply, which leaves the serial number as it was. A
    // 4-character serial gives 13 bytes, which sets it. A 12-character serial keeps its first 10
    // characters.
    const Case cases[] = {
        { "12 bytes or fewer", DeviceReply(0x32, 0, "ABC", {}), "OLD" },
        { "13 bytes", DeviceReply(0x32, 0, "ABCD", {}), "ABCD" },
        { "12 characters keep 10", DeviceReply(0x32, 0, "ABCDEFGHIJKL", "\x01\x02"), "ABCDEFGHIJ" },
        { "unknown command", DeviceReply(0x77, 3, "SERIAL77", {}), "SERIAL77" },
        { "length beyond the data", lying, "OLD" },
    };
    for (const Case& c : cases) {
        // A fresh device per case, with a known serial, so an ignored reply shows as OLD.
        TClassOrvoDeviceInfoTestModel info;
        info.SetSerialNumber("OLD");
        EXPECT_TRUE(info.ProcessOrvoFrame(c.frame)) << c.name;
        EXPECT_EQ(info.SerialNumber(), c.expected) << c.name;
    }
}

TEST(DeviceReplies, IdentityAndVersionPages)
{
    TClassOrvoDeviceInfoTestModel info;
    TTestDevice device;
    // Page 0 sets four texts at once, and the model text becomes the class name.
    info.ProcessOrvoFrame(device.Answer(request(0x1E, 0)));
    EXPECT_EQ(info.SerialNumber(), "SN00012345");
    EXPECT_EQ(info.DeviceType(), "TYPE1");
    EXPECT_EQ(info.CustomerModel(), "Customer Model");
    EXPECT_EQ(info.DeviceClassName(), "TestModel");

    info.ProcessOrvoFrame(device.Answer(request(0x1E, 1)));
    EXPECT_EQ(info.Description(), "Description");

    // After the firmware and hardware names and versions, the model reads the last byte as uplink
    // gain, which TTestDevice sets to 65.
    info.ProcessOrvoFrame(device.Answer(request(0x15, 0)));
    EXPECT_EQ(info.FirmwareInfo(), (TFirmwareInfo { "FIRMWARE-NAME-16", { 2, 7 } }));
    EXPECT_EQ(info.HardwareInfo(), (THardwareInfo { "HARDWARE-NAME-16", { 1, 3 } }));
    EXPECT_EQ(info.UplinkGain(), 65);
}

TEST(DeviceReplies, ShortRepliesAreDecodedAsFarAsTheyGo)
{
    TClassOrvoDeviceInfoTestModel info;
    const TFirmwareInfo oldFirmware { "OLD", { 9, 9 } };
    info.SetFirmwareInfo(oldFirmware);
    info.SetHardwareInfo({ "OLDHW", { 8, 8 } });
    // Drains the log so that the next line read is the one this reply produces.
    while (!info.GetNextLog().isEmpty()) { }

    // Firmware name and major only: the minor, the hardware and the model's byte stay.
    EXPECT_TRUE(info.ProcessOrvoFrame(
        DeviceReply(0x15, 0, "SN", QByteArray("FIRMWARE-NAME-16") + char(4))));
    EXPECT_EQ(info.FirmwareInfo(), (TFirmwareInfo { "FIRMWARE-NAME-16", { 4, 9 } }));
    EXPECT_EQ(info.HardwareInfo(), (THardwareInfo { "OLDHW", { 8, 8 } }));
    EXPECT_TRUE(info.GetNextLog().contains("shorter than its lengths announce"));

    // Identity page 0 whose type is announced longer than the frame: serial kept, rest not.
    QByteArray init = InitPage0Reply("SERIAL", "TYPE1", "CUST", "MODEL");
    // In page 0, offset 5 holds the serial length and offset 6 the type length. A type length of
    // 90 runs past the end of the frame.
    init[6] = char(90);
    // Builds a new frame around the edited payload so the trailing bytes match it.
    init = BuildOrvoFrame(init.mid(3, init.size() - 6), false);
    info.SetDeviceType("before");
    EXPECT_TRUE(info.ProcessOrvoFrame(init));
    EXPECT_EQ(info.SerialNumber(), "SERIAL");
    EXPECT_EQ(info.DeviceType(), "before");

    // A reply cut before its CRC is bounded by the frame itself, never read beyond it.
    const QByteArray status = DeviceReply(0x32, 0, "SN", "\x05\x06");
    // Every prefix, from empty to the whole frame, must be reported as processed.
    for (int n = 0; n <= status.size(); ++n)
        EXPECT_TRUE(info.ProcessOrvoFrame(status.left(n)));
}

TEST(DeviceReplies, BlockRepliesFillTheTable)
{
    TTestDevice device;
    // Block 3 of the image: 64 bytes from offset 192.
    const QByteArray full = device.Answer(blockRequest(3));
    struct Case
    {
        const char* name;
        QByteArray frame;
        bool stored;
    };
    QByteArray indexOne = full;
    // Offset 4 is the reply's index, and only index 0 is stored.
    indexOne[4] = char(1);
    QByteArray beyond = device.Answer(blockRequest(7));
    beyond[16] = char(8); // the table has 8 blocks: 0 to 7
    // A different command carrying two block-number bytes and 128 data bytes.
    QByteArray wideBlock
        = DeviceReply(0xAE, 0, device.Serial, QByteArray("\x03\x00", 2) + QByteArray(128, 'w'));
    const Case cases[] = {
        { "whole block", full, true },
        { "index 1", BuildOrvoFrame(indexOne.mid(3, indexOne.size() - 6), false), false },
        { "number equal to the count", BuildOrvoFrame(beyond.mid(3, beyond.size() - 6), false),
            false },
        { "another block size", wideBlock, false },
        { "block cut short",
            DeviceReply(0x87, 0, device.Serial, QByteArray("\x03\x00", 2) + QByteArray(30, 'x')),
            false },
    };
    for (const Case& c : cases) {
        TClassOrvoDeviceInfoTestModel info;
        EXPECT_TRUE(info.ProcessOrvoFrame(c.frame)) << c.name;
        // Offset 16 is the block number's low byte: offset 5 holds the serial length, and the
        // 10-character serial follows from offset 6. Frames too short for that give 0.
        const uint8_t b = c.frame.size() > 9 ? uint8_t(c.frame.at(5 + 1 + 10)) : 0;
        // Only the whole block 3 is stored. Every altered reply leaves the count at 0.
        EXPECT_EQ(info.Parameters().FramesReadFromDeviceOkCount(), c.stored ? 1 : 0) << c.name;
        if (c.stored) {
            EXPECT_TRUE(info.Parameters().IsFramesReadFromDeviceOk(b));
            // Reading the block back through the table checks both its offset and its length.
            EXPECT_EQ(info.Parameters().ReadParameter64DataBlock(3), device.Image.mid(192, 64));
        }
    }
}

TEST(DeviceCycle, CreationQueuesTheFirstRequests)
{
    TClassOrvoDeviceInfoTestModel info;
    // The initial requests in the definition's order, then one request per block; 467 bytes make
    // blocks 0 to 7.
    QList<QByteArray> expected { request(0x32, 0), request(0x39, 0), request(0x15, 0),
        request(0x1E, 0), request(0x1E, 1) };
    for (uint16_t b = 0; b < 8; ++b)
        expected.append(blockRequest(b));
    EXPECT_EQ(waiting(info), expected);
    // Five pages plus eight blocks.
    EXPECT_EQ(info.FramesTotalCount(), 5 + 8);
    EXPECT_EQ(info.FramesReadOkCount(), 0);
    EXPECT_EQ(info.FramesRate(), (TOrvoFramesRate { 5, 5, 5, 5, 5 }));
    // 0x88 is on the priority list, and the status read 0x32 is not.
    EXPECT_TRUE(info.Tasks().IsPriorityCommand(0x88));
    EXPECT_FALSE(info.Tasks().IsPriorityCommand(0x32));
}

TEST(DeviceCycle, ReadPhaseAsksForTheFirstMissingItemInModelOrder)
{
    TClassOrvoDeviceInfoTestModel info;
    // With the queue empty, each call asks for the first item not yet read.
    info.ClearAllTasks();
    TTestDevice device;
    // Every answered request completes one item, in the model's order: pairs, then blocks.
    QList<QByteArray> expected { request(0x1E, 0), request(0x1E, 1), request(0x32, 0),
        request(0x39, 0), request(0x15, 0) };
    for (uint16_t b = 0; b < 8; ++b)
        expected.append(blockRequest(b));
    for (const QByteArray& e : expected) {
        // Asserting on each task stops the test at the first one out of order, before its reply
        // changes what is missing.
        const QByteArray task = info.GetNextTask();
        ASSERT_EQ(task, e);
        info.ProcessOrvoFrame(device.Answer(task));
    }
    EXPECT_EQ(info.FramesReadOkCount(), info.FramesTotalCount());
}

TEST(DeviceCycle, WholeCycleAgainstTheDevice)
{
    TClassOrvoDeviceInfoTestModel info;
    TTestDevice device;

    // Lose the first Info and the first block 5 reply: the count must wait for both.
    std::set<QByteArray> lostOnce { request(0x15, 0), blockRequest(5) };
    // Set once the lost request has finally been answered.
    bool infoArrived = false, block5Arrived = false;
    int calls = 0;
    while (info.FramesReadOkCount() != info.FramesTotalCount() && calls < 200) {
        const QByteArray task = info.GetNextTask();
        ++calls;
        // erase returns 1 only the first time, so each listed request is dropped once and answered
        // when it is asked for again.
        if (task.isEmpty() || lostOnce.erase(task) == 1)
            continue;
        info.ProcessOrvoFrame(device.Answer(task));
        infoArrived = infoArrived || task == request(0x15, 0);
        block5Arrived = block5Arrived || task == blockRequest(5);
        // Completing before both retries arrived would mean a lost frame had been counted.
        if (info.FramesReadOkCount() == info.FramesTotalCount())
            EXPECT_TRUE(infoArrived && block5Arrived);
    }
    // 13 is five pages plus eight blocks, however many calls the retries took.
    ASSERT_EQ(info.FramesReadOkCount(), 13);
    EXPECT_TRUE(info.Parameters().IsAllParametersRead());
    EXPECT_EQ(
        info.TestParameters().DataInBinary().DeviceUplinkGaindb, uint8_t(device.Image.at(191)));
    // The packed struct must equal the device image byte for byte, so every block landed at its
    // own offset.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&info.TestParameters().DataInBinary()), 467),
        device.Image);
    // The attenuation comes from TTestDevice's status data and the AGC reference from its
    // configuration data.
    EXPECT_EQ(info.Status().Attenuation, 10);
    EXPECT_EQ(info.AGCReference(), 0x2A);

    // Copies identity from the table into the device information that the next checks compare.
    info.UpdateDeviceInformationFromParameters();
    const TOrvoParametersIdentity id = info.Parameters().Identity();
    EXPECT_EQ(info.DeviceType(), id.DeviceType);
    EXPECT_EQ(info.CIU(), id.CIU);
    EXPECT_TRUE(info.GetParametersString().startsWith(
        "Count = " + QString::number(id.ParametersCount) + "\nDevice Type = "));

    // Back to the read phase after a new table was written.
    info.ClearAllTasks();
    // The total stays 13, because clearing resets only the read marks.
    info.ClearFramesReadOk();
    EXPECT_EQ(info.FramesReadOkCount(), 0);
    EXPECT_EQ(info.FramesTotalCount(), 13);
    // With the marks cleared, the read phase starts again at the first item of the read order.
    EXPECT_EQ(info.GetNextTask(), request(0x1E, 0));
    EXPECT_GT(readEverything(info, device), 0);
    EXPECT_EQ(info.FramesReadOkCount(), 13);
}

TEST(DeviceCycle, PollPhaseQueuesEachKindOnItsPeriod)
{
    TClassOrvoDeviceInfoTestModel info;
    TTestDevice device;
    readEverything(info, device);
    // Leaves the counter on a due call with an empty queue.
    alignCounter(info, 5);

    // All periods 5: calls 0, 5, 10 queue Status, Info, Config, then Init; other calls only
    // take the head, so the five polls come out one per call.
    const QList<QByteArray> round { request(0x32, 0), request(0x15, 0), request(0x39, 0),
        request(0x1E, 0), request(0x1E, 1) };
    for (int r = 0; r < 3; ++r) {
        for (const QByteArray& e : round)
            EXPECT_EQ(info.GetNextTask(), e);
    }
    EXPECT_TRUE(waiting(info).isEmpty());

    // Status every call, the rest rarely: Status leads each of their rounds.
    info.SetFramesRate(100, 50, 30, 1, 4);
    // 300 is the least common multiple of 100, 50, 30, 1 and 4.
    alignCounter(info, 300); // a multiple of every period
    // All five kinds are due at 300, and Status, queued first, is taken at once.
    EXPECT_EQ(info.GetNextTask(), request(0x32, 0));
    EXPECT_EQ(waiting(info),
        (QList<QByteArray> {
            request(0x15, 0), request(0x39, 0), request(0x1E, 0), request(0x1E, 1) }));
    EXPECT_EQ(info.GetNextTask(), request(0x15, 0));
    // The next call queues Status again for its period of 1, but a read already waiting is not
    // queued twice.
    EXPECT_EQ(waiting(info).count(request(0x32, 0)), 1);

    // A period of 0 counts as 1 instead of dividing by zero.
    info.SetFramesRate(0, 0, 0, 0, 0);
    // The rates read back as 1, so the clamp happens when they are set.
    EXPECT_EQ(info.FramesRate(), (TOrvoFramesRate { 1, 1, 1, 1, 1 }));
    info.GetNextTask();
}

TEST(DeviceCycle, CallCounterWrapsAt65535)
{
    TClassOrvoDeviceInfoTestModel info;
    TTestDevice device;
    readEverything(info, device);
    alignCounter(info, 5);
    // Returning to the start after 65536 calls shows the counter wraps as a 16-bit value.
    const uint16_t start = info.TaskIndex();
    for (int i = 0; i < 65536; ++i)
        info.GetNextTask();
    EXPECT_EQ(info.TaskIndex(), start);
}

TEST(DeviceCycle, WriteMovesAheadOfQueuedPolls)
{
    TClassOrvoDeviceInfoTestModel info;
    TTestDevice device;
    readEverything(info, device);
    // A period of 1 for every kind makes every call a due one.
    info.SetFramesRate(1, 1, 1, 1, 1);
    info.ClearAllTasks();

    // The first call queues all five pages and takes Status.
    EXPECT_EQ(info.GetNextTask(), request(0x32, 0));
    const QByteArray write = request(0x29, 0, "\x0A\x0B");
    ASSERT_TRUE(info.AddCommandSetToTaskList(0x29, 0, "\x0A\x0B"));
    // Config 0 and both Init pages were queued before the write; it still goes out first.
    EXPECT_EQ(info.GetNextTask(), request(0x15, 0));
    // The write comes out on the next call, ahead of Config and both Init pages, which have waited
    // since the first call.
    EXPECT_EQ(info.GetNextTask(), write);
    EXPECT_EQ(info.GetNextTask(), request(0x39, 0));
}

TEST(DeviceCycle, IdCountsUp)
{
    TClassOrvoDeviceInfoTestModel info;
    // Ids start at 1 and rise by one per call, and IdDevice returns the last one issued.
    EXPECT_EQ(info.GetId(), "1");
    EXPECT_EQ(info.GetId(), "2");
    EXPECT_EQ(info.IdDevice(), 2u);
}

TEST(DeviceLog, LinesCarryTheModelPrefix)
{
    TClassOrvoDeviceInfoTestModel info;
    info.Log("hello");
    const QString line = info.GetNextLog();
    // The line ends with the model name in brackets, then the model-name prefix and the text.
    EXPECT_TRUE(line.endsWith("[TestModel] : TestModel: hello")) << line.toStdString();
    // One Log call makes exactly one line.
    EXPECT_TRUE(info.GetNextLog().isEmpty());
    info.SetLogEnable(false);
    info.Log("quiet");
    EXPECT_TRUE(info.GetNextLog().isEmpty());
}

TEST(EditingState, CountdownHoldsTheAreaAfterAccept)
{
    TClassOrvoDeviceInfoTestModel info;
    // Dereferenced without a check because the test definition holds every area named here.
    const TOrvoEditArea& status = *FindEditArea(TestModelDefinition, "status");
    info.StartEditing(status);
    EXPECT_TRUE(info.LogicalInformationEditingStatusTab());
    EXPECT_TRUE(info.TickEditingCountdown(status)); // edited, not finished

    // Accepting starts the status area's hold of 3 ticks.
    info.AcceptEditing(status);
    EXPECT_TRUE(info.LogicalInformationEditingStatusTabFinished());
    EXPECT_EQ(info.LogicalInformationEditingStatusTabCount(), 3);
    EXPECT_TRUE(info.TickEditingCountdown(status));
    EXPECT_TRUE(info.TickEditingCountdown(status));
    // A count of 3 gives true, true, then false on the third tick, which also clears the editing
    // flag, the finished flag and the count.
    EXPECT_FALSE(info.TickEditingCountdown(status));
    EXPECT_FALSE(info.LogicalInformationEditingStatusTab());
    EXPECT_FALSE(info.LogicalInformationEditingStatusTabFinished());
    EXPECT_EQ(info.LogicalInformationEditingStatusTabCount(), 0);

    // Cancel ends the edit at once; an area without a countdown ends with its accept.
    const TOrvoEditArea& configuration = *FindEditArea(TestModelDefinition, "configuration");
    info.StartEditing(configuration);
    info.CancelEditing(configuration);
    EXPECT_FALSE(info.LogicalInformationEditingConfigurationTab());
    EXPECT_TRUE(info.LogicalInformationEditingConfigurationTabFinished());
    const TOrvoEditArea& serialNumber = *FindEditArea(TestModelDefinition, "serial number");
    info.StartEditing(serialNumber);
    EXPECT_TRUE(info.IsEditing(serialNumber));
    // The serial number area's countdown is 0, so its accept clears editing right away.
    info.AcceptEditing(serialNumber);
    EXPECT_FALSE(info.LogicalInformationEditingConfigurationTabSerialNumber());
    EXPECT_FALSE(info.IsEditing(serialNumber));

    // A new edit during the hold is not ended by the old countdown.
    const TOrvoEditArea& changeModel = *FindEditArea(TestModelDefinition, "change model");
    info.StartEditing(changeModel);
    info.AcceptEditing(changeModel);
    // Starts again while the hold of 1 tick is pending, when a single tick would have ended the
    // old edit.
    info.StartEditing(changeModel);
    EXPECT_TRUE(info.TickEditingCountdown(changeModel));
    EXPECT_TRUE(info.LogicalInformationEditingChangeModelTab());

    // An index out of range reads false, and setting slot 99 does not make it read true.
    EXPECT_FALSE(info.LogicalInformation(-1));
    info.SetLogicalInformation(99, true);
    EXPECT_FALSE(info.LogicalInformation(99));
}

TEST(EditingState, AnAreaAtOtherSlotsKeepsToItsOwn)
{
    TClassOrvoDeviceInfoTestModel info;
    const TOrvoEditArea& alarms = *FindEditArea(TestModelDefinition, "alarms");
    const TOrvoEditArea& status = *FindEditArea(TestModelDefinition, "status");
    info.StartEditing(status);
    info.StartEditing(alarms);
    info.AcceptEditing(alarms);
    EXPECT_TRUE(info.LogicalInformation(alarms.EditingFlag));
    EXPECT_TRUE(info.LogicalInformation(alarms.FinishedFlag));
    // The alarms area's countdown is 2, so one tick returns true and the second ends it.
    EXPECT_EQ(info.LogicalInformationCount(alarms.CountIndex), 2);
    EXPECT_TRUE(info.TickEditingCountdown(alarms));
    EXPECT_FALSE(info.TickEditingCountdown(alarms));
    // The status edit was neither finished nor counted down by the other area's accept.
    EXPECT_TRUE(info.IsEditing(status));
    EXPECT_FALSE(info.LogicalInformationEditingStatusTabFinished());
    EXPECT_EQ(info.LogicalInformationEditingStatusTabCount(), 0);

    // A reset leaves nothing held, whatever state the area was in.
    info.AcceptEditing(status);
    // Reset after an accept clears both the finished flag and the pending count.
    info.ResetEditing(status);
    EXPECT_FALSE(info.IsEditing(status));
    EXPECT_FALSE(info.LogicalInformationEditingStatusTabFinished());
    EXPECT_EQ(info.LogicalInformationEditingStatusTabCount(), 0);
    // Looking up an unknown name returns null.
    EXPECT_EQ(FindEditArea(TestModelDefinition, "engineering"), nullptr);
}

namespace {

// The first model's cycle over the 853-byte sample table: seven pairs and 14 blocks.
constexpr TOrvoCmd WideReadOrder[] { { 0x1E, 0 }, { 0x1E, 1 }, { 0x32, 0 }, { 0x39, 0 },
    { 0x39, 1 }, { 0x39, 2 }, { 0x15, 0 } };
// Seven pages queued on creation, status first, as in the test model.
constexpr TOrvoCmd WideInitialRequests[] { { 0x32, 0 }, { 0x39, 0 }, { 0x39, 1 }, { 0x39, 2 },
    { 0x15, 0 }, { 0x1E, 0 }, { 0x1E, 1 } };
constexpr TOrvoPollPage WidePollPages[] { { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Info, 0 }, { TOrvoFrameKind::Config, 0 }, { TOrvoFrameKind::Config, 1 },
    { TOrvoFrameKind::Config, 2 }, { TOrvoFrameKind::Init, 0 }, { TOrvoFrameKind::Init, 1 } };
constexpr uint8_t WidePriority[] { 0x29, 0x38, 0x57, 0xA8, 0x88 };
constexpr TOrvoDeviceDefinition WideDefinition { .ModelName = "Wide",
    .ReadOrder = WideReadOrder,
    .InitialRequests = WideInitialRequests,
    .PollPages = WidePollPages,
    .StartRates = { 5, 5, 5, 5, 5 },
    .PriorityCommands = WidePriority };

// Uses only the generic decoder over the sample table's parameter class.
class TWideDevice : public TClassOrvoDeviceInfo
{
public:
    TWideDevice()
        : TClassOrvoDeviceInfo(WideDefinition, std::make_unique<TSampleParametersClass>())
    {
    }
};

} // namespace

TEST(DeviceCycle, TwentyOneFramesPolledOnTheirPeriods)
{
    TWideDevice info;
    // 853 bytes fill 14 blocks of 64, the last holding 21. With the seven pages that makes 21
    // frames.
    EXPECT_EQ(info.FramesTotalCount(), 21);
    EXPECT_EQ(waiting(info).size(), 21);
    for (const TOrvoCmd& c : WideReadOrder)
        info.ProcessOrvoFrame(DeviceReply(c.Cmd, c.Index, "SN", {}));
    for (uint16_t b = 0; b < 14; ++b) {
        QByteArray data;
        OrvoAppendU16(data, b);
        // Each block reply carries its number, low byte first, then 64 bytes.
        info.ProcessOrvoFrame(DeviceReply(0x87, 0, "SN", data + QByteArray(64, 'x')));
        // Only block 13, the last one, brings the count to 21.
        EXPECT_EQ(info.FramesReadOkCount() == 21, b == 13);
    }

    alignCounter(info, 5);
    QList<QByteArray> all;
    for (const TOrvoPollPage& p : WidePollPages)
        all.append(request(OrvoCommandOf(p.Kind), p.Index));
    for (int call = 0; call < 20; ++call) {
        // Read before the call because GetNextTask advances the counter.
        const bool due = info.TaskIndex() % 5 == 0;
        const QList<QByteArray> before = waiting(info);
        const QByteArray task = info.GetNextTask();
        const QList<QByteArray> after = waiting(info);
        if (due) {
            // Every page is out or waiting, Status first among the newly queued.
            for (const QByteArray& page : all)
                EXPECT_TRUE(task == page || after.contains(page)) << call;
            // With nothing waiting, the first page queued is the first one taken.
            if (before.isEmpty())
                EXPECT_EQ(task, all.first());
        } else {
            ASSERT_FALSE(before.isEmpty()) << call;
            // Calls between due ones only take the head of the queue.
            EXPECT_EQ(task, before.first()) << call;
            EXPECT_EQ(after, before.mid(1)) << call;
        }
    }

    info.ClearAllTasks();
    info.ClearFramesReadOk();
    EXPECT_EQ(info.FramesReadOkCount(), 0);
    EXPECT_EQ(info.FramesTotalCount(), 21);
    // Back in the read phase, the first missing item is the first entry of WideReadOrder.
    EXPECT_EQ(info.GetNextTask(), request(0x1E, 0));
}

// The read percentage every window and the headless device show: rounded to nearest, but a
// reading shows complete only once every frame is in.
TEST(DeviceReadProgress, PercentageReachesHundredOnlyWhenEveryFrameIsIn)
{
    // Overrides the frame counts so that any pair can be tried, including ones a real cycle never
    // reaches.
    class TCountedFrames : public TClassOrvoDeviceInfoTestModel
    {
    public:
        int ok = 0;
        int total = 0;
        // The counts are 8-bit, so totals up to 255 can be tried.
        uint8_t GetFramesReadOkCount() const override { return uint8_t(ok); }
        uint8_t GetFramesTotalCount() const override { return uint8_t(total); }
    };
    const struct
    {
        // 4 of 9 is 44.4% and shows 44, while 5 of 9 is 55.6% and shows 56. 254 of 255 is 99.6%,
        // which would round to 100 but stays at 99 until the last frame is in.
        int ok, total, percentage;
    } cases[] = {
        { 0, 0, 0 }, // nothing to read yet
        { 0, 9, 0 },
        { 4, 9, 44 },
        { 5, 9, 56 }, // rounded to nearest, not down
        { 9, 9, 100 },
        { 199, 200, 99 }, // 99.5 would round up to a complete reading
        { 254, 255, 99 },
        { 200, 200, 100 },
        { 12, 9, 100 }, // more frames counted than asked for still shows complete
    };
    for (const auto& c : cases) {
        TCountedFrames device;
        device.ok = c.ok;
        device.total = c.total;
        // FramesReadPercentage reads the overridden counts, not the device's own.
        EXPECT_EQ(device.FramesReadPercentage(), c.percentage) << c.ok << " of " << c.total;
    }
}
