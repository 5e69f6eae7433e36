#pragma once
// Stateless text, number, bit and version helpers shared by every subsystem.
// None of them throws: a conversion that fails gives 0 or an empty text.

#include "common/OrvoTypesandConstants.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>

// The n-th field (from 1) of a separated list. n below 1 reads as 1; one trailing separator is
// ignored; a field past the last gives an empty text. Fields are not trimmed.
QString GetField(const QString& text, int n, const QString& separator);

// Trims, drops the locale's thousands separators and converts as a 64-bit integer; text that
// does not convert gives 0, and values outside 32 bits saturate.
int32_t StrToIntSafe(const QString& text, const QLocale& locale = QLocale());
// As StrToIntSafe, clamped to 0..255.
uint8_t StrToByteSafe(const QString& text, const QLocale& locale = QLocale());
// Hexadecimal text (blanks and control characters ignored, an optional leading "$"); 0 on failure.
// Eight-digit values above 0x7FFFFFFF come back as their two's-complement 32-bit value.
int32_t HexStrToInt(const QString& text);
// Lower-case hexadecimal without leading zeros; negative values as their unsigned bit pattern.
QString IntToHexText(int32_t value);
QString IntToHexText64(int64_t value);

// Fixed-point text with `digits` decimals and the locale's decimal separator. The value is first
// rounded to the precision of its type (18, 15 or 7 significant digits), so a 32-bit float
// 851.0125 reads 851.012500 rather than showing its binary tail.
QString FormatFixed(long double value, int digits, const QLocale& locale = QLocale());
QString FormatFixed(double value, int digits, const QLocale& locale = QLocale());
QString FormatFixed(float value, int digits, const QLocale& locale = QLocale());
// FormatFixed right-aligned with blanks in a field of `width` characters.
QString FormatFixedPadded(double value, int digits, int width, const QLocale& locale = QLocale());

// Each byte as "[" + two upper-case hex digits + "]": 66 08 gives [66][08].
QString HexDump(const QByteArray& bytes);
QString HexDumpBuffer(const void* buffer, std::size_t count);

// Byte n (0 = lowest, up to 3) of a 32-bit value; any other n gives 0.
uint8_t ByteOf(uint32_t value, int n);
uint16_t MakeWord(uint8_t high, uint8_t low);
bool BitIsSet(uint16_t value, int n);
bool BitIsSet(uint32_t value, int n);
void SetBit(uint8_t& value, int n, bool on);
void SetBit(uint16_t& value, int n, bool on);
void SetBit(uint32_t& value, int n, bool on);
// (value >> shift) AND (2^width - 1).
uint32_t BitField(uint32_t value, int shift, int width);
// The lowest `count` bits as "0"/"1", most significant first.
QString IntToBinStr(uint32_t value, int count);
// "0"/"1" text (last character is bit 0, other characters count as 0) as decimal text.
QString BinStrToInt(const QString& text);
// "x1F" -> "31", "b101" -> "5"; text without a prefix comes back trimmed.
QString ParseValueText(const QString& text);
// "1,x10,b11" -> bytes 01 10 03; each value keeps its low 8 bits.
QByteArray ListToByteString(const QString& text);

// Removes every character from code 0 to 32 at both ends: device texts are padded with blanks
// or zero bytes, and neither belongs on screen or in a file name.
QString TrimText(const QString& text);

QString PadString(const QString& text, QChar pad, bool onTheLeft, int length);
QString PadBlanks(const QString& text, int length, bool onTheLeft = true);

// Long form "5h 07m 07s", short form "5:07:07".
QString SecondsToText(int64_t seconds, bool longForm);

// Up to four "."-separated numbers; missing parts are 0.
TSoftwareVersion ParseVersion(const QString& text);
// The running program's own full version.
TSoftwareVersion GetOwnVersion();
// Major.minor (or all four parts with `full`) of a program file's version; empty when the file
// carries none that this build can read.
QString FileVersionText(const QString& fileName, bool full);
// True when a is older than b, comparing Version, SubVersion, Release, Build in turn.
bool VersionIsOlder(const TSoftwareVersion& a, const TSoftwareVersion& b);

// The serial ports present, ascending, joined by the separator, no trailing separator.
// On Windows these are port numbers (1;3;4 for COM1, COM3, COM4). Elsewhere ports have no
// numbers, so the list holds their system locations (/dev/ttyS0;/dev/ttyUSB0).
QString AvailableComPorts(const QString& separator);

// The separators the user's locale puts between date and between time fields.
QString LocaleDateSeparator(const QLocale& locale = QLocale());
QString LocaleTimeSeparator(const QLocale& locale = QLocale());
