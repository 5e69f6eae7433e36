/*
 * Supplies the catalogue server password for each user on each host. It looks first in this run's
 * memory, then in the system secret store, then asks the user. Get fills the memory, Accepted
 * copies a known password into the store once, and Refused drops it from both.
 */
#include "devices/models/catalogue/OrvoCataloguePassword.h"

#include "devices/models/catalogue/OrvoCatalogueSecret.h"

QString TOrvoCataloguePassword::Key(const QString& host, const QString& user)
{
    // Example: user "ops" on host "db1" gives the key "ops@db1".
    return user + QLatin1Char('@') + host;
}

std::optional<QString> TOrvoCataloguePassword::Get(const QString& host, const QString& user)
{
    const QString key = Key(host, user);
    if (const auto it = fKnown.constFind(key); it != fKnown.constEnd())
        return *it;
    if (fUseSecretStore) {
        if (std::optional<QString> stored = OrvoSecretRead(key)) {
            fKnown.insert(key, *stored);
            // Marked as held by the store, so Accepted does not write it again.
            fInStore.insert(key);
            return stored;
        }
    }
    if (!fAsk)
        return std::nullopt;
    // Kept from the answer on, so a server that cannot be reached does not make the user type it
    // again at every attempt; only a refusal forgets it.
    std::optional<QString> answer = fAsk(host, user);
    if (answer)
        fKnown.insert(key, *answer);
    return answer;
}

void TOrvoCataloguePassword::Accepted(const QString& host, const QString& user)
{
    const QString key = Key(host, user);
    const auto it = fKnown.constFind(key);
    // Nothing is written when Get never produced a password, the store is off, or the store
    // already holds the key. A failed write leaves the key out of fInStore, so the next acceptance
    // tries again.
    if (it == fKnown.constEnd() || !fUseSecretStore || fInStore.contains(key))
        return;
    if (OrvoSecretWrite(key, *it))
        fInStore.insert(key);
}

void TOrvoCataloguePassword::Refused(const QString& host, const QString& user)
{
    const QString key = Key(host, user);
    fKnown.remove(key);
    // The store entry is deleted only when this run found it there or wrote it.
    if (fInStore.remove(key))
        OrvoSecretDelete(key);
}

TOrvoCataloguePassword& OrvoCataloguePassword()
{
    // A function-local static, so it is created on first use and that creation runs once even
    // across threads.
    static TOrvoCataloguePassword passwords;
    return passwords;
}
