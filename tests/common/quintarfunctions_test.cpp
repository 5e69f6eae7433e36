/*
 * Pins the shared helpers for text, numbers and bits to worked cases: picking fields from
 * separated lists, locale-aware integer parsing with saturation and clamping, hex and binary text,
 * fixed-point formatting, bracketed hex dumps, byte and bit access, padding, durations, version
 * parsing and comparison, serial port lists and locale separators. Most cases sit on an edge: an
 * index out of range, empty input, overflow, or a separator that differs by locale.
 */
#include "common/quintarfunctions.h"
#include "platform/SerialPortList.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One GetField case: the text, the 1-based field number and the field expected.
struct FieldCase
{
    const char* text;
    int n;
    const char* expected;
};

TEST(GetField, PicksNumberedFieldsOfASeparatedList)
{
    // Fields are counted from 1, and a missing or empty field reads as an empty string: "a;;c"
    // field 2 is empty, and ";" field 1 is the empty text before the separator.
    const FieldCase cases[] = {
        { "a;b;c", 2, "b" },
        { "a;b;c", 1, "a" },
        { "a;b;c", 0, "a" }, // below 1 reads as 1
        { "a;b;c", -5, "a" },
        { "a;b;c", 4, "" },
        { "a;b;c", 9, "" },
        { "a;b;c;", 3, "c" }, // one trailing separator is ignored
        { "a;b;c;", 4, "" },
        { "a;;c", 2, "" },
        { " a ; b ", 2, " b " }, // fields are not trimmed
        { "", 1, "" },
        { "", 3, "" },
        { ";", 1, "" },
        { "COM;/dev/ttyUSB0;38400", 2, "/dev/ttyUSB0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetField(QString::fromLatin1(c.text), c.n, QStringLiteral(";")),
            QString::fromLatin1(c.expected))
            << c.text << " field " << c.n;
}

TEST(StrToIntSafe, ConvertsSaturatesAndRejects)
{
    // The German locale groups thousands with "." so "1.234" reads as 1234, not as a decimal
    // fraction.
    const QLocale german(QLocale::German); // "." groups thousands
    EXPECT_EQ(StrToIntSafe(QStringLiteral("1.234"), german), 1234);
    EXPECT_EQ(StrToIntSafe(QStringLiteral(" 42 "), QLocale::c()), 42);
    EXPECT_EQ(StrToIntSafe(QStringLiteral("-17"), QLocale::c()), -17);
    EXPECT_EQ(StrToIntSafe(QStringLiteral("abc"), QLocale::c()), 0);
    EXPECT_EQ(StrToIntSafe(QString(), QLocale::c()), 0);
    // A number followed by other characters is rejected as a whole and gives 0, not the leading
    // 12.
    EXPECT_EQ(StrToIntSafe(QStringLiteral("12abc"), QLocale::c()), 0);
    // A value that still parses as a wider integer saturates at the int32 limits, while the
    // 23-digit value fails to parse at all and reads as 0.
    EXPECT_EQ(StrToIntSafe(QStringLiteral("12345678901"), QLocale::c()),
        std::numeric_limits<int32_t>::max());
    EXPECT_EQ(StrToIntSafe(QStringLiteral("-12345678901"), QLocale::c()),
        std::numeric_limits<int32_t>::min());
    EXPECT_EQ(StrToIntSafe(QStringLiteral("99999999999999999999999"), QLocale::c()), 0);
}

TEST(StrToByteSafe, ClampsToAByte)
{
    // Unlike the list conversion further down, out-of-range values clamp: 300 gives 255 and -4
    // gives 0.
    EXPECT_EQ(StrToByteSafe(QStringLiteral("300"), QLocale::c()), 255);
    EXPECT_EQ(StrToByteSafe(QStringLiteral("-4"), QLocale::c()), 0);
    EXPECT_EQ(StrToByteSafe(QStringLiteral("17"), QLocale::c()), 17);
    EXPECT_EQ(StrToByteSafe(QStringLiteral("x"), QLocale::c()), 0);
}

TEST(HexText, ReadsAndWritesHexadecimal)
{
    // A leading "$" is accepted and whitespace anywhere is skipped, so " 1 2\t3\n" reads as 0x123.
    EXPECT_EQ(HexStrToInt(QStringLiteral("1F")), 0x1F);
    EXPECT_EQ(HexStrToInt(QStringLiteral("$ff")), 255);
    EXPECT_EQ(HexStrToInt(QStringLiteral(" 1 2\t3\n")), 0x123);
    // Eight hex digits wrap into the 32-bit sign, so FFFFFFFF is -1; nine digits no longer fit and
    // give 0.
    EXPECT_EQ(HexStrToInt(QStringLiteral("FFFFFFFF")), -1);
    EXPECT_EQ(HexStrToInt(QStringLiteral("1FFFFFFFF")), 0);
    EXPECT_EQ(HexStrToInt(QStringLiteral("zz")), 0);
    EXPECT_EQ(HexStrToInt(QString()), 0);
    // Output is lower case without padding, and a negative number is written as its 32-bit
    // pattern.
    EXPECT_EQ(IntToHexText(255), QStringLiteral("ff"));
    EXPECT_EQ(IntToHexText(0), QStringLiteral("0"));
    EXPECT_EQ(IntToHexText(-1), QStringLiteral("ffffffff"));
    EXPECT_EQ(IntToHexText64(0x123456789aLL), QStringLiteral("123456789a"));
}

TEST(FormatFixed, UsesLocaleSeparatorAndTypePrecision)
{
    // The decimal separator comes from the locale, and the count of decimals is always filled with
    // zeros.
    EXPECT_EQ(FormatFixed(851.0125, 6, QLocale::c()), QStringLiteral("851.012500"));
    EXPECT_EQ(FormatFixed(851.0125, 6, QLocale(QLocale::German)), QStringLiteral("851,012500"));
    // A float is rounded to its own 7 digits, not shown with its binary tail.
    EXPECT_EQ(FormatFixed(851.0125f, 6, QLocale::c()), QStringLiteral("851.012500"));
    // No thousands separator is inserted.
    EXPECT_EQ(FormatFixed(1234567.0, 2, QLocale::c()), QStringLiteral("1234567.00"));
    EXPECT_EQ(FormatFixed(-0.5, 1, QLocale::c()), QStringLiteral("-0.5"));
    // The padded form right-aligns the text in a field eight characters wide.
    EXPECT_EQ(FormatFixedPadded(1.5, 2, 8, QLocale::c()), QStringLiteral("    1.50"));
}

TEST(HexDump, BracketsEveryByte)
{
    // Each byte is written as two upper-case digits inside brackets.
    EXPECT_EQ(HexDump(QByteArray::fromHex("6608")), QStringLiteral("[66][08]"));
    EXPECT_EQ(HexDump(QByteArray::fromHex("00ffc3")), QStringLiteral("[00][FF][C3]"));
    EXPECT_TRUE(HexDump(QByteArray()).isEmpty());
    const uint8_t raw[] = { 0x1E, 0x01 };
    EXPECT_EQ(HexDumpBuffer(raw, 2), QStringLiteral("[1E][01]"));
    // A null buffer gives empty text even when a length is passed.
    EXPECT_TRUE(HexDumpBuffer(nullptr, 4).isEmpty());
}

TEST(Bits, ByteWordAndBitHelpers)
{
    // Index 0 is the lowest byte; indexes outside 0 to 3 give 0.
    EXPECT_EQ(ByteOf(0x12345678u, 0), 0x78);
    EXPECT_EQ(ByteOf(0x12345678u, 3), 0x12);
    EXPECT_EQ(ByteOf(0x12345678u, 4), 0);
    EXPECT_EQ(ByteOf(0x12345678u, -1), 0);
    EXPECT_EQ(MakeWord(0x12, 0x34), 0x1234);
    // Bit indexes outside the type's width read as not set.
    EXPECT_TRUE(BitIsSet(uint16_t(0x8000), 15));
    EXPECT_FALSE(BitIsSet(uint16_t(0x8000), 16));
    EXPECT_TRUE(BitIsSet(uint32_t(0x80000000u), 31));
    EXPECT_FALSE(BitIsSet(uint32_t(1), -1));

    // SetBit changes its argument in place, for 8, 16 and 32-bit values alike.
    uint8_t b = 0;
    SetBit(b, 7, true);
    EXPECT_EQ(b, 0x80);
    SetBit(b, 8, true); // out of range changes nothing
    EXPECT_EQ(b, 0x80);
    uint16_t w = 0xFFFF;
    SetBit(w, 0, false);
    EXPECT_EQ(w, 0xFFFE);
    uint32_t d = 0;
    SetBit(d, 31, true);
    EXPECT_EQ(d, 0x80000000u);

    // BitField takes a start bit and a width: from 0xABCD, 8 bits from bit 4 give 0xBC; a start
    // past the word or a width of 0 gives 0.
    EXPECT_EQ(BitField(0xABCDu, 4, 8), 0xBCu);
    EXPECT_EQ(BitField(0xFFFFFFFFu, 0, 32), 0xFFFFFFFFu);
    EXPECT_EQ(BitField(0xFFFFFFFFu, 32, 4), 0u);
    EXPECT_EQ(BitField(0xFFu, 0, 0), 0u);
}

TEST(BinaryText, ConvertsBothWays)
{
    // The width sets the number of digits, with leading zeros; a width of 0 gives empty text.
    EXPECT_EQ(IntToBinStr(5, 4), QStringLiteral("0101"));
    EXPECT_EQ(IntToBinStr(0xFF, 0), QString());
    // The result is decimal text, not a number.
    EXPECT_EQ(BinStrToInt(QStringLiteral("0101")), QStringLiteral("5"));
    EXPECT_EQ(BinStrToInt(QStringLiteral("1x1")), QStringLiteral("5")); // others count as 0
    EXPECT_EQ(BinStrToInt(QString()), QStringLiteral("0"));
}

TEST(ValueText, PrefixesAndLists)
{
    // A prefix of x or 0x means hex and b means binary; without one the trimmed text is decimal,
    // and the result is always decimal text.
    EXPECT_EQ(ParseValueText(QStringLiteral("x1F")), QStringLiteral("31"));
    EXPECT_EQ(ParseValueText(QStringLiteral("0x1b")), QStringLiteral("27")); // hex wins over b
    EXPECT_EQ(ParseValueText(QStringLiteral("b101")), QStringLiteral("5"));
    EXPECT_EQ(ParseValueText(QStringLiteral(" 42 ")), QStringLiteral("42"));
    // Each comma-separated value keeps only its low byte rather than clamping: 1, x10 is 0x10, b11
    // is 3, 300 becomes 300 - 256 = 44 = 0x2c, and -1 becomes 0xff.
    EXPECT_EQ(
        ListToByteString(QStringLiteral("1,x10,b11,300,-1")), QByteArray::fromHex("0110032cff"));
    EXPECT_TRUE(ListToByteString(QString()).isEmpty());
    // A value that cannot be read still gives one zero byte.
    EXPECT_EQ(ListToByteString(QStringLiteral("abc")), QByteArray(1, '\0'));
}

TEST(Padding, PadsToLength)
{
    // Blanks, tabs and NUL characters are removed from both ends.
    EXPECT_EQ(TrimText(QString::fromLatin1(" AB\0\0\t ", 8)), QStringLiteral("AB"));
    EXPECT_EQ(TrimText(QString(3, QChar(0))), QString());
    // The boolean chooses padding in front; text already longer than the length is returned
    // unchanged.
    EXPECT_EQ(PadString(QStringLiteral("7"), QLatin1Char('0'), true, 3), QStringLiteral("007"));
    EXPECT_EQ(PadString(QStringLiteral("7"), QLatin1Char('.'), false, 3), QStringLiteral("7.."));
    EXPECT_EQ(PadString(QStringLiteral("1234"), QLatin1Char('0'), true, 3), QStringLiteral("1234"));
    EXPECT_EQ(PadBlanks(QStringLiteral("ab"), 4), QStringLiteral("  ab"));
}

TEST(SecondsToText, LongAndShortForms)
{
    // 18427 s is 5 h (18000 s) plus 427 s, which is 7 min 7 s; the long form pads minutes and
    // seconds to two digits, and the short form is h:mm:ss.
    EXPECT_EQ(SecondsToText(18427, true), QStringLiteral("5h 07m 07s"));
    EXPECT_EQ(SecondsToText(18427, false), QStringLiteral("5:07:07"));
    EXPECT_EQ(SecondsToText(0, false), QStringLiteral("0:00:00"));
}

TEST(Versions, ParseAndCompare)
{
    // Missing parts read as 0, text that is not a version reads as all zeros, and a part above
    // 65535 clamps to 0xFFFF.
    const TSoftwareVersion v = ParseVersion(QStringLiteral("3.1.0.9"));
    EXPECT_EQ(v, (TSoftwareVersion { 3, 1, 0, 9 }));
    EXPECT_EQ(ParseVersion(QStringLiteral("2.5")), (TSoftwareVersion { 2, 5, 0, 0 }));
    EXPECT_EQ(ParseVersion(QStringLiteral("junk")), (TSoftwareVersion {}));
    EXPECT_EQ(ParseVersion(QStringLiteral("70000.1")).Version, 0xFFFF);

    struct Case
    {
        const char* a;
        const char* b;
        bool older;
    };
    // Parts are compared from left to right, and equal versions are not older.
    const Case cases[] = {
        { "3.1.0.9", "3.1.1.0", true },
        { "3.2.0.0", "3.1.9.9", false },
        { "3.1.1.0", "3.1.1.0", false },
        { "2.9.9.9", "3.0.0.0", true },
        { "3.0.0.1", "3.0.0.2", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionIsOlder(ParseVersion(QString::fromLatin1(c.a)),
                      ParseVersion(QString::fromLatin1(c.b))),
            c.older)
            << c.a << " vs " << c.b;
}

TEST(Versions, OwnProgramVersion)
{
    // The running program reports the version the build was given, and a file that does not exist
    // has no version text.
    EXPECT_EQ(GetOwnVersion(), ParseVersion(QStringLiteral(ORVO_VERSION)));
    EXPECT_TRUE(FileVersionText(QStringLiteral("/no/such/program"), true).isEmpty());
}

TEST(ComPorts, ListsNumbersThenLocations)
{
    const QString sep = QStringLiteral(";");
    // COM names reduce to their numbers and are sorted numerically; 0 and 65 are dropped, leaving
    // empty text when nothing is left.
    EXPECT_EQ(FormatComPortList({ QStringLiteral("COM1") }, sep), QStringLiteral("1"));
    EXPECT_EQ(FormatComPortList(
                  { QStringLiteral("COM4"), QStringLiteral("COM1"), QStringLiteral("COM3") }, sep),
        QStringLiteral("1;3;4"));
    EXPECT_EQ(
        FormatComPortList({ QStringLiteral("COM65"), QStringLiteral("COM0") }, sep), QString());
    // Device paths are kept whole and sorted as text.
    EXPECT_EQ(
        FormatComPortList({ QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyS0") }, sep),
        QStringLiteral("/dev/ttyS0;/dev/ttyUSB0"));
    EXPECT_EQ(FormatComPortList({}, sep), QString());
}

TEST(LocaleSeparators, ComeFromTheLocaleFormats)
{
    // The separators are read from the locale's own date and time formats, not fixed.
    EXPECT_EQ(LocaleDateSeparator(QLocale(QLocale::German)), QStringLiteral("."));
    EXPECT_EQ(LocaleDateSeparator(QLocale(QLocale::English, QLocale::UnitedKingdom)),
        QStringLiteral("/"));
    EXPECT_EQ(LocaleTimeSeparator(QLocale(QLocale::German)), QStringLiteral(":"));
}

} // namespace
