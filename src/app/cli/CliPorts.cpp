/*
 * Lists serial ports for the ports command. It rejects any option or word, then prints the
 * available ports one per line, or a notice when there are none. It then prints each stable alias
 * with the port it reaches.
 */
#include "CliCommands.h"
#include "CliOptions.h"

#include "common/quintarfunctions.h"
#include "platform/SerialPortList.h"

int CliPorts(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TCliCommandParser parser(false);
    if (!parser.Parse(args).isEmpty() || !parser.Positional().isEmpty()) {
        err << "orvo-cli: ports takes no arguments\n";
        return CliUsage;
    }
    const QString ports = AvailableComPorts(QStringLiteral("\n"));
    // Finding no port is not an error; the command still exits with CliOk.
    if (ports.isEmpty()) {
        out << "No serial port found.\n";
        return CliOk;
    }
    out << ports << "\n";
    // Stable names survive re-plugging an adapter; show which port each one reaches.
    for (const auto& alias : StableSerialPortAliases())
        out << alias.first << " -> " << alias.second << "\n";
    return CliOk;
}
