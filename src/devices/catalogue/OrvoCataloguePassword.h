#pragma once
// The shared catalogue server's password. It is never written to the settings file: it lives in
// the system's secret store where one is available, otherwise the user is asked once per run and
// it is kept in memory until the console exits.

#include <QHash>
#include <QPointer>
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
    using TAnswer = std::function<void(const std::optional<QString>& password)>;
    // The same without waiting for the user: `answer` is called once the user has answered,
    // or never when the question was abandoned.
    using TAskLater = std::function<void(const QString& host, const QString& user, TAnswer answer)>;

    void SetAsk(TAsk ask) { fAsk = std::move(ask); }
    void SetAskLater(TAskLater ask) { fAskLater = std::move(ask); }
    // Tests keep away from the real store of the machine they run on.
    void SetUseSecretStore(bool on) { fUseSecretStore = on; }

    // The password of `user` on `host`: the one already known this run, else the user's answer
    // through the SetAsk question, which is then kept for the run. nullopt when none can be had.
    // The secret store, which answers only later, is left to Request.
    std::optional<QString> Get(const QString& host, const QString& user);
    // The same for the GUI thread, without waiting in a loop of its own: the secret store and
    // the question answer later, and `done` runs on `context`'s thread, or never when `context`
    // is destroyed first. Asks through the SetAskLater question where one is set.
    void Request(const QString& host, const QString& user, QObject* context, TAnswer done);
    // The server accepted the password Get gave: it goes to the secret store where there is one.
    void Accepted(const QString& host, const QString& user);
    // The server refused it: forget it everywhere, so the next attempt asks again.
    void Refused(const QString& host, const QString& user);

private:
    static QString Key(const QString& host, const QString& user);

    void AskLater(
        const QString& host, const QString& user, QPointer<QObject> context, TAnswer done);

    TAsk fAsk;
    TAskLater fAskLater;
    bool fUseSecretStore = true;
    QHash<QString, QString> fKnown;
    // The keys whose password the secret store holds.
    QSet<QString> fInStore;
};

// The one the console uses for the whole run.
TOrvoCataloguePassword& OrvoCataloguePassword();
