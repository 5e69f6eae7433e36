// orvo-cli: the console's link and device functions from a terminal.

#include "common/quintarfunctions.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

int printHelp(QTextStream& out)
{
    out << "Usage: orvo-cli COMMAND [options]\n"
           "\n"
           "Commands:\n"
           "  ports      List the serial ports present, one per line.\n"
           "  --help     Show this text.\n";
    return 0;
}

int listPorts(QTextStream& out)
{
    const QString ports = AvailableComPorts(QStringLiteral("\n"));
    if (ports.isEmpty()) {
        out << "No serial port found.\n";
        return 0;
    }
    out << ports << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help")
        || args.first() == QLatin1String("-h"))
        return printHelp(out);
    if (args.first() == QLatin1String("ports"))
        return listPorts(out);
    err << "orvo-cli: unknown command '" << args.first() << "' (see orvo-cli --help)\n";
    return 2;
}
