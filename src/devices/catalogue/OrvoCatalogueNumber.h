#pragma once
// How a catalogue definition writes its values, shared by every model's catalogue target:
// "x1F" is hexadecimal, "b101" binary, anything else decimal.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Trimmed; the text after an "x" is hexadecimal, else the text after a "b" is binary, else
// decimal. Not a number gives 0; values beyond 32 bits are held at the 32-bit limits.
int32_t OrvoCatalogueNumber(const QString& value);
// The same text's value as a writer must see it: nullopt when it is not a number, and a value
// just beyond the 32-bit range when it lies beyond, instead of 0 and the limits.
std::optional<int64_t> OrvoCatalogueExactNumber(const QString& value);
// A comma-separated list, each item parsed as above and kept as its low byte; parsing stops at
// the first empty item.
QByteArray OrvoCatalogueList(const QString& value);
