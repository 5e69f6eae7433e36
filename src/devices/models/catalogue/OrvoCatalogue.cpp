/*
 * Reads the device catalogue from a Firebird database through Qt SQL, either an embedded local
 * file or a shared server. It returns the devices of a class with their descriptions, or one
 * device's parameters as name=value lines. Settings come from the ini section through
 * OrvoCatalogueSettingsFromIni. ListDevices and LoadDefinition each hand a query to
 * WithConnection, which checks the driver, the file and the password and runs the query on a
 * thread of its own. It then waits up to the timeout for a shared TAttempt to be filled. Every
 * failure passes through Fail, which sets the messages and writes a log line.
 */
#include "devices/models/catalogue/OrvoCatalogue.h"

#include "config/IniFile.h"
#include "logging/OrvoLog.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

const QString Driver = QStringLiteral("QIBASE");
// The embedded engine trusts the operating system's user and checks no password; it only needs
// a name to stamp on the attachment.
const QString EmbeddedUser = QStringLiteral("SYSDBA");

// Accepts 1 to 253 letters, digits, dots and hyphens, starting with a letter or digit. An empty
// host fails the check, which keeps the settings off the server branch.
bool IsHostName(const QString& host)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]{0,252})$"));
    return name.match(host).hasMatch();
}

// Rejects characters below 32 and character 127. An empty text passes, so callers test isEmpty
// separately.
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
    // Relaxed ordering is enough here, because only the uniqueness of each number matters.
    static QAtomicInt counter;
    return QStringLiteral("orvo-catalogue-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Counts connection threads that have not reached their last step, including threads a timed-out
// call detached.
std::atomic<int> attemptsRunning { 0 };

constexpr int MinTimeoutSeconds = 1;
constexpr int MaxTimeoutSeconds = 600;

} // namespace

// A server is used only when the host, database and user all pass their checks; anything else
// becomes a local embedded file. Timeout example: 30 gives 30000 ms, while 0, 900 or text leaves
// TimeoutMs at its default.
TOrvoCatalogueSettings OrvoCatalogueSettingsFromIni(const TIniText& ini, const QString& dataFolder)
{
    const auto read = [&ini](const char* key) {
        return ini.ReadString(OrvoCatalogueSection, QString::fromLatin1(key), QString()).trimmed();
    };
    TOrvoCatalogueSettings s;
    const QString host = read("Host");
    const QString database = read("Database");
    const QString user = read("User");
    bool portOk = false;
    const int port = read("Port").toInt(&portOk);
    bool timeoutOk = false;
    const int timeout = read("Timeout").toInt(&timeoutOk);
    if (timeoutOk && timeout >= MinTimeoutSeconds && timeout <= MaxTimeoutSeconds)
        s.TimeoutMs = timeout * 1000;
    if (IsHostName(host) && !database.isEmpty() && IsPlainText(database) && !user.isEmpty()
        && IsPlainText(user)) {
        s.Host = host;
        // Port 0 stands for no port: WithConnection sets one only when it is above 0. Example:
        // 70000 or "abc" gives 0.
        s.Port = (portOk && port > 0 && port <= 65535) ? port : 0;
        s.Database = database;
        s.User = user;
        return s;
    }
    // A local file named in the settings must be a complete path: a relative one would depend
    // on the folder the console was started from.
    if (host.isEmpty() && !database.isEmpty() && IsPlainText(database)
        && QDir::isAbsolutePath(database))
        s.Database = QDir::cleanPath(database);
    else
        s.Database = QDir(dataFolder).filePath(OrvoCatalogueFileName);
    s.User = EmbeddedUser;
    return s;
}

TOrvoCatalogue::TOrvoCatalogue(
    TOrvoCatalogueSettings settings, TOrvoLog* log, TOrvoCataloguePassword* passwords)
    : fSettings(std::move(settings))
    , fLog(log)
    , fPasswords(passwords)
{
    // Settings built elsewhere may have no user, but an embedded attachment still needs a name.
    if (!fSettings.IsServer() && fSettings.User.isEmpty())
        fSettings.User = EmbeddedUser;
}

// Always returns false, so callers can end with return Fail(...). The log line names host:database
// for a server, else the file.
bool TOrvoCatalogue::Fail(const QString& driverError)
{
    fErrorMessage = OrvoCatalogueConnectionFailed;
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
    // Ok is the final result; Opened records that the attachment succeeded even if the query then
    // failed, and it decides whether the password is reported as accepted.
    bool Ok = false;
    bool Opened = false;
    QString Error;
    QList<TOrvoCatalogueEntry> Entries;
    QStringList Lines;

    std::mutex Lock;
    std::condition_variable Finished;
    // Done is written and read only under Lock, and it is the predicate the waiter checks.
    bool Done = false;
};

int TOrvoCatalogue::AttemptsStillRunning()
{
    return attemptsRunning.load();
}

// work runs on the connection thread, fills the attempt, returns true on success and writes Error
// on failure. Returns false, through Fail, for a missing driver, a missing local file, no
// password, a failed open, a failed query or a timeout.
bool TOrvoCatalogue::WithConnection(
    std::function<bool(QSqlDatabase&, TAttempt&)> work, const std::shared_ptr<TAttempt>& attempt)
{
    // Cleared first, so a success leaves no message from an earlier call.
    fErrorMessage.clear();
    fDriverError.clear();
    if (!QSqlDatabase::isDriverAvailable(Driver))
        return Fail(
            QStringLiteral("the Firebird driver of Qt SQL (%1) is not installed").arg(Driver));
    // Said plainly, rather than as the engine's error about opening a file.
    if (!fSettings.IsServer() && !QFileInfo::exists(fSettings.Database))
        return Fail(QStringLiteral("no catalogue database file at %1").arg(fSettings.Database));

    std::optional<QString> password;
    if (fSettings.IsServer()) {
        // Without a password object no password can be had, so the call fails before any thread
        // starts.
        password = fPasswords ? fPasswords->Get(fSettings.Host, fSettings.User) : std::nullopt;
        if (!password)
            return Fail(
                QStringLiteral("no password for %1 on %2").arg(fSettings.User, fSettings.Host));
    }

    // Counted before the thread starts, and the thread lowers it as its very last step, so the
    // count is never short while it runs.
    ++attemptsRunning;
    // The lambda copies the settings and password and shares the attempt, and it captures nothing
    // of this object. A detached thread can therefore run on after this call and this object have
    // gone.
    std::thread thread([attempt, work = std::move(work), settings = fSettings,
                           password = password.value_or(QString())] {
        const QString name = NextConnectionName();
        // Nothing of the driver may escape the thread.
        try {
            // A Qt SQL connection belongs to the thread that made it, so it is added, used and
            // removed on this thread under a unique name.
            QSqlDatabase db = QSqlDatabase::addDatabase(Driver, name);
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            db.setUserName(settings.User);
            if (settings.IsServer()) {
                db.setHostName(settings.Host);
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
        // Runs after the try block, so the QSqlDatabase held by db no longer exists when its name
        // is removed.
        QSqlDatabase::removeDatabase(name);
        {
            // Set under the lock, so a waiter checking the predicate cannot miss the wake-up
            // between its check and its wait.
            const std::lock_guard<std::mutex> guard(attempt->Lock);
            attempt->Done = true;
        }
        attempt->Finished.notify_all();
        // Lowered only after notifying, so the count stays up until the thread no longer needs the
        // attempt.
        --attemptsRunning;
    });

    // The GUI thread goes on serving its timers and repaints while it waits; user input waits,
    // so no second click starts another attempt meanwhile.
    const bool serveEvents
        = QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    QElapsedTimer waited;
    waited.start();
    bool done = false;
    // Waits in 20 ms slices so the GUI thread can handle events between them. Off the GUI thread,
    // or with no application, it only waits. A 30000 ms timeout allows about 1500 slices.
    while (!done && waited.elapsed() < fSettings.TimeoutMs) {
        {
            std::unique_lock<std::mutex> lock(attempt->Lock);
            done = attempt->Finished.wait_for(
                lock, std::chrono::milliseconds(20), [&attempt] { return attempt->Done; });
        }
        if (!done && serveEvents)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // On a timeout the thread is left running, detached, and finishes into the shared attempt,
    // which nobody reads any more. The message rounds up: 1500 ms shows as 2 s.
    if (!done) {
        thread.detach();
        return Fail(QStringLiteral("no answer from the catalogue within %1 s")
                        .arg((fSettings.TimeoutMs + 999) / 1000));
    }
    // Join only after Done: the thread has finished with the attempt but may still be lowering the
    // counter.
    thread.join();

    // Only a failed open whose text mentions a password counts as a refusal. Other failures, such
    // as an unreachable server, keep the password for the next try.
    if (fSettings.IsServer() && fPasswords) {
        // The driver passes on only the generic SQL code of a failed attachment; the server's
        // text tells a refused login from an unreachable server.
        if (attempt->Opened)
            fPasswords->Accepted(fSettings.Host, fSettings.User);
        else if (attempt->Error.contains(QLatin1String("password"), Qt::CaseInsensitive))
            fPasswords->Refused(fSettings.Host, fSettings.User);
    }
    if (!attempt->Ok)
        return Fail(attempt->Error);
    return true;
}

// Entries are left empty on failure. On success they hold trimmed pairs of CIU and description,
// sorted by CIU.
bool TOrvoCatalogue::ListDevices(const QString& deviceClass, QList<TOrvoCatalogueEntry>& entries)
{
    entries.clear();
    auto attempt = std::make_shared<TAttempt>();
    const bool ok = WithConnection(
        [deviceClass](QSqlDatabase& db, TAttempt& a) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.prepare(QStringLiteral("SELECT DEVICE_CIU, DESCRIPTION FROM QUINTARDEVICES "
                                          "WHERE DEVICE_CLASS = :class ORDER BY DEVICE_CIU"))) {
                a.Error = q.lastError().text();
                return false;
            }
            q.bindValue(QStringLiteral(":class"), deviceClass);
            if (!q.exec()) {
                a.Error = q.lastError().text();
                return false;
            }
            while (q.next())
                a.Entries.append(
                    { q.value(0).toString().trimmed(), q.value(1).toString().trimmed() });
            return true;
        },
        attempt);
    // The attempt is read only when WithConnection returned true, which means the thread has been
    // joined. After a timeout it may still be writing.
    if (ok)
        entries = std::move(attempt->Entries);
    return ok;
}

bool TOrvoCatalogue::LoadDefinition(const QString& ciu, QStringList& lines)
{
    lines.clear();
    auto attempt = std::make_shared<TAttempt>();
    const bool ok = WithConnection(
        [key = ciu.trimmed()](QSqlDatabase& db, TAttempt& a) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.prepare(
                    QStringLiteral("SELECT DEVICEPARAMETERNAME, DEVICEPARAMETERVALUE "
                                   "FROM QUINTARDEVICESPARAMETERS "
                                   "WHERE DEVICE_CIU = :ciu ORDER BY DEVICEPARAMETERNAME"))) {
                a.Error = q.lastError().text();
                return false;
            }
            q.bindValue(QStringLiteral(":ciu"), key);
            if (!q.exec()) {
                a.Error = q.lastError().text();
                return false;
            }
            while (q.next())
                a.Lines.append(q.value(0).toString().trimmed() + QLatin1Char('=')
                    + q.value(1).toString().trimmed());
            return true;
        },
        attempt);
    if (ok)
        lines = std::move(attempt->Lines);
    return ok;
}
