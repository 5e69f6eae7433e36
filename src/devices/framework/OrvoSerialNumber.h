#pragma once
// The serial number as the serial-number write (0x57) carries it: eight digits and a region of
// two letters or digits ("12345678KR", "12345678FU", "1234567800"), or the start of one. A
// pattern rather than a fixed form: a device's serial number of another form still shows as it
// is, and only what the user types is held to it.

#include <QString>

inline constexpr char OrvoSerialNumberPattern[] = "[0-9]{0,8}[A-Za-z0-9]{0,2}";

// Why a serial number to be written is refused (empty, or outside the pattern), or an empty
// text when it is taken.
QString OrvoSerialNumberProblem(const QString& text);
