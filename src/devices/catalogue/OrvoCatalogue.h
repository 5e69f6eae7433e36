#pragma once
// The model catalogue: complete model definitions, each named by its catalogue identifier (CIU)
// and made of named parameters, kept in a Firebird database. By default the database is a local
// file in the data folder opened through the embedded engine (no server); a team can point the
// settings at a shared server instead.
//
// A connection is opened for each listing and each load and closed right after, so a catalogue
// edited elsewhere is seen at the next click and no connection is held while a device is worked
// on. Every query binds its values: the model string and the CIU never become SQL text.

#include "devices/catalogue/OrvoCataloguePassword.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;
class QSqlDatabase;
class TIniText;
class TOrvoLog;

inline const QString OrvoCatalogueConnectionFailed = QStringLiteral(
    "Connection Failed.  Please check your network connection and/or VPN Settings.");
inline const QString OrvoCatalogueSection = QStringLiteral("Catalogue");
// The embedded catalogue's file name inside the data folder.
inline const QString OrvoCatalogueFileName = QStringLiteral("catalogue.fdb");

// Where the catalogue is. An empty Host means the embedded engine on the local file Database.
struct TOrvoCatalogueSettings
{
    QString Host;
    int Port = 0; // 0: the server's default
    QString Database;
    QString User;
    // How long a listing or a load may wait for the database, connection included. The
    // Firebird client would otherwise wait minutes for a server that does not answer.
    int TimeoutMs = 15000;

    // Why the [Catalogue] section cannot be used, naming each key at fault; every listing and
    // load then fails with it. Empty when the settings are usable.
    QString Problem;

    bool IsServer() const { return !Host.isEmpty(); }
};

// The [Catalogue] keys Host, Port, Database, User and Timeout (seconds, 1 to 600). Without any
// server key (Host, Port, User) the catalogue is the embedded file: Database if given (a
// complete path), else the catalogue file of the data folder. A server needs Host (a name, or
// an IPv4 or IPv6 address), Database and User. A key that cannot be used sets Problem; the
// settings never fall back to the local file.
TOrvoCatalogueSettings OrvoCatalogueSettingsFromIni(const TIniText& ini, const QString& dataFolder);

struct TOrvoCatalogueEntry
{
    QString CIU;
    QString Description;
};

// What one listing or load gives back to a window.
struct TOrvoCatalogueResult
{
    bool Ok = false;
    // The message for the user after a failure; empty after a success.
    QString ErrorMessage;
    QList<TOrvoCatalogueEntry> Entries;
    QStringList Lines;
};
using TOrvoCatalogueDone = std::function<void(const TOrvoCatalogueResult&)>;

class TOrvoCatalogue
{
public:
    // The log receives one line per failure with the driver's own words; it may be null. The
    // password source is only asked for a server's password.
    explicit TOrvoCatalogue(TOrvoCatalogueSettings settings, TOrvoLog* log = nullptr,
        TOrvoCataloguePassword* passwords = &OrvoCataloguePassword());

    // The definitions of one model class (the model string, for example "PloverX"), trimmed, in
    // CIU order. False on failure, with ErrorMessage() set and `entries` emptied. This form and the
    // next wait for the answer, so they are for callers other than the GUI thread.
    bool ListDevices(const QString& deviceClass, QList<TOrvoCatalogueEntry>& entries);
    // One definition's parameters as "NAME=value" lines, name and value trimmed. An unknown CIU
    // gives no lines and true. False on failure, with ErrorMessage() set and `lines` emptied.
    bool LoadDefinition(const QString& ciu, QStringList& lines);

    // The same for the GUI thread, which must never wait in a loop of its own: a window can be
    // closed and deleted by the connection supervisor meanwhile. Both return at once; the password
    // (secret store or question) and the database work go on without blocking, and `done` runs
    // once on `context`'s thread when the result is there or the time-out has passed, or never
    // when `context` is destroyed first: the result is then dropped, nothing is logged, and the
    // thread still talking to the database ends on its own. The log and the password keeper must
    // outlive `context`.
    void ListDevices(const QString& deviceClass, QObject* context, TOrvoCatalogueDone done) const;
    void LoadDefinition(const QString& ciu, QObject* context, TOrvoCatalogueDone done) const;

    // The message for the user after a failure (OrvoCatalogueConnectionFailed, or the missing
    // file of a local catalogue); empty after a success.
    const QString& ErrorMessage() const { return fErrorMessage; }
    // The driver's text of the last failure, as logged.
    const QString& DriverError() const { return fDriverError; }
    const TOrvoCatalogueSettings& Settings() const { return fSettings; }

    // Listings and loads that gave up waiting and still wait for the driver in the background;
    // each ends when the driver gives up or the server answers at last.
    static int AttemptsStillRunning();

    struct TAttempt;

private:
    using TWork = std::function<bool(QSqlDatabase&, TAttempt&)>;
    // Runs `work` on a connection of its own, on a thread of its own, waiting at most the
    // settings' TimeoutMs without serving any event (for callers other than the GUI thread). On
    // a time-out the thread is left to finish alone: it shares nothing with this object. The
    // finished attempt, or null after a failure.
    std::shared_ptr<TAttempt> WithConnection(TWork work);
    // The same without waiting: `done` runs on `context`'s thread as the public forms say.
    void WithConnectionLater(TWork work, QObject* context, TOrvoCatalogueDone done) const;
    // What can be told before any connection; false after Fail.
    bool CanStart();
    // The thread of one attempt, created but not started, so the caller can connect to its end
    // first.
    static std::shared_ptr<TAttempt> Prepare(
        const TOrvoCatalogueSettings& settings, const QString& password, TWork work);
    // The outcome of a finished attempt, on the caller's thread: the password's fate, and the
    // failure's message and log line.
    bool Conclude(const TAttempt& attempt);
    bool Fail(const QString& driverError, const QString& message = OrvoCatalogueConnectionFailed);
    QString TimeoutText() const;
    QString NoPasswordText() const;

    TOrvoCatalogueSettings fSettings;
    TOrvoLog* fLog;
    TOrvoCataloguePassword* fPasswords;
    QString fErrorMessage;
    QString fDriverError;
};
