#pragma once
// The frame codec. A frame is:
//   start ('f' sent; 'f' or 'i' accepted), length N (16 bits, low first, counts every byte),
//   command, index, data..., CRC-16/CCITT-FALSE over bytes 1..N-4 (low first), 0xC3.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

struct TOrvoCmd
{
    uint8_t Cmd = 0;
    uint8_t Index = 0;
    bool operator==(const TOrvoCmd&) const = default;
};

enum TOrvoProtocolErrorCode : uint8_t {
    fecOK = 0,
    fecFrameLengthUnmatch = 1,
    fecCRCwrong = 2,
    fecInvalidFrame = 3,
    fecUnknownCommand = 4,
};

inline constexpr uint8_t OrvoFrameStartServer = 0x66; // 'f'
inline constexpr uint8_t OrvoFrameStartClient = 0x69; // 'i'
inline constexpr uint8_t OrvoFrameEnd = 0xC3;
inline constexpr int OrvoFrameOverhead = 6; // start, two length bytes, two CRC bytes, end
inline constexpr int OrvoFrameMinLength = 8;
inline constexpr int OrvoMaxPayload = 0xFFFF - OrvoFrameOverhead;

// CRC-16/CCITT-FALSE (poly 0x1021, no reflection, no final XOR), table driven.
uint16_t FrameCrc(uint16_t seed, const QByteArray& bytes);
uint16_t BufferCrc(uint16_t seed, const void* buffer, std::size_t count);

// A complete frame around a payload (command, index, data); 'f' start when isServer.
// Payloads longer than the 16-bit length allows are cut to the largest that fits.
QByteArray BuildOrvoFrame(const QByteArray& payload, bool isServer = true);

class TOrvoProtocol
{
public:
    void SetFrameIntoOrvoFormat(const QByteArray& OutputRawFrame, bool IsServer);

    static TOrvoProtocolErrorCode ValidateFrame(const QByteArray& frame);

    const QByteArray& InputFrame() const { return fInputFrame; }
    const QByteArray& InputOrvoFrame() const { return fInputOrvoFrame; }
    // Checks and, when accepted, unpacks a received frame.
    void SetInputOrvoFrame(const QByteArray& value);
    const QByteArray& OutputOrvoFrame() const { return fOutputOrvoFrame; }
    TOrvoCmd InputCmd() const { return fInputCmd; }
    TOrvoCmd OutputCmd() const { return fOutputCmd; }
    TOrvoProtocolErrorCode InputErrorCode() const { return fInputErrorCode; }

private:
    QByteArray fInputFrame;
    QByteArray fInputOrvoFrame;
    QByteArray fOutputOrvoFrame;
    TOrvoCmd fInputCmd;
    TOrvoCmd fOutputCmd;
    TOrvoProtocolErrorCode fInputErrorCode = fecOK;
};
