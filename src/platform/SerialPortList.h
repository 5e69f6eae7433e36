#pragma once
// Which serial ports this computer has.

#include <QString>
#include <QStringList>

// The ports present, as the serial layer names them: "COM3" on Windows, a system location such
// as "/dev/ttyUSB0" on Linux and macOS.
QStringList PresentSerialPortNames();

// Joins port names for the connection dialog and the settings: "COMn" names (n from 1 to 64)
// become their numbers in ascending order; any other name is a system location and follows,
// in alphabetical order. No trailing separator; empty when there is no port.
QString FormatComPortList(const QStringList& names, const QString& separator);

// Stable aliases (/dev/serial/by-id/...) of the ports present, mapped to the location they point
// to; empty where the system keeps none.
QList<QPair<QString, QString>> StableSerialPortAliases();

// Whether a port exists: on Windows a "COMn" name of a port present; elsewhere a character
// device at that location (pseudo-terminals included, which no port list shows).
bool SerialPortExists(const QString& name);

// The port named by the port field of a connection parameter string. A number n means COMn on
// Windows; elsewhere it means /dev/ttyS(n-1), the usual home of the n-th built-in port. Any other
// text is already a port name or a system location and is kept as it stands.
QString SerialPortNameFromField(const QString& field);
