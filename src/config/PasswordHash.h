#pragma once
// Passwords that are only ever checked are kept as salted hashes, never as text:
// "pbkdf2-sha256$<iterations>$<salt, hex>$<derived key, hex>".

#include <QString>

namespace PasswordHash {
// Slows a guesser; one check takes a fraction of a second.
inline constexpr int DefaultIterations = 100000;

// A new hash with a fresh random salt.
QString Make(const QString& password, int iterations = DefaultIterations);
// False for a malformed hash, never an exception.
bool Matches(const QString& password, const QString& hash);
bool IsWellFormed(const QString& hash);
} // namespace PasswordHash

// The hash of the administration password the console has always shipped with; the settings
// file may replace it.
QString BuiltInAdministrationPasswordHash();
