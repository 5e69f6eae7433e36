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
