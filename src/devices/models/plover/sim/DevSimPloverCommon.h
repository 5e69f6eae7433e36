#pragma once
// What the simulated PloverX and Plover share: slowly drifting measured values, the serial
// number's seed for the factory calibration, the texts of their identity replies, and the
// requests both answer alike whatever their table.

#include "devices/sim/DevSimModel.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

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

// The centres the five drifting readings of a model wander around.
struct TDevSimPloverCentres
{
    int OutputPowerUplink;
    int OutputPowerDownlink;
    int AGCADUplink;
    int AGCADDownlink;
    int PowerOutADDownlink;
};

// A simulated model of the Plover family with the parameter table `TTable`. It answers what
// both models answer alike (the identity pages, version page 0, the serial number write and
// the 64-byte block reads and writes of the table) and hands every other request to
// AnswerModel.
template <class TTable> class TDevSimPloverFamily : public TDevSimModel
{
public:
    std::optional<QByteArray> Answer(const QByteArray& request) final;

protected:
    static constexpr int BlockSize = 64;
    static constexpr int ImageSize = int(sizeof(TTable));

    TDevSimPloverFamily(const TDevSimIdentity& identity, const TTable& table,
        const TDevSimVersions& versions, const TDevSimPloverCentres& centres);

    // The reply to a request the family does not answer in common, or nothing.
    virtual std::optional<QByteArray> AnswerModel(
        uint8_t cmd, uint8_t index, const QByteArray& data)
        = 0;

    // The identity texts of a factory table; an identity that keeps the default device type
    // reports "BDA", as the devices leave the factory.
    static void SetIdentityTexts(
        TTable& table, const TDevSimIdentity& identity, const QByteArray& className);

    QByteArray Reply(char cmd, char index, const QByteArray& data) const;
    // The empty reply that confirms a write.
    QByteArray Acknowledge(uint8_t cmd, uint8_t index) const;

    QByteArray fSerialNumber;
    TTable fTable;
    TDevSimDrift fOutputPowerUplink;
    TDevSimDrift fOutputPowerDownlink;
    TDevSimDrift fAGCADUplink;
    TDevSimDrift fAGCADDownlink;
    TDevSimDrift fPowerOutADDownlink;

private:
    QByteArray InitPage0() const;
    QByteArray InitPage1() const;
    QByteArray InfoPage0() const;
    std::optional<QByteArray> BlockRead(const QByteArray& data) const;
    void ApplyBlockWrite(const QByteArray& data);

    TDevSimVersions fVersions;
};
