// orvo-cli read: reads the whole device and prints what it knows about it.

#include "CliCommands.h"
#include "CliReadReport.h"
#include "CliReadSession.h"

#include "devices/framework/OrvoModelRegistry.h"

QString CliReadHelp()
{
    return QStringLiteral("  read     ") + CliLinkOptionsHelp()
        + QStringLiteral(
            "\n"
            "             Reads the whole device (every page and its parameter table,\n"
            "             with the progress on a terminal) and prints its identity,\n"
            "             versions, chain data, status, synthesizers and filters.\n"
            "             Knows ")
        + OrvoModelNamesSentence() + QStringLiteral(" devices.\n");
}

int CliRead(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TCliLinkOptions o;
    const QString usage = ParseCliLinkOptions(args, o, {});
    if (!usage.isEmpty())
        return CliUsageError(err, usage);
    TCliDeviceSession session(o, err);
    if (const int r = session.OpenAndReadAll(); r != CliOk)
        return r;
    for (const QString& line : CliDeviceReport(session.DeviceInfo()))
        out << line << "\n";
    out.flush();
    return CliOk;
}
