#pragma once
// The shared catalogue server's password. It is never written to the settings file: it lives in
// the system's secret store where one is available, otherwise the user is asked once per run and
// it is kept in memory until the console exits.

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class TOrvoCataloguePassword
{
public:
    // Asks the user for the password of `user` on `host`; nullopt when the user declines. Set by
    // the windows, so this core class shows nothing itself.
    using TAsk = std::function<std::optional<QString>(const QString& host, const QString& user)>;

    void SetAsk(TAsk ask) { fAsk = std::move(ask); }
    // Tests keep away from the real store of the machine they run on.
    void SetUseSecretStore(bool on) { fUseSecretStore = on; }

    // The password of `user` on `host`: the one already known this run, else the secret store's,
    // else the user's answer, which is then kept for the run. nullopt when none can be had.
    std::optional<QString> Get(const QString& host, const QString& user);
    // The server accepted the password Get gave: it goes to the secret store where there is one.
    void Accepted(const QString& host, const QString& user);
    // The server refused it: forget it everywhere, so the next attempt asks again.
    void Refused(const QString& host, const QString& user);

private:
    static QString Key(const QString& host, const QString& user);

    TAsk fAsk;
    bool fUseSecretStore = true;
    QHash<QString, QString> fKnown;
    // The keys whose password the secret store holds.
    QSet<QString> fInStore;
};

// The one the console uses for the whole run.
TOrvoCataloguePassword& OrvoCataloguePassword();
