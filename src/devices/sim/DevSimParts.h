#pragma once
// Parts every simulated device model is made of: slowly drifting measured values, the serial
// number's seed for a factory calibration, the texts of the identity replies and the prefix of
// every other reply.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstring>

// A measured value that wanders by one step at a time around its centre, never further than
// `Spread` away, at most once every `Every` readings. Deterministic: the same seed gives the
// same walk, so a run can be repeated.
class TDevSimDrift
{
public:
    TDevSimDrift(uint32_t seed, int centre, int spread, int every = 4);
    // The value for this reading.
    int Next();
    int Value() const { return fValue; }
    void Recentre(int centre);

private:
    uint32_t fState;
    int fCentre;
    int fSpread;
    int fEvery;
    int fValue;
    int fReadings = 0;
};

// A seed from the serial number, so two simulated devices with different serial numbers leave
// the factory with different calibration tables.
uint32_t DevSimSeed(const QByteArray& serialNumber);

// A text field of a device table as the identity replies send it: up to the first zero byte,
// without trailing blanks.
QByteArray DevSimFieldText(const uint8_t* bytes, int size);
// The bytes of a text for a table field of `size` bytes: cut, then padded with zero bytes.
QByteArray DevSimFieldBytes(const QByteArray& text, int size);

template <std::size_t N> void DevSimSetText(std::array<uint8_t, N>& field, const QByteArray& text)
{
    const QByteArray b = DevSimFieldBytes(text, int(N));
    std::memcpy(field.data(), b.constData(), N);
}

template <std::size_t N> QByteArray DevSimTextOf(const std::array<uint8_t, N>& field)
{
    return DevSimFieldText(field.data(), int(N));
}

// A reply payload: command, index, the serial number's length and the serial number, then data.
QByteArray DevSimReply(
    char cmd, char index, const QByteArray& serialNumber, const QByteArray& data);
// Identity page 0: four lengths, then serial number, type, customer model and model name (the
// name padded with blanks to 20 characters, as devices send it).
QByteArray DevSimIdentityPage0(const QByteArray& serialNumber, const QByteArray& type,
    const QByteArray& customerModel, const QByteArray& modelName);

// The version page's texts: firmware and hardware names with their major and minor numbers.
struct TDevSimVersions
{
    const char* Firmware;
    uint8_t FirmwareMajor;
    uint8_t FirmwareMinor;
    const char* Hardware;
    uint8_t HardwareMajor;
    uint8_t HardwareMinor;
};
