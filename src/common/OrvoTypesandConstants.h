#pragma once
// Types shared by the link layer, the application shell and the device models.
//
// Byte strings (frames, payloads, raw device data) are QByteArray and are never passed through a
// text codec: every element is one byte 0..255.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The connection kind kept in the settings file.
enum TOrvoConnectionType : uint8_t { fctCOM = 0, fctUSB = 1, fctSMS = 2, fctUDPIP = 3, fctTCPIP = 4 };

// The ConnectionType property of a link.
enum TConnectionType : uint8_t {
    connNone = 0,
    connSerialPortDirect = 1,
    connTCP = 2,
    connUDP = 3,
    connSerialPortGsmModemSMS = 4,
    connUSB = 5,
};

enum TOrvoCommSerialPortDirectFlowControl : uint8_t {
    FlowControl_None = 0,
    FlowControl_RTSandCTS = 1,
    FlowControl_DTRandDSR = 2,
};

enum class TUserType : uint8_t { Default = 0, Technical = 1, Engineer = 2 };

// The ErrorCode of a link.
enum TorvoError : uint8_t {
    FRAMEOK = 0,
    ERRORFRAMELENGTH = 1,
    ERRORFRAMELENGTHDONTMATCH = 2,
    ERRORCHECKSUM = 3,
    ERRORFRAMEFORMAT = 4,
    ERRORRS232TIMEOUTDSR = 5,
    ERRORRS232TIMEOUTCTS = 6,
    ERRORRS232TIMEOUTRX = 7,
    ERRORRS232COULDNOTACTIVATEPORT = 8,
    ERRORCONNECTIONTYPEUNKNOWN = 9,
    ERRORDEVICEBUSY = 10,
};

struct TSoftwareVersion
{
    uint16_t Version = 0;
    uint16_t SubVersion = 0;
    uint16_t Release = 0;
    uint16_t Build = 0;
    bool operator==(const TSoftwareVersion&) const = default;
};
static_assert(sizeof(TSoftwareVersion) == 8);

// A 16-bit value with its byte views, low byte first.
struct TUI16
{
    uint16_t Val = 0;
    uint8_t low() const { return uint8_t(Val & 0xFF); }
    uint8_t high() const { return uint8_t(Val >> 8); }
    uint8_t LB() const { return low(); }
    uint8_t HB() const { return high(); }
    void SetLow(uint8_t b) { Val = uint16_t((Val & 0xFF00) | b); }
    void SetHigh(uint8_t b) { Val = uint16_t((Val & 0x00FF) | (uint16_t(b) << 8)); }
};
static_assert(sizeof(TUI16) == 2);

// A 32-bit value with its word and byte views, lowest first.
struct TUI32
{
    uint32_t Val = 0;
    uint16_t LW() const { return uint16_t(Val & 0xFFFF); }
    uint16_t HW() const { return uint16_t(Val >> 16); }
    uint8_t LB() const { return uint8_t(Val); }
    uint8_t HB() const { return uint8_t(Val >> 8); }
    uint8_t UB() const { return uint8_t(Val >> 16); }
    uint8_t MB() const { return uint8_t(Val >> 24); }
    TUI16 low() const { return TUI16 { LW() }; }
    TUI16 high() const { return TUI16 { HW() }; }
    void SetByte(int n, uint8_t b)
    {
        if (n < 0 || n > 3)
            return;
        Val = (Val & ~(uint32_t(0xFF) << (8 * n))) | (uint32_t(b) << (8 * n));
    }
};
static_assert(sizeof(TUI32) == 4);

// Fixed-length string of the device records: one length byte, then N 8-bit characters.
// The layout is exactly N+1 bytes so it can sit inside packed device images.
template <std::size_t N>
struct TFixedString
{
    uint8_t Length = 0;
    std::array<char, N> Chars {};

    static constexpr std::size_t Capacity = N;

    // The used characters as bytes; a length byte beyond N is clamped instead of read past.
    QByteArray Bytes() const
    {
        const std::size_t n = Length <= N ? Length : N;
        return QByteArray(Chars.data(), qsizetype(n));
    }
    QString Text() const { return QString::fromLatin1(Bytes()); }
    void SetBytes(const QByteArray& b)
    {
        const std::size_t n = std::min<std::size_t>(std::size_t(b.size()), N);
        Chars.fill(0);
        std::memcpy(Chars.data(), b.constData(), n);
        Length = uint8_t(n);
    }
    void SetText(const QString& s) { SetBytes(s.toLatin1()); }
    bool operator==(const TFixedString&) const = default;
};

using STR05 = TFixedString<5>;
using STR08 = TFixedString<8>;
using STR10 = TFixedString<10>;
using STR16 = TFixedString<16>;
using STR20 = TFixedString<20>;
using STR24 = TFixedString<24>;
using STR30 = TFixedString<30>;
using STR40 = TFixedString<40>;
using STR64 = TFixedString<64>;
using STR100 = TFixedString<100>;
using STR128 = TFixedString<128>;
static_assert(sizeof(STR05) == 6 && sizeof(STR128) == 129 && alignof(STR64) == 1);

using BYTEARRAY02 = std::array<uint8_t, 2>;
using BYTEARRAY04 = std::array<uint8_t, 4>;
using BYTEARRAY05 = std::array<uint8_t, 5>;
using BYTEARRAY06 = std::array<uint8_t, 6>;
using BYTEARRAY20 = std::array<uint8_t, 20>;
using BYTEARRAY24 = std::array<uint8_t, 24>;
using BYTEARRAY40 = std::array<uint8_t, 40>;
using BYTEARRAY100 = std::array<uint8_t, 100>;
using BYTEARRAY128 = std::array<uint8_t, 128>;
static_assert(sizeof(BYTEARRAY128) == 128 && alignof(BYTEARRAY06) == 1);
