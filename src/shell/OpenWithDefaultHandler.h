#pragma once
// Opens a web address with the handler the user chose for it (the browser).

#include <QString>

// Only complete http and https addresses: the location never becomes a local file, a program or
// a script, whatever it holds.
bool IsOpenableLocation(const QString& location);
// False when the location is refused or no handler took it.
bool OpenWithDefaultHandler(const QString& location);
