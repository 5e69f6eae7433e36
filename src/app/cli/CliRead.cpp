// orvo-cli read: reads the whole device and prints what it knows about it, for people or, with
// --json, for programs.

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliReadSession.h"

#include "devices/registry/OrvoModelRegistry.h"
#include "devices/registry/OrvoModelReport.h"

#include <QJsonDocument>

// The help text is assembled at run time: the link options come from CliLinkOptionsHelp and the
// list of known models from OrvoModelNamesSentence, so both stay in step with the session code and
// the registry.
QString CliReadHelp()
{
    return QStringLiteral("  read     ") + CliLinkOptionsHelp()
        + QStringLiteral(
            " [--json]\n"
            "             Reads the whole device (every page and its parameter table,\n"
            "             with the progress on a terminal) and prints its identity,\n"
            "             versions, chain data, status, synthesizers and filters.\n"
            "             Knows ")
        + OrvoModelNamesSentence()
        + QStringLiteral(
            " devices.\n"
            "             --json prints one JSON object instead: \"Model\", then every\n"
            "             decoded value under the name of the member that holds it:\n"
            "             fSerialNumber, fFirmwareInfo.Version.Major, fRecord.Member for\n"
            "             a member of a record (fInfoChainUplink.Gain,\n"
            "             fStatusChainDownlink.Attenuation), fSynthesizers[N].Channel\n"
            "             and .SynthOn for synthesizer N (numbered from 1, as in the\n"
            "             report), and a computed value under its own name\n"
            "             (DownlinkCompositeOutputPower). Tables are arrays. A value\n"
            "             from a page the device has not answered is null.\n");
}

int CliRead(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TCliLinkOptions o;
    TCliCommandParser parser;
    // The flag is registered before Parse so that --json is accepted rather than reported as
    // unknown.
    parser.AddFlag(QStringLiteral("json"));
    QString usage = parser.Parse(args, &o);
    // A usage error from Parse takes precedence; only when the options are fine is a stray word
    // reported, naming the first one.
    if (usage.isEmpty() && !parser.Positional().isEmpty())
        usage = QStringLiteral("read takes no '%1'").arg(parser.Positional().first());
    if (!usage.isEmpty())
        return CliUsageError(err, usage);
    const bool json = parser.IsSet(QStringLiteral("json"));
    TCliDeviceSession session(o, err);
    // Any failure while opening, identifying or reading returns the session's own exit code, which
    // has already been explained on err.
    if (const int r = session.OpenAndReadAll(); r != CliOk)
        return r;
    TClassOrvoDeviceInfo& device = session.DeviceInfo();
    if (json) {
        // Derived values are refreshed from the decoded parameters before the JSON object is built
        // from them.
        device.UpdateDeviceInformationFromParameters();
        out << QJsonDocument(OrvoModelJson(device)).toJson(QJsonDocument::Indented);
    } else {
        for (const QString& line : OrvoModelReport(device))
            out << line << "\n";
    }
    // Flushed before returning, so the whole output is written out before the session's destructor
    // stops the communication thread.
    out.flush();
    return CliOk;
}
