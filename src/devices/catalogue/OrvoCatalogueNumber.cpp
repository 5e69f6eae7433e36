/*
 * Parses catalogue number text in three notations. OrvoCatalogueExactNumber picks the base from an
 * 'x' or 'b' marker or a sign, then hands the digits to catalogueDigits. catalogueDigits saturates
 * just past the 32-bit range. OrvoCatalogueNumber clamps that result to the range, with 0 for
 * non-numbers. OrvoCatalogueList applies it item by item.
 */
#include "devices/catalogue/OrvoCatalogueNumber.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();

// Digits of the base only, at least one; a value past the 32-bit range stops growing just
// beyond it, so a long text neither overflows nor passes for a value that fits.
std::optional<int64_t> catalogueDigits(QStringView text, int base, bool negative)
{
    if (text.isEmpty())
        return std::nullopt;
    int64_t v = 0;
    for (QChar c : text) {
        // toLower makes "A" and "a" the same hex digit. Any character that is not 0-9 or a-f maps
        // to the base itself and is refused, as is a letter in base 10.
        const char16_t u = c.toLower().unicode();
        const int d = (u >= u'0' && u <= u'9') ? u - u'0'
            : (u >= u'a' && u <= u'f')         ? 10 + (u - u'a')
                                               : base;
        if (d >= base)
            return std::nullopt;
        // Saturating at kMax+2 puts a negated value at kMin-1, so both directions land just
        // outside the range: "9999999999" stops at 2147483649.
        v = std::min<int64_t>(v * base + d, kMax + 2);
    }
    return negative ? -v : v;
}

} // namespace

std::optional<int64_t> OrvoCatalogueExactNumber(const QString& value)
{
    const QString t = value.trimmed();
    // Any 'x' starts the digits and whatever precedes it is ignored: "0x1F" gives 31, and "12x"
    // leaves no digits and gives nullopt. Hex and binary values are never negative.
    const qsizetype x = t.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
    if (x >= 0)
        return catalogueDigits(QStringView(t).mid(x + 1).trimmed(), 16, false);
    // Tested only when there is no 'x', since 'b' is also a hex digit: "x1b" is hex 27, "0b101" is
    // binary 5.
    const qsizetype b = t.indexOf(QLatin1Char('b'), 0, Qt::CaseInsensitive);
    if (b >= 0)
        return catalogueDigits(QStringView(t).mid(b + 1).trimmed(), 2, false);
    const bool negative = t.startsWith(QLatin1Char('-'));
    // Only one leading sign is removed: in "+-5" the '-' reaches the digits and is refused.
    const QStringView body
        = (negative || t.startsWith(QLatin1Char('+'))) ? QStringView(t).mid(1) : QStringView(t);
    return catalogueDigits(body, 10, negative);
}

int32_t OrvoCatalogueNumber(const QString& value)
{
    return int32_t(std::clamp(OrvoCatalogueExactNumber(value).value_or(0), kMin, kMax));
}

QByteArray OrvoCatalogueList(const QString& value)
{
    QByteArray out;
    for (const QString& item : value.split(QLatin1Char(','))) {
        // Parsing stops at the first empty item: "1,,3" gives one byte, and an empty value gives
        // none. The byte cast wraps: "256" gives 0, "-1" gives 255.
        if (item.trimmed().isEmpty())
            break;
        out.append(char(uint8_t(OrvoCatalogueNumber(item))));
    }
    return out;
}
