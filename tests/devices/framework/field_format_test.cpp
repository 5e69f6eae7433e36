// What a field's format makes of the text a user types, and how it shows a raw value: the exact
// steps between the two, units, flags, choices and addresses.

#include "devices/framework/OrvoFieldFormat.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

// Raw values count tenths of a second: raw 25 shows as "2.5" and the top raw 255 as "25.5", so
// "25.6" would need raw 256, one above the range.
constexpr TOrvoFieldFormat Tenths = OrvoDecimalFormat("s", 1, 10, 1);
// Raw values still count tenths (105 shows as 10.5), but the cases accept only multiples of 5.
// Typed text must therefore land on a half-dB step: "10.3" falls between raw 100 and 105 and is
// refused.
constexpr TOrvoFieldFormat HalfDb = OrvoDecimalFormat("dB", 1, 10, 1, 5);
// A byte that counts from -20 dBm.
constexpr TOrvoFieldFormat Offset = OrvoDecimalFormat("dBm", 1, 1, 0, 1, -20);
// Volts of an A/D byte over 3.3 V.
constexpr TOrvoFieldFormat Volts = OrvoComputedFormat("V", 33, 2550, 2);
// Each choice pairs a raw number with a caption. The parse cases match a caption regardless of
// case ("slave" becomes 1), also take the bare number, and refuse a number with no choice ("2").
constexpr std::array ModeChoices { TOrvoFieldChoice { 0, "Master" },
    TOrvoFieldChoice { 1, "Slave" } };
constexpr TOrvoFieldFormat Mode = OrvoChoiceFormat(ModeChoices);

TEST(FieldFormat, TypedValuesBecomeRawNumbersOnTheStep)
{
    // One parse case: the text is read against the format and the inclusive raw range [min, max]
    // the test passes alongside it.
    struct Case
    {
        const char* name;
        const TOrvoFieldFormat& format;
        int min;
        int max;
        const char* text;
        // Empty when the text is refused.
        std::optional<int64_t> raw;
        // Empty for a plain refusal (out of range, a word, empty text, a hex number, a flag of 2,
        // a computed field). Filled only for a wrong or unwanted unit, or for a number between two
        // steps, where it names the two nearest held values in shown units.
        const char* hint;
    };
    const Case cases[] = {
        { "tenths", Tenths, 0, 255, "2.5", 25, "" },
        { "tenths with unit", Tenths, 0, 255, "2.5s", 25, "" },
        { "tenths with spaced unit", Tenths, 0, 255, " 2.5 s ", 25, "" },
        { "whole seconds", Tenths, 0, 255, "25", 250, "" },
        { "largest", Tenths, 0, 255, "25.5", 255, "" },
        { "above the range", Tenths, 0, 255, "25.6", {}, "" },
        { "below the range", Tenths, 0, 255, "-0.1", {}, "" },
        { "between raw values", Tenths, 0, 255, "2.55", {},
            "the nearest it holds: 2.5 s or 2.6 s" },
        { "wrong unit", Tenths, 0, 255, "2.5ms", {}, "its unit is s" },
        { "half dB", HalfDb, 0, 300, "10.5", 105, "" },
        { "half dB with unit", HalfDb, 0, 300, "10.5dB", 105, "" },
        { "dBm for a dB field", HalfDb, 0, 300, "10.5dBm", {}, "its unit is dB" },
        { "between half dBs", HalfDb, 0, 300, "10.3", {},
            "the nearest it holds: 10.0 dB or 10.5 dB" },
        { "between half dBs at the top", HalfDb, 0, 300, "29.9", {},
            "the nearest it holds: 29.5 dB or 30.0 dB" },
        { "trailing zeros", HalfDb, 0, 300, "10.500", 105, "" },
        { "offset", Offset, 0, 40, "-20", 0, "" },
        { "offset top", Offset, 0, 40, "20dBm", 40, "" },
        { "offset below", Offset, 0, 40, "-21", {}, "" },
        { "a word", HalfDb, 0, 300, "ten", {}, "" },
        { "empty", HalfDb, 0, 300, "", {}, "" },
        { "a hexadecimal number", OrvoIntegerFormat(), 0, 300, "0x10", {}, "" },
        { "a unit on a plain number", OrvoIntegerFormat(), 0, 300, "7dB", {}, "it takes no unit" },
        { "integer", OrvoIntegerFormat("ch"), 1, 1440, "1440", 1440, "" },
        { "integer with a fraction", OrvoIntegerFormat("ch"), 1, 1440, "2.5", {},
            "the nearest it holds: 2 ch or 3 ch" },
        { "negative integer", OrvoIntegerFormat(), -5, 255, "-5", -5, "" },
        { "flag true", OrvoFlagFormat(), 0, 1, "true", 1, "" },
        { "flag On", OrvoFlagFormat(), 0, 1, "On", 1, "" },
        { "flag 0", OrvoFlagFormat(), 0, 1, "0", 0, "" },
        { "flag off", OrvoFlagFormat(), 0, 1, "off", 0, "" },
        { "flag 2", OrvoFlagFormat(), 0, 1, "2", {}, "" },
        { "choice by caption", Mode, 0, 1, "slave", 1, "" },
        { "choice by number", Mode, 0, 1, "0", 0, "" },
        { "unknown choice", Mode, 0, 1, "Repeater", {}, "" },
        { "choice number unknown", Mode, 0, 1, "2", {}, "" },
        { "computed", Volts, 0, 255, "1", {}, "" },
    };
    // Every case goes through the same call, so a case that fails reports itself by name through
    // the streamed message.
    for (const Case& c : cases) {
        const TOrvoParsedField parsed
            = OrvoParseFieldText(c.format, c.min, c.max, QString::fromUtf8(c.text));
        // Comparing the optionals makes a refused parse ({}) differ from any accepted raw number,
        // including 0.
        EXPECT_EQ(parsed.Raw, c.raw) << c.name;
        EXPECT_EQ(parsed.Hint, QString::fromUtf8(c.hint)) << c.name;
    }
}

TEST(FieldFormat, RawValuesShowAsTheWindowShowsThem)
{
    EXPECT_EQ(OrvoFieldShownText(Tenths, 25), QStringLiteral("2.5"));
    // Decimal formats keep their one decimal even for zero.
    EXPECT_EQ(OrvoFieldShownText(Tenths, 0), QStringLiteral("0.0"));
    EXPECT_EQ(OrvoFieldShownText(HalfDb, 300), QStringLiteral("30.0"));
    // The offset is added for display: raw 0 shows as -20, matching "-20" parsing to raw 0 above.
    EXPECT_EQ(OrvoFieldShownText(Offset, 0), QStringLiteral("-20"));
    // A negative raw value keeps its sign through the tenths scaling: -5 becomes "-0.5".
    EXPECT_EQ(OrvoFieldShownText(OrvoDecimalFormat("dB", 1, 10, 1), -5), QStringLiteral("-0.5"));
    // 255 * 3.3 / 255 and 128 * 3.3 / 255 = 1.6564..., rounded as the window rounds.
    EXPECT_EQ(OrvoFieldShownText(Volts, 255), QStringLiteral("3.30"));
    EXPECT_EQ(OrvoFieldShownText(Volts, 128), QStringLiteral("1.66"));
    // A raw value with a caption shows the caption.
    EXPECT_EQ(OrvoFieldShownText(Mode, 1), QStringLiteral("Slave"));
    // A raw value with no caption falls back to the bare number.
    EXPECT_EQ(OrvoFieldShownText(Mode, 7), QStringLiteral("7"));
    EXPECT_EQ(OrvoFieldShownText(OrvoFlagFormat(), 1), QStringLiteral("true"));
    // The numeric form of the shown value, here raw 105 in tenths, for callers that need a number
    // rather than text.
    EXPECT_DOUBLE_EQ(OrvoFieldShownValue(HalfDb, 105), 10.5);
}

// The text a refusal gives: the kind, the range in shown units, the unit and the step.
TEST(FieldFormat, WhatAFieldTakesIsSaidInItsOwnUnits)
{
    // The raw limits 0 and 300 become 0.0 and 30.0 in shown units, and the step of raw 5 becomes
    // 0.5.
    EXPECT_EQ(OrvoFieldTakes(HalfDb, 0, 300),
        QStringLiteral("a decimal from 0.0 to 30.0 dB in steps of 0.5"));
    EXPECT_EQ(OrvoFieldTakes(Tenths, 0, 255),
        QStringLiteral("a decimal from 0.0 to 25.5 s in steps of 0.1"));
    EXPECT_EQ(
        OrvoFieldTakes(OrvoIntegerFormat(), 0, 18), QStringLiteral("a whole number from 0 to 18"));
    EXPECT_EQ(OrvoFieldTakes(OrvoIntegerFormat("ch"), 1, 1440),
        QStringLiteral("a whole number from 1 to 1440 ch"));
    // Choices are listed as caption with its raw number in brackets, in table order.
    EXPECT_EQ(OrvoFieldTakes(Mode, 0, 1), QStringLiteral("one of Master (0), Slave (1)"));
    EXPECT_EQ(OrvoFieldTakes(OrvoFlagFormat(), 0, 1), QStringLiteral("true or false"));
}

// Texts and addresses are checked only by their form, with an empty problem string meaning the
// text fits.
TEST(FieldFormat, TextsAndAddressesAreCheckedByTheirForm)
{
    struct Case
    {
        TOrvoFieldKind kind;
        int length;
        const char* text;
        bool fits;
    };
    // IPv4 needs exactly four dotted numbers of 0..255 each. A MAC takes six hex pairs joined all
    // by colons, all by dashes or by nothing, but never mixed separators. Text must be no longer
    // than its length.
    const Case cases[] = {
        { TOrvoFieldKind::IPv4, 0, "192.168.1.10", true },
        { TOrvoFieldKind::IPv4, 0, "0.0.0.0", true },
        { TOrvoFieldKind::IPv4, 0, "255.255.255.255", true },
        { TOrvoFieldKind::IPv4, 0, "256.1.1.1", false },
        { TOrvoFieldKind::IPv4, 0, "1.2.3", false },
        { TOrvoFieldKind::IPv4, 0, "1.2.3.4.5", false },
        { TOrvoFieldKind::IPv4, 0, "host.example", false },
        { TOrvoFieldKind::IPv4, 0, "12", false },
        { TOrvoFieldKind::Mac, 0, "00:1A:2b:3C:4D:5E", true },
        { TOrvoFieldKind::Mac, 0, "00-1A-2B-3C-4D-5E", true },
        { TOrvoFieldKind::Mac, 0, "001A2B3C4D5E", true },
        { TOrvoFieldKind::Mac, 0, "00:1A-2B:3C:4D:5E", false },
        { TOrvoFieldKind::Mac, 0, "00:1A:2B:3C:4D", false },
        { TOrvoFieldKind::Mac, 0, "00:1A:2B:3C:4D:5G", false },
        { TOrvoFieldKind::Text, 4, "abcd", true },
        { TOrvoFieldKind::Text, 4, "", true },
        { TOrvoFieldKind::Text, 4, "abcde", false },
        { TOrvoFieldKind::Text, 8, "caf\xc3\xa9", false },
        { TOrvoFieldKind::Text, 8, "a\tb", false },
    };
    for (const Case& c : cases) {
        const QString problem
            = OrvoFieldTextProblem(OrvoTextFormat(c.kind, c.length), QString::fromUtf8(c.text));
        // On a mismatch the text and the problem message are printed, so a wrong refusal shows its
        // reason.
        EXPECT_EQ(problem.isEmpty(), c.fits) << c.text << ": " << problem.toStdString();
    }
}

} // namespace
