/*
 * Tests the update check from list parsing up to the worker thread. ReadVersionFromList finds an
 * edition's version in a short text list. FetchLatestVersion downloads that list over HTTP under
 * time and size limits, and TThreadCheckNewVersion runs the fetch on its own thread and reports
 * progress through a callback. A local HTTP server scripted per test controls the status, headers,
 * body and timing each case needs. Edition lookup by program file name and the shape of the
 * configured URLs are checked too.
 */
#include "support/QStringPrinter.h"
#include "common/quintarfunctions.h"
#include "config/CheckLatestSoftwareVersion.h"
#include "config/OrvoEditions.h"
#include "config/ThdCheckNewVersion.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The fetch honours the system's proxy settings; a proxy configured on the test machine must not
// be asked for the test's own server.
const bool LocalServerBypassesProxies = [] {
    // The lambda runs during static initialization, so both spellings of the variable are set
    // before any test.
    qputenv("no_proxy", "127.0.0.1,localhost");
    qputenv("NO_PROXY", "127.0.0.1,localhost");
    return true;
}();

// A minimal HTTP server on 127.0.0.1 whose answer each test scripts.
class TestHttpServer : public QTcpServer
{
public:
    using Responder = std::function<void(QTcpSocket*)>;

    explicit TestHttpServer(Responder respond)
        : fRespond(std::move(respond))
    {
        // Port 0 lets the system choose a free port; Url reads it back.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection, not only the first.
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // The request accumulates across reads; the scripted answer is sent once the
                    // header-ending blank line arrives, and fAnswered limits the server to one
                    // answer in total.
                    fRequest += s->readAll();
                    if (fRequest.contains("\r\n\r\n") && !fAnswered) {
                        fAnswered = true;
                        fRespond(s);
                    }
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString Url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/porvo/lastversions.txt").arg(serverPort());
    }
    const QByteArray& Request() const { return fRequest; }

    // Builds a responder that sends the status with a placeholder reason, the body's exact
    // Content-Length and Connection: close, then closes the socket.
    static Responder Answer(const QByteArray& body, int status = 200)
    {
        return [body, status](QTcpSocket* s) {
            s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            s->disconnectFromHost();
        };
    }

private:
    Responder fRespond;
    QByteArray fRequest;
    bool fAnswered = false;
};

// Five seconds by default; the user agent is checked in the request test.
THttpFetchOptions Options(int timeoutMs = 5000)
{
    THttpFetchOptions o;
    o.UserAgent = QStringLiteral("porvo");
    o.TimeoutMs = timeoutMs;
    return o;
}

struct ListCase
{
    const char* list;
    const char* key;
    bool read;
    const char* version;
};

TEST(UpdateList, FindsTheEditionsVersion)
{
    // Keys match in any case, and missing version parts become 0. PORVOAX does not count as a
    // PORVO line, yet a version right after the key does. A version on the next line is not read.
    // An empty text is no list at all.
    const ListCase cases[] = {
        { "PORVO 3.1.0.12\n", "PORVO", true, "3.1.0.12" },
        { "porvo\t 3.1.0.12\r\nPORVOAX 4.0\r\n", "PORVO", true, "3.1.0.12" },
        { "PORVOAX 4.0.0.1\nPORVO 3.1\n", "porvo", true, "3.1.0.0" },
        { "PORVOAX 4.0.0.1\nPORVO 3.1\n", "PorvoAx", true, "4.0.0.1" },
        { "PORVO3.2.1.0", "PORVO", true, "3.2.1.0" },
        { "XPORVO 9.9\nPORVO 2.0.0.5", "PORVO", true, "2.0.0.5" },
        { "OTHER 1.0\n", "PORVO", true, "0.0.0.0" },
        { "PORVO\n3.0", "PORVO", true, "0.0.0.0" },
        { "", "PORVO", false, "0.0.0.0" },
    };
    for (const auto& c : cases) {
        const TLatestVersion v
            = ReadVersionFromList(QByteArray(c.list), QString::fromLatin1(c.key));
        EXPECT_EQ(v.ListRead, c.read) << c.list;
        EXPECT_EQ(SoftwareVersionText(v.Version), QString::fromLatin1(c.version)) << c.list;
    }
    // 99 bytes is a list; 100 is not.
    const QByteArray line("PORVO 5.0.0.0\n");
    // The key line plus space padding makes exactly 99 bytes.
    const QByteArray list99 = line + QByteArray(99 - line.size(), ' ');
    EXPECT_EQ(SoftwareVersionText(ReadVersionFromList(list99, "PORVO").Version),
        QStringLiteral("5.0.0.0"));
    // One more byte makes 100, which is refused whole: no list, zero version.
    const TLatestVersion v100 = ReadVersionFromList(list99 + ' ', "PORVO");
    EXPECT_FALSE(v100.ListRead);
    EXPECT_EQ(v100.Version, TSoftwareVersion {});
}

TEST(UpdateList, BinaryListsNeverCrashAndFindNothing)
{
    QByteArray binary;
    // 99 bytes from a fixed formula, under the size limit, with a NUL at index 5.
    for (int i = 0; i < 99; ++i)
        binary += char((i * 37 + 11) % 256);
    binary[5] = '\0';
    EXPECT_EQ(ReadVersionFromList(binary, QStringLiteral("PORVO")).Version, TSoftwareVersion {});
    // Bytes 0xFF and NUL after a valid line do not stop the key from being found.
    QByteArray withKey = QByteArray("PORVO 7.1\n") + QByteArray(20, '\xFF') + QByteArray(3, '\0');
    EXPECT_EQ(SoftwareVersionText(ReadVersionFromList(withKey, QStringLiteral("PORVO")).Version),
        QStringLiteral("7.1.0.0"));
}

TEST(Editions, ProgramBaseNameChoosesTheEdition)
{
    EXPECT_EQ(EditionForProgram(QStringLiteral("/usr/bin/porvo")).Key, QStringLiteral("PORVO"));
    EXPECT_EQ(EditionForProgram(QStringLiteral("/usr/bin/porvo")).ProductName,
        QStringLiteral("Dirazovi ORVO"));
    EXPECT_EQ(
        EditionForProgram(QStringLiteral("/opt/x/PorvoAX.exe")).Key, QStringLiteral("PORVOAX"));
    // Only the text before the first dot decides, so "porvont.1.2" gives PORVONT.
    EXPECT_EQ(EditionForProgram(QStringLiteral("porvont.1.2")).Key, QStringLiteral("PORVONT"));
    // An unknown suffix and an empty name both give the PORVO edition.
    EXPECT_EQ(EditionForProgram(QStringLiteral("/usr/bin/porvo-dev")).Key, QStringLiteral("PORVO"));
    EXPECT_EQ(EditionForProgram(QString()).Key, QStringLiteral("PORVO"));
    // This test program is no edition's name: the default edition runs.
    EXPECT_EQ(CurrentOrvoEdition().Key, QStringLiteral("PORVO"));
    EXPECT_TRUE(OrvoUpdateListUrl.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(OrvoUpdateListUrl.endsWith(QStringLiteral("/lastversions.txt")));
    for (const TOrvoEdition& e : OrvoEditions()) {
        EXPECT_TRUE(e.InstallerLocation.startsWith(QStringLiteral("https://")))
            << e.Key.toStdString();
        // No key may start another's line: the list is searched by key.
        for (const TOrvoEdition& other : OrvoEditions())
            if (&e != &other)
                EXPECT_NE(
                    ReadVersionFromList(other.Key.toLatin1() + " 9.9", e.Key).Version.Version, 9)
                    << e.Key.toStdString() << " in " << other.Key.toStdString();
    }
}

TEST(UpdateCheck, FetchesFreshFromTheServer)
{
    TestHttpServer server(TestHttpServer::Answer("PORVOAX 9.0\r\nPORVO 3.2.0.1\r\n"));
    const TLatestVersion v = FetchLatestVersion(server.Url(), QStringLiteral("PORVO"), Options());
    EXPECT_TRUE(v.ListRead);
    EXPECT_EQ(SoftwareVersionText(v.Version), QStringLiteral("3.2.0.1"));
    // The request is lowercased, so header-name spelling does not matter to the checks.
    const QByteArray request = server.Request().toLower();
    EXPECT_TRUE(request.startsWith("get /porvo/lastversions.txt http/1.1\r\n"));
    EXPECT_TRUE(request.contains("cache-control: no-cache\r\n"));
    EXPECT_TRUE(request.contains("user-agent: porvo\r\n"));
}

TEST(UpdateCheck, NewerVersionIsOfferedAndTheSameIsNot)
{
    const TSoftwareVersion own = GetOwnVersion();
    TSoftwareVersion newer = own;
    // Raising the Release field by one gives a version just newer than the own one.
    ++newer.Release;
    TestHttpServer newerServer(
        TestHttpServer::Answer("PORVO " + SoftwareVersionText(newer).toLatin1() + "\n"));
    const TSoftwareVersion found
        = FetchLatestVersion(newerServer.Url(), QStringLiteral("PORVO"), Options()).Version;
    EXPECT_EQ(found, newer);
    EXPECT_TRUE(VersionIsOlder(own, found));

    TestHttpServer sameServer(
        TestHttpServer::Answer("PORVO " + SoftwareVersionText(own).toLatin1() + "\n"));
    const TSoftwareVersion same
        = FetchLatestVersion(sameServer.Url(), QStringLiteral("PORVO"), Options()).Version;
    EXPECT_EQ(same, own);
    EXPECT_FALSE(VersionIsOlder(own, same));
}

TEST(UpdateCheck, BadAnswersGiveZeroQuickly)
{
    // A valid line padded with '#' to 120 bytes, beyond the 99-byte limit.
    QByteArray list120 = "PORVO 9.9.9.9\r\n";
    list120 += QByteArray(120 - list120.size(), '#');
    ASSERT_EQ(list120.size(), 120);
    const TestHttpServer::Responder huge = [](QTcpSocket* s) {
        // No length given: only the size actually received can stop the client.
        s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nPORVO 9.9\r\n");
        // Four MiB with no length, so the client must count what it has received.
        s->write(QByteArray(4 * 1024 * 1024, 'x'));
    };
    // 90 bytes under the limit: the list counts as read but yields no version.
    const TestHttpServer::Responder binary = [](QTcpSocket* s) {
        QByteArray body;
        for (int i = 0; i < 90; ++i)
            body += char((i * 53) % 256);
        TestHttpServer::Answer(body)(s);
    };
    struct Case
    {
        const char* what;
        TestHttpServer::Responder respond;
        bool listRead;
    };
    const Case cases[] = {
        { "120-byte list", TestHttpServer::Answer(list120), false },
        { "huge list", huge, false },
        { "binary list", binary, true },
        { "empty list", TestHttpServer::Answer({}), false },
        { "missing list", TestHttpServer::Answer("PORVO 9.9\n", 404), false },
    };
    for (const Case& c : cases) {
        TestHttpServer server(c.respond);
        QElapsedTimer t;
        t.start();
        const TLatestVersion v
            = FetchLatestVersion(server.Url(), QStringLiteral("PORVO"), Options());
        EXPECT_EQ(v.ListRead, c.listRead) << c.what;
        EXPECT_EQ(SoftwareVersionText(v.Version), QStringLiteral("0.0.0.0")) << c.what;
        // Four seconds, below the five-second timeout, proves each refusal is made without waiting
        // it out.
        EXPECT_LT(t.elapsed(), 4000) << c.what;
    }
}

TEST(UpdateCheck, NoServerGivesZero)
{
    // The probe's port is released when the probe goes out of scope, so the fetch finds nothing
    // listening there.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const QString url = QStringLiteral("http://127.0.0.1:%1/porvo/lastversions.txt").arg(port);
    const TLatestVersion v = FetchLatestVersion(url, QStringLiteral("PORVO"), Options());
    EXPECT_FALSE(v.ListRead);
    EXPECT_EQ(v.Version, TSoftwareVersion {});
    EXPECT_FALSE(
        FetchLatestVersion(QStringLiteral("file:///etc/hostname"), "PORVO", Options()).ListRead);
    EXPECT_FALSE(FetchLatestVersion(QStringLiteral("not a url"), "PORVO", Options()).ListRead);
}

TEST(UpdateCheck, ASlowServerIsAbandonedAtTheTimeLimit)
{
    TestHttpServer server([](QTcpSocket* s) {
        // Promises 50 bytes but then sends one every 100 ms, so the rest would take about 4.9 s;
        // the 800 ms limit must cut it short.
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nP");
        // Parented to the socket, the timer is deleted along with it.
        auto* drip = new QTimer(s);
        QObject::connect(drip, &QTimer::timeout, s, [s] { s->write("O"); });
        drip->start(100);
    });
    QElapsedTimer t;
    t.start();
    const TLatestVersion v
        = FetchLatestVersion(server.Url(), QStringLiteral("PORVO"), Options(800));
    EXPECT_FALSE(v.ListRead);
    EXPECT_GE(t.elapsed(), 700);
    EXPECT_LT(t.elapsed(), 5000);
}

// Collects the thread's messages and the thread each arrived on.
struct Messages
{
    QStringList lines;
    bool allOnMainThread = true;
    TThreadCheckNewVersion::TShow Sink()
    {
        return [this](const QString& text) {
            lines << text;
            // Records whether any callback ran on a thread other than the application's main
            // thread.
            allOnMainThread = allOnMainThread && QThread::currentThread() == qApp->thread();
        };
    }
};

TEST(ThreadCheckNewVersion, ReportsTheVersionThenIdlesUntilFinished)
{
    TestHttpServer server(TestHttpServer::Answer("PORVO 3.4.5.6\n"));
    Messages messages;
    auto thread = std::make_unique<TThreadCheckNewVersion>(
        server.Url(), QStringLiteral("PORVO"), messages.Sink());
    // The constructor already reports, before the thread starts.
    EXPECT_EQ(messages.lines, QStringList { "ThdCheckNewVersion Initiated" });
    EXPECT_FALSE(thread->isRunning());
    EXPECT_EQ(thread->VersionEnServidor(), TSoftwareVersion {});
    thread->start();
    // WaitFor polls the condition for up to ten seconds.
    ASSERT_TRUE(WaitFor([&] { return thread->VersionRead(); }, 10000));
    EXPECT_EQ(SoftwareVersionText(thread->VersionEnServidor()), QStringLiteral("3.4.5.6"));
    EXPECT_EQ(thread->smachine(), 4);
    QThread::msleep(300);
    EXPECT_TRUE(thread->isRunning()) << "it waits for the result to be taken";
    // Finish ends the idle wait; the thread then stops.
    thread->Finish();
    ASSERT_TRUE(WaitFor([&] { return thread->isFinished(); }, 5000));
    EXPECT_EQ(messages.lines,
        QStringList({ "ThdCheckNewVersion Initiated", "Please wait...",
            "Latest Version on Server: 3.4.5.6", "ThdCheckNewVersion Ended." }));
    EXPECT_TRUE(messages.allOnMainThread);
}

TEST(ThreadCheckNewVersion, NoServerReportsZero)
{
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    Messages messages;
    TThreadCheckNewVersion thread(
        QStringLiteral("http://127.0.0.1:%1/lastversions.txt").arg(port), "PORVO", messages.Sink());
    thread.start();
    ASSERT_TRUE(WaitFor([&] { return thread.VersionRead(); }, 10000));
    EXPECT_TRUE(messages.lines.contains(QStringLiteral("Latest Version on Server: 0.0.0.0")));
}

TEST(ThreadCheckNewVersion, DestroyingItDuringASlowFetchDoesNotHang)
{
    TestHttpServer server(
        [](QTcpSocket* s) { s->write("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n"); });
    Messages messages;
    QElapsedTimer t;
    {
        TThreadCheckNewVersion thread(server.Url(), QStringLiteral("PORVO"), messages.Sink());
        thread.start();
        // The request has reached the server, so the thread is in mid-fetch when it is destroyed.
        ASSERT_TRUE(WaitFor([&] { return !server.Request().isEmpty(); }, 5000));
        // Timing starts just before the scope ends and the destructor runs.
        t.start();
    }
    // Destruction returns well within the five-second fetch timeout.
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(messages.lines.last(), QStringLiteral("ThdCheckNewVersion Ended."));
    // A fetch abandoned this way reports no version line at all.
    EXPECT_FALSE(messages.lines.join(' ').contains(QStringLiteral("Latest Version")));
}

} // namespace
