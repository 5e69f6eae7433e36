// orvo-cli identify: opens the port, runs the communication thread through the identification
// of the device and prints what the device says it is.

#include "CliCommands.h"

#include "common/ConnectionParameters.h"
#include "link/OrvoCommSerialPortDirect_v2.h"
#include "link/OrvoIdentityReply.h"
#include "link/ThdCommunication.h"
#include "logging/OrvoLogFile.h"
#include "platform/SerialPort.h"
#include "platform/SerialPortList.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

struct TIdentifyOptions
{
    QString Port;
    int BaudRate = 38400;
    TOrvoCommSerialPortDirectFlowControl Flow = FlowControl_None;
    int TimeOut10ms = 100;
    QString LogFile;
    bool Verbose = false;
};

std::optional<int> positiveNumber(const QString& text, int low, int high)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

// Reads the options; an error text when they are wrong.
QString parseOptions(const QStringList& args, TIdentifyOptions& o)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--verbose")) {
            o.Verbose = true;
            continue;
        }
        const bool takesValue = a == QLatin1String("--port") || a == QLatin1String("--baud")
            || a == QLatin1String("--flow") || a == QLatin1String("--timeout")
            || a == QLatin1String("--log");
        if (!takesValue)
            return QStringLiteral("unknown option '%1'").arg(a);
        if (i + 1 >= args.size())
            return QStringLiteral("%1 needs a value").arg(a);
        const QString v = args.at(++i);
        if (a == QLatin1String("--port")) {
            o.Port = v.trimmed();
        } else if (a == QLatin1String("--baud")) {
            const auto baud = positiveNumber(v, 1, 4000000);
            if (!baud)
                return QStringLiteral("--baud needs a rate in bits per second");
            o.BaudRate = *baud;
        } else if (a == QLatin1String("--flow")) {
            if (v == QLatin1String("none"))
                o.Flow = FlowControl_None;
            else if (v == QLatin1String("rtscts"))
                o.Flow = FlowControl_RTSandCTS;
            else if (v == QLatin1String("dtrdsr"))
                o.Flow = FlowControl_DTRandDSR;
            else
                return QStringLiteral("--flow is none, rtscts or dtrdsr");
        } else if (a == QLatin1String("--timeout")) {
            const auto t = positiveNumber(v, 1, TClassOrvoCommSerialPortDirect_v2::MaxTimeOut10ms);
            if (!t)
                return QStringLiteral("--timeout is 1 to %1 (units of 10 ms)")
                    .arg(TClassOrvoCommSerialPortDirect_v2::MaxTimeOut10ms);
            o.TimeOut10ms = *t;
        } else {
            o.LogFile = v;
        }
    }
    if (o.Port.isEmpty())
        return QStringLiteral("--port is required");
    if (o.Port.contains(QLatin1Char(';')))
        return QStringLiteral("a port name cannot contain ';'");
    return {};
}

// The port as the connection parameter string carries it: a number on Windows ("COM3" is 3),
// the location elsewhere.
QString portField(const QString& port)
{
#ifdef Q_OS_WIN
    if (port.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = port.mid(3).toInt(&ok);
        if (ok)
            return QString::number(n);
    }
#endif
    return port;
}

QString failureLine(const TThreadCommunication& thread, const TIdentifyOptions& o)
{
    switch (thread.Failure()) {
    case TThreadCommunication::TFailure::PortNotOpened:
        return QStringLiteral("cannot open %1: %2").arg(o.Port, thread.FailureText());
    case TThreadCommunication::TFailure::NoAnswer:
        return QStringLiteral("no answer from a device on %1 (%2 tries, %3 ms each); check the "
                              "cable, the power and the baud rate")
            .arg(o.Port)
            .arg(TThreadCommunication::MaxFailures)
            .arg(o.TimeOut10ms * 10);
    case TThreadCommunication::TFailure::InvalidReply:
        return QStringLiteral("the device on %1 sent only invalid replies (%2 tries); check the "
                              "baud rate")
            .arg(o.Port)
            .arg(TThreadCommunication::MaxFailures);
    case TThreadCommunication::TFailure::PortLost:
        return QStringLiteral("connection lost: %1").arg(thread.FailureText());
    default:
        break;
    }
    return QStringLiteral("identification did not finish");
}

int exitCodeOf(TThreadCommunication::TFailure failure)
{
    switch (failure) {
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

} // namespace

QString CliIdentifyHelp()
{
    return QStringLiteral(
        "  identify --port PORT [--baud 38400] [--flow none|rtscts|dtrdsr] [--timeout 100]\n"
        "           [--log FILE] [--verbose]\n"
        "             Opens PORT, identifies the device and prints its model name, serial\n"
        "             number, device type and customer model.\n"
        "             PORT: COM3 on Windows; a location such as /dev/ttyUSB0 or /dev/pts/5\n"
        "             elsewhere. --timeout: reply time-out in units of 10 ms (1 to 500; also\n"
        "             the pause in ms between requests). --log appends the activity log lines\n"
        "             of the exchange to FILE. --verbose shows the console's messages.\n");
}

int CliIdentify(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TIdentifyOptions o;
    const QString usageError = parseOptions(args, o);
    if (!usageError.isEmpty()) {
        err << "orvo-cli: " << usageError << " (see orvo-cli --help)\n";
        return CliUsage;
    }
    const QString field = portField(o.Port);
    const QString portName = SerialPortNameFromField(field);
    if (!SerialPortExists(portName)) {
        err << "orvo-cli: cannot open " << o.Port << ": "
            << SerialOpenFailureText(portName, TSerialOpenFailure::NotFound) << "\n";
        return CliPortNotOpened;
    }

    std::unique_ptr<TOrvoLogFile> logFile;
    if (!o.LogFile.isEmpty()) {
        const QFileInfo fi(o.LogFile);
        logFile = std::make_unique<TOrvoLogFile>();
        logFile->SetPath(fi.absolutePath());
        logFile->SetFileName(fi.fileName());
        logFile->SetAppend(true);
        logFile->SetName(QStringLiteral("porvo"));
        if (fi.fileName().isEmpty() || !logFile->Init()) {
            err << "orvo-cli: cannot write the log file " << o.LogFile << "\n";
            return CliUsage;
        }
    }

    TConnectionParameters p;
    p.Kind = QStringLiteral("COM");
    p.Port = field;
    p.BaudRate = o.BaudRate;
    p.FlowControl = o.Flow;
    p.TimeOut = o.TimeOut10ms;
    p.Retries = 3;

    TAPPFlags flags;
    std::unique_ptr<TThreadCommunication> thread;
    try {
        thread = std::make_unique<TThreadCommunication>(BuildConnectionString(p), flags);
    } catch (const std::invalid_argument& e) {
        err << "orvo-cli: " << e.what() << "\n";
        return CliUsage;
    }
    const bool verbose = o.Verbose;
    thread->SetMessageHandler([&err, verbose](const QString& message) {
        if (verbose)
            err << message << Qt::endl;
    });
    if (logFile)
        thread->SetActivityLog([&logFile](const QString& line) { logFile->Add(line); });

    // Five tries of each identification request, each a reply time-out, the silence that ends a
    // reply and a pause; then a margin for opening and closing.
    const int perTry = o.TimeOut10ms * 10 * 2 + 100 + 200;
    QDeadlineTimer bound(2 * TThreadCommunication::MaxFailures * perTry + 5000);
    thread->start();
    while (!flags.TaskCreateDevice.load() && !thread->isFinished() && !bound.hasExpired())
        thread->wait(QDeadlineTimer(50));
    const bool identified = flags.TaskCreateDevice.load();
    thread->Finish();
    thread->wait();
    if (logFile)
        logFile->Finish();

    if (!identified) {
        err << "orvo-cli: " << failureLine(*thread, o) << "\n";
        return exitCodeOf(thread->Failure());
    }
    const TOrvoIdentity id = DecodeIdentityReply(thread->IdentityReply());
    out << "Model name:     " << flags.OrvoDeviceClassName.Get() << "\n"
        << "Serial number:  " << id.SerialNumber << "\n"
        << "Device type:    " << id.DeviceType << "\n"
        << "Customer model: " << id.CustomerModel << "\n";
    return CliOk;
}
