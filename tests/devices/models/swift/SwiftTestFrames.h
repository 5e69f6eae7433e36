#pragma once
// Shared pieces of the Swift family tests: bytes written out by hand, the reply frames a board sends
// around them, and the requests a device object queued.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "support/GoldenFrames.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

// A reply frame: command, index, serial-number length and serial number, then `body`.
inline QByteArray SwiftReply(
    uint8_t cmd, uint8_t index, const QByteArray& body, const QByteArray& serial = "SN12345678")
{
    return GoldenReplyFrame(cmd, index, body, serial);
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

// Martin status page 0: inputs 1 and 3 enabled, input 3 in alarm, sense readings 400, 420 and
// 1024 against a 3300 mV reference, the bypass input on.
inline QByteArray MartinStatusPage0()
{
    return Octets({
        0x01, // 0 alarm status
        0x05, // 1 enabled inputs 1 and 3
        0x04, // 2 alarm of input 3
        0x90, 0x01, 0xA4, 0x01, 0x00, 0x04, // 3 sense A/D 400, 420, 1024
        0xE4, 0x0C, // 9 reference 3300 mV
        0x01, // 11 bypass input
    });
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
