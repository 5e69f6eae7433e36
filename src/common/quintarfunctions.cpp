/*
 * Holds stateless conversion helpers, where a failed conversion gives 0 or empty text instead of
 * an error. The parsers feed one another: ListToByteString passes each item through
 * ParseValueText, which hands prefixed text to HexStrToInt or BinStrToInt, and StrToIntSafe
 * underlies the byte, version and list fallbacks. The three FormatFixed overloads differ only in
 * the significant-digit count they pass to formatRounded. Version texts and port names come from
 * the platform layer and are only parsed or formatted here.
 */
#include "common/quintarfunctions.h"

#include "platform/SerialPortList.h"
#include "platform/VersionResource.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

QString GetField(const QString& text, int n, const QString& separator)
{
    if (text.isEmpty())
        return {};
    if (n < 1)
        n = 1;
    QString t = text;
    // Only one trailing separator is removed: "a;;" becomes "a;", which splits into "a" and an
    // empty field 2. With "a;b;" and n = 3 only two fields remain, so the result is empty text.
    if (!separator.isEmpty() && t.endsWith(separator))
        t.chop(separator.size());
    // With no separator the whole text is the single field 1.
    if (separator.isEmpty())
        return n == 1 ? t : QString();
    const QStringList fields = t.split(separator, Qt::KeepEmptyParts);
    if (n > fields.size())
        return {};
    return fields.at(n - 1);
}

int32_t StrToIntSafe(const QString& text, const QLocale& locale)
{
    QString t = text.trimmed();
    const QString group = locale.groupSeparator();
    // With a locale whose group separator is ".", the text "9.600" reads as 9600.
    if (!group.isEmpty())
        t.remove(group);
    bool ok = false;
    // Conversion is base 10 only. A value beyond the 64-bit range fails here and gives 0 rather
    // than saturating. "3000000000" converts and is then clamped to 2147483647.
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok)
        return 0;
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

uint8_t StrToByteSafe(const QString& text, const QLocale& locale)
{
    // "300" gives 255 and "-5" gives 0.
    return uint8_t(std::clamp<int32_t>(StrToIntSafe(text, locale), 0, 255));
}

int32_t HexStrToInt(const QString& text)
{
    QString t;
    t.reserve(text.size());
    // Characters with code 32 or below are dropped anywhere in the text, not only at the ends, so
    // "FF FF" reads as FFFF.
    for (QChar c : text) {
        if (c.unicode() > 32)
            t.append(c);
    }
    if (t.startsWith(QLatin1Char('$')))
        t.remove(0, 1);
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok, 16);
    // A value wider than 32 bits gives 0 instead of a truncated value. "FFFFFFFF" passes and comes
    // back as -1.
    if (!ok || v > 0xFFFFFFFFull)
        return 0;
    return int32_t(uint32_t(v));
}

QString IntToHexText(int32_t value)
{
    return QString::number(uint32_t(value), 16);
}

QString IntToHexText64(int64_t value)
{
    return QString::number(uint64_t(value), 16);
}

namespace {

QString formatRounded(double value, int significant, int digits, const QLocale& locale)
{
    // Infinity and NaN skip rounding and return the locale's own text for them.
    if (!std::isfinite(value))
        return locale.toString(value);
    // Negative decimal counts are treated as 0.
    if (digits < 0)
        digits = 0;
    // Round to the precision of the source type first, then lay out the decimals.
    const double rounded = QString::number(value, 'g', significant).toDouble();
    const double magnitude = std::fabs(rounded);
    // When the rounded integer part needs more digits than the type holds, fixed notation would
    // show digits the type never had, so exponent form is used. A float 123456789 has 9 integer
    // digits against 7 significant, so it prints about 1.234568e+08 in the locale's form.
    if (magnitude >= 1.0 && std::floor(std::log10(magnitude)) + 1 > significant)
        return locale.toString(rounded, 'e', std::max(0, significant - 1));
    QString s = locale.toString(rounded, 'f', digits);
    // Any group separators the locale inserted into the fixed text are removed, so the number
    // stays one unbroken run of digits.
    s.remove(locale.groupSeparator());
    return s;
}

} // namespace

QString FormatFixed(long double value, int digits, const QLocale& locale)
{
    // A double carries 17 significant digits at most; that is as close to 18 as Qt formats.
    return formatRounded(double(value), 17, digits, locale);
}

QString FormatFixed(double value, int digits, const QLocale& locale)
{
    return formatRounded(value, 15, digits, locale);
}

QString FormatFixed(float value, int digits, const QLocale& locale)
{
    return formatRounded(double(value), 7, digits, locale);
}

QString FormatFixedPadded(double value, int digits, int width, const QLocale& locale)
{
    return PadBlanks(FormatFixed(value, digits, locale), width, true);
}

QString HexDump(const QByteArray& bytes)
{
    return HexDumpBuffer(bytes.constData(), std::size_t(bytes.size()));
}

QString HexDumpBuffer(const void* buffer, std::size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    // A null buffer or a zero count gives empty text. Otherwise each byte takes exactly four
    // characters, which is why count * 4 is reserved.
    if (!buffer || count == 0)
        return out;
    out.reserve(qsizetype(count * 4));
    const auto* p = static_cast<const uint8_t*>(buffer);
    for (std::size_t i = 0; i < count; ++i) {
        out.append(QLatin1Char('['));
        // High nibble first: byte 0xA5 gives [A5].
        out.append(QLatin1Char(digits[p[i] >> 4]));
        out.append(QLatin1Char(digits[p[i] & 0x0F]));
        out.append(QLatin1Char(']'));
    }
    return out;
}

uint8_t ByteOf(uint32_t value, int n)
{
    if (n < 0 || n > 3)
        return 0;
    // ByteOf(0x12345678, 1) gives 0x56.
    return uint8_t(value >> (8 * n));
}

uint16_t MakeWord(uint8_t high, uint8_t low)
{
    // MakeWord(0x12, 0x34) gives 0x1234.
    return uint16_t(uint16_t(high) * 256 + low);
}

bool BitIsSet(uint16_t value, int n)
{
    // A bit number outside the type gives false rather than shifting by an out-of-range count.
    return n >= 0 && n < 16 && ((value >> n) & 1u);
}

bool BitIsSet(uint32_t value, int n)
{
    return n >= 0 && n < 32 && ((value >> n) & 1u);
}

namespace {
template <typename T> void setBitIn(T& value, int n, bool on)
{
    // An out-of-range bit number leaves the value unchanged. The casts keep the mask and the
    // result in T after the promotion of narrow types to int.
    if (n < 0 || n >= int(sizeof(T) * 8))
        return;
    const T mask = T(T(1) << n);
    value = on ? T(value | mask) : T(value & T(~mask));
}
} // namespace

void SetBit(uint8_t& value, int n, bool on)
{
    setBitIn(value, n, on);
}
void SetBit(uint16_t& value, int n, bool on)
{
    setBitIn(value, n, on);
}
void SetBit(uint32_t& value, int n, bool on)
{
    setBitIn(value, n, on);
}

uint32_t BitField(uint32_t value, int shift, int width)
{
    if (shift < 0 || shift >= 32 || width <= 0)
        return 0;
    const uint32_t shifted = value >> shift;
    // A width of 32 or more returns all shifted bits, which also avoids shifting 1 by 32.
    // BitField(0xABCD, 4, 8) gives 0xBC.
    if (width >= 32)
        return shifted;
    return shifted & ((uint32_t(1) << width) - 1);
}

QString IntToBinStr(uint32_t value, int count)
{
    QString out;
    // A count of 0 or less gives empty text, and bits from 32 up read as 0. IntToBinStr(5, 4)
    // gives "0101".
    for (int i = count - 1; i >= 0; --i)
        out.append(BitIsSet(value, i) ? QLatin1Char('1') : QLatin1Char('0'));
    return out;
}

QString BinStrToInt(const QString& text)
{
    uint64_t v = 0;
    const int n = int(text.size());
    // Reads from the right, so the last character is bit 0, and only the last 64 characters count.
    // "101" gives "5".
    for (int i = 0; i < n && i < 64; ++i) {
        if (text.at(n - 1 - i) == QLatin1Char('1'))
            v |= uint64_t(1) << i;
    }
    return QString::number(v);
}

QString ParseValueText(const QString& text)
{
    const QString t = text.trimmed();
    // The x test comes first, so "0xB1" is read as hex even though it contains a b. Anything
    // before the marker, such as the leading 0, is ignored, and unreadable hex gives "0".
    const qsizetype x = t.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
    if (x >= 0)
        return QString::number(uint32_t(HexStrToInt(t.mid(x + 1))));
    const qsizetype b = t.indexOf(QLatin1Char('b'), 0, Qt::CaseInsensitive);
    if (b >= 0)
        return BinStrToInt(t.mid(b + 1).trimmed());
    return t;
}

QByteArray ListToByteString(const QString& text)
{
    QByteArray out;
    if (text.trimmed().isEmpty())
        return out;
    const QStringList items = text.split(QLatin1Char(','));
    out.reserve(items.size());
    for (const QString& item : items) {
        // Values above 32 bits saturate in StrToIntSafe; the 64-bit parse keeps their low byte.
        const QString dec = ParseValueText(item);
        bool ok = false;
        const qulonglong big = dec.toULongLong(&ok);
        // An empty item, as in "1,,2", fails both parses and gives byte 0.
        out.append(char(ok ? uint8_t(big & 0xFF) : uint8_t(StrToIntSafe(dec) & 0xFF)));
    }
    return out;
}

QString TrimText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Unlike QString::trimmed, this treats zero bytes and every other code up to 32 as blanks.
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString PadString(const QString& text, QChar pad, bool onTheLeft, int length)
{
    // Text already at or over the length is returned unchanged and never cut.
    if (text.size() >= length)
        return text;
    const QString fill(length - text.size(), pad);
    return onTheLeft ? fill + text : text + fill;
}

QString PadBlanks(const QString& text, int length, bool onTheLeft)
{
    return PadString(text, QLatin1Char(' '), onTheLeft, length);
}

QString SecondsToText(int64_t seconds, bool longForm)
{
    const bool negative = seconds < 0;
    // Negating seconds + 1 before adding 1 keeps INT64_MIN from overflowing. -3661 gives s = 3661
    // and so "-1:01:01"; hours are not wrapped at 24.
    const uint64_t s = negative ? uint64_t(-(seconds + 1)) + 1 : uint64_t(seconds);
    const uint64_t h = s / 3600;
    const uint64_t m = (s / 60) % 60;
    const uint64_t sec = s % 60;
    const QString mm = QString::number(m).rightJustified(2, QLatin1Char('0'));
    const QString ss = QString::number(sec).rightJustified(2, QLatin1Char('0'));
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (longForm)
        return sign + QString::number(h) + QStringLiteral("h ") + mm + QStringLiteral("m ") + ss
            + QStringLiteral("s");
    return sign + QString::number(h) + QLatin1Char(':') + mm + QLatin1Char(':') + ss;
}

TSoftwareVersion ParseVersion(const QString& text)
{
    TSoftwareVersion v;
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    uint16_t* fields[] = { &v.Version, &v.SubVersion, &v.Release, &v.Build };
    // Parts past the fourth are ignored, and each part is clamped to 0..65535, so "3.70000.x"
    // gives 3.65535.0.0.
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *fields[i] = uint16_t(std::clamp<int32_t>(StrToIntSafe(parts.at(i)), 0, 0xFFFF));
    return v;
}

TSoftwareVersion GetOwnVersion()
{
    return ParseVersion(OwnProgramVersionText());
}

QString FileVersionText(const QString& fileName, bool full)
{
    const QString text = ProgramFileVersionText(fileName);
    // A file with no readable version text gives empty text rather than "0.0".
    if (text.isEmpty())
        return {};
    const TSoftwareVersion v = ParseVersion(text);
    QString out = QString::number(v.Version) + QLatin1Char('.') + QString::number(v.SubVersion);
    if (full)
        out += QLatin1Char('.') + QString::number(v.Release) + QLatin1Char('.')
            + QString::number(v.Build);
    return out;
}

bool VersionIsOlder(const TSoftwareVersion& a, const TSoftwareVersion& b)
{
    if (a.Version != b.Version)
        return a.Version < b.Version;
    if (a.SubVersion != b.SubVersion)
        return a.SubVersion < b.SubVersion;
    if (a.Release != b.Release)
        return a.Release < b.Release;
    // Equal versions are not older.
    return a.Build < b.Build;
}

QString AvailableComPorts(const QString& separator)
{
    return FormatComPortList(PresentSerialPortNames(), separator);
}

namespace {
QString firstSeparatorIn(const QString& format, const QString& fallback)
{
    // The separator is the first run of characters between two field letters of the format.
    qsizetype i = 0;
    while (i < format.size() && format.at(i).isLetter())
        ++i;
    // A format that starts with a non-letter, or holds only letters, gives the fallback.
    if (i == 0 || i >= format.size())
        return fallback;
    qsizetype j = i;
    while (j < format.size() && !format.at(j).isLetter() && format.at(j) != QLatin1Char('\''))
        ++j;
    // Blanks are trimmed, so "dd.MM.yyyy" gives "." while "d MMM yyyy" leaves nothing and falls
    // back to "/".
    const QString sep = format.mid(i, j - i).trimmed();
    return sep.isEmpty() ? fallback : sep;
}
} // namespace

QString LocaleDateSeparator(const QLocale& locale)
{
    return firstSeparatorIn(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
}

QString LocaleTimeSeparator(const QLocale& locale)
{
    return firstSeparatorIn(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
}
