/*
 * Implements the bounded cursor and the little-endian appenders. The constructor clamps the window
 * once. Every read and skip then goes through Take, which checks that there is room, sets the
 * failure flag that stays set for good, and hands back a pointer to the bytes. The typed reads
 * assemble their values from that pointer.
 */
#include "devices/framework/OrvoByteReader.h"

#include <QString>

#include <algorithm>

TOrvoByteReader::TOrvoByteReader(
    const QByteArray& bytes, qsizetype begin, qsizetype end, qsizetype position)
    : fBytes(&bytes)
{
    const qsizetype size = bytes.size();
    // Clamping the begin to the string and the end to [begin, size] turns an out-of-range window
    // into a smaller one. For example, size 10, begin -3 and end 20 give the window [0, 10).
    begin = std::clamp<qsizetype>(begin, 0, size);
    fEnd = std::clamp<qsizetype>(end, begin, size);
    // The position is raised to the window's start but not lowered to its end; a position past the
    // end makes Has fail and Remaining report 0.
    fPosition = std::max(position, begin);
}

bool TOrvoByteReader::Has(qsizetype count) const
{
    // Comparing count with fEnd - fPosition, not fPosition + count with fEnd, keeps a huge
    // announced count from overflowing into a pass.
    return !fFailed && count >= 0 && fPosition <= fEnd && count <= fEnd - fPosition;
}

bool TOrvoByteReader::Take(qsizetype count, const uint8_t*& at)
{
    // A default-constructed reader has no string, so its first read fails.
    if (!fBytes || !Has(count)) {
        fFailed = true;
        return false;
    }
    at = reinterpret_cast<const uint8_t*>(fBytes->constData()) + fPosition;
    fPosition += count;
    return true;
}

bool TOrvoByteReader::Skip(qsizetype count)
{
    const uint8_t* at = nullptr;
    return Take(count, at);
}

bool TOrvoByteReader::ReadU24(uint32_t& value)
{
    const uint8_t* at = nullptr;
    if (!Take(3, at))
        return false;
    // For example, the bytes 01 02 03 give 0x030201.
    value = uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16;
    return true;
}

bool TOrvoByteReader::ReadBytes(qsizetype count, QByteArray& value)
{
    const uint8_t* at = nullptr;
    if (!Take(count, at))
        return false;
    value = QByteArray(reinterpret_cast<const char*>(at), count);
    return true;
}

bool TOrvoByteReader::ReadText(qsizetype count, QString& value)
{
    QByteArray bytes;
    if (!ReadBytes(count, bytes))
        return false;
    value = QString::fromLatin1(bytes);
    return true;
}

void OrvoAppendU16(QByteArray& bytes, uint16_t value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

void OrvoAppendU32(QByteArray& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}
