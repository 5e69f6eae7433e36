#pragma once
// A catalogue definition as the console works with it: "NAME=value" lines, what the Device Model
// tab shows of one, and what a model's catalogue target makes of one for a connected device.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class TClassOrvoDeviceInfo;

// The value of a name in the lines, trimmed; empty when the name is missing. Names match
// exactly, as the catalogue stores them.
QString OrvoCatalogueValue(const QStringList& lines, const QString& name);

// What the Device Model tab shows of a loaded definition.
struct TOrvoCatalogueSummary
{
    QString CIU;
    QString CustomerModel;
    QString Description;
    QString FilterDescription;
    // Uplink and downlink gain, power, attenuation range and AGC range, each one byte as stored
    // in the table.
    std::array<uint8_t, 8> Nominal {};
};
// The names of the eight nominal values, in the order of TOrvoCatalogueSummary::Nominal.
extern const std::array<const char*, 8> OrvoCatalogueNominalNames;
TOrvoCatalogueSummary OrvoCatalogueSummaryOf(const QString& ciu, const QStringList& lines);

struct TOrvoCatalogueWrite
{
    uint8_t Cmd = 0;
    uint8_t Index = 0;
    QByteArray Body;
};

// What a definition turns into for one device: the model's configuration writes, then one block
// write per block of the new table; or, when it cannot be written, why (and no writes).
struct TOrvoCatalogueImage
{
    QString Refusal;
    QList<TOrvoCatalogueWrite> Writes;
};

// A model's catalogue target: builds the new table and configuration from the definition (CIU
// and lines) on top of what the device reported, with the device's records locked by the
// caller.
using TOrvoCatalogueTarget = std::function<TOrvoCatalogueImage(
    const QString& ciu, const QStringList& lines, TClassOrvoDeviceInfo& device)>;
