#include "devices/models/catalogue/OrvoCatalogue.h"

#include "config/IniFile.h"
#include "logging/OrvoLog.h"

#include <QAtomicInt>
#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <exception>

namespace {

const QString Driver = QStringLiteral("QIBASE");
// The embedded engine trusts the operating system's user and checks no password; it only needs
// a name to stamp on the attachment.
const QString EmbeddedUser = QStringLiteral("SYSDBA");

bool IsHostName(const QString& host)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]{0,252})$"));
    return name.match(host).hasMatch();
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

} // namespace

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
    if (IsHostName(host) && !database.isEmpty() && IsPlainText(database) && !user.isEmpty()
        && IsPlainText(user)) {
        s.Host = host;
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
    if (!fSettings.IsServer() && fSettings.User.isEmpty())
        fSettings.User = EmbeddedUser;
}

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

template <class Work> bool TOrvoCatalogue::WithConnection(Work&& work)
{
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
        password = fPasswords ? fPasswords->Get(fSettings.Host, fSettings.User) : std::nullopt;
        if (!password)
            return Fail(
                QStringLiteral("no password for %1 on %2").arg(fSettings.User, fSettings.Host));
    }

    const QString name = NextConnectionName();
    bool ok = false;
    // Nothing of the driver may escape into a window's click handler.
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, name);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        db.setUserName(fSettings.User);
        if (fSettings.IsServer()) {
            db.setHostName(fSettings.Host);
            if (fSettings.Port > 0)
                db.setPort(fSettings.Port);
            db.setPassword(*password);
        }
        db.setDatabaseName(fSettings.Database);
        if (!db.open()) {
            const QSqlError e = db.lastError();
            // The driver passes on only the generic SQL code of a failed attachment; the
            // server's text tells a refused login from an unreachable server.
            if (fSettings.IsServer() && fPasswords
                && e.text().contains(QLatin1String("password"), Qt::CaseInsensitive))
                fPasswords->Refused(fSettings.Host, fSettings.User);
            Fail(e.text());
        } else {
            if (fSettings.IsServer() && fPasswords)
                fPasswords->Accepted(fSettings.Host, fSettings.User);
            QString error;
            ok = work(db, error);
            if (!ok)
                Fail(error);
            db.close();
        }
    } catch (const std::exception& e) {
        ok = Fail(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ok = Fail(QStringLiteral("unexpected failure"));
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool TOrvoCatalogue::ListDevices(const QString& deviceClass, QList<TOrvoCatalogueEntry>& entries)
{
    entries.clear();
    QList<TOrvoCatalogueEntry> found;
    const bool ok = WithConnection([&](QSqlDatabase& db, QString& error) {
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
            found.append({ q.value(0).toString().trimmed(), q.value(1).toString().trimmed() });
        return true;
    });
    if (ok)
        entries = std::move(found);
    return ok;
}

bool TOrvoCatalogue::LoadDefinition(const QString& ciu, QStringList& lines)
{
    lines.clear();
    QStringList found;
    const bool ok = WithConnection([&](QSqlDatabase& db, QString& error) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral(
                "SELECT DEVICEPARAMETERNAME, DEVICEPARAMETERVALUE FROM QUINTARDEVICESPARAMETERS "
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
            found.append(q.value(0).toString().trimmed() + QLatin1Char('=')
                + q.value(1).toString().trimmed());
        return true;
    });
    if (ok)
        lines = std::move(found);
    return ok;
}
