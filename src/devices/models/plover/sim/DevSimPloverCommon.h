#pragma once
// What the simulated PloverX and Plover share: their drifting measured values and the requests
// both answer alike whatever their table.

#include "devices/sim/DevSimModel.h"
#include "devices/sim/DevSimParts.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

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
