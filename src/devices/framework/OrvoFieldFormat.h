#pragma once
// How a field of a device record is shown to people and read back from them: its kind, its unit,
// and the exact step between the raw number the device holds and the value the window shows. The
// window's controls, orvo-cli set and fields, the report and the configuration file all go through
// one format per field, so a value typed in the window and the same value given to set put the
// same bytes on the wire.
//
//   shown = (raw + Offset) * Numerator / Denominator
//
//   // A byte of tenths of a second, shown 0.0 to 25.5 s in steps of 0.1:
//   inline constexpr TOrvoFieldFormat Seconds = OrvoDecimalFormat("s", 1, 10, 1);
//   // A threshold in tenths of dB that the window moves in half dBs:
//   inline constexpr TOrvoFieldFormat HalfDb = OrvoDecimalFormat("dB", 1, 10, 1, 5);
//
// The arithmetic is exact (whole numbers only): a typed value either is one the field's step
// holds or is refused with the nearest values it holds.

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

enum class TOrvoFieldKind : uint8_t {
    Integer,
    Flag,
    Decimal, // a scaled whole number, shown with decimals
    Choice, // one of a list of values, each with its caption
    Text, // up to Length characters, zero-padded on the wire
    IPv4,
    Mac,
    SerialNumber,
    Computed, // read-only: a value the device or the console computes from others
};

struct TOrvoFieldChoice
{
    int Value = 0;
    const char* Caption = "";
};

struct TOrvoFieldFormat
{
    TOrvoFieldKind Kind = TOrvoFieldKind::Integer;
    // "dB", "dBm", "s", "ms", "°C", "V", "MHz", "ch"; empty for a plain number.
    const char* Unit = "";
    int Numerator = 1;
    int Denominator = 1;
    int Offset = 0;
    int Decimals = 0;
    // The raw step the window's control moves by; a value set by name must be on it too, counted
    // from the field's minimum.
    int Step = 1;
    std::span<const TOrvoFieldChoice> Choices = {};
    // Characters of a text.
    int Length = 0;

    constexpr bool IsNumber() const
    {
        return Kind == TOrvoFieldKind::Integer || Kind == TOrvoFieldKind::Decimal
            || Kind == TOrvoFieldKind::Computed;
    }
    constexpr bool IsText() const
    {
        return Kind == TOrvoFieldKind::Text || Kind == TOrvoFieldKind::IPv4
            || Kind == TOrvoFieldKind::Mac || Kind == TOrvoFieldKind::SerialNumber;
    }
};

constexpr TOrvoFieldFormat OrvoIntegerFormat(const char* unit = "", int step = 1)
{
    return { .Kind = TOrvoFieldKind::Integer, .Unit = unit, .Step = step };
}
constexpr TOrvoFieldFormat OrvoFlagFormat()
{
    return { .Kind = TOrvoFieldKind::Flag };
}
constexpr TOrvoFieldFormat OrvoDecimalFormat(
    const char* unit, int numerator, int denominator, int decimals, int step = 1, int offset = 0)
{
    return { .Kind = TOrvoFieldKind::Decimal,
        .Unit = unit,
        .Numerator = numerator,
        .Denominator = denominator,
        .Offset = offset,
        .Decimals = decimals,
        .Step = step };
}
// A value computed for display, read-only, shown as a decimal.
constexpr TOrvoFieldFormat OrvoComputedFormat(
    const char* unit, int numerator = 1, int denominator = 1, int decimals = 0, int offset = 0)
{
    return { .Kind = TOrvoFieldKind::Computed,
        .Unit = unit,
        .Numerator = numerator,
        .Denominator = denominator,
        .Offset = offset,
        .Decimals = decimals };
}
constexpr TOrvoFieldFormat OrvoChoiceFormat(std::span<const TOrvoFieldChoice> choices)
{
    return { .Kind = TOrvoFieldKind::Choice, .Choices = choices };
}
constexpr TOrvoFieldFormat OrvoTextFormat(TOrvoFieldKind kind, int length)
{
    return { .Kind = kind, .Length = length };
}

// "whole number", "decimal", "flag", "choice", "text", "IPv4 address", "MAC address",
// "serial number", "computed value".
QString OrvoFieldKindName(TOrvoFieldKind kind);
// The kind's name as a key of fields --json ("integer", "decimal", "ipv4", ...).
QString OrvoFieldKindKey(TOrvoFieldKind kind);

// The shown value of a raw number, as a number (a computed value, a plot).
double OrvoFieldShownValue(const TOrvoFieldFormat& format, int64_t raw);
// The shown value as text, with the format's decimals and no unit: "25.5", "-3", a choice's
// caption (its number when no choice has it), "true" or "false".
QString OrvoFieldShownText(const TOrvoFieldFormat& format, int64_t raw);
// What the field takes, for help and messages: "a decimal from 0.0 to 30.0 dB in steps of 0.5",
// "true or false", "one of Master (0), Slave (1)", "a text of up to 40 characters".
QString OrvoFieldTakes(const TOrvoFieldFormat& format, int64_t minimum, int64_t maximum);

struct TOrvoParsedField
{
    std::optional<int64_t> Raw;
    // Why the text was refused: what follows "not 'text'" in a message (the wrong unit, the
    // nearest values the step holds); empty when a plain "not" says it.
    QString Hint;
};
// The raw number of a typed number, flag or choice: "10.5" or "10.5dB" or "10.5 dB" for a dB
// field; a flag as true/false/on/off/1/0; a choice by its caption (any case) or its number. A
// number must lie within minimum..maximum and on the step counted from the minimum.
TOrvoParsedField OrvoParseFieldText(
    const TOrvoFieldFormat& format, int64_t minimum, int64_t maximum, const QString& text);

// Why a text, address or serial number does not fit its field ("a text of up to 16
// characters", "an IPv4 address such as 192.168.1.10"), or empty. The serial number's own forms
// are the caller's; here it is only held to its length.
QString OrvoFieldTextProblem(const TOrvoFieldFormat& format, const QString& text);
