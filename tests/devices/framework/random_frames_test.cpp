#include "TestDevice.h"
#include "TestModel.h"

#include "link/OrvoProtocol.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Frames that look like replies to the commands the model decodes, with serial-number lengths,
// text lengths and block numbers drawn at random and cut at random places; and plain noise.
QByteArray randomFrame(std::mt19937& rng)
{
    static const uint8_t commands[]
        = { 0x1E, 0x15, 0x32, 0x39, 0x20, 0x87, 0xAE, 0xB1, 0x29, 0x77, 0x00, 0xFF };
    auto byte = [&rng] { return char(rng() & 0xFF); };
    const int shape = int(rng() % 4);
    if (shape == 0) {
        QByteArray noise(int(rng() % 40), '\0');
        for (char& c : noise)
            c = byte();
        return noise;
    }
    QByteArray payload;
    payload.append(char(commands[rng() % std::size(commands)]));
    payload.append(char(rng() % 3));
    const int dataLength = int(rng() % (shape == 3 ? 600 : 80));
    for (int i = 0; i < dataLength; ++i)
        payload.append(byte());
    if (payload.size() > 2 && rng() % 2)
        payload[2] = char(rng() % 24); // plausible serial-number lengths, mostly too long
    const int blockAt = payload.size() > 2 ? 3 + uint8_t(payload.at(2)) : 0;
    if (uint8_t(payload.at(0)) == 0x87 && blockAt > 0 && blockAt < payload.size() && rng() % 2)
        payload[blockAt] = char(rng() % 10); // near the table's 8 blocks
    QByteArray frame = BuildOrvoFrame(payload, rng() % 2);
    if (rng() % 3 == 0)
        frame.truncate(int(rng() % (frame.size() + 1)));
    return frame;
}

} // namespace

TEST(RandomFrames, DecoderStaysWithinEveryFrame)
{
    std::mt19937 rng(20240611);
    TClassOrvoDeviceInfoTestModel info;
    TTestDevice device;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray frame = randomFrame(rng);
        ASSERT_TRUE(info.ProcessOrvoFrame(frame)) << frame.toHex().toStdString();
        ASSERT_LE(info.FramesReadOkCount(), info.FramesTotalCount());
        ASSERT_LE(info.SerialNumber().size(), 10);
        if (i % 97 == 0) {
            info.GetNextTask();
            info.UpdateDeviceInformationFromParameters();
        }
        while (!info.GetNextLog().isEmpty()) { }
    }
    // The model still works after the noise.
    info.ClearAllTasks();
    info.ClearFramesReadOk();
    for (int i = 0; i < 100 && info.FramesReadOkCount() != info.FramesTotalCount(); ++i) {
        const QByteArray task = info.GetNextTask();
        if (!task.isEmpty())
            info.ProcessOrvoFrame(device.Answer(task));
    }
    EXPECT_EQ(info.FramesReadOkCount(), info.FramesTotalCount());
    EXPECT_EQ(info.SerialNumber(), "SN00012345");
}
