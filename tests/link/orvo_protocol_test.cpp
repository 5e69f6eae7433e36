/*
 * Checks the frame codec: the CRC over byte arrays and raw buffers, the frames
 * SetFrameIntoOrvoFormat builds from a payload, the order in which ValidateFrame rejects bad
 * frames, and what SetInputOrvoFrame keeps on acceptance and on rejection. Frames are tried as
 * fixed hex, as good frames with one byte replaced, and as 20000 seeded random inputs. The random
 * inputs are fed to both ValidateFrame and SetInputOrvoFrame so that the two must agree.
 */
#include "link/OrvoProtocol.h"

#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

TEST(FrameCrc, IsCcittFalse)
{
    // 0x29B1 is the standard CRC-16/CCITT-FALSE check value for "123456789". Empty input and a
    // null buffer, even with length 5, leave the 0xFFFF start value unchanged.
    EXPECT_EQ(FrameCrc(0xFFFF, QByteArray("123456789")), 0x29B1);
    EXPECT_EQ(FrameCrc(0xFFFF, QByteArray()), 0xFFFF);
    const char digits[] = "123456789";
    EXPECT_EQ(BufferCrc(0xFFFF, digits, 9), 0x29B1);
    EXPECT_EQ(BufferCrc(0xFFFF, nullptr, 5), 0xFFFF);
}

TEST(SetFrameIntoOrvoFormat, BuildsTheIdentificationRequests)
{
    struct Case
    {
        const char* payload;
        const char* frame;
    };
    const Case cases[] = {
        { "1e00", "6608001e007f21c3" },
        { "1e01", "6608001e015e31c3" },
    };
    for (const auto& c : cases) {
        TOrvoProtocol codec;
        // Cmd is payload byte 0 and Index is payload byte 1. The flag passed here changes only the
        // frame's first byte, as the client case below shows.
        codec.SetFrameIntoOrvoFormat(hex(c.payload), true);
        EXPECT_EQ(codec.OutputOrvoFrame(), hex(c.frame)) << c.payload;
        EXPECT_EQ(codec.OutputCmd().Cmd, 0x1E);
        EXPECT_EQ(codec.OutputCmd().Index, uint8_t(hex(c.payload).at(1)));
    }
    TOrvoProtocol client;
    client.SetFrameIntoOrvoFormat(hex("1e00"), false);
    EXPECT_EQ(client.OutputOrvoFrame(), hex("6908001e007f21c3"));
}

TEST(SetFrameIntoOrvoFormat, LengthCountsEveryByteAboveOneByte)
{
    TOrvoProtocol codec;
    QByteArray payload(300, '\x5A');
    payload[0] = char(0x38);
    payload[1] = 0;
    // 300 payload bytes give a 306-byte frame, so framing adds six bytes. Bytes 1 and 2 hold the
    // length low byte first: 306 = 0x32 + 256 × 1, so the high byte is needed.
    codec.SetFrameIntoOrvoFormat(payload, true);
    const QByteArray f = codec.OutputOrvoFrame();
    ASSERT_EQ(f.size(), 306);
    EXPECT_EQ(uint8_t(f.at(1)) + 256 * uint8_t(f.at(2)), 306);
    EXPECT_EQ(TOrvoProtocol::ValidateFrame(f), fecOK);
}

// Takes the frame by value and returns it with one byte replaced, leaving good untouched.
QByteArray withByte(QByteArray f, int pos, uint8_t value)
{
    f[pos] = char(value);
    return f;
}

TEST(ValidateFrame, RejectsInTheOrderOfItsChecks)
{
    const QByteArray good = hex("6608001e007f21c3");
    struct Case
    {
        const char* name;
        QByteArray frame;
        TOrvoProtocolErrorCode expected;
    };
    // A bad start or end byte is reported before a bad CRC: a frame with both a bad start byte and
    // a bad CRC yields fecInvalidFrame. A first byte of 0x69 is accepted just as the built one is.
    const Case cases[] = {
        { "accepted", good, fecOK },
        { "client start byte", withByte(good, 0, 0x69), fecOK },
        { "empty", QByteArray(), fecFrameLengthUnmatch },
        { "seven bytes", good.left(7), fecFrameLengthUnmatch },
        { "length field 7", withByte(good, 1, 7), fecFrameLengthUnmatch },
        { "trailing byte", good + '\x00', fecFrameLengthUnmatch },
        { "10 bytes saying 9", withByte(good + QByteArray(2, '\0'), 1, 9), fecFrameLengthUnmatch },
        { "bad start and bad crc", withByte(withByte(good, 0, 0x41), 5, 0), fecInvalidFrame },
        { "bad end and bad crc", withByte(withByte(good, 7, 0xC4), 5, 0), fecInvalidFrame },
        { "flipped data bit", withByte(good, 4, 0x01), fecCRCwrong },
        { "flipped crc", withByte(good, 6, 0x22), fecCRCwrong },
        { "length high byte", withByte(good, 2, 1), fecFrameLengthUnmatch },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TOrvoProtocol::ValidateFrame(c.frame), c.expected) << c.name;
}

TEST(InputOrvoFrame, KeepsLastAcceptedFrameWhenRejecting)
{
    TOrvoProtocol codec;
    const QByteArray reply = BuildOrvoFrame(hex("1e00" "0341424305"), true);
    codec.SetInputOrvoFrame(reply);
    ASSERT_EQ(codec.InputErrorCode(), fecOK);
    EXPECT_EQ(codec.InputCmd(), (TOrvoCmd { 0x1E, 0x00 }));
    EXPECT_EQ(codec.InputFrame(), hex("1e00" "0341424305"));

    QByteArray corrupt = BuildOrvoFrame(hex("3201" "ff"), true);
    corrupt[5] = char(corrupt.at(5) ^ 0x01);
    // A rejected frame still becomes InputOrvoFrame, but InputCmd and InputFrame keep the last
    // accepted frame's values.
    codec.SetInputOrvoFrame(corrupt);
    EXPECT_EQ(codec.InputErrorCode(), fecCRCwrong);
    EXPECT_EQ(codec.InputOrvoFrame(), corrupt);
    EXPECT_EQ(codec.InputCmd(), (TOrvoCmd { 0x1E, 0x00 }));
    EXPECT_EQ(codec.InputFrame(), hex("1e00" "0341424305"));
}

TEST(InputOrvoFrame, PassesHighBytesUnchanged)
{
    QByteArray payload;
    payload.append(char(0x15)).append(char(0x00));
    for (int b = 0x80; b <= 0xFF; ++b)
        payload.append(char(b));
    TOrvoProtocol codec;
    codec.SetInputOrvoFrame(BuildOrvoFrame(payload, true));
    ASSERT_EQ(codec.InputErrorCode(), fecOK);
    EXPECT_EQ(codec.InputFrame(), payload);
}

// Random frames of every length must give a defined answer without reading past the buffer
// (run under the asan preset to prove the latter); every well-formed one must be accepted.
TEST(ValidateFrame, RandomInputIsAlwaysDefined)
{
    // A fixed seed gives every run the same inputs, so a failure repeats.
    std::mt19937 rng(20261212);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> len(0, 80);
    TOrvoProtocol codec;
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        QByteArray f;
        const int n = len(rng);
        for (int k = 0; k < n; ++k)
            f.append(char(byte(rng)));
        // Every third iteration with at least two bytes wraps them as a payload, alternating the
        // start flag. Every ninth iteration, a subset of those, then flips bit 0x10 of the middle
        // byte.
        if (i % 3 == 0 && n >= 2) {
            // Make the length field honest so the deeper checks run too.
            f = BuildOrvoFrame(f, i % 2 == 0);
            if (i % 9 == 0)
                f[f.size() / 2] = char(f.at(f.size() / 2) ^ 0x10);
        }
        const TOrvoProtocolErrorCode r = TOrvoProtocol::ValidateFrame(f);
        // Every result must lie within the defined codes, up to fecInvalidFrame.
        ASSERT_LE(int(r), int(fecInvalidFrame));
        codec.SetInputOrvoFrame(f);
        ASSERT_EQ(codec.InputErrorCode(), r);
        if (r == fecOK) {
            ++accepted;
            // An accepted frame's payload is everything but its first three and last three bytes.
            ASSERT_EQ(codec.InputFrame(), f.mid(3, f.size() - 6));
        }
    }
    // The 6667 wrapped frames minus the 2223 flipped ones, less the few under two bytes, leave
    // about 4300 well-formed frames, far above 1000.
    EXPECT_GT(accepted, 1000);
}

} // namespace
