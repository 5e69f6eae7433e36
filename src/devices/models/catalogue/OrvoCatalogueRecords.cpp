/*
 * Turns a catalogue definition's lines into the fields of a device table's records, and checks
 * those lines before they are used. Each value is looked up by name through OrvoCatalogueValue. A
 * name is a per-slot prefix ("SYNTH0n", "FILTER0n") plus a suffix. Every filler starts from the
 * record's current value and only overwrites a field whose name has a non-empty value, so a name
 * the definition leaves out keeps the bytes the record already held.
 * OrvoCatalogueSynthesizerProblem is the check: the synthesizer count must fit the model's slots,
 * and each counted synthesizer must carry the names its frequency plan needs.
 */
#include "devices/models/catalogue/OrvoCatalogueRecords.h"

#include "devices/models/catalogue/OrvoCatalogueDefinition.h"
#include "devices/models/catalogue/OrvoCatalogueNumber.h"

namespace {

// What a synthesizer's frequency plan cannot do without.
const char* const RequiredSynthesizerSuffixes[]
    = { "TYPE", "STARTFREQUENCY", "STEPSIZE", "CHMIN", "CHMAX" };

// Exact, case-sensitive match of the whole value; any other text, including a lower-case spelling,
// gives 0.
uint8_t regToProgram(const QString& value)
{
    if (value == QLatin1String("REGTOPROGRAM_RF1"))
        return 1;
    if (value == QLatin1String("REGTOPROGRAM_RF2"))
        return 2;
    return 0;
}

// Case-insensitive comparison of the whole value, so "u" gives the same as "U". Anything longer,
// such as "UD", gives 0.
uint8_t chainByte(const QString& value)
{
    if (value.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0)
        return 85;
    if (value.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
        return 68;
    return 0;
}

// The five bytes every filter record form begins with.
template <class TFilter> void fillFilterHead(TFilter& f, const QStringList& lines, const QString& k)
{
    // Each value is narrowed to a byte, so a number above 255 keeps only its low eight bits: 300
    // becomes 44.
    f.Kind = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("KIND"), f.Kind));
    f.SintA = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("SINTA"), f.SintA));
    f.SintB = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("SINTB"), f.SintB));
    f.SintC = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("SINTC"), f.SintC));
    f.SintD = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("SINTD"), f.SintD));
}

// The "0" is fixed text: 2 gives "FILTER02", but 10 gives "FILTER010".
QString filterKey(int n)
{
    return QStringLiteral("FILTER0") + QString::number(n);
}

} // namespace

std::optional<QString> OrvoCatalogueGiven(const QStringList& lines, const QString& name)
{
    // A name that is present with nothing after it counts as not given, so it leaves the record
    // unchanged just as a missing name does.
    QString v = OrvoCatalogueValue(lines, name);
    return v.isEmpty() ? std::nullopt : std::optional<QString>(std::move(v));
}

int64_t OrvoCatalogueNumberOr(const QStringList& lines, const QString& name, int64_t current)
{
    // Falls back to `current` when the name is absent or empty; otherwise it returns the parsed
    // number, without a range check.
    const std::optional<QString> v = OrvoCatalogueGiven(lines, name);
    return v ? OrvoCatalogueNumber(*v) : current;
}

QByteArray OrvoCataloguePadded(const QString& text, int width)
{
    // Truncates to `width` bytes, then pads with NUL bytes to exactly `width`. With width 5, "ABC"
    // becomes "ABC" plus two NULs, and "ABCDEFG" becomes "ABCDE".
    QByteArray b = text.toLatin1().left(width);
    b.append(QByteArray(width - b.size(), '\0'));
    return b;
}

void OrvoCatalogueFillSynthesizer(
    TSynthesizer41xxDefinitionRecord& s, const QStringList& lines, int n)
{
    // With n = 3 and the suffix "TYPE", the lambdas look up "SYNTH03TYPE". The lambdas capture
    // `lines` and `k` by reference, so they are only used inside this call.
    const QString k = QStringLiteral("SYNTH0") + QString::number(n);
    auto num = [&lines, &k](const char* suffix, int64_t current) {
        return OrvoCatalogueNumberOr(lines, k + QLatin1String(suffix), current);
    };
    auto given = [&lines, &k](const char* suffix) {
        return OrvoCatalogueGiven(lines, k + QLatin1String(suffix));
    };
    // A flag is set by any value of at least 1.
    auto flag = [&given](const char* suffix, uint8_t current) -> uint8_t {
        const std::optional<QString> v = given(suffix);
        // "2" and "1" both set the flag to 1; "0" clears it. An absent or empty value keeps
        // `current`.
        return v ? (OrvoCatalogueNumber(*v) >= 1 ? 1 : 0) : current;
    };
    // Every number is narrowed to its field's type, and a value too wide for the field keeps only
    // its low bits.
    s.SynthesizerTypeCode = uint16_t(num("TYPE", s.SynthesizerTypeCode));
    s.RegMainConfiguration.SetValue(
        uint32_t(num("MAINCONFIGURATION", s.RegMainConfiguration.Value())));
    s.RegPhaseDetectorGain.SetValue(uint32_t(num("PHASEDETECTOR", s.RegPhaseDetectorGain.Value())));
    s.RegRDivider = uint16_t(num("RDIVIDER", s.RegRDivider));
    // The text fields replace the byte only when the name is given. An unrecognised word then
    // writes 0 rather than keeping the old byte.
    if (const auto v = given("REGTOPROGRAM"))
        s.RegToProgram = regToProgram(*v);
    s.NStart.SetValue(uint32_t(num("NSTART", s.NStart.Value())));
    s.NOffset = int16_t(num("NOFFSET", s.NOffset));
    if (const auto v = given("CHAIN"))
        s.SynthesizerChain = chainByte(*v);
    s.FrequencyReadOnly = flag("FREQREADONLY", s.FrequencyReadOnly);
    s.FixedBw = flag("FIXEDBW", s.FixedBw);
    s.SynthesizerPowerOnReadOnly = flag("ONOFFREADONLY", s.SynthesizerPowerOnReadOnly);
    s.BwMin = uint32_t(num("BWMIN", s.BwMin));
    s.BwMax = uint32_t(num("BWMAX", s.BwMax));
    s.ChannelMin = uint16_t(num("CHMIN", s.ChannelMin));
    s.ChannelMax = uint16_t(num("CHMAX", s.ChannelMax));
    s.FilterGuardBand = uint32_t(num("GUARDBAND", s.FilterGuardBand));
    s.SawFilterBw = uint32_t(num("SAWFILTERBW", s.SawFilterBw));
    s.StartFrequency = uint32_t(num("STARTFREQUENCY", s.StartFrequency));
    s.StepSize = uint32_t(num("STEPSIZE", s.StepSize));
    s.SynthesizerChannelJump = uint8_t(num("CHANNELJUMP", s.SynthesizerChannelJump));
    s.TemperatureSintNShift = int8_t(num("TEMPERATURESINTNSHIFT", s.TemperatureSintNShift));
    // The text fields are set only when given, so the device's own description, band and model
    // name survive a definition that omits them.
    if (const auto v = given("DESCRIPTION"))
        OrvoCatalogueSetText(s.Description, *v);
    if (const auto v = given("BAND"))
        OrvoCatalogueSetText(s.Band, *v);
    if (const auto v = given("MODELNAME"))
        OrvoCatalogueSetText(s.SawFilterModelName, *v);
}

void OrvoCatalogueFillFilter(TOrvoFilterDefinition7& f, const QStringList& lines, int n)
{
    const QString k = filterKey(n);
    fillFilterHead(f, lines, k);
    // Only the form-7 filter record carries the AGC and attenuator indexes on top of the common
    // head.
    f.AGCIndex = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("AGCINDEX"), f.AGCIndex));
    f.AttIndex = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("ATTINDEX"), f.AttIndex));
}

void OrvoCatalogueFillFilter(TOrvoFilterDefinition9& f, const QStringList& lines, int n)
{
    // The form-9 filter record is just the common head.
    fillFilterHead(f, lines, filterKey(n));
}

QString OrvoCatalogueSynthesizerProblem(const QStringList& lines, int slots, const QString& model)
{
    const QString countName = QStringLiteral("DEVICESYNTHESIZERSCOUNT");
    QStringList missing;
    const QString countText = OrvoCatalogueValue(lines, countName);
    const int32_t count = OrvoCatalogueNumber(countText);
    // A missing count is reported together with the missing synthesizer names. A count outside
    // 0..slots stops the check at once with its own message, because the per-synthesizer names
    // would then mean nothing.
    if (countText.isEmpty())
        missing << countName;
    else if (count < 0 || count > slots)
        return QStringLiteral("%1 is %2, but a %3 has %4 synthesizers.")
            .arg(countName, countText, model, QString::number(slots));
    // For a count of 2 this checks SYNTH01TYPE through SYNTH02CHMAX, ten names. Every absent one
    // is collected rather than stopping at the first, so the message lists them all.
    for (int n = 1; n <= count; ++n) {
        for (const char* suffix : RequiredSynthesizerSuffixes) {
            const QString name = QStringLiteral("SYNTH0%1").arg(n) + QString::fromLatin1(suffix);
            if (OrvoCatalogueValue(lines, name).isEmpty())
                missing << name;
        }
    }
    // An empty string means the definition is usable for this model.
    if (missing.isEmpty())
        return {};
    return QStringLiteral("The definition lacks parameters a %1 needs: %2.")
        .arg(model, missing.join(QStringLiteral(", ")));
}
