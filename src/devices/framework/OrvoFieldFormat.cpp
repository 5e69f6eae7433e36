/*
 * Converts between a field's raw integer and the text a user sees and types. The shown value is
 * (raw + Offset) * Numerator / Denominator, printed with Decimals digits through exact integer
 * arithmetic; flags and choices have texts of their own. OrvoFieldTakes words what a field
 * accepts, and the parse and check functions return that wording when text is rejected. Parsing
 * inverts the scaling. It accepts only a value that lands exactly on a step inside the range;
 * otherwise it names the nearest values the field can hold.
 */
#include "devices/framework/OrvoFieldFormat.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdlib>
#include <iterator>

namespace {

// 10 to the power n by repeated multiplication; n of 0 or less gives 1.
constexpr int64_t TenTo(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Division that rounds towards minus infinity, for the step below a value.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    // For example, -7 / 2: the quotient is -3, the remainder is nonzero and the signs differ, so
    // the result is -4.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Rounds half away from zero.
int64_t RoundDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    const int64_t r = a % b;
    // For example, 7 / 2: q 3, r 1, and 2 >= 2 gives 4. -7 / 2 gives -4. 5 / 3: q 1, r 2, and 4 >=
    // 3 gives 2.
    if (2 * std::llabs(r) >= std::llabs(b))
        return q + (((a < 0) != (b < 0)) ? -1 : 1);
    return q;
}

QString FixedPoint(int64_t scaled, int decimals)
{
    if (decimals <= 0)
        return QString::number(scaled);
    const bool negative = scaled < 0;
    // Left-padding to decimals + 1 digits keeps a leading zero before the point. For example, 5
    // with 2 decimals pads to "005", then becomes "0.05", and -1234 becomes "-12.34".
    QString digits
        = QString::number(std::llabs(scaled)).rightJustified(decimals + 1, QLatin1Char('0'));
    digits.insert(digits.size() - decimals, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString UnitSuffix(const TOrvoFieldFormat& f)
{
    // A unit whose first character is the terminator adds nothing; any other unit follows one
    // space.
    return *f.Unit ? QLatin1Char(' ') + QString::fromUtf8(f.Unit) : QString();
}

QString ShownWithUnit(const TOrvoFieldFormat& f, int64_t raw)
{
    return OrvoFieldShownText(f, raw) + UnitSuffix(f);
}

bool IsFlagText(const QString& t, bool& value)
{
    // The match ignores case, so "ON" and "False" are taken; any other word, such as "yes", is
    // rejected.
    const QString l = t.toLower();
    if (l == QLatin1String("true") || l == QLatin1String("on") || l == QLatin1String("1")) {
        value = true;
        return true;
    }
    if (l == QLatin1String("false") || l == QLatin1String("off") || l == QLatin1String("0")) {
        value = false;
        return true;
    }
    return false;
}

} // namespace

namespace {

struct TKindNames
{
    const char* Name;
    const char* Key;
};
// In the order of TOrvoFieldKind.
constexpr TKindNames KindNames[] {
    { "whole number", "integer" },
    { "flag", "flag" },
    { "decimal", "decimal" },
    { "choice", "choice" },
    { "text", "text" },
    { "IPv4 address", "ipv4" },
    { "MAC address", "mac" },
    { "serial number", "serial-number" },
    { "computed value", "computed" },
};
// Ties the table's length to the enum, so a kind added after Computed without a name fails to
// compile.
static_assert(std::size(KindNames) == std::size_t(TOrvoFieldKind::Computed) + 1);

} // namespace

QString OrvoFieldKindName(TOrvoFieldKind kind)
{
    return QString::fromLatin1(KindNames[std::size_t(kind)].Name);
}

QString OrvoFieldKindKey(TOrvoFieldKind kind)
{
    return QString::fromLatin1(KindNames[std::size_t(kind)].Key);
}

double OrvoFieldShownValue(const TOrvoFieldFormat& f, int64_t raw)
{
    return double(raw + f.Offset) * f.Numerator / f.Denominator;
}

QString OrvoFieldShownText(const TOrvoFieldFormat& f, int64_t raw)
{
    switch (f.Kind) {
    case TOrvoFieldKind::Flag:
        return raw != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case TOrvoFieldKind::Choice:
        for (const TOrvoFieldChoice& c : f.Choices) {
            if (c.Value == raw)
                return QString::fromUtf8(c.Caption);
        }
        return QString::number(raw);
    default:
        // For example, with Offset 0, Numerator 1, Denominator 10 and Decimals 1, raw 235 gives
        // 235 * 10 / 10 = 235, printed as "23.5". With Numerator 1, Denominator 2 and Decimals 0,
        // raw -5 rounds to -3.
        return FixedPoint(
            RoundDiv((raw + f.Offset) * f.Numerator * TenTo(f.Decimals), f.Denominator),
            f.Decimals);
    }
}

QString OrvoFieldTakes(const TOrvoFieldFormat& f, int64_t minimum, int64_t maximum)
{
    switch (f.Kind) {
    case TOrvoFieldKind::Flag:
        return QStringLiteral("true or false");
    case TOrvoFieldKind::Choice: {
        QStringList choices;
        for (const TOrvoFieldChoice& c : f.Choices)
            choices << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(c.Caption)).arg(c.Value);
        return QStringLiteral("one of ") + choices.join(QStringLiteral(", "));
    }
    case TOrvoFieldKind::Text:
        return QStringLiteral("a text of up to %1 characters").arg(f.Length);
    case TOrvoFieldKind::IPv4:
        return QStringLiteral("an IPv4 address such as 192.168.1.10");
    case TOrvoFieldKind::Mac:
        return QStringLiteral("a MAC address such as 00:1A:2B:3C:4D:5E");
    case TOrvoFieldKind::SerialNumber:
        return QStringLiteral("a serial number of up to %1 characters").arg(f.Length);
    case TOrvoFieldKind::Integer:
    case TOrvoFieldKind::Decimal:
    case TOrvoFieldKind::Computed:
        break;
    }
    // The minimum is shown without the unit and the maximum with it, as in "a decimal from 0.0 to
    // 10.0 V".
    QString text = QStringLiteral("a %1 from %2 to %3")
                       .arg(OrvoFieldKindName(f.Kind), OrvoFieldShownText(f, minimum),
                           ShownWithUnit(f, maximum));
    if (f.Step != 1 || (f.Kind == TOrvoFieldKind::Decimal && f.Numerator != f.Denominator))
        text += QStringLiteral(" in steps of ") + OrvoFieldShownText(f, f.Step - f.Offset);
    return text;
}

TOrvoParsedField OrvoParseFieldText(
    const TOrvoFieldFormat& f, int64_t minimum, int64_t maximum, const QString& given)
{
    const QString text = given.trimmed();
    if (f.Kind == TOrvoFieldKind::Flag) {
        bool on = false;
        if (!IsFlagText(text, on))
            return {};
        return { on ? 1 : 0, {} };
    }
    if (f.Kind == TOrvoFieldKind::Choice) {
        bool isNumber = false;
        // A choice matches by its number or by its caption ignoring case; the first match in the
        // list wins.
        const int number = text.toInt(&isNumber);
        for (const TOrvoFieldChoice& c : f.Choices) {
            if ((isNumber && c.Value == number)
                || text.compare(QString::fromUtf8(c.Caption), Qt::CaseInsensitive) == 0)
                return { c.Value, {} };
        }
        return {};
    }
    // Text, address and serial-number kinds and computed values are not parsed here and give an
    // empty result.
    if (!f.IsNumber() || f.Kind == TOrvoFieldKind::Computed)
        return {};

    static const QRegularExpression number(
        QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?\\s*([A-Za-z°%/]*)$"));
    const QRegularExpressionMatch m = number.match(text);
    // Sign, whole digits, an optional fraction and optional unit letters; at least one digit must
    // appear on either side of the point.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return {};
    const QString unit = m.captured(4);
    const QString ownUnit = QString::fromUtf8(f.Unit);
    // A given unit must equal the field's own unit exactly; leaving the unit out is always
    // allowed.
    if (!unit.isEmpty() && unit != ownUnit)
        return { {},
            ownUnit.isEmpty() ? QStringLiteral("it takes no unit")
                              : QStringLiteral("its unit is ") + ownUnit };
    const QString fraction = m.captured(3);
    // More digits than any field's step needs would not fit the exact arithmetic below.
    if (m.capturedLength(2) + fraction.size() > 12)
        return {};
    const int64_t scale = TenTo(int(fraction.size()));
    // For example, "12.5" gives scale 10 and shown 125.
    int64_t shown = (m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong()) * scale
        + (fraction.isEmpty() ? 0 : fraction.toLongLong());
    if (m.captured(1) == QLatin1String("-"))
        shown = -shown;
    // shown / scale = (raw + Offset) * Numerator / Denominator
    const int64_t n = shown * f.Denominator;
    const int64_t q = scale * f.Numerator;
    const bool exact = n % q == 0;
    // The raw value at or just below the one given.
    const int64_t below = FloorDiv(n, q) - f.Offset;
    // An inexact value that floors to the maximum lies above it, so it is rejected like one past
    // the range.
    if (below < minimum || below > maximum || (!exact && below == maximum))
        return {};
    const int64_t step = f.Step > 0 ? f.Step : 1;
    // The step grid is anchored at the minimum: minimum 0, step 5 and below 12 give onStep 10.
    const int64_t onStep = minimum + FloorDiv(below - minimum, step) * step;
    if (exact && onStep == below)
        return { below, {} };
    QStringList nearest;
    // Only neighbours inside the range are offered. In that example, "12" is answered "the nearest
    // it holds: 10 or 15", each followed by the unit.
    if (onStep >= minimum && onStep <= maximum)
        nearest << ShownWithUnit(f, onStep);
    if (onStep + step >= minimum && onStep + step <= maximum)
        nearest << ShownWithUnit(f, onStep + step);
    if (nearest.isEmpty())
        return {};
    return { {}, QStringLiteral("the nearest it holds: ") + nearest.join(QStringLiteral(" or ")) };
}

QString OrvoFieldTextProblem(const TOrvoFieldFormat& f, const QString& text)
{
    switch (f.Kind) {
    case TOrvoFieldKind::Text:
    case TOrvoFieldKind::SerialNumber: {
        // The length is counted in characters, which equal bytes once the range check below has
        // passed.
        if (text.size() > f.Length)
            return OrvoFieldTakes(f, 0, 0);
        for (QChar c : text) {
            // The device keeps one byte a character: only what it can show goes.
            if (c.unicode() < 0x20 || c.unicode() > 0x7e)
                return OrvoFieldTakes(f, 0, 0) + QStringLiteral(" (letters, digits, signs)");
        }
        return {};
    }
    case TOrvoFieldKind::IPv4: {
        static const QRegularExpression dotted(
            QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
        const QRegularExpressionMatch m = dotted.match(text);
        bool fits = m.hasMatch();
        // The pattern caps each part at three digits; this loop also caps its value at 255.
        for (int i = 1; fits && i <= 4; ++i)
            fits = m.captured(i).toInt() <= 255;
        return fits ? QString() : OrvoFieldTakes(f, 0, 0);
    }
    case TOrvoFieldKind::Mac: {
        static const QRegularExpression mac(QStringLiteral(
            "^[0-9A-Fa-f]{2}([:-])[0-9A-Fa-f]{2}(\\1[0-9A-Fa-f]{2}){4}$|^[0-9A-Fa-f]{12}$"));
        return mac.match(text).hasMatch() ? QString() : OrvoFieldTakes(f, 0, 0);
    }
    default:
        // Numeric, flag and choice kinds are not checked as free text; they always get their
        // description back.
        return OrvoFieldTakes(f, 0, 0);
    }
}
