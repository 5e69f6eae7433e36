#pragma once
// The system's secret store (a keyring), where the platform has one and the console was built
// with it. Every call waits a bounded time and fails rather than block the console.

#include <QString>

#include <optional>

bool OrvoSecretStoreBuiltIn();
std::optional<QString> OrvoSecretRead(const QString& key);
bool OrvoSecretWrite(const QString& key, const QString& secret);
void OrvoSecretDelete(const QString& key);
