/*
 * Collects a catalogue definition's "NAME=value" lines, checks them against what a PloverX needs,
 * and lays them over a base table and configuration. Add fills the line list, SetBase stores the
 * base, and DefinitionProblem reports what is missing or out of range.
 * MoveDatabaseParametersToStruct rebuilds both records from the base on every call, so repeated
 * calls give the same result. Because that rebuild overwrites the table, SetCIU has to come after
 * it. Both calls end by copying the normal record into the binary image.
 */
#include "devices/models/plover/PloverXConfigDevice.h"

#include "devices/catalogue/OrvoCatalogueDefinition.h"
#include "devices/catalogue/OrvoCatalogueRecords.h"

#include <optional>

namespace {

// The list's items over the table's first entries; items beyond the table are ignored, entries
// beyond the list keep their values.
template <std::size_t N> void setList(std::array<uint8_t, N>& table, const QString& value)
{
    // Example: a list of 3 bytes sets entries 0 to 2 of a 22-entry table and leaves the rest as
    // they were; a list of 25 bytes sets all 22 entries and drops the last 3.
    const QByteArray b = OrvoCatalogueList(value);
    for (std::size_t i = 0; i < N && i < std::size_t(b.size()); ++i)
        table[i] = uint8_t(b.at(qsizetype(i)));
}

bool isOn(const QString& value)
{
    // Case is ignored, so "on" counts as on; every other value, including OFF, reads as off.
    return value.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
}

} // namespace

void TClassPloverXConfigDevice::Add(const QString& line)
{
    // Lines are stored unparsed and are only looked up by name when Value is called.
    fParamsListFromDatabase << line;
}

void TClassPloverXConfigDevice::ClearParams()
{
    fParamsListFromDatabase.clear();
}

void TClassPloverXConfigDevice::SetBase(
    const TPloverXParametersStruct& table, const TPloverConfigurableInformation& configuration)
{
    // Storing the base has no effect until the next MoveDatabaseParametersToStruct, which starts
    // from it.
    fBaseTable = table;
    fBaseConfiguration = configuration;
}

void TClassPloverXConfigDevice::SetCIU(const QString& text)
{
    // Copying to the binary form afterwards makes the identifier part of the image the block
    // writes are built from.
    OrvoCatalogueSetText(fData.DeviceCIU, text);
    CopyParametersFromNormalToBinary();
}

QString TClassPloverXConfigDevice::Value(const QString& name) const
{
    return OrvoCatalogueValue(fParamsListFromDatabase, name);
}

QString TClassPloverXConfigDevice::DefinitionProblem() const
{
    using TRule = TOrvoCatalogueRule;
    const TPloverConfigurableInformation& c = fConfigurableInformation;
    const QStringList onOff { QStringLiteral("ON"), QStringLiteral("OFF") };
    // The numeric ranges match the fields' storage: bytes for the attenuations and AGC references,
    // and a signed 16-bit value for the user offsets. The table rules take their byte counts from
    // the record's own arrays.
    QList<TRule> rules { TRule::Txt(QStringLiteral("SETSERIALNUMBER"), 8),
        TRule::Num(QStringLiteral("SETATTENUATIONUPLINKDB"), 0, 0xFF),
        TRule::Num(QStringLiteral("SETATTENUATIONDOWNLINKDB"), 0, 0xFF),
        TRule::OneOf(QStringLiteral("SETPAUL"), onOff),
        TRule::OneOf(QStringLiteral("SETPADL"), onOff),
        TRule::Num(QStringLiteral("SETAGCVRCONUL"), 0, 0xFF),
        TRule::Num(QStringLiteral("SETAGCVRCONDL"), 0, 0xFF),
        TRule::Bytes(QStringLiteral("SETTABLEADPOWEROUT"), int(c.ADPowerOutTable.size())),
        TRule::Bytes(QStringLiteral("SETTABLEATTUL"), int(c.AttenuationUplinkTable.size())),
        TRule::Bytes(QStringLiteral("SETTABLEATTDL"), int(c.AttenuationDownlinkTable.size())),
        TRule::Bytes(QStringLiteral("SETTABLEAGCUL"), int(c.AGCUplinkTable.size())),
        TRule::Bytes(QStringLiteral("SETTABLEAGCDL"), int(c.AGCDownlinkTable.size())) };
    // Names are built as SETSYNTHESIZER0 plus the slot number; slot 2, for example, gives
    // SETSYNTHESIZER02, SETSYNTHESIZER02CHANNEL and SETSYNTHESIZER02USEROFFSET, the same names
    // MoveDatabaseParametersToStruct reads.
    for (int n = 1; n <= PloverXSynthesizerSlots; ++n) {
        const QString k = QStringLiteral("SETSYNTHESIZER0") + QString::number(n);
        rules << TRule::OneOf(k, onOff) << TRule::Num(k + QStringLiteral("CHANNEL"), 0, 0xFFFF)
              << TRule::Num(k + QStringLiteral("USEROFFSET"), -0x8000, 0x7FFF);
    }
    // The shared check gets the rules together with the slot counts, and its empty result means
    // the definition can be used.
    return OrvoCatalogueDefinitionProblem(fParamsListFromDatabase, QStringLiteral("PloverX"),
        PloverXSynthesizerSlots, PloverXFilterSlots, rules);
}

bool TClassPloverXConfigDevice::MoveDatabaseParametersToStruct()
{
    // A name without a value leaves the field as the base has it.
    auto given = [this](const QString& name) -> std::optional<QString> {
        QString v = Value(name);
        return v.isEmpty() ? std::nullopt : std::optional<QString>(std::move(v));
    };
    // The number is only narrowed by the cast at each call site, so values outside a field's range
    // are kept out by DefinitionProblem, not here.
    auto num = [&given](const QString& name, int64_t current) -> int64_t {
        const std::optional<QString> v = given(name);
        return v ? OrvoCatalogueNumber(*v) : current;
    };
    auto on = [&given](const QString& name, bool current) {
        const std::optional<QString> v = given(name);
        return v ? isOn(*v) : current;
    };

    // Starting from the base table on every call means fields set by an earlier definition do not
    // carry over.
    fData = fBaseTable;
    TPloverXParametersStruct& d = fData;
    // Identity, synthesizer and filter records are filled by shared catalogue helpers, one call
    // per slot; slot n goes to index n - 1.
    OrvoCatalogueFillIdentity(d, fParamsListFromDatabase, QStringLiteral("PloverX"));
    for (int n = 1; n <= PloverXSynthesizerSlots; ++n)
        OrvoCatalogueFillSynthesizer(
            d.SynthesizerParameters[std::size_t(n - 1)], fParamsListFromDatabase, n);
    for (int n = 1; n <= PloverXFilterSlots; ++n)
        OrvoCatalogueFillFilter(
            d.FilterStructureParameters[std::size_t(n - 1)], fParamsListFromDatabase, n);

    // Each definition starts from the base, not from what an earlier definition set.
    fConfigurableInformation = fBaseConfiguration;
    TPloverConfigurableInformation& c = fConfigurableInformation;
    // The serial number is replaced only when the definition gives one.
    if (const auto v = given(QStringLiteral("SETSERIALNUMBER")))
        c.SerialNumber.SetText(*v);
    c.AttenuationUplink
        = uint8_t(num(QStringLiteral("SETATTENUATIONUPLINKDB"), c.AttenuationUplink));
    c.AttenuationDownlink
        = uint8_t(num(QStringLiteral("SETATTENUATIONDOWNLINKDB"), c.AttenuationDownlink));
    c.PaULon = on(QStringLiteral("SETPAUL"), c.PaULon);
    c.PaDLon = on(QStringLiteral("SETPADL"), c.PaDLon);
    for (int n = 1; n <= PloverXSynthesizerSlots; ++n) {
        const QString k = QStringLiteral("SETSYNTHESIZER0") + QString::number(n);
        TPloverSynthesizerSetting& s = c.Synthesizer[std::size_t(n - 1)];
        s.On = on(k, s.On);
        s.Channel = uint16_t(num(k + QStringLiteral("CHANNEL"), s.Channel));
        s.UserOffset = int16_t(num(k + QStringLiteral("USEROFFSET"), s.UserOffset));
    }
    c.AGCVRCON_UL = uint8_t(num(QStringLiteral("SETAGCVRCONUL"), c.AGCVRCON_UL));
    c.AGCVRCON_DL = uint8_t(num(QStringLiteral("SETAGCVRCONDL"), c.AGCVRCON_DL));
    // Tables go through setList, so only the entries the list covers change.
    setList(c.ADPowerOutTable, Value(QStringLiteral("SETTABLEADPOWEROUT")));
    setList(c.AttenuationUplinkTable, Value(QStringLiteral("SETTABLEATTUL")));
    setList(c.AttenuationDownlinkTable, Value(QStringLiteral("SETTABLEATTDL")));
    setList(c.AGCUplinkTable, Value(QStringLiteral("SETTABLEAGCUL")));
    setList(c.AGCDownlinkTable, Value(QStringLiteral("SETTABLEAGCDL")));

    // This keeps the binary image in step with the rebuilt normal record.
    CopyParametersFromNormalToBinary();
    return true;
}
