#pragma once
// What the golden tests of every device model share: bytes written out by hand, framed the way
// the device frames them. The framing is computed here bit by bit (CRC-16/CCITT-FALSE: polynomial
// 0x1021, start 0xFFFF, over the two length bytes and the payload) and shares no code with the
// console's codec or request builders, so a golden frame cannot agree with them by construction.

#include "devices/framework/ClassOrvoDeviceInfo.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

// Byte values 0 to 255, in order.
inline QByteArray Octets(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values) {
        if (v < 0 || v > 255)
            throw std::out_of_range("a byte literal outside 0..255");
        b.append(char(v));
    }
    return b;
}

// A text field of `width` bytes: the characters, then `fill` up to the width.
inline QByteArray TextField(const char* text, int width, char fill = '\0')
{
    QByteArray b(text);
    if (b.size() > width)
        throw std::length_error("a text longer than its field");
    return b + QByteArray(width - b.size(), fill);
}

// Writes `bytes` into `image` at `offset`; a field that would not fit the image is a mistake of
// the fixture, not of the code under test.
inline void Place(QByteArray& image, int offset, const QByteArray& bytes)
{
    if (offset < 0 || offset + bytes.size() > image.size())
        throw std::out_of_range("a field beyond the image");
    image.replace(offset, bytes.size(), bytes);
}

inline uint16_t GoldenCrc(const QByteArray& bytes)
{
    uint16_t crc = 0xFFFF;
    for (char c : bytes) {
        crc = uint16_t(crc ^ (uint8_t(c) << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

// start, total length (low, high), payload, CRC (low, high), 0xC3.
inline QByteArray GoldenFrame(char start, const QByteArray& payload)
{
    const int total = int(payload.size()) + 6;
    QByteArray covered;
    covered.append(char(total & 0xFF));
    covered.append(char(total >> 8));
    covered.append(payload);
    const uint16_t crc = GoldenCrc(covered);
    QByteArray frame;
    frame.append(start);
    frame.append(covered);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    frame.append(char(0xC3));
    return frame;
}

// A request as the console sends it: "f", command, index, data.
inline QByteArray GoldenRequest(uint8_t cmd, uint8_t index, const QByteArray& data = {})
{
    return GoldenFrame('f', Octets({ cmd, index }) + data);
}

// A reply as a device sends it: "i", command, index, the serial number's length and the serial
// number, then the page's data.
inline QByteArray GoldenReplyFrame(
    uint8_t cmd, uint8_t index, const QByteArray& data, const QByteArray& serial)
{
    return GoldenFrame('i', Octets({ cmd, index, int(serial.size()) }) + serial + data);
}

// Every frame waiting in a device's task list, in the order it will be sent.
inline QList<QByteArray> QueuedFrames(TClassOrvoDeviceInfo& device)
{
    QList<QByteArray> frames;
    device.Tasks().GetTaskList(frames);
    return frames;
}

// "0A 03 05": byte strings compared as text, so that a failure shows where two frames differ.
inline std::string HexOf(const QByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[uint8_t(c) >> 4];
        out += digits[uint8_t(c) & 0x0F];
    }
    return out;
}

inline std::string HexOf(const QList<QByteArray>& frames)
{
    std::string out;
    for (const QByteArray& f : frames)
        out += HexOf(f) + '\n';
    return out;
}
