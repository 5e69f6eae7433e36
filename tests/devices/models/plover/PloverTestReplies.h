#pragma once
// Reply frames as a PloverX or Plover sends them, and the requests a device object queues.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "link/OrvoProtocol.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Command, index, serial-number length and serial number, then `data`.
inline QByteArray Reply(
    uint8_t cmd, uint8_t index, const QByteArray& data, const QByteArray& serial = "SN123456")
{
    QByteArray payload;
    payload.append(char(cmd));
    payload.append(char(index));
    payload.append(char(serial.size()));
    payload.append(serial);
    payload.append(data);
    return BuildOrvoFrame(payload, false);
}

inline QByteArray InitPage0(const QByteArray& serial, const QByteArray& type,
    const QByteArray& customer, const QByteArray& model)
{
    QByteArray payload("\x1E\x00", 2);
    for (const QByteArray* t : { &serial, &type, &customer, &model })
        payload.append(char(t->size()));
    payload.append(serial + type + customer + model);
    return BuildOrvoFrame(payload, false);
}

struct TQueuedRequest
{
    uint8_t Cmd = 0;
    uint8_t Index = 0;
    QByteArray Data;
};

// A request frame taken apart: "f", length, command, index, data, CRC, end.
inline TQueuedRequest ParseRequest(const QByteArray& frame)
{
    TQueuedRequest r;
    if (frame.size() < 8)
        return r;
    r.Cmd = uint8_t(frame.at(3));
    r.Index = uint8_t(frame.at(4));
    r.Data = frame.mid(5, frame.size() - 8);
    return r;
}

// The requests waiting in a device's task list, in order.
inline QList<TQueuedRequest> QueuedRequests(TClassOrvoDeviceInfo& device)
{
    QList<QByteArray> frames;
    device.Tasks().GetTaskList(frames);
    QList<TQueuedRequest> out;
    for (const QByteArray& f : frames)
        out << ParseRequest(f);
    return out;
}
