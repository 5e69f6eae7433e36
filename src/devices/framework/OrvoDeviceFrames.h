#pragma once
// The request frames a device object queues and the layout of the device's replies.
//
// A reply is start, length (2), command, index, data, CRC (2), end. Its data begins with the
// length L of the device's serial number and the serial number itself; the command's own data
// follows. Identity page 0 is the exception: four lengths, then four texts back to back.

#include "devices/framework/OrvoByteReader.h"
#include "link/OrvoProtocol.h"

#include <QByteArray>

#include <cstdint>

// The largest request data that still fits the 16-bit frame length.
inline constexpr int OrvoMaxRequestData = OrvoMaxPayload - 2;

// "f", length (the whole 16 bits, however long the data), command, index, data, CRC, 0xC3.
// Empty when the data does not fit a frame: a request is never sent cut short.
QByteArray OrvoBuildRequest(uint8_t cmd, uint8_t index, const QByteArray& params = {});

class TOrvoReply
{
public:
    // Positions of the reply (counted from 0 over the frame as received).
    static constexpr qsizetype CmdPosition = 3;
    static constexpr qsizetype IndexPosition = 4;
    static constexpr qsizetype DataPosition = 5;
    static constexpr qsizetype TrailerSize = 3; // CRC and end byte

    // `pageBits` masks the index byte down to the page where the index also carries a unit
    // number: a unit's identity page 0 has the layout of identity page 0 too.
    explicit TOrvoReply(const QByteArray& frame, uint8_t pageBits = 0xFF);
    TOrvoReply(const TOrvoReply&) = delete; // the reader points into this reply's frame
    TOrvoReply& operator=(const TOrvoReply&) = delete;

    // False when the frame is too short to carry a command and an index.
    bool HasHeader() const { return fFrame.size() > IndexPosition; }
    TOrvoCmd Cmd() const { return fCmd; }
    bool Is(uint8_t cmd, uint8_t index) const { return fCmd.Cmd == cmd && fCmd.Index == index; }
    const QByteArray& Frame() const { return fFrame; }

    // The serial number that leads the data of every reply but identity page 0; false when the
    // frame is 12 bytes or fewer or the serial number does not lie wholly inside the data.
    bool SerialNumber(QByteArray& serial) const;

    // The command's own data, bounded by the CRC: at the serial number's end, or for identity
    // page 0 at its first length byte. Decoders read through this one reader, so after the
    // decode Ok() tells whether the reply was shorter than its own lengths announced.
    TOrvoByteReader& Reader() { return fReader; }

private:
    QByteArray fFrame;
    TOrvoCmd fCmd;
    qsizetype fDataEnd = 0;
    TOrvoByteReader fReader;
};
