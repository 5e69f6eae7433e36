/*
 * Plays a device for the tests. ParseRequest splits a request frame into command, index and data.
 * TTestDevice::Answer then chooses a reply by command and builds it with DeviceReply, or with
 * InitPage0Reply for identity page 0. Each reply echoes the request's index and carries Serial.
 * The status, configuration, gain and image data come from public fields that a test may change
 * before asking.
 */
#include "TestDevice.h"

#include "link/OrvoProtocol.h"

QByteArray DeviceReply(uint8_t cmd, uint8_t index, const QByteArray& serial, const QByteArray& data)
{
    QByteArray payload;
    payload.append(char(cmd));
    payload.append(char(index));
    payload.append(char(serial.size()));
    payload.append(serial);
    payload.append(data);
    return BuildOrvoFrame(payload, false);
}

QByteArray InitPage0Reply(const QByteArray& serial, const QByteArray& type,
    const QByteArray& customer, const QByteArray& model)
{
    QByteArray payload;
    payload.append(char(0x1E));
    payload.append(char(0));
    for (const QByteArray* t : { &serial, &type, &customer, &model })
        payload.append(char(t->size()));
    payload.append(serial + type + customer + model);
    return BuildOrvoFrame(payload, false);
}

TRequest ParseRequest(const QByteArray& frame)
{
    TRequest r;
    // Eight bytes is the smallest request: three leading bytes, command, index, then three
    // trailing bytes that are never data.
    if (frame.size() < 8)
        return r;
    r.Cmd = uint8_t(frame.at(3));
    r.Index = uint8_t(frame.at(4));
    r.Data = frame.mid(5, frame.size() - 8);
    r.Valid = true;
    return r;
}

TTestDevice::TTestDevice()
    : Image(467, '\0')
    , Status(QByteArray::fromHex("01 0A 01 0A00 01 1400"))
    , Config(QByteArray::fromHex("2A 0000 0000"))
{
    // Neighbouring bytes always differ by 7, so a block stored at the wrong offset fails a
    // comparison with Image.
    for (int i = 0; i < Image.size(); ++i)
        Image[i] = char(i * 7 + 3);
}

QByteArray TTestDevice::Answer(const QByteArray& request) const
{
    const TRequest q = ParseRequest(request);
    if (!q.Valid)
        return {};
    switch (q.Cmd) {
    case 0x1E:
        if (q.Index == 0)
            return InitPage0Reply(Serial, "TYPE1", "Customer Model", "TestModel");
        // The length byte 11 matches the 11 characters of the description after it.
        return DeviceReply(0x1E, q.Index, Serial, QByteArray("\x0B", 1) + "Description");
    case 0x15: {
        QByteArray data = QByteArray("FIRMWARE-NAME-16") + char(2) + char(7)
            + QByteArray("HARDWARE-NAME-16") + char(1) + char(3) + char(UplinkGain);
        return DeviceReply(0x15, q.Index, Serial, data);
    }
    case 0x32:
        return DeviceReply(0x32, q.Index, Serial, Status);
    case 0x39:
        return DeviceReply(0x39, q.Index, Serial, Config);
    case 0x87: {
        if (q.Data.size() < 2)
            return {};
        // The block number is stored low byte first, so data 0D 00 gives block 13.
        const int block = uint8_t(q.Data.at(0)) | uint8_t(q.Data.at(1)) << 8;
        QByteArray data = Image.mid(block * 64, 64);
        // The 467-byte image ends partway through a block. Block 7 takes bytes 448 to 466, 19 of
        // them, and is padded with 45 zeros so every block reply carries 64 bytes.
        data.append(QByteArray(64 - data.size(), '\0'));
        return DeviceReply(0x87, 0, Serial, q.Data.left(2) + data);
    }
    default:
        // Other commands still get the serial number, with no data after it.
        return DeviceReply(q.Cmd, q.Index, Serial, {});
    }
}
