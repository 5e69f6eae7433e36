#include "devices/catalogue/OrvoCatalogue.h"

#include "devices/catalogue/OrvoCatalogueEngine.h"

#include "config/IniFile.h"
#include "logging/OrvoLog.h"

#include <QAtomicInt>
#include <QDir>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

namespace {

const QString Driver = QStringLiteral("QIBASE");
// The embedded engine trusts the operating system's user and checks no password; it only needs
// a name to stamp on the attachment.
const QString EmbeddedUser = QStringLiteral("SYSDBA");

// The host as the driver takes it, or empty when the text is neither an address (IPv4 or IPv6,
// brackets allowed) nor a plain host name: "host:3051", a user or a path has no place in it.
QString CatalogueHostOf(const QString& text)
{
    QString h = text;
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    QHostAddress address;
    if (address.setAddress(h))
        return address.toString();
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]{0,252})$"));
    if (!name.match(h).hasMatch())
        return {};
    QUrl url;
    url.setHost(h, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? h : QString();
}

// The driver joins host, port and file with "/" and ":", so an IPv6 address goes in brackets.
QString CatalogueDriverHost(const QString& host)
{
    return host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
}

bool IsPlainText(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

// Each operation gets a connection name of its own, so two catalogues (or a listing started
// while another one is being torn down) never share one.
QString NextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("orvo-catalogue-%1").arg(counter.fetchAndAddRelaxed(1));
}

std::atomic<int> attemptsRunning { 0 };

constexpr int MinTimeoutSeconds = 1;
constexpr int MaxTimeoutSeconds = 600;

} // namespace

TOrvoCatalogueSettings OrvoCatalogueSettingsFromIni(const TIniText& ini, const QString& dataFolder)
{
    const auto read = [&ini](const char* key) {
        return ini.ReadString(OrvoCatalogueSection, QString::fromLatin1(key), QString()).trimmed();
    };
    QStringList refused;
    const auto refuse = [&refused](const char* key, const QString& value, const char* why) {
        refused << QStringLiteral("%1=%2 (%3)").arg(QLatin1String(key), value, QLatin1String(why));
    };
    TOrvoCatalogueSettings s;
    const QString host = read("Host");
    const QString portText = read("Port");
    const QString database = read("Database");
    const QString user = read("User");
    if (const QString timeoutText = read("Timeout"); !timeoutText.isEmpty()) {
        bool ok = false;
        const int timeout = timeoutText.toInt(&ok);
        if (ok && timeout >= MinTimeoutSeconds && timeout <= MaxTimeoutSeconds)
            s.TimeoutMs = timeout * 1000;
        else
            refuse("Timeout", timeoutText, "seconds from 1 to 600");
    }
    // Any server key means a server was meant: a mistake in one of them must not quietly give
    // the local file, whose definitions are not the team's.
    if (!host.isEmpty() || !portText.isEmpty() || !user.isEmpty()) {
        s.Host = CatalogueHostOf(host);
        if (host.isEmpty())
            refuse("Host", host, "the server's name or address is missing");
        else if (s.Host.isEmpty())
            refuse("Host", host,
                host.contains(QLatin1Char(':')) && !host.contains(QLatin1Char('/'))
                    ? "a name or an address only; the port goes in Port"
                    : "not a host name or an address");
        if (!portText.isEmpty()) {
            bool ok = false;
            const int port = portText.toInt(&ok);
            if (ok && port > 0 && port <= 65535)
                s.Port = port;
            else
                refuse("Port", portText, "a number from 1 to 65535");
        }
        if (database.isEmpty())
            refuse("Database", database, "the database's path on the server is missing");
        else if (!IsPlainText(database))
            refuse("Database", database, "holds a control character");
        if (user.isEmpty())
            refuse("User", user, "the server's user name is missing");
        else if (!IsPlainText(user))
            refuse("User", user, "holds a control character");
        s.Database = database;
        s.User = user;
    } else {
        // A local file named in the settings must be a complete path: a relative one would
        // depend on the folder the console was started from.
        if (database.isEmpty())
            s.Database = QDir(dataFolder).filePath(OrvoCatalogueFileName);
        else if (!IsPlainText(database) || !QDir::isAbsolutePath(database))
            refuse("Database", database, "the complete path of the catalogue file");
        else
            s.Database = QDir::cleanPath(database);
        s.User = EmbeddedUser;
    }
    if (!refused.isEmpty())
        s.Problem = QStringLiteral("The [Catalogue] settings cannot be used: %1.")
                        .arg(refused.join(QStringLiteral(", ")));
    return s;
}

TOrvoCatalogue::TOrvoCatalogue(
    TOrvoCatalogueSettings settings, TOrvoLog* log, TOrvoCataloguePassword* passwords)
    : fSettings(std::move(settings))
    , fLog(log)
    , fPasswords(passwords)
{
    if (!fSettings.IsServer() && fSettings.User.isEmpty())
        fSettings.User = EmbeddedUser;
}

bool TOrvoCatalogue::Fail(const QString& driverError, const QString& message)
{
    fErrorMessage = message;
    fDriverError = driverError;
    if (fLog)
        fLog->Add(
            QStringLiteral("Catalogue %1: %2")
                .arg(fSettings.IsServer() ? fSettings.Host + QLatin1Char(':') + fSettings.Database
                                          : fSettings.Database,
                    driverError));
    return false;
}

// What one listing or load brings back from its thread. Shared between the caller and the
// thread, so a thread the caller stopped waiting for writes into nothing that has gone.
struct TOrvoCatalogue::TAttempt
{
    bool Ok = false;
    bool Opened = false;
    QString Error;
    QList<TOrvoCatalogueEntry> Entries;
    QStringList Lines;

    // Deletes itself once finished and back on the thread that made it.
    QThread* Thread = nullptr;
    std::mutex Lock;
    std::condition_variable Finished;
    bool Done = false;
};

int TOrvoCatalogue::AttemptsStillRunning()
{
    return attemptsRunning.load();
}

QString TOrvoCatalogue::TimeoutText() const
{
    return QStringLiteral("no answer from the catalogue within %1 s")
        .arg((fSettings.TimeoutMs + 999) / 1000);
}

QString TOrvoCatalogue::NoPasswordText() const
{
    return QStringLiteral("no password for %1 on %2").arg(fSettings.User, fSettings.Host);
}

bool TOrvoCatalogue::CanStart()
{
    fErrorMessage.clear();
    fDriverError.clear();
    if (!fSettings.Problem.isEmpty())
        return Fail(fSettings.Problem, fSettings.Problem);
    // Before the driver is asked for: asking loads the engine.
    const QString engine = OrvoCataloguePrepareEngine();
    if (!engine.isEmpty() && !fSettings.IsServer())
        return Fail(engine,
            QStringLiteral("The catalogue's database engine cannot be started: %1.").arg(engine));
    if (!QSqlDatabase::isDriverAvailable(Driver))
        return Fail(
            QStringLiteral("the Firebird driver of Qt SQL (%1) is not installed").arg(Driver));
    // Said plainly, rather than as the engine's error about opening a file; no network is
    // involved, so the message names the file instead of the connection.
    if (!fSettings.IsServer() && !QFileInfo::exists(fSettings.Database))
        return Fail(QStringLiteral("no catalogue database file at %1").arg(fSettings.Database),
            QStringLiteral("The catalogue database file %1 does not exist.")
                .arg(QDir::toNativeSeparators(fSettings.Database)));
    return true;
}

std::shared_ptr<TOrvoCatalogue::TAttempt> TOrvoCatalogue::Prepare(
    const TOrvoCatalogueSettings& settings, const QString& password, TWork work)
{
    auto attempt = std::make_shared<TAttempt>();
    ++attemptsRunning;
    attempt->Thread = QThread::create([attempt, work = std::move(work), settings, password] {
        const QString name = NextConnectionName();
        // Nothing of the driver may escape the thread.
        try {
            QSqlDatabase db = QSqlDatabase::addDatabase(Driver, name);
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            db.setUserName(settings.User);
            if (settings.IsServer()) {
                db.setHostName(CatalogueDriverHost(settings.Host));
                if (settings.Port > 0)
                    db.setPort(settings.Port);
                db.setPassword(password);
            }
            db.setDatabaseName(settings.Database);
            if (!db.open()) {
                attempt->Error = db.lastError().text();
            } else {
                attempt->Opened = true;
                attempt->Ok = work(db, *attempt);
                db.close();
            }
        } catch (const std::exception& e) {
            attempt->Ok = false;
            attempt->Error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            attempt->Ok = false;
            attempt->Error = QStringLiteral("unexpected failure");
        }
        QSqlDatabase::removeDatabase(name);
        {
            const std::lock_guard<std::mutex> guard(attempt->Lock);
            attempt->Done = true;
        }
        attempt->Finished.notify_all();
        --attemptsRunning;
    });
    QObject::connect(attempt->Thread, &QThread::finished, attempt->Thread, &QObject::deleteLater);
    return attempt;
}

bool TOrvoCatalogue::Conclude(const TAttempt& attempt)
{
    // The engine, loaded by now, took the console's signals for itself.
    OrvoCatalogueRestoreSignals();
    if (fSettings.IsServer() && fPasswords) {
        // The driver passes on only the generic SQL code of a failed attachment; the server's
        // text tells a refused login from an unreachable server.
        if (attempt.Opened)
            fPasswords->Accepted(fSettings.Host, fSettings.User);
        else if (attempt.Error.contains(QLatin1String("password"), Qt::CaseInsensitive))
            fPasswords->Refused(fSettings.Host, fSettings.User);
    }
    if (attempt.Ok)
        return true;
    // No network is involved in a local file: the connection message would send the user
    // looking for the wrong fault.
    if (fSettings.IsServer())
        return Fail(attempt.Error);
    if (OrvoCatalogueEngineShutDown(attempt.Error))
        return Fail(attempt.Error,
            QStringLiteral("The catalogue's database engine has shut down; restart the console "
                           "to reach the catalogue again."));
    return Fail(attempt.Error,
        QStringLiteral("The catalogue database file %1 could not be read.")
            .arg(QDir::toNativeSeparators(fSettings.Database)));
}

std::shared_ptr<TOrvoCatalogue::TAttempt> TOrvoCatalogue::WithConnection(TWork work)
{
    if (!CanStart())
        return nullptr;
    std::optional<QString> password;
    if (fSettings.IsServer()) {
        password = fPasswords ? fPasswords->Get(fSettings.Host, fSettings.User) : std::nullopt;
        if (!password) {
            Fail(NoPasswordText());
            return nullptr;
        }
    }
    std::shared_ptr<TAttempt> attempt
        = Prepare(fSettings, password.value_or(QString()), std::move(work));
    attempt->Thread->start();
    bool done = false;
    {
        std::unique_lock<std::mutex> lock(attempt->Lock);
        done = attempt->Finished.wait_for(lock, std::chrono::milliseconds(fSettings.TimeoutMs),
            [&attempt] { return attempt->Done; });
    }
    if (!done) {
        OrvoCatalogueRestoreSignals();
        Fail(TimeoutText());
        return nullptr;
    }
    return Conclude(*attempt) ? attempt : nullptr;
}

void TOrvoCatalogue::WithConnectionLater(
    TWork work, QObject* context, TOrvoCatalogueDone done) const
{
    // The outcome as the caller sees it: this catalogue's copy holds the message.
    const auto finished = [done = std::move(done)](const TOrvoCatalogue& c, const TAttempt* a) {
        TOrvoCatalogueResult r;
        r.Ok = a != nullptr;
        r.ErrorMessage = c.ErrorMessage();
        if (a) {
            r.Entries = a->Entries;
            r.Lines = a->Lines;
        }
        done(r);
    };
    // Every step below runs on `context`'s thread and holds its own copy of what it needs, so
    // none of them reaches back into a caller that may be gone.
    auto self = std::make_shared<TOrvoCatalogue>(*this);
    const auto fail = [self, finished](const QString& why) {
        self->Fail(why);
        finished(*self, nullptr);
    };
    if (!self->CanStart()) {
        // Answered the same way as every other outcome: later, and only to a living context.
        QTimer::singleShot(0, context, [self, finished] { finished(*self, nullptr); });
        return;
    }
    const auto start
        = [self, work = std::move(work), context, finished, fail](const QString& password) {
              std::shared_ptr<TAttempt> attempt = Prepare(self->fSettings, password, work);
              // The first of the two ends answers: the thread's end or the time-out.
              auto answered = std::make_shared<bool>(false);
              QObject::connect(
                  attempt->Thread, &QThread::finished, context,
                  [self, attempt, answered, finished] {
                      if (std::exchange(*answered, true))
                          return;
                      const bool ok = self->Conclude(*attempt);
                      finished(*self, ok ? attempt.get() : nullptr);
                  },
                  Qt::QueuedConnection);
              QTimer::singleShot(self->fSettings.TimeoutMs, context, [self, answered, fail] {
                  if (std::exchange(*answered, true))
                      return;
                  OrvoCatalogueRestoreSignals();
                  fail(self->TimeoutText());
              });
              attempt->Thread->start();
          };
    if (!fSettings.IsServer()) {
        start(QString());
        return;
    }
    if (!fPasswords) {
        QTimer::singleShot(0, context, [self, fail] { fail(self->NoPasswordText()); });
        return;
    }
    fPasswords->Request(fSettings.Host, fSettings.User, context,
        [self, start, fail](const std::optional<QString>& password) {
            if (password)
                start(*password);
            else
                fail(self->NoPasswordText());
        });
}

namespace {

bool CatalogueListQuery(
    const QString& deviceClass, QSqlDatabase& db, QList<TOrvoCatalogueEntry>& out, QString& error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT DEVICE_CIU, DESCRIPTION FROM QUINTARDEVICES "
                                  "WHERE DEVICE_CLASS = :class ORDER BY DEVICE_CIU"))) {
        error = q.lastError().text();
        return false;
    }
    q.bindValue(QStringLiteral(":class"), deviceClass);
    if (!q.exec()) {
        error = q.lastError().text();
        return false;
    }
    while (q.next())
        out.append({ q.value(0).toString().trimmed(), q.value(1).toString().trimmed() });
    return true;
}

bool CatalogueLoadQuery(const QString& ciu, QSqlDatabase& db, QStringList& out, QString& error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT DEVICEPARAMETERNAME, DEVICEPARAMETERVALUE "
                                  "FROM QUINTARDEVICESPARAMETERS "
                                  "WHERE DEVICE_CIU = :ciu ORDER BY DEVICEPARAMETERNAME"))) {
        error = q.lastError().text();
        return false;
    }
    q.bindValue(QStringLiteral(":ciu"), ciu.trimmed());
    if (!q.exec()) {
        error = q.lastError().text();
        return false;
    }
    while (q.next())
        out.append(
            q.value(0).toString().trimmed() + QLatin1Char('=') + q.value(1).toString().trimmed());
    return true;
}

} // namespace

bool TOrvoCatalogue::ListDevices(const QString& deviceClass, QList<TOrvoCatalogueEntry>& entries)
{
    entries.clear();
    const std::shared_ptr<TAttempt> attempt
        = WithConnection([deviceClass](QSqlDatabase& db, TAttempt& a) {
              return CatalogueListQuery(deviceClass, db, a.Entries, a.Error);
          });
    if (attempt)
        entries = std::move(attempt->Entries);
    return attempt != nullptr;
}

bool TOrvoCatalogue::LoadDefinition(const QString& ciu, QStringList& lines)
{
    lines.clear();
    const std::shared_ptr<TAttempt> attempt = WithConnection([ciu](QSqlDatabase& db, TAttempt& a) {
        return CatalogueLoadQuery(ciu, db, a.Lines, a.Error);
    });
    if (attempt)
        lines = std::move(attempt->Lines);
    return attempt != nullptr;
}

void TOrvoCatalogue::ListDevices(
    const QString& deviceClass, QObject* context, TOrvoCatalogueDone done) const
{
    WithConnectionLater(
        [deviceClass](QSqlDatabase& db, TAttempt& a) {
            return CatalogueListQuery(deviceClass, db, a.Entries, a.Error);
        },
        context, std::move(done));
}

void TOrvoCatalogue::LoadDefinition(
    const QString& ciu, QObject* context, TOrvoCatalogueDone done) const
{
    WithConnectionLater([ciu](QSqlDatabase& db,
                            TAttempt& a) { return CatalogueLoadQuery(ciu, db, a.Lines, a.Error); },
        context, std::move(done));
}
