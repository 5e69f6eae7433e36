#pragma once
// What the simulated PloverX and Plover share: their drifting measured values and the requests
// both answer alike whatever their table.

#include "devices/sim/DevSimParts.h"
#include "devices/sim/DevSimTableModel.h"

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

// A simulated model of the Plover family with the parameter table `TTable`. Beyond what every
// table model answers, it answers what both models answer alike (version page 0 and the 64-byte
// block reads and writes of the table) and hands every other request to AnswerMember.
template <class TTable> class TDevSimPloverFamily : public TDevSimTableModel<TTable>
{
protected:
    using Base = TDevSimTableModel<TTable>;
    using Base::Acknowledge;
    using Base::fSerialNumber;
    using Base::fTable;
    using Base::Reply;

    TDevSimPloverFamily(const TDevSimIdentity& identity, const TTable& table,
        const TDevSimVersions& versions, const TDevSimPloverCentres& centres);

    // The reply to a request the family does not answer in common, or nothing.
    virtual std::optional<QByteArray> AnswerMember(
        uint8_t cmd, uint8_t index, const QByteArray& data)
        = 0;

    // The identity texts of a factory table; an identity that keeps the default device type
    // reports "BDA", as the devices leave the factory.
    static void SetIdentityTexts(
        TTable& table, const TDevSimIdentity& identity, const QByteArray& className);

    TDevSimDrift fOutputPowerUplink;
    TDevSimDrift fOutputPowerDownlink;
    TDevSimDrift fAGCADUplink;
    TDevSimDrift fAGCADDownlink;
    TDevSimDrift fPowerOutADDownlink;

private:
    std::optional<QByteArray> AnswerModel(uint8_t cmd, uint8_t index, const QByteArray& data) final;
    QByteArray InfoPage0() const;

    TDevSimVersions fVersions;
};
