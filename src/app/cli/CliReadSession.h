#pragma once
// One conversation with a device for the commands that talk to one (identify, read, save, load,
// monitor): the options they share, the connection through the communication thread, the
// device object of the identified model, and bounded waits that report progress on a terminal
// and end, with a clear line, when the device stops answering or the port goes away. Whether the
// device has stopped answering is the communication thread's judgement (TOrvoAnswerWatch), the
// same as the console's.

#include "CliCommands.h"

#include "common/OrvoTypesandConstants.h"
#include "devices/framework/OrvoHeadlessDevice.h"
#include "link/ThdCommunication.h"
#include "logging/OrvoLogFile.h"

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct TCliLinkOptions
{
    QString Port;
    int BaudRate = 38400;
    TOrvoCommSerialPortDirectFlowControl Flow = FlowControl_None;
    int TimeOut10ms = 100;
    QString LogFile;
    bool Verbose = false;
};

// The usage lines of the link options, for --help.
QString CliLinkOptionsHelp();

class TCliDeviceSession
{
public:
    TCliDeviceSession(const TCliLinkOptions& options, QTextStream& err);
    ~TCliDeviceSession();
    TCliDeviceSession(const TCliDeviceSession&) = delete;
    TCliDeviceSession& operator=(const TCliDeviceSession&) = delete;

    // Opens the port, identifies the device and creates the device object of its model.
    // Observers are installed before the device is handed to the communication thread.
    // Returns CliOk or the exit code, after telling the user why.
    int Open(TOrvoHeadlessDevice::TTaskObserver tasks = {},
        TOrvoHeadlessDevice::TReplyObserver replies = {});
    // Open, then ReadAll.
    int OpenAndReadAll(TOrvoHeadlessDevice::TTaskObserver tasks = {},
        TOrvoHeadlessDevice::TReplyObserver replies = {});

    // The two halves of identification, for a command that stops there. Connect checks the
    // port and the log file and starts the communication thread (CliOk, or the exit code after
    // telling the user why); WaitForIdentification waits, within a bound, until the device is
    // identified and says whether it was. On false, FailureLine and FailureExit tell why.
    int Connect();
    bool WaitForIdentification();
    QString FailureLine() const;
    int FailureExit() const;
    // The reply to the first identification request, exactly as received.
    QByteArray IdentityReply() const { return fThread->IdentityReply(); }
    // The model name as the device sends it (padded with blanks).
    QString DeviceClassName() const { return fFlags.OrvoDeviceClassName.Get(); }
    // Waits until every frame of a complete reading has arrived, showing the progress on a
    // terminal. Returns CliOk or the exit code.
    int ReadAll();
    // Waits until `done` holds. Fails when the device stops answering (unless silences are
    // waited out), the port goes, `boundMs` passes, or the user interrupts.
    int WaitUntil(const std::function<bool()>& done, int boundMs, const QString& what);
    void WaitForPagesCountedWhenQueued();
    // From now on a device that stops answering does not end a wait: the line that says so and
    // the line when it answers again go to `lines`, and a wait's bound starts again once the
    // device answers. For a command that watches the device until stopped.
    void WaitOutSilences(QTextStream& lines) { fSilenceLines = &lines; }

    TOrvoHeadlessDevice& Device() { return *fDevice; }
    TClassOrvoDeviceInfo& DeviceInfo() { return fDevice->Device(); }
    QString ModelName() const { return fModelName; }
    // Time one exchange may take at most (reply time-out, silence, pause): the unit of every
    // bound here.
    int ExchangeBoundMs() const;
    // Stops the thread and flushes the log.
    void Close();

private:
    struct TAnswerEvent
    {
        TOrvoAnswerChange Change;
        QString Line;
    };

    void DrainDeviceLog();
    std::vector<TAnswerEvent> TakeAnswerEvents();

    TCliLinkOptions fOptions;
    QTextStream& fErr;
    TAPPFlags fFlags;
    std::unique_ptr<TOrvoLogFile> fLogFile;
    std::unique_ptr<TThreadCommunication> fThread;
    std::unique_ptr<TOrvoHeadlessDevice> fDevice;
    QString fModelName;
    QTextStream* fSilenceLines = nullptr;
    bool fSilent = false; // between the two lines of a silence that is waited out
    // Filled on the communication thread, emptied by the waits.
    std::mutex fAnswerMutex;
    std::vector<TAnswerEvent> fAnswerEvents;
};

// True once the user asked the command to stop (Ctrl+C or a termination signal) while a
// session waits; the commands that run until stopped install the handler.
void CliInstallStopHandler();
bool CliStopRequested();
