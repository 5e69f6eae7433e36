// orvo-cli monitor: the device's decoded status, one line for every status reply, until
// interrupted or the asked number of lines has been printed. A device that stops answering does
// not end it: the console's two activity log lines mark where the silence starts and ends, and
// the monitoring goes on. With --json each line is one JSON object of every decoded value, and
// the silence lines go to the error output, so the output stays one object per line.

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliReadSession.h"

#include "devices/registry/OrvoModelReport.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <optional>

QString CliMonitorHelp()
{
    return QStringLiteral("  monitor  ") + CliLinkOptionsHelp()
        + QStringLiteral(" [--count N] [--json]\n"
                         "             Reads the device, then prints its decoded status every\n"
                         "             time the device reports it, one line each, until Ctrl+C\n"
                         "             or N lines, polling what the console's technical mode\n"
                         "             polls. When the device stops answering, and when it\n"
                         "             answers again, says so in a line of its own.\n"
                         "             --json prints each line as one compact JSON object: the\n"
                         "             fields of read --json and \"Time\" (local, ISO 8601); the\n"
                         "             lines about silences then go to the error output.\n");
}

int CliMonitor(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TCliLinkOptions o;
    TCliCommandParser parser;
    parser.AddFlag(QStringLiteral("json"));
    parser.AddValue(QStringLiteral("count"), QStringLiteral("N"));
    QString usage = parser.Parse(args, &o);
    if (usage.isEmpty() && !parser.Positional().isEmpty())
        usage = QStringLiteral("monitor takes no '%1'").arg(parser.Positional().first());
    std::optional<int> count;
    if (usage.isEmpty() && parser.IsSet(QStringLiteral("count"))) {
        bool ok = false;
        const int n = parser.Value(QStringLiteral("count")).toInt(&ok);
        if (!ok || n < 1)
            usage = QStringLiteral("--count needs a number of lines, 1 or more");
        count = n;
    }
    if (!usage.isEmpty())
        return CliUsageError(err, usage);
    const bool json = parser.IsSet(QStringLiteral("json"));
    CliInstallStopHandler();
    std::atomic<int> statusReplies { 0 };
    TCliDeviceSession session(o, err);
    session.WaitOutSilences(json ? err : out);
    const int opened = session.OpenAndReadAll({}, [&statusReplies](TOrvoCmd reply) {
        if (reply == TOrvoCmd { OrvoCommand::Status, 0 })
            ++statusReplies;
    });
    if (opened != CliOk)
        return opened;
    // What the technical mode polls, as often as it polls it: the pages some models poll only
    // for technical users (some models' alarm counters) included.
    TClassOrvoDeviceInfo& device = session.DeviceInfo();
    const TOrvoFramesRate rate = device.Definition().TechnicalRates;
    device.SetFramesRate(rate.Init, rate.Info, rate.Config, rate.Status, rate.Vars);
    for (const TOrvoPollPage& page : device.Definition().PollPages) {
        if (page.OnlyWhileFlag >= 0)
            device.SetLogicalInformation(page.OnlyWhileFlag, true);
    }
    if (json)
        device.UpdateDeviceInformationFromParameters();

    int printed = 0;
    int seen = statusReplies.load();
    while (!count || printed < *count) {
        const int result
            = session.WaitUntil([&] { return statusReplies.load() != seen || CliStopRequested(); },
                3 * std::max<int>(rate.Status, 1) * session.ExchangeBoundMs() + 5000,
                QStringLiteral("the monitoring"));
        if (CliStopRequested())
            break;
        if (result != CliOk)
            return result;
        seen = statusReplies.load();
        if (json) {
            QJsonObject line = OrvoModelJson(device);
            line.insert(
                QStringLiteral("Time"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
            out << QJsonDocument(line).toJson(QJsonDocument::Compact) << Qt::endl;
        } else {
            out << OrvoModelStatusLine(device) << Qt::endl;
        }
        ++printed;
    }
    return CliOk;
}
