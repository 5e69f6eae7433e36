/*
 * Builds and checks the frames of the device link. BuildOrvoFrame wraps a payload in a start byte,
 * a 16-bit length, a CRC and an end byte. TOrvoProtocol keeps the last frame it built for sending,
 * with that frame's command and index, and the last frame it received, with its validation result.
 * Received data and command are unpacked only when ValidateFrame accepts the frame, so after a
 * rejected frame they still hold the values of the previous accepted frame.
 */
#include "link/OrvoProtocol.h"

#include <array>

namespace {

constexpr std::array<uint16_t, 256> makeCrcTable()
{
    std::array<uint16_t, 256> table {};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = uint16_t(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        table[std::size_t(i)] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> CrcTable = makeCrcTable();
static_assert(CrcTable[1] == 0x1021 && CrcTable[255] == 0x1EF0);

inline uint16_t crcStep(uint16_t crc, uint8_t byte)
{
    // This is a most-significant-bit-first step: the table entry picked by the CRC's high byte
    // mixed with the input byte, combined with the CRC's low byte shifted up.
    return uint16_t(CrcTable[((crc >> 8) ^ byte) & 0xFF] ^ uint16_t(crc << 8));
}

inline uint8_t at(const QByteArray& b, qsizetype i)
{
    return uint8_t(b.at(i));
}

} // namespace

uint16_t BufferCrc(uint16_t seed, const void* buffer, std::size_t count)
{
    uint16_t crc = seed;
    // A null buffer leaves the seed as it is, whatever count says.
    if (!buffer)
        return crc;
    const auto* p = static_cast<const uint8_t*>(buffer);
    for (std::size_t i = 0; i < count; ++i)
        crc = crcStep(crc, p[i]);
    return crc;
}

uint16_t FrameCrc(uint16_t seed, const QByteArray& bytes)
{
    return BufferCrc(seed, bytes.constData(), std::size_t(bytes.size()));
}

QByteArray BuildOrvoFrame(const QByteArray& payload, bool isServer)
{
    const QByteArray body = payload.left(OrvoMaxPayload);
    const uint16_t n = uint16_t(body.size() + OrvoFrameOverhead);
    QByteArray frame;
    frame.reserve(n);
    frame.append(char(isServer ? OrvoFrameStartServer : OrvoFrameStartClient));
    frame.append(char(n & 0xFF));
    frame.append(char(n >> 8));
    frame.append(body);
    // Example: a two-byte payload gives N = 8, and the CRC covers the two length bytes and the
    // payload, four bytes from index 1. This is the same span ValidateFrame checks.
    const uint16_t crc = BufferCrc(0xFFFF, frame.constData() + 1, std::size_t(frame.size() - 1));
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    frame.append(char(OrvoFrameEnd));
    return frame;
}

void TOrvoProtocol::SetFrameIntoOrvoFormat(const QByteArray& OutputRawFrame, bool IsServer)
{
    fOutputOrvoFrame = BuildOrvoFrame(OutputRawFrame, IsServer);
    // A payload must hold command and index; a shorter one reads the missing bytes as 0.
    fOutputCmd.Cmd = OutputRawFrame.size() > 0 ? at(OutputRawFrame, 0) : 0;
    fOutputCmd.Index = OutputRawFrame.size() > 1 ? at(OutputRawFrame, 1) : 0;
}

TOrvoProtocolErrorCode TOrvoProtocol::ValidateFrame(const QByteArray& frame)
{
    if (frame.size() < OrvoFrameMinLength)
        return fecFrameLengthUnmatch;
    const int length = at(frame, 1) + 256 * at(frame, 2);
    // Both sides are compared as 16-bit values, as the length field is.
    if (length < OrvoFrameMinLength || uint16_t(frame.size()) != length
        || frame.size() > 0xFFFF)
        return fecFrameLengthUnmatch;
    const uint8_t start = at(frame, 0);
    if (start != OrvoFrameStartClient && start != OrvoFrameStartServer)
        return fecInvalidFrame;
    if (at(frame, length - 1) != OrvoFrameEnd)
        return fecInvalidFrame;
    // Bytes 1..length-4 are the length field, the command, the index and the data; the start byte,
    // the CRC and the end byte are left out.
    const uint16_t crc = BufferCrc(0xFFFF, frame.constData() + 1, std::size_t(length - 4));
    const uint16_t received = uint16_t(at(frame, length - 3) + 256 * at(frame, length - 2));
    if (crc != received)
        return fecCRCwrong;
    return fecOK;
}

void TOrvoProtocol::SetInputOrvoFrame(const QByteArray& value)
{
    fInputOrvoFrame = value;
    fInputErrorCode = ValidateFrame(value);
    if (fInputErrorCode != fecOK)
        return;
    fInputCmd.Cmd = at(value, 3);
    fInputCmd.Index = at(value, 4);
    // Skipping the start and length bytes and dropping the CRC and end byte leaves the command,
    // the index and the data.
    fInputFrame = value.mid(3, value.size() - OrvoFrameOverhead);
}
