#pragma once
// The system's secret store (a keyring), where the platform has one and the console was built
// with it. Nothing here waits: the store answers later, and a store that does not answer within
// a bound counts as one without the secret, so it never holds the console.

#include <QString>

#include <functional>
#include <optional>

class QObject;

bool OrvoSecretStoreBuiltIn();
// `done` runs on `context`'s thread with the secret, or nullopt when the store has none, fails
// or does not answer in time; never when `context` is destroyed first.
void OrvoSecretRead(
    const QString& key, QObject* context, std::function<void(const std::optional<QString>&)> done);
// Started and left to finish on their own.
void OrvoSecretWrite(const QString& key, const QString& secret);
void OrvoSecretDelete(const QString& key);
