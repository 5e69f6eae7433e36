#pragma once
// Shared pieces of the Swift family tests: bytes written out by hand, the reply frames a board sends
// around them, and the requests a device object queued.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "link/OrvoProtocol.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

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

// A reply frame: command, index, serial-number length and serial number, then `body`.
inline QByteArray SwiftReply(
    uint8_t cmd, uint8_t index, const QByteArray& body, const QByteArray& serial = "SN12345678")
{
    QByteArray payload;
    payload.append(char(cmd));
    payload.append(char(index));
    payload.append(char(serial.size()));
    payload.append(serial);
    payload.append(body);
    return BuildOrvoFrame(payload, false);
}

// The version page: firmware and hardware names (16 characters each) with their versions.
inline QByteArray SwiftVersionReply(uint8_t major, uint8_t minor)
{
    QByteArray body = QByteArray("FW").leftJustified(16, ' ');
    body.append(char(major)).append(char(minor));
    body += QByteArray("HW").leftJustified(16, ' ');
    body.append(char(1)).append(char(0));
    return SwiftReply(0x15, 0, body);
}

struct TSwiftRequest
{
    uint8_t Cmd = 0;
    uint8_t Index = 0;
    QByteArray Body;
    bool operator==(const TSwiftRequest&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TSwiftRequest& r)
{
    return os << int(r.Cmd) << "/" << int(r.Index) << " [" << r.Body.toHex(' ').toStdString()
              << "]";
}

// The requests waiting in a device's task list, in order: "f", length, command, index, data,
// CRC, end.
inline QList<TSwiftRequest> QueuedSwiftRequests(TClassOrvoDeviceInfo& device)
{
    QList<QByteArray> frames;
    device.Tasks().GetTaskList(frames);
    QList<TSwiftRequest> out;
    for (const QByteArray& f : frames) {
        if (f.size() >= 8)
            out.append({ uint8_t(f.at(3)), uint8_t(f.at(4)), f.mid(5, f.size() - 8) });
    }
    return out;
}
