// The catalogue against a real database of the embedded engine, made by the test from the
// schema and the sample definitions of the source tree.

#include "config/IniFile.h"
#include "devices/catalogue/OrvoCatalogue.h"
#include "devices/catalogue/OrvoCatalogueEngine.h"
#include "devices/models/plover/PloverXConfigDevice.h"
#include "logging/OrvoLogMem.h"
#include "support/QStringPrinter.h"
#include "support/SampleCatalogue.h"
#include "support/WaitFor.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <sys/stat.h>

namespace {

// A catalogue file for the whole program: creating one takes the engine a noticeable part of a
// second, and no case writes to it after the set-up.
class CatalogueDatabase : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        MakeSampleCatalogueIn(dir, file);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE")))
            << "Qt SQL's Firebird driver is missing (package libqt6sql6-ibase)";
        AddHostileDefinitions();
    }
    static void TearDownTestSuite() { dir.reset(); }

    // Definitions whose class, CIU and values hold quotes and SQL text, written with bound
    // values as an engineer's tool would.
    static void AddHostileDefinitions()
    {
        const QString name = QStringLiteral("catalogue-test-writer");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
            db.setDatabaseName(file);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            // One transaction for both statements: each would otherwise see the database as it
            // was when it was prepared, without the other's rows.
            ASSERT_TRUE(db.transaction());
            QSqlQuery device(db);
            ASSERT_TRUE(
                device.prepare(QStringLiteral("INSERT INTO QUINTARDEVICES (DEVICE_CLASS, "
                                              "DEVICE_CIU, DESCRIPTION) VALUES (?, ?, ?)")));
            QSqlQuery param(db);
            ASSERT_TRUE(param.prepare(QStringLiteral(
                "INSERT INTO QUINTARDEVICESPARAMETERS (DEVICE_CIU, DEVICEPARAMETERNAME, "
                "DEVICEPARAMETERVALUE) VALUES (?, ?, ?)")));
            const auto add = [&](const QString& cls, const QString& ciu, const QString& desc,
                                 const QList<std::pair<QString, QString>>& values) {
                device.addBindValue(cls);
                device.addBindValue(ciu);
                device.addBindValue(desc);
                ASSERT_TRUE(device.exec()) << device.lastError().text().toStdString();
                for (const auto& [n, v] : values) {
                    param.addBindValue(ciu);
                    param.addBindValue(n);
                    param.addBindValue(v);
                    ASSERT_TRUE(param.exec()) << param.lastError().text().toStdString();
                }
            };
            add(QStringLiteral("Heron'Q"), QStringLiteral("O'BRIEN-1"),
                QStringLiteral("  quoted ' text  "),
                { { QStringLiteral("DEVICETYPE"), QStringLiteral("it's") },
                    { QStringLiteral("  SETPAUL "), QStringLiteral("  ON  ") } });
            add(QStringLiteral("PloverX"), QStringLiteral("PLX' OR '1'='1"),
                QStringLiteral("SQL text in a CIU"),
                { { QStringLiteral("DEVICETYPE"),
                    QStringLiteral("'; DELETE FROM QUINTARDEVICES; --") } });
            ASSERT_TRUE(db.commit());
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    TOrvoCatalogue Embedded(TOrvoLog* log = nullptr)
    {
        TOrvoCatalogueSettings s;
        s.Database = file;
        return TOrvoCatalogue(s, log);
    }

    static QStringList Ciu(const QList<TOrvoCatalogueEntry>& entries)
    {
        QStringList out;
        for (const TOrvoCatalogueEntry& e : entries)
            out << e.CIU;
        return out;
    }

    static inline std::unique_ptr<QTemporaryDir> dir;
    static inline QString file;
};

TEST_F(CatalogueDatabase, ListsTheDefinitionsOfOneModelClass)
{
    TOrvoCatalogue catalogue = Embedded();
    const std::pair<QString, QStringList> cases[] = {
        { QStringLiteral("PloverX"),
            { QStringLiteral("PLX' OR '1'='1"), QStringLiteral("PLX-800-30"),
                QStringLiteral("PLX-900-33") } },
        { QStringLiteral("HeronN"), { QStringLiteral("HRN-900-33") } },
        { QStringLiteral("Egret2"), { QStringLiteral("EG2-450-24") } },
        // The class is the model string exactly.
        { QStringLiteral("ploverx"), {} },
        { QStringLiteral("Unknown"), {} },
        { QString(), {} },
    };
    for (const auto& [cls, ciu] : cases) {
        QList<TOrvoCatalogueEntry> entries { { QStringLiteral("stale"), QString() } };
        EXPECT_TRUE(catalogue.ListDevices(cls, entries)) << cls.toStdString();
        EXPECT_EQ(Ciu(entries), ciu) << cls.toStdString();
        EXPECT_TRUE(catalogue.ErrorMessage().isEmpty());
    }
    QList<TOrvoCatalogueEntry> entries;
    ASSERT_TRUE(catalogue.ListDevices(QStringLiteral("PloverX"), entries));
    EXPECT_EQ(entries.at(1).Description, QStringLiteral("SAMPLE PloverX 800 MHz, 30 dBm downlink"));
}

TEST_F(CatalogueDatabase, LoadsOneDefinitionAsTrimmedLines)
{
    TOrvoCatalogue catalogue = Embedded();
    QStringList lines;
    // The CIU comes from a grid cell, blanks and all.
    ASSERT_TRUE(catalogue.LoadDefinition(QStringLiteral(" EG2-450-24 "), lines));
    EXPECT_TRUE(lines.contains(QStringLiteral("DEVICESYNTHESIZERSCOUNT=1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SYNTH01CHAIN=D")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SETAGCVRCONUL=x8C")));
    // A one-chain model's definition carries no downlink tables.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^SETTABLE(ATT|AGCDL)"))).isEmpty());

    ASSERT_TRUE(catalogue.LoadDefinition(QStringLiteral("O'BRIEN-1"), lines));
    lines.sort();
    EXPECT_EQ(
        lines, (QStringList { QStringLiteral("DEVICETYPE=it's"), QStringLiteral("SETPAUL=ON") }));

    // An unknown CIU is no failure: the definition simply has no parameters.
    lines = QStringList { QStringLiteral("stale") };
    EXPECT_TRUE(catalogue.LoadDefinition(QStringLiteral("NO-SUCH-CIU"), lines));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(CatalogueDatabase, QuotesAndSqlTextInTheModelOrCiuAreData)
{
    TOrvoCatalogue catalogue = Embedded();
    const QString hostile[] = {
        QStringLiteral("'"),
        QStringLiteral("PloverX'"),
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("PloverX' OR DEVICE_CLASS <> '"),
        QStringLiteral("x'; DELETE FROM QUINTARDEVICESPARAMETERS; --"),
        QStringLiteral("PLX-800-30'; --"),
        QStringLiteral("\"PLX-800-30\""),
        QStringLiteral("%"),
        QStringLiteral("?"),
        QStringLiteral(":ciu"),
    };
    for (const QString& text : hostile) {
        QList<TOrvoCatalogueEntry> entries;
        EXPECT_TRUE(catalogue.ListDevices(text, entries)) << text.toStdString();
        EXPECT_TRUE(entries.isEmpty()) << text.toStdString();
        QStringList lines;
        EXPECT_TRUE(catalogue.LoadDefinition(text, lines)) << text.toStdString();
        EXPECT_TRUE(lines.isEmpty()) << text.toStdString();
        EXPECT_TRUE(catalogue.ErrorMessage().isEmpty()) << text.toStdString();
    }
    // Stored quotes come back as they were written.
    QList<TOrvoCatalogueEntry> entries;
    ASSERT_TRUE(catalogue.ListDevices(QStringLiteral("Heron'Q"), entries));
    ASSERT_EQ(Ciu(entries), QStringList { QStringLiteral("O'BRIEN-1") });
    EXPECT_EQ(entries.at(0).Description, QStringLiteral("quoted ' text"));
    QStringList lines;
    ASSERT_TRUE(catalogue.LoadDefinition(QStringLiteral("PLX' OR '1'='1"), lines));
    EXPECT_EQ(
        lines, QStringList { QStringLiteral("DEVICETYPE='; DELETE FROM QUINTARDEVICES; --") });
    // Nothing above ran as SQL: every definition is still there.
    ASSERT_TRUE(catalogue.LoadDefinition(QStringLiteral("PLX-800-30"), lines));
    EXPECT_GT(lines.size(), 100);
    ASSERT_TRUE(catalogue.ListDevices(QStringLiteral("PloverX"), entries));
    EXPECT_EQ(entries.size(), 3);
}

TEST_F(CatalogueDatabase, PloverXTargetFillsItsTableFromALoadedDefinition)
{
    TOrvoCatalogue catalogue = Embedded();
    QStringList lines;
    ASSERT_TRUE(catalogue.LoadDefinition(QStringLiteral("PLX-900-33"), lines));
    TClassPloverXConfigDevice target;
    for (const QString& l : lines)
        target.Add(l);
    ASSERT_TRUE(target.MoveDatabaseParametersToStruct());
    target.SetCIU(QStringLiteral("PLX-900-33"));

    const TPloverXParametersStruct& d = target.Data();
    EXPECT_EQ(d.DeviceCIU.Bytes().left(11), QByteArray("PLX-900-33\0", 11));
    EXPECT_EQ(d.DeviceCustomerModel.Bytes(), QByteArray("PLX-900-33").leftJustified(24, '\0'));
    EXPECT_EQ(d.DeviceClassName.Bytes(), QByteArray("PloverX").leftJustified(20, '\0'));
    EXPECT_EQ(d.DeviceDownlinkPowerdbm, 33);
    EXPECT_EQ(d.DeviceSynthesizersCount, 4);
    // Fields of the packed record are compared as values: a reference to one may be misaligned.
    const TSynthesizer41xxDefinitionRecord& dl = d.SynthesizerParameters[2];
    EXPECT_EQ(+dl.StartFrequency, 935012500u);
    EXPECT_EQ(dl.NStart.Value(), 935012500u / 12500);
    EXPECT_EQ(dl.RegMainConfiguration.Value(), 0x0F8124u);
    EXPECT_EQ(+dl.SynthesizerChain, 68);
    EXPECT_EQ(+dl.ChannelMax, 1440);
    EXPECT_EQ(+d.SynthesizerParameters[0].SynthesizerChain, 85);
    EXPECT_EQ(d.FilterStructureParameters[2].Kind, 11);

    const TPloverConfigurableInformation& c = target.ConfigurableInformation();
    EXPECT_EQ(c.SerialNumber.Text(), QStringLiteral("CAT90033"));
    EXPECT_TRUE(c.PaULon);
    EXPECT_EQ(c.Synthesizer[3].Channel, 800);
    EXPECT_EQ(c.AGCVRCON_UL, 0x8C);
    EXPECT_EQ(c.ADPowerOutTable, (std::array<uint8_t, 4> { 20, 60, 100, 140 }));
    EXPECT_EQ(c.AGCUplinkTable[21], 10 + 9 * 21);
    EXPECT_EQ(c.AttenuationDownlinkTable[20], 232 - 10 * 20);
    // The image written to a device follows the record.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(target.DataInBinary().DeviceCIU.data()), 10),
        QByteArray("PLX-900-33"));
}

// The environment of a program that is left to choose the engine's folders itself, with its
// user's runtime folder at `runtime`.
QProcessEnvironment EngineFoldersUnset(const QString& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.remove(QStringLiteral("FIREBIRD_TMP"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}

// The embedded engine loads once per process and then keeps what it took, so this runs in a
// process of its own that has not loaded it yet: started by the case after it.
volatile std::sig_atomic_t consoleSawTerminate = 0;
extern "C" void consoleTerminateHandler(int)
{
    consoleSawTerminate = 1;
}

TEST(CatalogueEngineFreshProcess, DISABLED_KeepsTheSignalsAndAFolderOfTheUsersOwn)
{
    const QString file = qEnvironmentVariable("ORVO_CATALOGUE_ENGINE_FILE");
    ASSERT_FALSE(file.isEmpty());
    struct sigaction own
    {
    };
    own.sa_handler = consoleTerminateHandler;
    sigemptyset(&own.sa_mask);
    ASSERT_EQ(::sigaction(SIGTERM, &own, nullptr), 0);

    TOrvoCatalogueSettings s;
    s.Database = file;
    QObject context;
    for (int round = 0; round < 2; ++round) {
        std::optional<TOrvoCatalogueResult> result;
        TOrvoLogMem log;
        TOrvoCatalogue(s, &log).ListDevices(QStringLiteral("PloverX"), &context,
            [&result](const TOrvoCatalogueResult& r) { result = r; });
        ASSERT_TRUE(WaitFor([&result] { return result.has_value(); }, 60000));
        ASSERT_TRUE(result->Ok) << log.GetNextLogLine().toStdString();
        EXPECT_FALSE(result->Entries.isEmpty());

        // The console's own handling is back once the engine is loaded: a signal reaches it,
        // and the engine, which never saw the signal, goes on answering.
        struct sigaction now
        {
        };
        ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, &consoleTerminateHandler);
        consoleSawTerminate = 0;
        ::raise(SIGTERM);
        EXPECT_EQ(consoleSawTerminate, 1);
    }

    // The engine's lock and temporary folders are this user's, under the runtime folder.
    const QString base
        = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("orvo-firebird"));
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), base + QStringLiteral("/lock"));
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_TMP"), base + QStringLiteral("/tmp"));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(base).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
}

TEST_F(CatalogueDatabase, TheEngineLeavesTheSignalsAndUsesAFolderOfTheUsersOwn)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment env = EngineFoldersUnset(runtime.path());
    env.insert(QStringLiteral("ORVO_CATALOGUE_ENGINE_FILE"), file);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=CatalogueEngineFreshProcess.DISABLED_"
                           "KeepsTheSignalsAndAFolderOfTheUsersOwn") });
    ASSERT_TRUE(child.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// The script runs the same engine: another user's earlier run must not have made its folders.
TEST(CatalogueScript, UsesTheEnginesFoldersOfTheUsersOwn)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment env = EngineFoldersUnset(runtime.path());
    QProcess make;
    make.setProcessEnvironment(env);
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral("bash"),
        { QStringLiteral(ORVO_SOURCE_DIR) + QStringLiteral("/scripts/make-catalogue"),
            runtime.filePath(QStringLiteral("made.fdb")), QStringLiteral("--empty") });
    ASSERT_TRUE(make.waitForFinished(120000));
    EXPECT_EQ(make.exitCode(), 0) << make.readAll().toStdString();
    for (const char* sub : { "orvo-firebird", "orvo-firebird/lock", "orvo-firebird/tmp" }) {
        struct stat st
        {
        };
        ASSERT_EQ(
            ::stat(QFile::encodeName(runtime.filePath(QLatin1String(sub))).constData(), &st), 0)
            << sub;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << sub;
    }
}

TEST_F(CatalogueDatabase, FailuresGiveTheMessageAndLogTheReason)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString corrupt = scratch.filePath(QStringLiteral("corrupt.fdb"));
    {
        QFile f(corrupt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(64 * 1024, '\x5A'));
    }
    // A local file involves no network: the message names the file, not the connection.
    const std::pair<QString, QString> cases[] = {
        { scratch.filePath(QStringLiteral("missing.fdb")), QStringLiteral("does not exist.") },
        { corrupt, QStringLiteral("could not be read.") },
        { scratch.path(), QStringLiteral("could not be read.") }, // a folder
    };
    for (const auto& [path, says] : cases) {
        const QString message = QStringLiteral("The catalogue database file %1 %2")
                                    .arg(QDir::toNativeSeparators(path), says);
        TOrvoLogMem log;
        TOrvoCatalogueSettings s;
        s.Database = path;
        TOrvoCatalogue catalogue(s, &log);
        QList<TOrvoCatalogueEntry> entries { { QStringLiteral("stale"), QString() } };
        EXPECT_FALSE(catalogue.ListDevices(QStringLiteral("PloverX"), entries))
            << path.toStdString();
        EXPECT_TRUE(entries.isEmpty());
        EXPECT_EQ(catalogue.ErrorMessage(), message);
        EXPECT_FALSE(catalogue.DriverError().isEmpty());
        const QString line = log.GetNextLogLine();
        EXPECT_TRUE(line.contains(catalogue.DriverError())) << line.toStdString();

        QStringList lines { QStringLiteral("stale") };
        EXPECT_FALSE(catalogue.LoadDefinition(QStringLiteral("PLX-800-30"), lines));
        EXPECT_TRUE(lines.isEmpty());
        EXPECT_EQ(catalogue.ErrorMessage(), message);
    }
    // A failure leaves nothing behind: the next catalogue works as before.
    QList<TOrvoCatalogueEntry> entries;
    EXPECT_TRUE(Embedded().ListDevices(QStringLiteral("HeronL"), entries));
    EXPECT_EQ(entries.size(), 1);
}

TEST(CatalogueServer, AnUnreachableServerFailsAndTheUserIsAskedOnce)
{
    TOrvoCataloguePassword passwords;
    passwords.SetUseSecretStore(false);
    int asked = 0;
    passwords.SetAsk([&asked](const QString& host, const QString& user) -> std::optional<QString> {
        ++asked;
        EXPECT_EQ(host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(user, QStringLiteral("ENGINEER"));
        return QStringLiteral("secret");
    });
    TOrvoCatalogueSettings s;
    s.Host = QStringLiteral("127.0.0.1");
    s.Port = 1; // nothing listens there: refused at once
    s.Database = QStringLiteral("/srv/catalogue.fdb");
    s.User = QStringLiteral("ENGINEER");
    TOrvoLogMem log;
    TOrvoCatalogue catalogue(s, &log, &passwords);
    for (int attempt = 0; attempt < 2; ++attempt) {
        QList<TOrvoCatalogueEntry> entries;
        EXPECT_FALSE(catalogue.ListDevices(QStringLiteral("PloverX"), entries));
        EXPECT_EQ(catalogue.ErrorMessage(), OrvoCatalogueConnectionFailed);
        EXPECT_FALSE(log.GetNextLogLine().contains(QStringLiteral("secret")));
    }
    EXPECT_EQ(asked, 1);
}

// A server that takes the connection and then says nothing: the Firebird client alone would
// wait minutes. The listing gives up after the settings' time-out and says so; the attempt left
// behind ends once the server goes away.
TEST(CatalogueServer, AServerThatNeverAnswersGivesUpAfterTheTimeout)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    TOrvoCataloguePassword passwords;
    passwords.SetUseSecretStore(false);
    passwords.SetAsk([](const QString&, const QString&) { return QStringLiteral("secret"); });
    TOrvoCatalogueSettings s;
    s.Host = QStringLiteral("127.0.0.1");
    s.Port = silent.serverPort();
    s.Database = QStringLiteral("/srv/catalogue.fdb");
    s.User = QStringLiteral("ENGINEER");
    s.TimeoutMs = 1000;
    TOrvoLogMem log;
    TOrvoCatalogue catalogue(s, &log, &passwords);
    QList<TOrvoCatalogueEntry> entries { { QStringLiteral("stale"), QString() } };
    EXPECT_FALSE(catalogue.ListDevices(QStringLiteral("PloverX"), entries));
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(catalogue.ErrorMessage(), OrvoCatalogueConnectionFailed);
    EXPECT_TRUE(catalogue.DriverError().contains(QStringLiteral("no answer")))
        << catalogue.DriverError().toStdString();
    EXPECT_TRUE(log.GetNextLogLine().contains(QStringLiteral("no answer")));

    // A window's listing gives up the same way, answering once, with the message.
    QObject window;
    int answers = 0;
    std::optional<TOrvoCatalogueResult> result;
    catalogue.ListDevices(
        QStringLiteral("PloverX"), &window, [&answers, &result](const TOrvoCatalogueResult& r) {
            ++answers;
            result = r;
        });
    ASSERT_TRUE(WaitFor([&result] { return result.has_value(); }, 60000));
    EXPECT_FALSE(result->Ok);
    EXPECT_EQ(result->ErrorMessage, OrvoCatalogueConnectionFailed);
    EXPECT_TRUE(log.GetNextLogLine().contains(QStringLiteral("no answer")));

    // The connection the server took (if it got round to it) is reset, so the client sees the end.
    while (QTcpSocket* taken = silent.nextPendingConnection())
        taken->abort();
    silent.close();
    EXPECT_TRUE(WaitFor([] { return TOrvoCatalogue::AttemptsStillRunning() == 0; }, 120000));
    // The attempt's own end, after the time-out answered, answers nobody a second time.
    QTest::qWait(20);
    EXPECT_EQ(answers, 1);
}

// The console's question answers later, from the dialog's own end; the listing waits for it
// without a loop of its own, and one whose window went while the question was open never
// answers.
TEST(CatalogueServer, TheQuestionAnswersLaterAndIsDroppedWithItsWindow)
{
    TOrvoCataloguePassword passwords;
    passwords.SetUseSecretStore(false);
    std::optional<TOrvoCataloguePassword::TAnswer> pending;
    passwords.SetAskLater(
        [&pending](const QString&, const QString&, TOrvoCataloguePassword::TAnswer answer) {
            pending = std::move(answer);
        });
    TOrvoCatalogueSettings s;
    s.Host = QStringLiteral("127.0.0.1");
    s.Port = 1; // nothing listens there: refused at once
    s.Database = QStringLiteral("/srv/catalogue.fdb");
    s.User = QStringLiteral("ENGINEER");
    TOrvoLogMem log;

    auto window = std::make_unique<QObject>();
    std::optional<TOrvoCatalogueResult> result;
    TOrvoCatalogue(s, &log, &passwords)
        .ListDevices(QStringLiteral("PloverX"), window.get(),
            [&result](const TOrvoCatalogueResult& r) { result = r; });
    ASSERT_TRUE(pending.has_value()) << "the question is open";
    EXPECT_FALSE(result.has_value());
    (*pending)(QStringLiteral("secret"));
    ASSERT_TRUE(WaitFor([&result] { return result.has_value(); }, 60000));
    EXPECT_FALSE(result->Ok);
    EXPECT_EQ(result->ErrorMessage, OrvoCatalogueConnectionFailed);
    EXPECT_FALSE(log.GetNextLogLine().contains(QStringLiteral("secret")));

    // A declined question fails the listing without trying the server.
    passwords.Refused(s.Host, s.User);
    pending.reset();
    result.reset();
    TOrvoCatalogue(s, &log, &passwords)
        .ListDevices(QStringLiteral("PloverX"), window.get(),
            [&result](const TOrvoCatalogueResult& r) { result = r; });
    ASSERT_TRUE(pending.has_value());
    (*pending)(std::nullopt);
    ASSERT_TRUE(WaitFor([&result] { return result.has_value(); }));
    EXPECT_FALSE(result->Ok);
    EXPECT_TRUE(log.GetNextLogLine().contains(QStringLiteral("no password")));

    // The window goes while the question is open: the answer starts nothing and reaches nobody.
    pending.reset();
    result.reset();
    TOrvoCatalogue(s, &log, &passwords)
        .ListDevices(QStringLiteral("PloverX"), window.get(),
            [&result](const TOrvoCatalogueResult& r) { result = r; });
    ASSERT_TRUE(pending.has_value());
    window.reset();
    (*pending)(QStringLiteral("secret"));
    EXPECT_EQ(TOrvoCatalogue::AttemptsStillRunning(), 0);
    QTest::qWait(20);
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(log.GetNextLogLine().isEmpty());
}

TEST(CataloguePassword, AskedOncePerRunAndAgainOnlyAfterARefusal)
{
    TOrvoCataloguePassword passwords;
    passwords.SetUseSecretStore(false);
    const QString host = QStringLiteral("catalogue.example");
    const QString user = QStringLiteral("ENGINEER");
    EXPECT_EQ(passwords.Get(host, user), std::nullopt); // nobody to ask

    QList<std::optional<QString>> answers { std::nullopt, QStringLiteral("first"),
        QStringLiteral("second") };
    int asked = 0;
    passwords.SetAsk([&](const QString&, const QString&) { return answers.at(asked++); });
    EXPECT_EQ(passwords.Get(host, user), std::nullopt); // declined: asked again next time
    EXPECT_EQ(passwords.Get(host, user), QStringLiteral("first"));
    passwords.Accepted(host, user);
    EXPECT_EQ(passwords.Get(host, user), QStringLiteral("first"));
    EXPECT_EQ(asked, 2);
    // Another user of the same server has a password of their own.
    passwords.SetAsk([](const QString&, const QString& u) { return u + QStringLiteral("-pw"); });
    EXPECT_EQ(passwords.Get(host, QStringLiteral("OTHER")), QStringLiteral("OTHER-pw"));
    passwords.SetAsk([&](const QString&, const QString&) { return answers.at(asked++); });
    passwords.Refused(host, user);
    EXPECT_EQ(passwords.Get(host, user), QStringLiteral("second"));
    EXPECT_EQ(asked, 3);
}

TEST(CatalogueSettings, FromTheCatalogueSection)
{
    const QString data = QStringLiteral("/data/Dirazovi Orvo");
    const QString local = data + QStringLiteral("/catalogue.fdb");
    const struct
    {
        const char* ini;
        QString host;
        int port;
        QString database;
        QString user;
    } cases[] = {
        { "", {}, 0, local, "SYSDBA" },
        { "[Catalogue]\r\nHost=fb.example.com\r\nDatabase=/srv/cat.fdb\r\nUser=ENGINEER\r\n",
            "fb.example.com", 0, "/srv/cat.fdb", "ENGINEER" },
        { "[Catalogue]\r\nHost=10.0.0.5\r\nPort=3051\r\nDatabase=C:\\cat.fdb\r\nUser=E\r\n",
            "10.0.0.5", 3051, "C:\\cat.fdb", "E" },
        // IPv6, with or without brackets.
        { "[Catalogue]\r\nHost=fd00::5\r\nDatabase=/c.fdb\r\nUser=E\r\n", "fd00::5", 0, "/c.fdb",
            "E" },
        { "[Catalogue]\r\nHost=[::1]\r\nPort=3051\r\nDatabase=/c.fdb\r\nUser=E\r\n", "::1", 3051,
            "/c.fdb", "E" },
        // A local file of the user's choice.
        { "[Catalogue]\r\nDatabase=/shared/cat.fdb\r\n", {}, 0, "/shared/cat.fdb", "SYSDBA" },
        // A password in the file is never read.
        { "[Catalogue]\r\nPassword=secret\r\n", {}, 0, local, "SYSDBA" },
    };
    for (const auto& c : cases) {
        const TOrvoCatalogueSettings s
            = OrvoCatalogueSettingsFromIni(TIniText(QByteArray(c.ini)), data);
        EXPECT_EQ(s.Host, c.host) << c.ini;
        EXPECT_EQ(s.Port, c.port) << c.ini;
        EXPECT_EQ(s.Database, c.database) << c.ini;
        EXPECT_EQ(s.User, c.user) << c.ini;
        EXPECT_EQ(s.Problem, QString()) << c.ini;
    }
    // How long a listing may wait: seconds from 1 to 600.
    const std::pair<const char*, int> timeouts[]
        = { { "", 15000 }, { "Timeout=30", 30000 }, { "Timeout=1", 1000 } };
    for (const auto& [line, ms] : timeouts) {
        const QByteArray ini = QByteArray("[Catalogue]\r\n") + line + "\r\n";
        EXPECT_EQ(OrvoCatalogueSettingsFromIni(TIniText(ini), data).TimeoutMs, ms) << line;
    }
}

// A section meant for a server, with a key that cannot be used, never gives the local file with
// its sample definitions: the key is named, and every listing fails with that message.
TEST(CatalogueSettings, AnUnusableKeyIsRefusedByName)
{
    const QString data = QStringLiteral("/data/Dirazovi Orvo");
    const std::pair<const char*, const char*> cases[] = {
        { "Host=h\r\nUser=E\r\n", "Database= (the database's path on the server is missing)" },
        { "Host=h\r\nDatabase=/c.fdb\r\n", "User= (the server's user name is missing)" },
        { "Port=3050\r\nDatabase=/c.fdb\r\nUser=E\r\n",
            "Host= (the server's name or address is missing)" },
        { "Host=h:3051\r\nDatabase=/c.fdb\r\nUser=E\r\n",
            "Host=h:3051 (a name or an address only; the port goes in Port)" },
        { "Host=h:/etc/x\r\nDatabase=/c.fdb\r\nUser=E\r\n",
            "Host=h:/etc/x (not a host name or an address)" },
        { "Host=user@h\r\nDatabase=/c.fdb\r\nUser=E\r\n",
            "Host=user@h (not a host name or an address)" },
        { "Host=h\r\nPort=99999\r\nDatabase=/c.fdb\r\nUser=E\r\n",
            "Port=99999 (a number from 1 to 65535)" },
        { "Host=h\r\nPort=fb\r\nDatabase=/c.fdb\r\nUser=E\r\n",
            "Port=fb (a number from 1 to 65535)" },
        { "Database=relative.fdb\r\n",
            "Database=relative.fdb (the complete path of the catalogue file)" },
        { "Timeout=0\r\n", "Timeout=0 (seconds from 1 to 600)" },
        { "Timeout=601\r\n", "Timeout=601 (seconds from 1 to 600)" },
        { "Timeout=soon\r\n", "Timeout=soon (seconds from 1 to 600)" },
    };
    for (const auto& [keys, why] : cases) {
        const QByteArray ini = QByteArray("[Catalogue]\r\n") + keys;
        const TOrvoCatalogueSettings s = OrvoCatalogueSettingsFromIni(TIniText(ini), data);
        EXPECT_TRUE(
            s.Problem.startsWith(QStringLiteral("The [Catalogue] settings cannot be used: ")))
            << keys;
        EXPECT_TRUE(s.Problem.contains(QLatin1String(why))) << s.Problem.toStdString();

        TOrvoLogMem log;
        TOrvoCatalogue catalogue(s, &log);
        QList<TOrvoCatalogueEntry> entries;
        EXPECT_FALSE(catalogue.ListDevices(QStringLiteral("PloverX"), entries)) << keys;
        EXPECT_EQ(catalogue.ErrorMessage(), s.Problem);
        EXPECT_TRUE(log.GetNextLogLine().contains(s.Problem));
    }
}

} // namespace
