/*
 * Runs one device conversation for a CLI command. Connect starts the communication thread on the
 * chosen port, Open waits for identification and attaches a headless device of the reported model,
 * and ReadAll or WaitUntil poll until the caller's condition holds. While polling they report
 * answer changes, a stop signal, a thread failure or an elapsed time bound as exit codes. The
 * thread hands answer events over through a vector under fAnswerMutex. Device log lines are
 * drained into the optional log file while waiting and once more after Close stops the thread.
 */
#include "CliReadSession.h"

#include "common/ConnectionParameters.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "link/OrvoCommSerialPortDirect_v2.h"
#include "platform/SerialPort.h"
#include "platform/SerialPortList.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <stdexcept>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Written only by the signal handler and read by the wait loops. An atomic flag is all the handler
// touches, so it does no other work inside the signal.
std::atomic<bool> stopRequested { false };

extern "C" void onStopSignal(int)
{
    stopRequested.store(true);
}

// Progress lines with '\r' are drawn only when stderr is a terminal, so redirected error output
// stays free of them.
bool stderrIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

// The port as the connection parameter string carries it: a number on Windows ("COM3" is 3),
// the location elsewhere.
QString portField(const QString& port)
{
#ifdef Q_OS_WIN
    // Case-insensitive, so "COM3" and "com3" both give "3". A name whose tail is not a number,
    // such as "COMX", is passed on unchanged.
    if (port.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = port.mid(3).toInt(&ok);
        if (ok)
            return QString::number(n);
    }
#endif
    return port;
}

} // namespace

void CliInstallStopHandler()
{
    // Ctrl+C and termination only raise the flag; the waiting loops notice it within one poll and
    // close the session normally.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

bool CliStopRequested()
{
    return stopRequested.load();
}

QString CliLinkOptionsHelp()
{
    // The defaults shown here are text only; the values actually used come from TCliLinkOptions.
    return QStringLiteral("--port PORT [--baud 38400] [--flow none|rtscts|dtrdsr] [--timeout 100]\n"
                          "           [--log FILE] [--verbose]");
}

int CliUsageError(QTextStream& err, const QString& usage)
{
    // Always yields CliUsage, so callers can return the result directly.
    err << "orvo-cli: " << usage << " (see orvo-cli --help)\n";
    return CliUsage;
}

TCliDeviceSession::TCliDeviceSession(const TCliLinkOptions& options, QTextStream& err)
    : fOptions(options)
    , fErr(err)
{
}

TCliDeviceSession::~TCliDeviceSession()
{
    // Close stops and joins the thread, so no handler that refers to this session or its err
    // stream runs after destruction.
    Close();
}

int TCliDeviceSession::ExchangeBoundMs() const
{
    // Reply time-out, the silence that ends a reply, the pause between rounds, three retries
    // of a refused reply, and the wire time of the longest reply at the chosen rate.
    const int wire = 100 * 10 * 1000 / std::max(1, fOptions.BaudRate);
    // The wire time is 100 bytes at 10 bits per byte: at 38400 baud, 1000000 / 38400 gives 26 ms
    // with integer division. The max(1, ...) keeps a zero rate from dividing by zero.
    return fOptions.TimeOut10ms * 10 + TClassOrvoCommSerialPortDirect_v2::SilenceMs
        + fOptions.TimeOut10ms + 3 * TThreadCommunication::RetryPauseMs + wire;
}

int TCliDeviceSession::Connect()
{
    const QString field = portField(fOptions.Port);
    const QString portName = SerialPortNameFromField(field);
    // A port that does not exist is refused before any log file is created or thread started.
    if (!SerialPortExists(portName)) {
        fErr << "orvo-cli: cannot open " << fOptions.Port << ": "
             << SerialOpenFailureText(portName, TSerialOpenFailure::NotFound) << Qt::endl;
        return CliPortNotOpened;
    }
    if (!fOptions.LogFile.isEmpty()) {
        const QFileInfo fi(fOptions.LogFile);
        fLogFile = std::make_unique<TOrvoLogFile>();
        fLogFile->SetPath(fi.absolutePath());
        fLogFile->SetFileName(fi.fileName());
        fLogFile->SetAppend(true);
        fLogFile->SetName(QStringLiteral("porvo"));
        // An empty file name, such as a path ending in a separator, is refused along with a log
        // that cannot be initialised, and both are treated as usage errors.
        if (fi.fileName().isEmpty() || !fLogFile->Init()) {
            fErr << "orvo-cli: cannot write the log file " << fOptions.LogFile << Qt::endl;
            fLogFile.reset();
            return CliUsage;
        }
    }

    TConnectionParameters p;
    p.Kind = QStringLiteral("COM");
    p.Port = field;
    p.BaudRate = fOptions.BaudRate;
    p.FlowControl = fOptions.Flow;
    p.TimeOut = fOptions.TimeOut10ms;
    // Three retries per request, matching the three retry pauses counted in ExchangeBoundMs.
    p.Retries = 3;
    try {
        // A connection string the thread rejects throws invalid_argument, which is reported as a
        // usage error rather than a device failure.
        fThread = std::make_unique<TThreadCommunication>(BuildConnectionString(p), fFlags);
    } catch (const std::invalid_argument& e) {
        fErr << "orvo-cli: " << e.what() << Qt::endl;
        return CliUsage;
    }
    const bool verbose = fOptions.Verbose;
    QTextStream& err = fErr;
    // The handler refers to the session's err stream, which stays valid because Close joins the
    // thread before the session goes away.
    fThread->SetMessageHandler([&err, verbose](const QString& message) {
        if (verbose)
            err << message << Qt::endl;
    });
    if (fLogFile) {
        TOrvoLogFile* log = fLogFile.get();
        fThread->SetActivityLog([log](const QString& line) { log->Add(line); });
    }
    // Events are only queued here under fAnswerMutex; WaitUntil empties the same vector through
    // TakeAnswerEvents and acts on them.
    fThread->SetAnswerChangeHandler([this](TOrvoAnswerChange change, const QString& line) {
        std::lock_guard<std::mutex> lock(fAnswerMutex);
        fAnswerEvents.push_back({ change, line });
    });
    fThread->start();
    return CliOk;
}

bool TCliDeviceSession::WaitForIdentification()
{
    // Five tries of each identification request, each a reply time-out, the silence that ends a
    // reply and a pause; then a margin for opening and closing.
    const int perTry = fOptions.TimeOut10ms * 10 * 2 + 100 + 200;
    const QDeadlineTimer bound(2 * TThreadCommunication::MaxFailures * perTry + 5000);
    // The loop ends when the device is identified, the thread ends, the bound expires or a stop is
    // requested. Only the identification flag counts as success.
    while (!fFlags.TaskCreateDevice.load() && !fThread->isFinished() && !bound.hasExpired()
        && !CliStopRequested())
        fThread->wait(QDeadlineTimer(50));
    return fFlags.TaskCreateDevice.load();
}

int TCliDeviceSession::Open(
    TOrvoHeadlessDevice::TTaskObserver tasks, TOrvoHeadlessDevice::TReplyObserver replies)
{
    if (const int r = Connect(); r != CliOk)
        return r;
    if (!WaitForIdentification()) {
        fErr << "orvo-cli: " << FailureLine() << Qt::endl;
        return FailureExit();
    }

    // The model name announced during identification picks the device class; surrounding blanks
    // are removed before the lookup.
    fModelName = fFlags.OrvoDeviceClassName.Get().trimmed();
    std::unique_ptr<TClassOrvoDeviceInfo> info = CreateOrvoDevice(fModelName);
    if (!info) {
        fErr << "orvo-cli: the device is a " << fModelName
             << ", and this command knows only " << OrvoModelNamesSentence() << " devices so far"
             << Qt::endl;
        return CliFailed;
    }
    fDevice = std::make_unique<TOrvoHeadlessDevice>(std::move(info));
    fDevice->SetTaskObserver(std::move(tasks));
    fDevice->SetReplyObserver(std::move(replies));
    // The device is attached to the thread before OrvoDeviceCreated is raised, so the flag never
    // announces a device that is not in place.
    fThread->SetDeviceWindow(fDevice.get());
    fFlags.OrvoDeviceCreated.store(true);
    return CliOk;
}

int TCliDeviceSession::OpenAndReadAll(
    TOrvoHeadlessDevice::TTaskObserver tasks, TOrvoHeadlessDevice::TReplyObserver replies)
{
    if (const int r = Open(std::move(tasks), std::move(replies)); r != CliOk)
        return r;
    return ReadAll();
}

int TCliDeviceSession::ReadAll()
{
    const bool terminal = stderrIsTerminal();
    int shown = -1;
    auto progress = [&]() {
        // The progress line is rewritten only when the frame count changes. shown starts at -1 so
        // the first call prints even at zero frames.
        const int read = fDevice->FramesRead();
        if (!terminal || read == shown)
            return;
        shown = read;
        fErr << "\rReading " << fModelName << ": " << fDevice->GetFramesReadPercentage() << "% ("
             << read << " of " << fDevice->FramesTotal() << " frames)" << Qt::flush;
    };
    // The bound allows three exchanges per frame plus 5 s, and WaitUntil restarts it whenever the
    // device resumes answering.
    const int bound = 3 * fDevice->FramesTotal() * ExchangeBoundMs() + 5000;
    const int result = WaitUntil(
        [&]() {
            progress();
            return fDevice->ReadComplete();
        },
        bound, QStringLiteral("the read"));
    // The closing newline is printed only if a progress line was drawn, leaving the cursor after
    // the last '\r' line.
    if (terminal && shown >= 0)
        fErr << Qt::endl;
    // Only a read that succeeded waits for the late pages; the exit code of the read is returned
    // either way.
    if (result == CliOk)
        WaitForPagesCountedWhenQueued();
    return result;
}

void TCliDeviceSession::WaitForPagesCountedWhenQueued()
{
    // A model counts some pages as read once they are queued, so the reading is complete before
    // their replies come. They follow within a few exchanges; what still has not come by then is
    // reported as not read rather than waited for.
    QElapsedTimer waited;
    waited.start();
    const int bound = 6 * ExchangeBoundMs();
    // The 20 ms wait also returns as soon as the thread finishes, and a stop request ends the wait
    // early.
    while (!fDevice->Device().ReadOrderDecoded() && waited.elapsed() < bound
        && !fThread->isFinished() && !CliStopRequested())
        fThread->wait(QDeadlineTimer(20));
    DrainDeviceLog();
}

int TCliDeviceSession::WaitUntil(
    const std::function<bool()>& done, int boundMs, const QString& what)
{
    QElapsedTimer total;
    total.start();
    for (;;) {
        // Asked before the changes are taken: a change the thread told before the reply that
        // satisfied `done` is then printed before the caller prints what the reply brought.
        const bool finished = done();
        // Without fSilenceLines the first StoppedAnswering ends the wait with CliNoAnswer and
        // other changes are dropped. With it, every change is printed there and the wait goes on.
        for (const TAnswerEvent& e : TakeAnswerEvents()) {
            const bool stopped = e.Change == TOrvoAnswerChange::StoppedAnswering;
            if (!fSilenceLines) {
                if (!stopped)
                    continue;
                fErr << "orvo-cli: the device stopped answering during " << what << " ("
                     << fDevice->FramesRead() << " of " << fDevice->FramesTotal()
                     << " frames read); check the cable and the power" << Qt::endl;
                return CliNoAnswer;
            }
            *fSilenceLines << e.Line << Qt::endl;
            // While the device is silent the time bound is suspended. When it answers again the
            // bound restarts, so it counts only time spent answering.
            fSilent = stopped;
            if (!stopped)
                total.restart();
        }
        // Events are handled before this break, so a change reported together with the final reply
        // is still printed or acted on.
        if (finished)
            break;
        DrainDeviceLog();
        // The thread ends on its own only after a failure, which FailureLine and FailureExit then
        // describe.
        if (fThread->isFinished()) {
            fErr << "orvo-cli: " << FailureLine() << Qt::endl;
            return FailureExit();
        }
        if (CliStopRequested()) {
            fErr << "orvo-cli: stopped before " << what << " ended" << Qt::endl;
            return CliFailed;
        }
        if (!fSilent && total.elapsed() > boundMs) {
            fErr << "orvo-cli: " << what << " did not end within " << boundMs / 1000
                 << " s; the device answers, but not with every page asked for" << Qt::endl;
            return CliFailed;
        }
        fThread->wait(QDeadlineTimer(20));
    }
    DrainDeviceLog();
    return CliOk;
}

std::vector<TCliDeviceSession::TAnswerEvent> TCliDeviceSession::TakeAnswerEvents()
{
    std::lock_guard<std::mutex> lock(fAnswerMutex);
    std::vector<TAnswerEvent> events;
    // Swapping under the lock hands over every queued event at once and leaves an empty vector for
    // the thread to fill.
    events.swap(fAnswerEvents);
    return events;
}

void TCliDeviceSession::DrainDeviceLog()
{
    if (!fDevice)
        return;
    // The device's log queue is emptied even without a log file, in which case the lines are
    // discarded.
    for (QString line = fDevice->GetNextLog(); !line.isEmpty(); line = fDevice->GetNextLog()) {
        if (fLogFile)
            fLogFile->Add(line);
    }
}

QString TCliDeviceSession::FailureLine() const
{
    const QString port = fOptions.Port;
    // With no thread, or no failure recorded, the switch falls through to the stop or
    // identification text below.
    switch (fThread ? fThread->Failure() : TThreadCommunication::TFailure::None) {
    case TThreadCommunication::TFailure::PortNotOpened:
        return QStringLiteral("cannot open %1: %2").arg(port, fThread->FailureText());
    case TThreadCommunication::TFailure::NoAnswer:
        return QStringLiteral("no answer from a device on %1 (%2 tries, %3 ms each); check the "
                              "cable, the power and the baud rate")
            .arg(port)
            .arg(TThreadCommunication::MaxFailures)
            .arg(fOptions.TimeOut10ms * 10);
    case TThreadCommunication::TFailure::InvalidReply:
        return QStringLiteral("the device on %1 sent only invalid replies (%2 tries); check the "
                              "baud rate")
            .arg(port)
            .arg(TThreadCommunication::MaxFailures);
    case TThreadCommunication::TFailure::PortLost:
        return QStringLiteral("connection lost: %1").arg(fThread->FailureText());
    default:
        break;
    }
    // A stop request with no thread failure is told apart from an identification that simply ran
    // out of time.
    if (CliStopRequested())
        return QStringLiteral("stopped");
    return QStringLiteral("identification did not finish");
}

int TCliDeviceSession::FailureExit() const
{
    // Each thread failure has its own exit code; anything else, including a stop, gives CliFailed.
    switch (fThread ? fThread->Failure() : TThreadCommunication::TFailure::None) {
    case TThreadCommunication::TFailure::PortNotOpened:
        return CliPortNotOpened;
    case TThreadCommunication::TFailure::NoAnswer:
        return CliNoAnswer;
    case TThreadCommunication::TFailure::InvalidReply:
        return CliInvalidReplies;
    case TThreadCommunication::TFailure::PortLost:
        return CliConnectionLost;
    default:
        break;
    }
    return CliFailed;
}

void TCliDeviceSession::Close()
{
    if (fThread) {
        // Finish asks the thread to end and wait joins it; the device is detached only after that,
        // so the thread stops using it first.
        fThread->Finish();
        fThread->wait();
        fThread->SetDeviceWindow(nullptr);
    }
    // Draining after the join catches the lines the device logged during the thread's last
    // exchanges.
    DrainDeviceLog();
    if (fLogFile) {
        fLogFile->Finish();
        fLogFile.reset();
    }
}
