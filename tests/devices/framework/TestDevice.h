#pragma once
// A scripted device that answers the test model's requests the way a real one does.

#include <QByteArray>

#include <cstdint>

// A reply frame: command, index, serial-number length and serial number, then `data`.
QByteArray DeviceReply(
    uint8_t cmd, uint8_t index, const QByteArray& serial, const QByteArray& data);
// Identity page 0: four lengths, then the four texts back to back.
QByteArray InitPage0Reply(const QByteArray& serial, const QByteArray& type,
    const QByteArray& customer, const QByteArray& model);

struct TRequest
{
    uint8_t Cmd = 0;
    uint8_t Index = 0;
    QByteArray Data;
    bool Valid = false;
};
TRequest ParseRequest(const QByteArray& frame);

class TTestDevice
{
public:
    TTestDevice();

    // The reply to a request, or empty for requests the device does not answer.
    QByteArray Answer(const QByteArray& request) const;

    QByteArray Serial = "SN00012345";
    QByteArray Image; // the device's parameter table
    QByteArray Status; // status page 0 data
    QByteArray Config; // configuration page 0 data
    uint8_t UplinkGain = 65;
};
