#pragma once
// A bounded, little-endian cursor over part of a byte string. Device replies carry their own
// lengths, and those may lie: every read checks that the whole value lies inside the window, and
// the first read that does not fit fails the reader for good, so a decoder that reads field
// after field stores the fields that arrived whole and nothing after the first one that did not.
// A failed read leaves its destination untouched.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <type_traits>

class TOrvoByteReader
{
public:
    TOrvoByteReader() = default;
    // The window [begin, end) of `bytes`, clamped to the string; reading starts at `position`.
    TOrvoByteReader(const QByteArray& bytes, qsizetype begin, qsizetype end, qsizetype position);

    bool Ok() const { return !fFailed; }
    qsizetype Position() const { return fPosition; }
    qsizetype Remaining() const { return fPosition < fEnd ? fEnd - fPosition : 0; }
    bool Has(qsizetype count) const;

    // Moves the cursor without reading; a skip past the end fails like a read.
    bool Skip(qsizetype count);

    // Any integer of 1, 2, 4 or 8 bytes, low byte first; bool reads one byte (non-zero is true).
    template <class T> bool Read(T& value);
    bool ReadU24(uint32_t& value);
    bool ReadBytes(qsizetype count, QByteArray& value);
    template <std::size_t N> bool Read(std::array<uint8_t, N>& value);
    // A text of `count` bytes, one character per byte.
    bool ReadText(qsizetype count, QString& value);

private:
    bool Take(qsizetype count, const uint8_t*& at);

    const QByteArray* fBytes = nullptr;
    qsizetype fEnd = 0;
    qsizetype fPosition = 0;
    bool fFailed = false;
};

template <class T> bool TOrvoByteReader::Read(T& value)
{
    static_assert(std::is_integral_v<
                      T> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8));
    const uint8_t* at = nullptr;
    if (!Take(qsizetype(sizeof(T)), at))
        return false;
    if constexpr (std::is_same_v<T, bool>) {
        value = at[0] != 0;
    } else {
        std::make_unsigned_t<T> v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v = std::make_unsigned_t<T>(v | (std::make_unsigned_t<T>(at[i]) << (8 * i)));
        value = T(v);
    }
    return true;
}

template <std::size_t N> bool TOrvoByteReader::Read(std::array<uint8_t, N>& value)
{
    const uint8_t* at = nullptr;
    if (!Take(qsizetype(N), at))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        value[i] = at[i];
    return true;
}

// Little-endian appenders for request bodies.
void OrvoAppendU16(QByteArray& bytes, uint16_t value);
void OrvoAppendU32(QByteArray& bytes, uint32_t value);
