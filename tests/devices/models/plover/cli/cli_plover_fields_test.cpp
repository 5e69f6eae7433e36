// orvo-cli read --json, monitor --json and set against simulated PloverX and Plover devices. What
// set sends is compared with what the console's window sends when its Accept is clicked on a
// device that holds the same records: the window is fed the very replies the simulator gave the
// command-line tool before its first write.

#include "devices/models/plover/gui/PloverWindow.h"
#include "devices/models/plover/gui/PloverXWindow.h"
#include "link/comm/DevSimProcess.h"
#include "support/CliProcess.h"
#include "support/MissingPort.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Records a non-fatal failure when the text is not valid JSON or not an object, then returns the
// object anyway, empty in that case. The test therefore goes on and reports each later check on
// its own.
QJsonObject ParsedObject(const QString& text)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << ": " << text.toStdString();
    EXPECT_TRUE(doc.isObject()) << text.toStdString();
    return doc.object();
}

// Byte 3 is the command byte, which follows the start byte and the length. Frames shorter than 5
// bytes count as reads. The same rule splits both the simulator's recorded requests and the
// window's queued frames, so the two sides are sorted alike.
bool IsWrite(const QByteArray& request)
{
    if (request.size() < 5)
        return false;
    switch (uint8_t(request.at(3))) {
    case OrvoCommand::StatusWrite:
    case OrvoCommand::ConfigWrite:
    case OrvoCommand::SerialNumberWrite:
    case OrvoCommand::Block64Write:
    case OrvoCommand::EngineeringWrite:
        return true;
    default:
        return false;
    }
}

// One numbered request and its reply, as the simulator reported them. Either side stays empty if
// the report never gave it.
struct Exchange
{
    QByteArray Request;
    QByteArray Reply;
};

// The simulator reporting every request and reply, so a test sees what crossed the line.
class RecordingSimulator
{
public:
    // `--verbose` makes the simulator report each request and reply on standard error. The first
    // line on standard output is taken as the port path, waiting up to 5 s for each chunk until a
    // whole line is there. If the start fails, `fPath` stays empty, and the tests assert on that.
    RecordingSimulator(const char* model, const char* serial)
    {
        fProcess.setProgram(DevSimProcess::Program());
        fProcess.setArguments(
            QStringList { QStringLiteral("--exit-with-parent"), QStringLiteral("--verbose") }
            + DevSimProcess::Arguments(model, serial));
        fProcess.start();
        if (!fProcess.waitForStarted(5000))
            return;
        while (!fProcess.canReadLine() && fProcess.waitForReadyRead(5000)) { }
        fPath = QString::fromLocal8Bit(fProcess.readLine()).trimmed();
        // From here on `waitForReadyRead` in `Drain` waits for the reports on standard error
        // rather than for standard output.
        fProcess.setReadChannel(QProcess::StandardError);
    }

    // Stops the process even when a test leaves early through an `ASSERT`. The exchanges it
    // returns are dropped.
    ~RecordingSimulator() { Finish(); }

    QString Path() const { return fPath; }

    // Takes what the simulator has reported so far; call between runs so that its reports never
    // fill the pipe and stop it.
    void Drain()
    {
        // Keeps reading as long as something arrives within 100 ms, then takes whatever is left.
        while (fProcess.waitForReadyRead(100))
            fReport += fProcess.readAllStandardError();
        fReport += fProcess.readAllStandardError();
    }

    // Stops the simulator; every exchange it had, in order.
    QList<Exchange> Finish()
    {
        // Asks the process to end, and kills it if it has not ended within 5 s. A second call
        // finds it not running and only parses the report again.
        if (fProcess.state() != QProcess::NotRunning) {
            fProcess.terminate();
            if (!fProcess.waitForFinished(5000)) {
                fProcess.kill();
                fProcess.waitForFinished(3000);
            }
        }
        fReport += fProcess.readAllStandardError();
        QMap<int, Exchange> byNumber;
        // Each report line is "orvo-devsim: request N: " or "reply N: " followed by bytes written
        // as bracketed uppercase hex. For example "[01][2F]" becomes the two bytes 0x01 and 0x2F.
        static const QRegularExpression line(
            QStringLiteral("^orvo-devsim: (request|reply) (\\d+): ((?:\\[[0-9A-F]{2}\\])+)$"),
            QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(QString::fromLocal8Bit(fReport)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QByteArray bytes = QByteArray::fromHex(
                m.captured(3).remove(QLatin1Char('[')).remove(QLatin1Char(']')).toLatin1());
            // A request and a reply with the same number fill one `Exchange`. `QMap` keeps the
            // numbers sorted, so `values()` comes out in request order whatever order the lines
            // were reported in.
            Exchange& e = byNumber[m.captured(2).toInt()];
            (m.captured(1) == QLatin1String("request") ? e.Request : e.Reply) = bytes;
        }
        return byNumber.values();
    }

private:
    QProcess fProcess;
    QString fPath;
    QByteArray fReport;
};

// Checks before each test that the command-line program can be run; an `ASSERT` failure in `SetUp`
// skips the test body.
class CliPloverFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORVO_REQUIRE_SIMULATOR();
        ASSERT_TRUE(QFileInfo(CliProgram()).isExecutable()) << CliProgram().toStdString();
    }
};

// Keys are member paths, with a dot for each nesting level and a bracketed index for the
// synthesizers.
TEST_F(CliPloverFields, ReadJsonIsOneObjectOfEveryValueNamedAfterItsMember)
{
    DevSimProcess sim(DevSimProcess::Arguments("PloverX", "PLXJ0001"));
    const CliResult r = RunCli(CliCommand("read", sim.Path(), { QStringLiteral("--json") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = ParsedObject(r.out);
    EXPECT_EQ(o.value(QStringLiteral("Model")).toString(), QStringLiteral("PloverX"));
    EXPECT_EQ(o.value(QStringLiteral("fSerialNumber")).toString(), QStringLiteral("PLXJ0001"));
    EXPECT_EQ(
        o.value(QStringLiteral("fFirmwareInfo.Name")).toString(), QStringLiteral("PLX-FW-MAIN"));
    EXPECT_EQ(o.value(QStringLiteral("fFirmwareInfo.Version.Major")).toInt(), 3);
    EXPECT_EQ(o.value(QStringLiteral("fInfoChainUplink.Gain")).toInt(), 65);
    EXPECT_EQ(o.value(QStringLiteral("fInfoChainDownlink.Gain")).toInt(), 65);
    EXPECT_EQ(o.value(QStringLiteral("fInfoChainDownlink.Power")).toInt(), 27);
    // The simulator's factory channels; a PloverX of this table has four synthesizers.
    const int channels[] = { 100, 300, 400, 800 };
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(
            o.value(QStringLiteral("fSynthesizers[%1].Channel").arg(n)).toInt(-1), channels[n - 1])
            << n;
    // There are only four synthesizers, so no fifth key may appear.
    EXPECT_FALSE(o.contains(QStringLiteral("fSynthesizers[5].Channel")));
    EXPECT_EQ(o.value(QStringLiteral("fDeviceConfigurableInformation.AttenuationUplinkTable"))
                  .toArray()
                  .size(),
        21);
    // A PloverX answers every page it is asked for: nothing is left unread.
    for (auto it = o.begin(); it != o.end(); ++it)
        EXPECT_FALSE(it.value().isNull()) << it.key().toStdString();
}

// Status page 2 and variables page 0 are never answered: what comes from them is null, what
// comes from the pages that were answered is there.
TEST_F(CliPloverFields, ReadJsonGivesNullForWhatThePloverNeverReported)
{
    // The fault keeps the simulator silent from request 10 on; the read still has to exit with 0.
    DevSimProcess sim(DevSimProcess::Arguments("Plover", "SIM0000001")
        << QStringLiteral("--fault") << QStringLiteral("noreply@10-"));
    const CliResult r = RunCli(CliCommand("read", sim.Path(), { QStringLiteral("--json") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = ParsedObject(r.out);
    for (const char* unread : { "fConfiguration.PWMDutyCycle", "fStatusChainUplink.Pwm_dutycycle",
             "fStatusChainDownlink.PowerOut_ADvalue", "DownlinkCompositeOutputPower" }) {
        // `value()` of an absent key is undefined, not null, so the key's presence is asserted
        // first. Otherwise a missing field could not be told apart from an unread one.
        ASSERT_TRUE(o.contains(QLatin1String(unread))) << unread;
        EXPECT_TRUE(o.value(QLatin1String(unread)).isNull()) << unread;
    }
    for (const char* read : { "fStatusChainUplink.Attenuation", "fStatusChainUplink.OutputPower",
             "fConfiguration.AGCVRCON_UL", "fSynthesizers[2].Channel", "fFilterTypeCodes" })
        EXPECT_FALSE(o.value(QLatin1String(read)).isNull()) << read;
}

TEST_F(CliPloverFields, MonitorJsonPrintsOneParseableObjectPerStatusPoll)
{
    DevSimProcess sim(DevSimProcess::Arguments("PloverX", "PLXM0003"));
    // With `--count 2 --json` there must be exactly two lines, each a complete JSON object.
    // `SkipEmptyParts` drops the empty piece after the final newline.
    const CliResult r = RunCli(CliCommand("monitor", sim.Path(),
        { QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--json") }));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    for (const QString& line : lines) {
        const QJsonObject o = ParsedObject(line);
        EXPECT_FALSE(o.value(QStringLiteral("Time")).toString().isEmpty());
        EXPECT_EQ(o.value(QStringLiteral("fSynthesizers[4].Channel")).toInt(), 800);
        EXPECT_TRUE(o.value(QStringLiteral("fStatusChainDownlink.OutputPower")).isDouble());
    }
}

// How the window is told what the command-line tool is told.
struct SetCase
{
    // Names the test through the instantiation's name generator and through `PrintTo`.
    const char* name;
    // Chooses both the simulated device and the window class.
    const char* model;
    // The "member=value" arguments given to `set`; `set` must print them back one per line.
    QStringList assignments;
    // Chooses which tab's Edit/Accept button is clicked.
    bool configurationTab;
    // Does to the window what the assignments do to the command-line tool.
    std::function<void(TfrmPloverFamily&)> change;
};

// gtest calls this to name a parameter in failure messages instead of dumping its bytes.
void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.name;
}

// Finds the box by object name. A missing box fails the test and leaves the window unchanged,
// because the `ASSERT` returns only from this helper.
void SetBox(QWidget& window, const char* name, int value)
{
    auto* box = window.findChild<QSpinBox*>(QLatin1String(name));
    ASSERT_NE(box, nullptr) << name;
    box->setValue(value);
}

void Click(QWidget& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The frames the window's Accept queues, on a window whose device has been fed `replies`.
QList<QByteArray> WindowAccept(const SetCase& c, const QList<QByteArray>& replies)
{
    std::unique_ptr<TfrmPloverFamily> window;
    // Any model other than "PloverX" gets the Plover window.
    if (QLatin1String(c.model) == QLatin1String("PloverX"))
        window = std::make_unique<TfrmPloverX>();
    else
        window = std::make_unique<TfrmPlover>();
    QStringList errors;
    // Every error the window reports is collected and must be none by the Accept.
    window->SetErrorReporter([&errors](const QString& e) { errors << e; });
    window->SetUserType(TUserType::Technical);
    // The replies go in the order the simulator sent them, so the window's device holds the
    // records the command-line tool had before its first write.
    for (const QByteArray& reply : replies)
        window->ProcessOrvoFrame(reply);
    window->RefreshDeviceForm();
    window->RefreshDeviceForm();
    window->show();
    TClassOrvoDeviceInfoPloverFamily& device = *window->FamilyDevice();
    // Drops requests queued while the replies were fed and the form refreshed, so only frames
    // caused by the edit remain.
    device.ClearAllTasks();
    // The same button is clicked twice: first to start editing, then as Accept.
    const char* edit = c.configurationTab ? "tabConfiguration_btnEdit" : "TabStatus_btnEdit";
    Click(*window, edit);
    c.change(*window);
    // A configuration control writes page 0 as soon as it changes; the Accept is what follows.
    device.ClearAllTasks();
    Click(*window, edit);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    QList<QByteArray> frames;
    // `GetTaskList` must succeed; the frames come back in queue order.
    EXPECT_TRUE(device.Tasks().GetTaskList(frames));
    return frames;
}

class CliPloverSet : public CliPloverFields, public ::testing::WithParamInterface<SetCase>
{
};

// One parameterised test per `SetCase`; the cases are listed below.
TEST_P(CliPloverSet, SendsWhatTheWindowsAcceptSendsAndPrintsWhatTheDeviceThenReports)
{
    const SetCase& c = GetParam();
    RecordingSimulator sim(c.model, "SIMSET0001");
    ASSERT_FALSE(sim.Path().isEmpty());
    const CliResult r = RunCli(CliCommand("set", sim.Path(), c.assignments));
    // Stops the simulator before the comparison so that every exchange of the run has been
    // reported.
    const QList<Exchange> wire = sim.Finish();
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, c.assignments.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    QList<QByteArray> repliesBefore;
    QList<QByteArray> cliWrites;
    QList<QByteArray> requestsAfterLastWrite;
    // Splits the run at the writes. For requests R1 R2 W1 R3 W2 R4 R5, the replies to R1 and R2
    // feed the window, the writes are W1 and W2, and the reads after the last write are R4 and R5.
    // Each write clears the reads collected so far.
    for (const Exchange& e : wire) {
        if (IsWrite(e.Request)) {
            cliWrites << e.Request;
            requestsAfterLastWrite.clear();
        } else if (cliWrites.isEmpty()) {
            repliesBefore << e.Reply;
        } else {
            requestsAfterLastWrite << e.Request;
        }
    }
    const QList<QByteArray> accepted = WindowAccept(c, repliesBefore);
    QList<QByteArray> windowWrites;
    QList<QByteArray> windowReads;
    for (const QByteArray& f : accepted)
        (IsWrite(f) ? windowWrites : windowReads) << f;
    ASSERT_FALSE(windowWrites.isEmpty());
    // The writes must match byte for byte and in the same order.
    EXPECT_EQ(cliWrites, windowWrites);
    // The window's reads back reach the device after the last write, in the window's order.
    ASSERT_FALSE(windowReads.isEmpty());
    // Checks that the window's reads appear as a subsequence of what followed the last write.
    // Other requests may come between them, but each read must be found after the previous one's
    // position.
    qsizetype at = 0;
    for (const QByteArray& read : windowReads) {
        at = requestsAfterLastWrite.indexOf(read, at);
        EXPECT_GE(at, 0) << "read back " << read.toHex().toStdString();
        if (at < 0)
            break;
        ++at;
    }
}

// The lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(Fields, CliPloverSet,
    ::testing::Values(SetCase { "PloverXStatusAttenuations", "PloverX",
                          { QStringLiteral("fStatusChainUplink.Attenuation=7"),
                              QStringLiteral("fStatusChainDownlink.Attenuation=12") },
                          false,
                          [](TfrmPloverFamily& w) {
                              SetBox(w, "TabStatus_speAttenuationUL", 7);
                              SetBox(w, "TabStatus_speAttenuationDL", 12);
                          } },
        SetCase { "PloverXSynthesizerChannel", "PloverX",
            { QStringLiteral("fSynthesizers[2].Channel=310") }, false,
            [](TfrmPloverFamily& w) { w.FamilyDevice()->Synthesizer(2)->SetChannel(310); } },
        SetCase { "PloverXAGCReference", "PloverX",
            { QStringLiteral("fDeviceConfigurableInformation.AGCVRCON_UL=77") }, true,
            [](TfrmPloverFamily& w) { SetBox(w, "tabConfiguration_speAGCVRCONUL", 77); } },
        SetCase { "PloverXPWM", "PloverX",
            { QStringLiteral("fDeviceConfigurableInformation.PWMDownlinkDutyCycle=200") }, true,
            [](TfrmPloverFamily& w) { SetBox(w, "tabConfiguration_spePWMDL", 200); } },
        SetCase { "PloverAttenuationAndChannel", "Plover",
            { QStringLiteral("fStatusChainDownlink.Attenuation=5"),
                QStringLiteral("fSynthesizers[1].Channel=20") },
            false,
            [](TfrmPloverFamily& w) {
                SetBox(w, "TabStatus_speAttenuationDL", 5);
                w.FamilyDevice()->Synthesizer(1)->SetChannel(20);
            } },
        SetCase { "PloverPWM", "Plover", { QStringLiteral("fConfiguration.PWMDutyCycle=90") }, true,
            [](TfrmPloverFamily& w) { SetBox(w, "tabConfiguration_spePWM", 90); } }),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST_F(CliPloverFields, SetRefusesWhatCannotBeSetAndWritesNothing)
{
    // One simulator serves every case. `Drain` after each run keeps its reports from filling the
    // pipe.
    RecordingSimulator sim("PloverX", "SIMSET0002");
    ASSERT_FALSE(sim.Path().isEmpty());
    struct Case
    {
        QStringList assignments;
        const char* message;
    };
    const Case cases[] = {
        { { QStringLiteral("fNoSuchField=1") }, "this device has no field fNoSuchField" },
        { { QStringLiteral("fInfoChainUplink.Gain=60") }, "fInfoChainUplink.Gain is read-only" },
        { { QStringLiteral("fStatusChainUplink.Attenuation=19") },
            "fStatusChainUplink.Attenuation takes a whole number from 0 to 18" },
        { { QStringLiteral("fSynthesizers[3].Channel=0") },
            "fSynthesizers[3].Channel takes a whole number from 1 to 1440" },
        // One refused field keeps the others from being written too.
        { { QStringLiteral("fStatusChainDownlink.Attenuation=5"),
              QStringLiteral("fSynthesizers[5].Channel=5") },
            "this device has no field fSynthesizers[5].Channel" },
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(CliCommand("set", sim.Path(), c.assignments));
        sim.Drain();
        // Exit code 2 means the assignments were refused; standard output must stay empty.
        EXPECT_EQ(r.exitCode, 2) << c.message << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("nothing was written"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // The device was talked to, with reads only. No request on the line may be a write.
    const QList<Exchange> wire = sim.Finish();
    ASSERT_FALSE(wire.isEmpty());
    for (const Exchange& e : wire)
        EXPECT_FALSE(IsWrite(e.Request)) << e.Request.toHex().toStdString();
}

TEST(CliPloverSetArguments, AreCheckedBeforeAnyPortIsOpened)
{
    // A port path that does not exist: exit 2 shows the arguments were refused before any port was
    // tried. A missing port would give 3 (see `CliPloverArguments`).
    const QString absent = MissingPortPath();
    // No assignment at all, a field without "=", and "=" without a field.
    for (const QStringList& args : { QStringList {}, QStringList { QStringLiteral("fX") },
             QStringList { QStringLiteral("=3") } }) {
        const CliResult r = RunCli(
            QStringList { QStringLiteral("set"), QStringLiteral("--port"), absent } + args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString() << ": "
                                 << r.err.toStdString();
    }
}

} // namespace
