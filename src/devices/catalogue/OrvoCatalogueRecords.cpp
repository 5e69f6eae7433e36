/*
 * Turns definition lines into a device's synthesizer and filter records and checks a definition
 * before anything is written. Each Fill function writes over the record's current contents. A name
 * that is missing or empty keeps the current field, and a given name is parsed as a catalogue
 * number. OrvoCatalogueDefinitionProblem applies the shared rules and the model's own rules. It
 * then checks each synthesizer's channel range and adds OrvoCatalogueSynthesizerProblem's list of
 * missing parameters. TOrvoCatalogueRule's factories build the four rule kinds it checks.
 */
#include "devices/catalogue/OrvoCatalogueRecords.h"

#include "devices/catalogue/OrvoCatalogueDefinition.h"
#include "devices/catalogue/OrvoCatalogueNumber.h"

#include <limits>

namespace {

// What a synthesizer's frequency plan cannot do without.
const char* const RequiredSynthesizerSuffixes[]
    = { "TYPE", "STARTFREQUENCY", "STEPSIZE", "CHMIN", "CHMAX" };

// The match is case-sensitive. Any other value, "REGTOPROGRAM_IF" included, gives 0.
uint8_t regToProgram(const QString& value)
{
    if (value == QLatin1String("REGTOPROGRAM_RF1"))
        return 1;
    if (value == QLatin1String("REGTOPROGRAM_RF2"))
        return 2;
    return 0;
}

uint8_t chainByte(const QString& value)
{
    // Matched ignoring case, so "u" gives the same byte as "U"; any other value gives 0.
    if (value.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0)
        return 85;
    if (value.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
        return 68;
    return 0;
}

// The five bytes every filter record form begins with.
template <class TFilter> void fillFilterHead(TFilter& f, const QStringList& lines, const QString& k)
{
    // A name not given keeps the record's current byte. A given value keeps only its low byte.
    f.Kind = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("KIND"), f.Kind));
    f.SintA = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("SINTA"), f.SintA));
    f.SintB = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("SINTB"), f.SintB));
    f.SintC = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("SINTC"), f.SintC));
    f.SintD = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("SINTD"), f.SintD));
}

QString filterKey(int n)
{
    // The digit is appended after a literal 0: n=1 gives "FILTER01", n=12 gives "FILTER012". The
    // synthesizer names are built the same way.
    return QStringLiteral("FILTER0") + QString::number(n);
}

} // namespace

std::optional<QString> OrvoCatalogueGiven(const QStringList& lines, const QString& name)
{
    // "NAME=" with nothing after it counts as not given.
    QString v = OrvoCatalogueValue(lines, name);
    return v.isEmpty() ? std::nullopt : std::optional<QString>(std::move(v));
}

int64_t OrvoCatalogueNumberOr(const QStringList& lines, const QString& name, int64_t current)
{
    const std::optional<QString> v = OrvoCatalogueGiven(lines, name);
    // A given value that is not a number becomes 0 rather than keeping current.
    return v ? OrvoCatalogueNumber(*v) : current;
}

QByteArray OrvoCataloguePadded(const QString& text, int width)
{
    // The text is cut to width and padded with zero bytes: "AB" at width 4 gives "AB\0\0". Text of
    // exactly width bytes has no zero after it.
    QByteArray b = text.toLatin1().left(width);
    b.append(QByteArray(width - b.size(), '\0'));
    return b;
}

void OrvoCatalogueFillSynthesizer(
    TSynthesizer41xxDefinitionRecord& s, const QStringList& lines, int n)
{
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
        // "5" sets the flag, while "0", "-3" and a non-number clear it. Only a flag not given
        // keeps its current value.
        return v ? (OrvoCatalogueNumber(*v) >= 1 ? 1 : 0) : current;
    };
    // Each cast keeps the low bits of the parsed value. The rules checked beforehand keep given
    // values within each field's width.
    s.SynthesizerTypeCode = uint16_t(num("TYPE", s.SynthesizerTypeCode));
    s.RegMainConfiguration.SetValue(
        uint32_t(num("MAINCONFIGURATION", s.RegMainConfiguration.Value())));
    s.RegPhaseDetectorGain.SetValue(uint32_t(num("PHASEDETECTOR", s.RegPhaseDetectorGain.Value())));
    s.RegRDivider = uint16_t(num("RDIVIDER", s.RegRDivider));
    // REGTOPROGRAM and CHAIN change the record only when given, and an unrecognised value writes
    // 0.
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
    // The texts likewise change only when given.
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
    // Form 7 takes the shared head plus the AGC and attenuation indexes, while form 9 takes the
    // head alone.
    fillFilterHead(f, lines, k);
    f.AGCIndex = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("AGCINDEX"), f.AGCIndex));
    f.AttIndex = uint8_t(OrvoCatalogueNumberOr(lines, k + QStringLiteral("ATTINDEX"), f.AttIndex));
}

void OrvoCatalogueFillFilter(TOrvoFilterDefinition9& f, const QStringList& lines, int n)
{
    fillFilterHead(f, lines, filterKey(n));
}

QString OrvoCatalogueSynthesizerProblem(const QStringList& lines, int slots, const QString& model)
{
    const QString countName = QStringLiteral("DEVICESYNTHESIZERSCOUNT");
    QStringList missing;
    const QString countText = OrvoCatalogueValue(lines, countName);
    // A count that is not a number parses as 0, so no synthesizer is checked here; the shared rule
    // refuses it.
    const int32_t count = OrvoCatalogueNumber(countText);
    // An out-of-range count returns at once, without listing missing names.
    if (countText.isEmpty())
        missing << countName;
    else if (count < 0 || count > slots)
        return QStringLiteral("%1 is %2, but a %3 has %4 synthesizers.")
            .arg(countName, countText, model, QString::number(slots));
    // Only synthesizers 1 to count need their plan; later slots may stay empty.
    for (int n = 1; n <= count; ++n) {
        for (const char* suffix : RequiredSynthesizerSuffixes) {
            const QString name = QStringLiteral("SYNTH0%1").arg(n) + QString::fromLatin1(suffix);
            if (OrvoCatalogueValue(lines, name).isEmpty())
                missing << name;
        }
    }
    if (missing.isEmpty())
        return {};
    return QStringLiteral("The definition lacks parameters a %1 needs: %2.")
        .arg(model, missing.join(QStringLiteral(", ")));
}

TOrvoCatalogueRule TOrvoCatalogueRule::Num(const QString& name, int64_t min, int64_t max)
{
    TOrvoCatalogueRule r;
    r.Name = name;
    r.Min = min;
    r.Max = max;
    return r;
}

TOrvoCatalogueRule TOrvoCatalogueRule::Txt(const QString& name, int width)
{
    TOrvoCatalogueRule r;
    r.Name = name;
    r.Kind = Text;
    r.Width = width;
    return r;
}

TOrvoCatalogueRule TOrvoCatalogueRule::OneOf(
    const QString& name, QStringList choices, Qt::CaseSensitivity cs)
{
    TOrvoCatalogueRule r;
    r.Name = name;
    r.Kind = Choice;
    r.Choices = std::move(choices);
    r.Case = cs;
    return r;
}

// Each list item must be 0 to 255, and Width limits how many items there are.
TOrvoCatalogueRule TOrvoCatalogueRule::Bytes(const QString& name, int length)
{
    TOrvoCatalogueRule r;
    r.Name = name;
    r.Kind = List;
    r.Min = 0;
    r.Max = 255;
    r.Width = length;
    return r;
}

namespace {

// The largest value the reading rules can give: a field wider than this still takes no more.
constexpr int64_t CatalogueInt32Max = std::numeric_limits<int32_t>::max();

using TRule = TOrvoCatalogueRule;

// The rules of the fields every model with the shared identity, synthesizer and filter records
// fills (OrvoCatalogueFillIdentity, OrvoCatalogueFillSynthesizer, OrvoCatalogueFillFilter).
QList<TRule> sharedCatalogueRules(int synthesizerSlots, int filterSlots)
{
    // u32 is the int32 maximum, not 0xFFFFFFFF: BWMIN can be given up to 2147483647.
    constexpr int64_t u8 = 0xFF, u16 = 0xFFFF, u24 = 0xFFFFFF, u32 = CatalogueInt32Max;
    constexpr int64_t i32min = std::numeric_limits<int32_t>::min();
    QList<TRule> r { TRule::Num(QStringLiteral("PARAMETERCOUNT"), 0, u16),
        TRule::Txt(QStringLiteral("DEVICETYPE"), 5),
        TRule::Txt(QStringLiteral("DEVICECUSTOMERMODEL"), 24),
        TRule::Txt(QStringLiteral("DEVICEDESCRIPTION"), 100),
        TRule::Num(QStringLiteral("DEVICEICONNUMBER"), 0, u8),
        TRule::Txt(QStringLiteral("DEVICEFILTERSDESCRIPTION"), 100),
        TRule::Num(QStringLiteral("ADREFVALUEMV"), 0, u16),
        TRule::Num(QStringLiteral("ADMAXVALUE"), 0, u16),
        TRule::Num(QStringLiteral("DEVICESYNTHESIZERSCOUNT"), 0, u8) };
    // Each nominal value is one byte, 0 to 255.
    for (const char* name : OrvoCatalogueNominalNames)
        r << TRule::Num(QString::fromLatin1(name), 0, u8);
    // Rules exist only up to the model's slot count, so names for higher slots go unchecked.
    for (int n = 1; n <= synthesizerSlots; ++n) {
        const QString k = QStringLiteral("SYNTH0") + QString::number(n);
        r << TRule::Num(k + QStringLiteral("TYPE"), 0, u16)
          << TRule::Num(k + QStringLiteral("MAINCONFIGURATION"), 0, u24)
          << TRule::Num(k + QStringLiteral("PHASEDETECTOR"), 0, u24)
          << TRule::Num(k + QStringLiteral("RDIVIDER"), 0, u16)
          << TRule::OneOf(k + QStringLiteral("REGTOPROGRAM"),
                 { QStringLiteral("REGTOPROGRAM_IF"), QStringLiteral("REGTOPROGRAM_RF1"),
                     QStringLiteral("REGTOPROGRAM_RF2") },
                 Qt::CaseSensitive)
          << TRule::Num(k + QStringLiteral("NSTART"), 0, u24)
          << TRule::Num(k + QStringLiteral("NOFFSET"), -0x8000, 0x7FFF)
          << TRule::OneOf(k + QStringLiteral("CHAIN"), { QStringLiteral("U"), QStringLiteral("D") })
          << TRule::Num(k + QStringLiteral("FREQREADONLY"), i32min, u32)
          << TRule::Num(k + QStringLiteral("FIXEDBW"), i32min, u32)
          << TRule::Num(k + QStringLiteral("ONOFFREADONLY"), i32min, u32)
          << TRule::Num(k + QStringLiteral("BWMIN"), 0, u32)
          << TRule::Num(k + QStringLiteral("BWMAX"), 0, u32)
          << TRule::Num(k + QStringLiteral("CHMIN"), 0, u16)
          << TRule::Num(k + QStringLiteral("CHMAX"), 0, u16)
          << TRule::Num(k + QStringLiteral("GUARDBAND"), 0, u32)
          << TRule::Num(k + QStringLiteral("SAWFILTERBW"), 0, u32)
          << TRule::Num(k + QStringLiteral("STARTFREQUENCY"), 0, u32)
          << TRule::Num(k + QStringLiteral("STEPSIZE"), 1, u32)
          << TRule::Num(k + QStringLiteral("CHANNELJUMP"), 0, u8)
          << TRule::Num(k + QStringLiteral("TEMPERATURESINTNSHIFT"), -0x80, 0x7F)
          << TRule::Txt(k + QStringLiteral("DESCRIPTION"), 40)
          << TRule::Txt(k + QStringLiteral("BAND"), 20)
          << TRule::Txt(k + QStringLiteral("MODELNAME"), 20);
    }
    for (int n = 1; n <= filterSlots; ++n) {
        const QString k = filterKey(n);
        // All seven suffixes are checked for every filter slot, even for form 9 records that
        // ignore the two indexes.
        for (const char* suffix :
            { "KIND", "SINTA", "SINTB", "SINTC", "SINTD", "AGCINDEX", "ATTINDEX" })
            r << TRule::Num(k + QLatin1String(suffix), 0, u8);
    }
    return r;
}

QString catalogueRange(int64_t min, int64_t max)
{
    // e.g. "0 to 255".
    return QStringLiteral("%1 to %2").arg(min).arg(max);
}

// Why the given value breaks the rule, or empty.
QString catalogueRuleProblem(const TRule& rule, const QString& value)
{
    switch (rule.Kind) {
    case TRule::Number: {
        // The exact value reports text beyond 32 bits as outside the range instead of clamping it:
        // "x1FF" for a one-byte field is 511, "outside 0 to 255".
        const std::optional<int64_t> v = OrvoCatalogueExactNumber(value);
        if (!v)
            return QStringLiteral("not a number");
        if (*v < rule.Min || *v > rule.Max)
            return QStringLiteral("outside %1").arg(catalogueRange(rule.Min, rule.Max));
        return {};
    }
    case TRule::Text:
        // Length is counted in UTF-16 units before the characters are checked. Control characters
        // below 0x20 and anything above 0xFF are refused.
        if (value.size() > rule.Width)
            return QStringLiteral("longer than %1 characters").arg(rule.Width);
        for (QChar c : value) {
            if (c.unicode() > 0xFF || c.unicode() < 0x20)
                return QStringLiteral("a character the device cannot store");
        }
        return {};
    case TRule::Choice:
        for (const QString& c : rule.Choices) {
            if (value.compare(c, rule.Case) == 0)
                return {};
        }
        return QStringLiteral("not one of %1").arg(rule.Choices.join(QStringLiteral(", ")));
    case TRule::List: {
        QStringList items;
        // This reads the list the way OrvoCatalogueList does, so items after an empty one are
        // never read and not checked: "1,2,,x" passes as two items.
        for (const QString& item : value.split(QLatin1Char(','))) {
            // The reading stops at the first empty item.
            if (item.trimmed().isEmpty())
                break;
            items << item;
        }
        if (items.size() > rule.Width)
            return QStringLiteral("%1 items for a table of %2").arg(items.size()).arg(rule.Width);
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Items are reported numbered from 1.
            const std::optional<int64_t> v = OrvoCatalogueExactNumber(items.at(i));
            if (!v || *v < rule.Min || *v > rule.Max)
                return QStringLiteral("item %1 is not a number from %2")
                    .arg(QString::number(i + 1), catalogueRange(rule.Min, rule.Max));
        }
        return {};
    }
    }
    return {};
}

} // namespace

QString OrvoCatalogueDefinitionProblem(const QStringList& lines, const QString& model,
    int synthesizerSlots, int filterSlots, const QList<TOrvoCatalogueRule>& rules)
{
    QStringList refused;
    const auto refuse = [&refused](const QString& name, const QString& value, const QString& why) {
        // A value of hundreds of characters is named by its beginning.
        constexpr int shown = 32;
        // A value longer than 32 characters is shown as its first 32 followed by "...".
        const QString text
            = value.size() > shown ? value.left(shown) + QStringLiteral("...") : value;
        refused << QStringLiteral("%1=%2 (%3)").arg(name, text, why);
    };
    // Shared rules run before the model's, so a name in both sets is checked twice and may be
    // reported twice.
    for (const QList<TRule>& set : { sharedCatalogueRules(synthesizerSlots, filterSlots), rules }) {
        for (const TRule& rule : set) {
            const std::optional<QString> v = OrvoCatalogueGiven(lines, rule.Name);
            // Names not given are skipped; OrvoCatalogueSynthesizerProblem reports the required
            // ones.
            if (!v)
                continue;
            if (const QString why = catalogueRuleProblem(rule, *v); !why.isEmpty())
                refuse(rule.Name, *v, why);
        }
    }
    // The channel range, and the channels the definition sets, only where both ends are numbers
    // that fit: any other value was refused above.
    for (int n = 1; n <= synthesizerSlots; ++n) {
        const QString k = QStringLiteral("SYNTH0") + QString::number(n);
        const auto number = [&lines](const QString& name) -> std::optional<int64_t> {
            const std::optional<QString> v = OrvoCatalogueGiven(lines, name);
            const std::optional<int64_t> x = v ? OrvoCatalogueExactNumber(*v) : std::nullopt;
            // Values outside 0 to 65535 count as absent, so an end already refused adds no second
            // message.
            return (x && *x >= 0 && *x <= 0xFFFF) ? x : std::nullopt;
        };
        const std::optional<int64_t> lo = number(k + QStringLiteral("CHMIN"));
        const std::optional<int64_t> hi = number(k + QStringLiteral("CHMAX"));
        if (!lo || !hi)
            continue;
        // CHMIN=10 with CHMAX=5 is refused, and that synthesizer's channel is then not checked.
        if (*lo > *hi) {
            refuse(k + QStringLiteral("CHMIN"), QString::number(*lo),
                QStringLiteral("above %1CHMAX=%2").arg(k).arg(*hi));
            continue;
        }
        const QString channel = QStringLiteral("SETSYNTHESIZER0%1CHANNEL").arg(n);
        // With CHMIN=1 and CHMAX=20, a channel of 25 is refused as "outside SYNTH01CHMIN to
        // SYNTH01CHMAX, 1 to 20".
        if (const std::optional<int64_t> c = number(channel); c && (*c < *lo || *c > *hi))
            refuse(channel, QString::number(*c),
                QStringLiteral("outside %1CHMIN to %1CHMAX, %2").arg(k, catalogueRange(*lo, *hi)));
    }
    // Missing parameters are always found. When both kinds of problem exist, the missing list
    // comes first, then the refused values.
    const QString missing = OrvoCatalogueSynthesizerProblem(lines, synthesizerSlots, model);
    if (refused.isEmpty())
        return missing;
    const QString values = QStringLiteral("The definition has values a %1 cannot take: %2.")
                               .arg(model, refused.join(QStringLiteral(", ")));
    return missing.isEmpty() ? values : missing + QLatin1Char(' ') + values;
}
