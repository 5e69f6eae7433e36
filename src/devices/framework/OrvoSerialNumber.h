#pragma once
// The serial number as the serial-number write (0x57) carries it: eight digits and a region of
// two letters or digits ("12345678KR", "12345678FU", "1234567800").
//
// Two checks, for two moments. While the user types, the box takes the start of one (the
// pattern below), and a device's serial number of another form still shows as it is. What is
// written must be complete, in the form of the model it goes to: a shorter text would go out
// padded with blanks and replace the device's serial number with a part of one.

#include <QString>

// What the serial-number box lets the user type: any start of a serial number.
inline constexpr char OrvoSerialNumberPattern[] = "[0-9]{0,8}[A-Za-z0-9]{0,2}";

// The forms a model's serial-number write takes.
enum class TOrvoSerialNumberForm {
    // Eight digits and the two-character region: the ten characters of the Swift family's write.
    WithRegion,
    // Eight digits, with or without the region: the Heron family, whose configuration files
    // carry either.
    RegionOptional,
};

// Why `text` is not a complete serial number of `form` (what the form takes, for a message that
// goes on "takes ..."), or an empty text when it may be written.
QString OrvoSerialNumberProblem(const QString& text, TOrvoSerialNumberForm form);
