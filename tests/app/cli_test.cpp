// orvo-cli and orvo-devsim as a technician runs them: two processes on a pseudo-terminal.

#include "link/comm/DevSimProcess.h"
#include "support/CliProcess.h"
#include "support/MissingPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Every test here first passes ORVO_REQUIRE_SIMULATOR and checks that the built tool is
// executable, so a missing build shows up in SetUp rather than as an odd exit code later.
class CliAgainstSimulator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORVO_REQUIRE_SIMULATOR();
        ASSERT_TRUE(QFileInfo(CliProgram()).isExecutable()) << CliProgram().toStdString();
    }
};

TEST_F(CliAgainstSimulator, IdentifyPrintsTheSimulatedIdentity)
{
    // Each identity value given to the simulator must come back word for word in the identify
    // output below.
    DevSimProcess sim({ QStringLiteral("--model"), QStringLiteral("OspreyX"),
        QStringLiteral("--serial"), QStringLiteral("SN00424242"), QStringLiteral("--device-type"),
        QStringLiteral("Fibre master"), QStringLiteral("--customer-model"),
        QStringLiteral("ACME-7") });
    // An empty path leaves no port to talk to, so the test stops here.
    ASSERT_FALSE(sim.Path().isEmpty());
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("exchange.log"));

    // --log makes the tool write its exchange to the file that is read back below.
    const CliResult r = RunCli({ QStringLiteral("identify"), QStringLiteral("--port"), sim.Path(),
        QStringLiteral("--timeout"), QStringLiteral("20"), QStringLiteral("--log"), log });

    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The labels are padded so every value starts in the same column, and each line ends in a
    // newline.
    EXPECT_EQ(r.out,
        QStringLiteral("Model name:     OspreyX\n"
                       "Serial number:  SN00424242\n"
                       "Device type:    Fibre master\n"
                       "Customer model: ACME-7\n"));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(f.readAll());
    // Both sent frames must appear in the bracketed upper-case hex form that HexDump produces.
    EXPECT_TRUE(text.contains(QStringLiteral("Data To Send = [66][08][00][1E][00][7F][21][C3]")));
    EXPECT_TRUE(text.contains(QStringLiteral("Data To Send = [66][08][00][1E][01][5E][31][C3]")));
    // These lines show that the device class was built and that the communication thread finished,
    // not just that the frames went out.
    EXPECT_TRUE(text.contains(QStringLiteral("Creating Device Class...")));
    EXPECT_TRUE(text.contains(QStringLiteral("ThdCommunication Ended.")));
}

TEST_F(CliAgainstSimulator, MissingPortFailsFastWithOneClearLine)
{
    const CliResult r
        = RunCli({ QStringLiteral("identify"), QStringLiteral("--port"), MissingPortPath() });
    // Exit code 3 is the code for a port that cannot be opened; the time bound shows the tool
    // gives up at once instead of retrying.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_LT(r.ms, 10000) << "no retries over the reply time-outs";
    // Standard error holds exactly one line: the program prefix, the port path, the system's text
    // and a newline.
    EXPECT_EQ(r.err,
        QStringLiteral("orvo-cli: cannot open ") + MissingPortPath() + QStringLiteral(": ")
            + MissingPortText() + QStringLiteral("\n"));
    EXPECT_TRUE(r.out.isEmpty());
}

// One fault the simulator injects and the outcome identify must show for it.
struct FaultCase
{
    const char* fault; // empty: a healthy device
    int exitCode;
    // Only the start of standard error is checked, because the rest names the port path, which
    // differs from run to run.
    const char* errorStart;
};

// Lets gtest name each parameter readably, printing an empty fault as "healthy".
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << (*c.fault ? c.fault : "healthy") << " -> exit " << c.exitCode;
}

class CliFaults : public CliAgainstSimulator, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(CliFaults, EveryFaultHasItsOutcome)
{
    QStringList args;
    // A healthy case passes no --fault, so the simulator runs without injected faults.
    if (*GetParam().fault)
        args << QStringLiteral("--fault") << QString::fromLatin1(GetParam().fault);
    DevSimProcess sim(args);
    ASSERT_FALSE(sim.Path().isEmpty());

    const CliResult r = RunCli({ QStringLiteral("identify"), QStringLiteral("--port"), sim.Path(),
        QStringLiteral("--timeout"), CliTestTimeout() });

    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err.toStdString();
    // On success standard error must be empty; on failure it must start with the case's prefix.
    if (GetParam().exitCode == 0)
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    else
        EXPECT_TRUE(r.err.startsWith(QString::fromLatin1(GetParam().errorStart)))
            << r.err.toStdString();
    // However the identify fails, the message takes at most one line.
    EXPECT_LE(r.err.count(QLatin1Char('\n')), 1) << "one line at most";
}

// The exit codes here are 0 for a good reply, 4 when nothing answers, 5 when a reply arrives but
// is unusable (bad CRC, wrong page, or never whole) and 6 when the connection drops; the two split
// cases show that the gap the tool treats as ending a reply lies between 50 and 150 ms.
INSTANTIATE_TEST_SUITE_P(Faults, CliFaults,
    ::testing::Values(FaultCase { "", 0, "" },
        // A reply in two bursts 50 ms apart is still one reply.
        FaultCase { "split=50", 0, "" },
        // Junk before the first reply spoils it; the second try succeeds.
        FaultCase { "garbage=7@1", 0, "" },
        FaultCase { "noreply", 4, "orvo-cli: no answer from a device on " },
        FaultCase { "badcrc", 5, "orvo-cli: the device on " },
        FaultCase { "wrongpage", 5, "orvo-cli: the device on " },
        // Bursts 150 ms apart are two replies, neither of them whole.
        FaultCase { "split=150", 5, "orvo-cli: the device on " },
        FaultCase { "hangup@2", 6, "orvo-cli: connection lost: " }));

#ifndef Q_OS_WIN
// What another user needs to run the tool wherever this checkout lies (a folder only its owner
// may enter, for one): a copy of the tool in a folder everyone may enter, and an environment
// whose sanitizer options name suppression files there too. Empty when the copy fails.
QProcessEnvironment PrepareRunForAnotherUser(const QTemporaryDir& dir, QString& program)
{
    // Owner may read, write and enter; group and others may read and enter.
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // The program path is filled in before any copy, and the caller takes an empty environment as
    // the sign that something failed.
    program = dir.filePath(QStringLiteral("orvo-cli"));
    // The folder is opened to everyone first, then the tool is copied into it and made executable;
    // any failed step returns at once.
    if (!QFile::setPermissions(dir.path(), everyone) || !QFile::copy(CliProgram(), program)
        || !QFile::setPermissions(program, everyone))
        return {};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Sanitizer options are colon-separated key=value pairs, and only the suppressions pair names
    // a file.
    const QLatin1String key("suppressions=");
    for (const char* name : { "TSAN_OPTIONS", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS" }) {
        // An unset variable yields a single empty option, which matches nothing.
        QStringList options = env.value(QLatin1String(name)).split(QLatin1Char(':'));
        for (QString& option : options) {
            if (!option.startsWith(key))
                continue;
            // One copy per variable, named after it, for example TSAN_OPTIONS.supp inside the
            // shared folder.
            const QString copy = dir.filePath(QLatin1String(name) + QStringLiteral(".supp"));
            // The text after "suppressions=" is the original file's path; the copy is made
            // readable by its owner and by others.
            if (!QFile::copy(option.mid(key.size()), copy)
                || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::ReadOther))
                return {};
            // The option now points at the copy, which the other user can reach.
            option = key + copy;
        }
        // Only variables that were already set are written back, so an absent one is not added as
        // empty.
        if (env.contains(QLatin1String(name)))
            env.insert(QLatin1String(name), options.join(QLatin1Char(':')));
    }
    return env;
}

TEST_F(CliAgainstSimulator, PortRefusedByPermissionsSaysWhatToDo)
{
    // The simulator's pseudo-terminal belongs to its user alone; another user is refused.
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    // Switching to another user needs root and setpriv, so the test is skipped without them.
    if (::geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "needs root and setpriv to run the tool as another user";
    DevSimProcess sim({});
    ASSERT_FALSE(sim.Path().isEmpty());
    // The folder is made under the system temp folder rather than the checkout, so the other user
    // can reach it.
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("orvo-cli-XXXXXX")));
    ASSERT_TRUE(dir.isValid());
    QString program;
    const QProcessEnvironment env = PrepareRunForAnotherUser(dir, program);
    ASSERT_FALSE(env.isEmpty()) << "could not copy the tool for another user";

    QProcess p;
    p.setProcessEnvironment(env);
    // setpriv sets the real and effective user and group ids to 65534 and clears supplementary
    // groups before running the copied tool, so the tool runs without the access the simulator's
    // user has to the pseudo-terminal.
    p.start(setpriv,
        { QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
            QStringLiteral("--clear-groups"), program, QStringLiteral("identify"),
            QStringLiteral("--port"), sim.Path() });
    ASSERT_TRUE(p.waitForFinished(10000));
    // A port refused by permissions exits 3, the same code as a port that cannot be opened.
    EXPECT_EQ(p.exitCode(), 3);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    // The message must tell the user which group grants access to serial ports.
    EXPECT_TRUE(err.contains(QStringLiteral("the user must be a member of the 'dialout' group")))
        << err.toStdString();
}
#endif

// Every list must fail at argument parsing: an open failure on port "x" would exit 3, so exit 2
// shows that none of them got as far as the port; the cases cover a missing --port, an unknown
// flow value, a timeout of 501, an unknown option, an unknown command, and each command's own
// missing or extra words, a zero count, and --json combined with --out.
TEST(Cli, WrongArgumentsAreRefused)
{
    for (const QStringList& args : { QStringList { QStringLiteral("identify") },
             QStringList { QStringLiteral("identify"), QStringLiteral("--port"),
                 QStringLiteral("x"), QStringLiteral("--flow"), QStringLiteral("xon") },
             QStringList { QStringLiteral("identify"), QStringLiteral("--port"),
                 QStringLiteral("x"), QStringLiteral("--timeout"), QStringLiteral("501") },
             QStringList { QStringLiteral("identify"), QStringLiteral("--frobnicate") },
             QStringList { QStringLiteral("sing") },
             // Each command's own parser: words it does not take, values it needs.
             QStringList { QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("x"),
                 QStringLiteral("stray") },
             QStringList { QStringLiteral("load"), QStringLiteral("--port"), QStringLiteral("x"),
                 QStringLiteral("a.txt"), QStringLiteral("b.txt") },
             QStringList { QStringLiteral("monitor"), QStringLiteral("--port"),
                 QStringLiteral("x"), QStringLiteral("--count"), QStringLiteral("0") },
             QStringList { QStringLiteral("save"), QStringLiteral("--port"), QStringLiteral("x"),
                 QStringLiteral("--out") },
             QStringList { QStringLiteral("set"), QStringLiteral("--port"), QStringLiteral("x"),
                 QStringLiteral("noequals") },
             QStringList {
                 QStringLiteral("production"), QStringLiteral("--port"), QStringLiteral("x") },
             QStringList { QStringLiteral("production"), QStringLiteral("--port"),
                 QStringLiteral("x"), QStringLiteral("erase") },
             QStringList { QStringLiteral("production"), QStringLiteral("--port"),
                 QStringLiteral("x"), QStringLiteral("write") },
             QStringList { QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("x"),
                 QStringLiteral("--json"), QStringLiteral("--out"), QStringLiteral("f") } }) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("orvo-cli: "))) << r.err.toStdString();
    }
}

// The help must name the commands, the main options, an exit-code section and the group that
// grants port access.
TEST(Cli, HelpDocumentsCommandsOptionsAndExitCodes)
{
    const CliResult r = RunCli({ QStringLiteral("--help") });
    EXPECT_EQ(r.exitCode, 0);
    for (const char* word : { "ports", "identify", "--port", "--baud", "--flow", "--timeout",
             "--log", "Exit codes", "dialout" }) {
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(word))) << word;
    }
}

// A fault name the simulator does not know stops it with exit 2 before it opens any port.
TEST(DevSim, RefusesAFaultItDoesNotKnow)
{
    QProcess p;
    p.start(DevSimProcess::Program(), { QStringLiteral("--fault"), QStringLiteral("melt@3") });
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(
        QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("unknown fault")));
}

} // namespace
