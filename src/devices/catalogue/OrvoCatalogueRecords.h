#pragma once
// The parts of a catalogue definition that every model with synthesizer and filter records reads
// the same way: the "SYNTH0"n and "FILTER0"n names, and the check that a definition gives what
// the counted synthesizers need. A name the definition leaves out, or leaves empty, keeps the
// record's byte as it was, so records filled over a device's table keep the device's values.

#include "common/OrvoTypesandConstants.h"
#include "devices/framework/OrvoFilterDefinition.h"
#include "devices/framework/Synthesizer41xxDefinition.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QList>

#include <cstring>
#include <optional>

// The value of the name when the definition gives one (not empty), trimmed.
std::optional<QString> OrvoCatalogueGiven(const QStringList& lines, const QString& name);
// The name's number, or `current` when the definition does not give it.
int64_t OrvoCatalogueNumberOr(const QStringList& lines, const QString& name, int64_t current);

// The text's characters up to the width, then zero bytes.
QByteArray OrvoCataloguePadded(const QString& text, int width);
template <std::size_t N> void OrvoCatalogueSetText(TFixedString<N>& field, const QString& text)
{
    field.SetBytes(OrvoCataloguePadded(text, int(N)));
}
template <std::size_t N>
void OrvoCatalogueSetText(std::array<uint8_t, N>& field, const QString& text)
{
    const QByteArray b = OrvoCataloguePadded(text, int(N));
    std::memcpy(field.data(), b.constData(), N);
}

// The identity, the nominal chain values, the converter references and the synthesizer count of
// a table record with the fields of the two-chain models; the class name becomes `model`.
template <class TRecord>
void OrvoCatalogueFillIdentity(TRecord& d, const QStringList& lines, const QString& model)
{
    auto num = [&lines](const char* name, int64_t current) {
        return OrvoCatalogueNumberOr(lines, QLatin1String(name), current);
    };
    auto text = [&lines](auto& field, const char* name) {
        if (const std::optional<QString> v = OrvoCatalogueGiven(lines, QLatin1String(name)))
            OrvoCatalogueSetText(field, *v);
    };
    d.ParametersCount = uint16_t(num("PARAMETERCOUNT", d.ParametersCount));
    text(d.DeviceType, "DEVICETYPE");
    text(d.DeviceCustomerModel, "DEVICECUSTOMERMODEL");
    text(d.DeviceDescription, "DEVICEDESCRIPTION");
    OrvoCatalogueSetText(d.DeviceClassName, model);
    d.DeviceClassIconNumber = uint8_t(num("DEVICEICONNUMBER", d.DeviceClassIconNumber));
    text(d.DeviceFilterDescription, "DEVICEFILTERSDESCRIPTION");
    d.DeviceUplinkGaindb = uint8_t(num("DEVICEUPLINKGAIN", d.DeviceUplinkGaindb));
    d.DeviceDownlinkGaindb = uint8_t(num("DEVICEDOWNLINKGAIN", d.DeviceDownlinkGaindb));
    d.DeviceUplinkPowerdbm = uint8_t(num("DEVICEUPLINKPOWER", d.DeviceUplinkPowerdbm));
    d.DeviceDownlinkPowerdbm = uint8_t(num("DEVICEDOWNLINKPOWER", d.DeviceDownlinkPowerdbm));
    d.DeviceUplinkAttenuationRangedb
        = uint8_t(num("DEVICEUPLINKATTRANGE", d.DeviceUplinkAttenuationRangedb));
    d.DeviceDownlinkAttenuationRangedb
        = uint8_t(num("DEVICEDOWNLINKATTRANGE", d.DeviceDownlinkAttenuationRangedb));
    d.DeviceUplinkAGCAttenuationRangedb
        = uint8_t(num("DEVICEUPLINKAGCATTRANGE", d.DeviceUplinkAGCAttenuationRangedb));
    d.DeviceDownlinkAGCAttenuationRangedb
        = uint8_t(num("DEVICEDOWNLINKAGCATTRANGE", d.DeviceDownlinkAGCAttenuationRangedb));
    d.ADValorRefMV = uint16_t(num("ADREFVALUEMV", d.ADValorRefMV));
    d.ADMaxValue = uint16_t(num("ADMAXVALUE", d.ADMaxValue));
    d.DeviceSynthesizersCount = uint8_t(num("DEVICESYNTHESIZERSCOUNT", d.DeviceSynthesizersCount));
}

// Synthesizer n (from 1) from the names "SYNTH0" n + suffix.
void OrvoCatalogueFillSynthesizer(
    TSynthesizer41xxDefinitionRecord& s, const QStringList& lines, int n);
// Filter n (from 1) from the names "FILTER0" n + suffix. The 9-byte record keeps an AGC and an
// attenuator number per chain, which the single AGCINDEX and ATTINDEX cannot name: those four
// bytes stay as they were.
void OrvoCatalogueFillFilter(TOrvoFilterDefinition7& f, const QStringList& lines, int n);
void OrvoCatalogueFillFilter(TOrvoFilterDefinition9& f, const QStringList& lines, int n);

// Empty when the definition gives a synthesizer count within the model's `slots` and, for each
// counted synthesizer, its type, start frequency, step and channel range; otherwise why not,
// naming every missing parameter.
QString OrvoCatalogueSynthesizerProblem(const QStringList& lines, int slots, const QString& model);

// What a definition's value must be to be written: a number from Min to Max, a text of at most
// Width characters, one of the Choices, or a list of at most Width numbers from Min to Max.
struct TOrvoCatalogueRule
{
    enum TKind { Number, Text, Choice, List };
    QString Name;
    TKind Kind = Number;
    int64_t Min = 0;
    int64_t Max = 0;
    int Width = 0;
    QStringList Choices;
    Qt::CaseSensitivity Case = Qt::CaseSensitive;

    static TOrvoCatalogueRule Num(const QString& name, int64_t min, int64_t max);
    static TOrvoCatalogueRule Txt(const QString& name, int width);
    static TOrvoCatalogueRule OneOf(
        const QString& name, QStringList choices, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    static TOrvoCatalogueRule Bytes(const QString& name, int length);
};

// Empty when the definition can be written into a model with these synthesizer and filter
// slots: OrvoCatalogueSynthesizerProblem finds nothing, and every value it gives for the
// identity, the synthesizer and filter records and the model's own `rules` fits its field and
// makes sense (a step above 0, CHMIN not above CHMAX, a SETSYNTHESIZER0n channel within its
// synthesizer's range). Otherwise why not, naming every refused value. The reading rules
// (OrvoCatalogueNumber, OrvoCatalogueList) would make 0 of a word, cut a long list and wrap a
// large number into a smaller field; a device must never get what that made.
QString OrvoCatalogueDefinitionProblem(const QStringList& lines, const QString& model,
    int synthesizerSlots, int filterSlots, const QList<TOrvoCatalogueRule>& rules = {});
