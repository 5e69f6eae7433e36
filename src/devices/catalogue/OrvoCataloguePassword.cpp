/*
 * Finds the catalogue password for a user on a host. Answers are kept in fKnown under the key
 * "user@host" for the run. Get answers at once from that cache or the synchronous question.
 * Request answers later, trying the secret store before the asynchronous question. Accepted writes
 * a known password to the store once, and Refused forgets it both in memory and, when the store
 * holds it, there too.
 */
#include "devices/catalogue/OrvoCataloguePassword.h"

#include "devices/catalogue/OrvoCatalogueSecret.h"

QString TOrvoCataloguePassword::Key(const QString& host, const QString& user)
{
    return user + QLatin1Char('@') + host;
}

std::optional<QString> TOrvoCataloguePassword::Get(const QString& host, const QString& user)
{
    const QString key = Key(host, user);
    // A cached answer is returned without asking again, even an empty one.
    if (const auto it = fKnown.constFind(key); it != fKnown.constEnd())
        return *it;
    if (!fAsk)
        return std::nullopt;
    // Kept from the answer on, so a server that cannot be reached does not make the user type it
    // again at every attempt; only a refusal forgets it.
    std::optional<QString> answer = fAsk(host, user);
    // A declined question is not cached, so the next Get asks again.
    if (answer)
        fKnown.insert(key, *answer);
    return answer;
}

void TOrvoCataloguePassword::Request(
    const QString& host, const QString& user, QObject* context, TAnswer done)
{
    const QString key = Key(host, user);
    // A cached password calls done before Request returns.
    if (const auto it = fKnown.constFind(key); it != fKnown.constEnd()) {
        done(*it);
        return;
    }
    // The guard lets the later callbacks tell whether the context was destroyed meanwhile.
    const QPointer<QObject> guard(context);
    if (fUseSecretStore && OrvoSecretStoreBuiltIn()) {
        OrvoSecretRead(key, context,
            [this, key, host, user, guard, done](const std::optional<QString>& stored) {
                // Nothing stored falls back to asking the user.
                if (!stored) {
                    AskLater(host, user, guard, done);
                    return;
                }
                fKnown.insert(key, *stored);
                // Marking it as stored keeps Accepted from writing it again and lets Refused
                // delete it.
                fInStore.insert(key);
                done(stored);
            });
        return;
    }
    AskLater(host, user, guard, done);
}

void TOrvoCataloguePassword::AskLater(
    const QString& host, const QString& user, QPointer<QObject> context, TAnswer done)
{
    // A destroyed context ends the request and done is never called.
    if (!context)
        return;
    if (!fAskLater) {
        // Without an asynchronous question this falls back to Get, so the synchronous question may
        // still be asked, or nullopt is given.
        done(Get(host, user));
        return;
    }
    const QString key = Key(host, user);
    fAskLater(host, user, [this, key, context, done](const std::optional<QString>& answer) {
        // The answer is cached even when the context has gone meanwhile; only done is skipped.
        if (answer)
            fKnown.insert(key, *answer);
        if (context)
            done(answer);
    });
}

void TOrvoCataloguePassword::Accepted(const QString& host, const QString& user)
{
    const QString key = Key(host, user);
    const auto it = fKnown.constFind(key);
    // Nothing happens when no password is known, the store is off, or the store already holds it.
    if (it == fKnown.constEnd() || !fUseSecretStore || fInStore.contains(key))
        return;
    // The store answers later; a write it then refuses only means the user is asked again in
    // another run.
    OrvoSecretWrite(key, *it);
    fInStore.insert(key);
}

void TOrvoCataloguePassword::Refused(const QString& host, const QString& user)
{
    const QString key = Key(host, user);
    fKnown.remove(key);
    // The store is asked to delete only a key this run knows it holds.
    if (fInStore.remove(key))
        OrvoSecretDelete(key);
}

TOrvoCataloguePassword& OrvoCataloguePassword()
{
    // A single instance per process, made on first use.
    static TOrvoCataloguePassword passwords;
    return passwords;
}
