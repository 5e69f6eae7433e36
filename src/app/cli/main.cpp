// orvo-cli: the console's link and device functions from a terminal.

#include "CliCommands.h"
#include "devices/models/OrvoBuiltInModels.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// Joins the ports text with every command's own help text and the exit codes into one page;
// returns CliOk.
int printHelp(QTextStream& out)
{
    out << "Usage: orvo-cli COMMAND [options]\n"
           "\n"
           "Commands:\n"
           "  ports      List the serial ports present, one per line, then the stable names\n"
           "             that point to them (NAME -> PORT) where the system keeps some.\n"
        << CliIdentifyHelp() << CliReadHelp() << CliSaveHelp() << CliLoadHelp() << CliMonitorHelp()
        << CliSetHelp() << CliFieldsHelp() << CliProductionHelp()
        << "  --help     Show this text.\n"
           "\n"
           "Exit codes:\n"
           "  0  success\n"
           "  2  wrong arguments (for set also a field that is unknown, read-only or given a\n"
           "     value outside its range: nothing is written), or the log file cannot be\n"
           "     written\n"
           "  3  the port cannot be opened (missing, permission refused, in use). On Linux a\n"
           "     port needs membership of the 'dialout' group.\n"
           "  4  no answer from the device\n"
           "  5  only invalid replies from the device\n"
           "  6  the port vanished during the exchange (adapter unplugged)\n"
           "  7  any other failure\n"
           "  8  the configuration file cannot be used, or not in full: what was not written\n"
           "     is named; for production, a file of block lines or an image that cannot be\n"
           "     written: nothing is\n"
           "  9  the device's model has no configuration file to save or load\n";
    return CliOk;
}

} // namespace

int main(int argc, char** argv)
{
    // Created first, because app.arguments() below and the Qt classes the commands use need the
    // application object.
    QCoreApplication app(argc, argv);
    // The models are registered before any command looks one up by name.
    RegisterBuiltInModels();
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The program name is dropped, so the command is the first word.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help")
        || args.first() == QLatin1String("-h"))
        return printHelp(out);
    const QStringList rest = args.mid(1);
    // --help or -h anywhere after the command prints the whole page instead of running the
    // command. For example, "save -h" prints everything, even when the -h is given as a value.
    if (rest.contains(QLatin1String("--help")) || rest.contains(QLatin1String("-h")))
        return printHelp(out);
    // Commands match exactly and case-sensitively. Each command gets only the words after its
    // name.
    if (args.first() == QLatin1String("ports"))
        return CliPorts(rest, out, err);
    if (args.first() == QLatin1String("identify"))
        return CliIdentify(rest, out, err);
    if (args.first() == QLatin1String("read"))
        return CliRead(rest, out, err);
    if (args.first() == QLatin1String("save"))
        return CliSave(rest, out, err);
    if (args.first() == QLatin1String("load"))
        return CliLoad(rest, out, err);
    if (args.first() == QLatin1String("monitor"))
        return CliMonitor(rest, out, err);
    if (args.first() == QLatin1String("set"))
        return CliSet(rest, out, err);
    if (args.first() == QLatin1String("fields"))
        return CliFields(rest, out, err);
    if (args.first() == QLatin1String("production"))
        return CliProduction(rest, out, err);
    // Any other first word is a usage error that names it.
    return CliUsageError(err, QStringLiteral("unknown command '%1'").arg(args.first()));
}
