// The catalogue on a shared server: a real Firebird server started by this program for itself,
// on the loopback interface, with its own configuration, a throw-away user and the sample
// catalogue of the source tree. The server program comes from scripts/setup; where it is missing
// the cases are skipped, except on the continuous integration machine, where they must run.

#include "devices/catalogue/OrvoCatalogue.h"
#include "logging/OrvoLogMem.h"
#include "support/QStringPrinter.h"
#include "support/SampleCatalogue.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs a private Firebird server and checks TOrvoCatalogue against it. PrivateFirebirdServer links
// the engine's shared parts into a temporary folder and writes its own configuration there. It
// then creates a security database with a random SYSDBA password through isql-fb and builds the
// sample catalogue. Last, it starts the server on a free loopback port, with up to five attempts.
// The fixture starts one server for the suite and keeps the reason when it cannot, so that each
// case then skips, or fails when CI is "true". The cases hand the password over through
// TOrvoCataloguePassword callbacks.
bool WriteText(const QString& path, const QString& text)
{
    QFile f(path);
    // The write is compared with the UTF-8 size, so a short write counts as a failure, not only a
    // failed open.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
        && f.write(text.toUtf8()) == text.toUtf8().size();
}

// A port nobody listens on right now. Another program may take it before the server does; the
// server then fails to start and the next attempt takes another port.
quint16 FreeLoopbackPort()
{
    // Listening on loopback without a port lets the system choose one; the probe closes on return.
    // Gives 0 when listening fails.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

// Owns a temporary folder that is the server's whole root, and the server process. Settings and
// Password have meaning only after Start returned an empty string.
class PrivateFirebirdServer
{
public:
    ~PrivateFirebirdServer() { Stop(); }

    // Empty when the server runs; otherwise what went wrong.
    QString Start()
    {
        // Every later path is built from this folder, so nothing can go on without it.
        if (!fRoot.isValid())
            return QStringLiteral("no temporary folder");
        // ORVO_FIREBIRD_ROOT and ORVO_FIREBIRD_SERVER are build-time paths; the fixture checks
        // that neither is empty before it calls Start.
        const QString engine = QStringLiteral(ORVO_FIREBIRD_ROOT);
        const QDir root(fRoot.path());
        // The engine's own parts are shared; configuration and security database are ours.
        for (const char* part : { "plugins", "intl", "UDF", "firebird.msg", "plugins.conf" }) {
            const QString name = QString::fromLatin1(part);
            // A part missing from the engine folder is skipped; only a failed link of a part that
            // exists stops the start.
            if (QFile::exists(engine + QLatin1Char('/') + name)
                && !QFile::link(engine + QLatin1Char('/') + name, root.filePath(name)))
                return QStringLiteral("cannot link ") + name;
        }
        // lock and tmp are the folders Environment points the server at; db is the only folder
        // that DatabaseAccess allows.
        for (const char* sub : { "db", "lock", "tmp" })
            root.mkpath(QString::fromLatin1(sub));
        // 64 random bits in hexadecimal, so at most 16 characters, and a new value on each Start.
        fPassword = QString::number(QRandomGenerator::system()->generate64(), 16);
        fSecurity = root.filePath(QStringLiteral("security3.fdb"));
        // The alias security.db names this server's own security database and turns remote access
        // to it off.
        if (!WriteText(root.filePath(QStringLiteral("databases.conf")),
                QStringLiteral("security.db = %1\n{\n  RemoteAccess = false\n}\n").arg(fSecurity)))
            return QStringLiteral("cannot write databases.conf");

        // Written without a port before isql-fb runs, because isql-fb reads this folder's
        // configuration through the FIREBIRD variable.
        QString why = WriteConfiguration(0);
        if (!why.isEmpty())
            return why;
        // Creates the security database file and a SYSDBA user with the random password under the
        // Srp plugin; isql-fb's output becomes the reason on failure.
        if (!RunIsql(QStringLiteral("CREATE DATABASE '%1';\n"
                                    "CREATE USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\n"
                                    "COMMIT;\nQUIT;\n")
                         .arg(fSecurity, fPassword),
                &why))
            return QStringLiteral("security database: ") + why;

        // The catalogue is placed under db, the one folder the server may open.
        fCatalogue = root.filePath(QStringLiteral("db/catalogue.fdb"));
        QString output;
        if (!MakeSampleCatalogue(QStringLiteral(ORVO_SOURCE_DIR), fCatalogue, &output))
            return QStringLiteral("sample catalogue: ") + output;

        // Each attempt picks a new port and rewrites firebird.conf before it starts the process,
        // so a port taken by another program costs one attempt only.
        for (int attempt = 0; attempt < 5; ++attempt) {
            fPort = FreeLoopbackPort();
            why = WriteConfiguration(fPort);
            if (!why.isEmpty())
                return why;
            fProcess = std::make_unique<QProcess>();
            fProcess->setProcessEnvironment(Environment());
            // With merged channels, readAll below returns the server's error output along with its
            // normal output.
            fProcess->setProcessChannelMode(QProcess::MergedChannels);
            fProcess->start(QStringLiteral(ORVO_FIREBIRD_SERVER), {});
            if (!fProcess->waitForStarted(30000))
                return QStringLiteral("the server program did not start: ")
                    + fProcess->errorString();
            // Bounds a server that never comes up; it normally listens within a second.
            const bool listening = WaitFor(
                [this] {
                    // A server that has already exited ends the wait at once; the state check
                    // after the wait tells this apart from a server that is listening.
                    if (fProcess->state() != QProcess::Running)
                        return true;
                    QTcpSocket s;
                    s.connectToHost(QHostAddress::LocalHost, fPort);
                    // Each probe waits at most one second for the connection.
                    return s.waitForConnected(1000);
                },
                60000);
            if (listening && fProcess->state() == QProcess::Running)
                return {};
            // The server's own output is added to the reason; after five failures, the reason from
            // the last attempt is returned.
            why = QStringLiteral("the server did not listen on port %1: ").arg(fPort)
                + QString::fromLocal8Bit(fProcess->readAll());
            // Stop also drops the QProcess, so the next attempt starts with a new one.
            Stop();
        }
        return why;
    }

    void Stop()
    {
        // Does nothing when no process is held, so the destructor may call it after a failed start
        // or after an earlier Stop.
        if (!fProcess)
            return;
        // The server is asked to end first, and killed only if it has not finished within 30
        // seconds. The QProcess is destroyed only after that.
        fProcess->terminate();
        if (!fProcess->waitForFinished(30000)) {
            fProcess->kill();
            fProcess->waitForFinished(30000);
        }
        fProcess.reset();
    }

    // Host and port match RemoteBindAddress and RemoteServicePort in firebird.conf. The password
    // is not part of the settings; it reaches the catalogue only through TOrvoCataloguePassword.
    TOrvoCatalogueSettings Settings() const
    {
        TOrvoCatalogueSettings s;
        s.Host = QStringLiteral("127.0.0.1");
        s.Port = fPort;
        s.Database = fCatalogue;
        s.User = QStringLiteral("SYSDBA");
        return s;
    }
    const QString& Password() const { return fPassword; }

private:
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QDir root(fRoot.path());
        // FIREBIRD sets the root that the server and isql-fb use, so they read this folder's
        // firebird.conf and databases.conf; lock and temporary files stay inside it as well.
        env.insert(QStringLiteral("FIREBIRD"), root.path());
        env.insert(QStringLiteral("FIREBIRD_LOCK"), root.filePath(QStringLiteral("lock")));
        env.insert(QStringLiteral("FIREBIRD_TMP"), root.filePath(QStringLiteral("tmp")));
        return env;
    }

    // Only the loopback interface, and only the databases of this server's folder.
    QString WriteConfiguration(quint16 port) const
    {
        const QDir root(fRoot.path());
        QString text = QStringLiteral("SecurityDatabase = %1\nDatabaseAccess = Restrict %2\n"
                                      "RemoteBindAddress = 127.0.0.1\n")
                           .arg(fSecurity, root.filePath(QStringLiteral("db")));
        // Port 0, as in Start's first call, leaves the port line out.
        if (port)
            text += QStringLiteral("RemoteServicePort = %1\n").arg(port);
        return WriteText(root.filePath(QStringLiteral("firebird.conf")), text)
            ? QString()
            : QStringLiteral("cannot write firebird.conf");
    }

    bool RunIsql(const QString& script, QString* why) const
    {
        // isql-fb is looked up on the PATH, not in the engine folder.
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        if (isql.isEmpty()) {
            *why = QStringLiteral("isql-fb is missing");
            return false;
        }
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        // -b makes isql-fb stop at the first failing statement and exit with a nonzero code, which
        // the check on return depends on.
        p.start(isql,
            { QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"),
                QStringLiteral("SYSDBA") });
        p.write(script.toUtf8());
        // The script goes in on standard input; closing the write channel lets isql-fb reach the
        // end of its input and exit.
        p.closeWriteChannel();
        const bool finished = p.waitForFinished(120000);
        *why = QString::fromLocal8Bit(p.readAll());
        return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Declared first, so it is destroyed last, after the destructor has stopped the process that
    // works inside the folder.
    QTemporaryDir fRoot;
    std::unique_ptr<QProcess> fProcess;
    QString fPassword;
    QString fSecurity;
    QString fCatalogue;
    // Zero until Start picks a port.
    quint16 fPort = 0;
};

// One server for the whole program: starting one takes a second or two.
class CatalogueOnAServer : public ::testing::Test
{
protected:
    // Runs once for all cases. unavailable stays empty only when the server is running.
    static void SetUpTestSuite()
    {
        // Both build paths empty or missing means there is no server program to start.
        if (QStringLiteral(ORVO_FIREBIRD_SERVER).isEmpty()
            || QStringLiteral(ORVO_FIREBIRD_ROOT).isEmpty()) {
            unavailable = QStringLiteral("the Firebird server program is missing (scripts/setup "
                                         "fetches it); the server cases are skipped");
            return;
        }
        server = std::make_unique<PrivateFirebirdServer>();
        // A failed Start keeps its reason and drops the server, so every case sees a null server
        // and goes through SetUp's skip or failure.
        unavailable = server->Start();
        if (!unavailable.isEmpty())
            server.reset();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        if (server)
            return;
        // On the CI machine a missing server is a failure, elsewhere a skip; either way the case
        // body, which uses server, does not run.
        if (qEnvironmentVariable("CI") == QStringLiteral("true"))
            FAIL() << unavailable.toStdString();
        GTEST_SKIP() << unavailable.toStdString();
    }

    static inline std::unique_ptr<PrivateFirebirdServer> server;
    static inline QString unavailable;
};

TEST_F(CatalogueOnAServer, ListsAndLoadsWithThePasswordAskedOnce)
{
    TOrvoCataloguePassword passwords;
    // With the secret store off, the Ask callback is the only source of the password.
    passwords.SetUseSecretStore(false);
    int asked = 0;
    // Counts the questions and checks that the catalogue asks with the host and user from the
    // settings.
    passwords.SetAsk([&asked](const QString& host, const QString& user) -> std::optional<QString> {
        ++asked;
        EXPECT_EQ(host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(user, QStringLiteral("SYSDBA"));
        return server->Password();
    });
    TOrvoLogMem log;
    TOrvoCatalogue catalogue(server->Settings(), &log, &passwords);

    QList<TOrvoCatalogueEntry> entries;
    ASSERT_TRUE(catalogue.ListDevices(QStringLiteral("PloverX"), entries))
        << catalogue.DriverError().toStdString();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).CIU, QStringLiteral("PLX-800-30"));
    EXPECT_EQ(entries.at(0).Description, QStringLiteral("SAMPLE PloverX 800 MHz, 30 dBm downlink"));

    QStringList lines;
    ASSERT_TRUE(catalogue.LoadDefinition(QStringLiteral("PLX-800-30"), lines))
        << catalogue.DriverError().toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("DEVICECUSTOMERMODEL=PLX-800-30")))
        << lines.join(u'|').toStdString();
    // A model string or CIU that is SQL text finds nothing on the server either.
    ASSERT_TRUE(catalogue.ListDevices(QStringLiteral("PloverX' OR '1'='1"), entries));
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(asked, 1) << "the password is kept for the run once the server took it";
    // An empty next log line shows that the successful calls logged nothing.
    EXPECT_TRUE(log.GetNextLogLine().isEmpty());
}

// The window's way: nothing waits, the question answers later and the results come back to
// the window's object.
TEST_F(CatalogueOnAServer, AWindowListsAndLoadsWithoutWaiting)
{
    TOrvoCataloguePassword passwords;
    passwords.SetUseSecretStore(false);
    int asked = 0;
    // The answer is sent from a zero-delay timer after the question has returned, so the catalogue
    // has to wait for a later answer instead of one given during the call.
    passwords.SetAskLater(
        [&asked](const QString&, const QString&, TOrvoCataloguePassword::TAnswer answer) {
            ++asked;
            QTimer::singleShot(0, [answer] { answer(server->Password()); });
        });
    TOrvoLogMem log;
    const TOrvoCatalogue catalogue(server->Settings(), &log, &passwords);
    QObject window;
    std::optional<TOrvoCatalogueResult> listed;
    // The callback only stores the result; WaitFor bounds each wait at 60000 ms.
    catalogue.ListDevices(QStringLiteral("PloverX"), &window,
        [&listed](const TOrvoCatalogueResult& r) { listed = r; });
    ASSERT_TRUE(WaitFor([&listed] { return listed.has_value(); }, 60000));
    ASSERT_TRUE(listed->Ok) << log.GetNextLogLine().toStdString();
    EXPECT_EQ(listed->Entries.size(), 2);

    std::optional<TOrvoCatalogueResult> loaded;
    catalogue.LoadDefinition(QStringLiteral("PLX-800-30"), &window,
        [&loaded](const TOrvoCatalogueResult& r) { loaded = r; });
    ASSERT_TRUE(WaitFor([&loaded] { return loaded.has_value(); }, 60000));
    ASSERT_TRUE(loaded->Ok) << log.GetNextLogLine().toStdString();
    EXPECT_TRUE(loaded->Lines.contains(QStringLiteral("DEVICECUSTOMERMODEL=PLX-800-30")));
    // One question serves both calls, because the password taken on the first call is kept for the
    // second.
    EXPECT_EQ(asked, 1);
}

TEST_F(CatalogueOnAServer, AWrongPasswordFailsIsNotLoggedAndIsAskedForAgain)
{
    TOrvoCataloguePassword passwords;
    passwords.SetUseSecretStore(false);
    const QString wrong = QStringLiteral("not-") + server->Password();
    int asked = 0;
    passwords.SetAsk([&](const QString&, const QString&) -> std::optional<QString> {
        // The first answer is wrong and every later one is right.
        return ++asked == 1 ? wrong : server->Password();
    });
    TOrvoLogMem log;
    TOrvoCatalogue catalogue(server->Settings(), &log, &passwords);

    // The stale entry shows that a failed listing empties the caller's list.
    QList<TOrvoCatalogueEntry> entries { { QStringLiteral("stale"), QString() } };
    EXPECT_FALSE(catalogue.ListDevices(QStringLiteral("PloverX"), entries));
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(catalogue.ErrorMessage(), OrvoCatalogueConnectionFailed);
    EXPECT_FALSE(catalogue.DriverError().isEmpty());
    const QString line = log.GetNextLogLine();
    EXPECT_TRUE(line.contains(catalogue.DriverError())) << line.toStdString();
    // The log line carries the driver's error text but never the password that was tried.
    EXPECT_FALSE(line.contains(wrong)) << line.toStdString();

    // The rejected password was not kept, so this listing asks again and gets the right one; asked
    // ends at 2.
    ASSERT_TRUE(catalogue.ListDevices(QStringLiteral("PloverX"), entries))
        << catalogue.DriverError().toStdString();
    EXPECT_EQ(entries.size(), 2);
    EXPECT_EQ(asked, 2);
}

TEST_F(CatalogueOnAServer, ADatabaseTheServerDoesNotOfferFails)
{
    TOrvoCataloguePassword passwords;
    passwords.SetUseSecretStore(false);
    passwords.SetAsk([](const QString&, const QString&) -> std::optional<QString> {
        return server->Password();
    });
    TOrvoCatalogueSettings s = server->Settings();
    // A path outside the server's db folder, which DatabaseAccess Restrict does not allow.
    s.Database = QDir::temp().filePath(QStringLiteral("elsewhere/catalogue.fdb"));
    TOrvoLogMem log;
    TOrvoCatalogue catalogue(s, &log, &passwords);
    QStringList lines { QStringLiteral("stale") };
    EXPECT_FALSE(catalogue.LoadDefinition(QStringLiteral("PLX-800-30"), lines));
    // The stale line shows that a failed load empties the caller's lines.
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(catalogue.ErrorMessage(), OrvoCatalogueConnectionFailed);
    EXPECT_TRUE(log.GetNextLogLine().contains(catalogue.DriverError()));
}

} // namespace
