// orvo-cli identify: opens the port, runs the communication thread through the identification
// of the device and prints what the device says it is.

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliReadSession.h"

#include "link/OrvoIdentityReply.h"

QString CliIdentifyHelp()
{
    return QStringLiteral("  identify ") + CliLinkOptionsHelp()
        + QStringLiteral(
            "\n"
            "             Opens PORT, identifies the device and prints its model name, serial\n"
            "             number, device type and customer model.\n"
            "             PORT: COM3 on Windows; a location such as /dev/ttyUSB0 or /dev/pts/5\n"
            "             elsewhere. --timeout: reply time-out in units of 10 ms (1 to 500; also\n"
            "             the pause in ms between requests). --log appends the activity log lines\n"
            "             of the exchange to FILE. --verbose shows the console's messages.\n");
}

// Only the link options are accepted; any positional word is a usage error (exit 2), and nothing
// is opened.
int CliIdentify(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TCliLinkOptions o;
    TCliCommandParser parser;
    QString usageError = parser.Parse(args, &o);
    if (usageError.isEmpty() && !parser.Positional().isEmpty())
        usageError = QStringLiteral("identify takes no '%1'").arg(parser.Positional().first());
    if (!usageError.isEmpty())
        return CliUsageError(err, usageError);

    TCliDeviceSession session(o, err);
    // A failure to connect returns the session's own exit code before identification is attempted.
    if (const int r = session.Connect(); r != CliOk)
        return r;
    const bool identified = session.WaitForIdentification();
    // The thread ends and the log file is complete before anything is printed.
    session.Close();
    if (!identified) {
        err << "orvo-cli: " << session.FailureLine() << "\n";
        // The failure line and exit code both come from the session, so the error text and the
        // exit code cannot disagree.
        return session.FailureExit();
    }
    // The model name is the session's device class, while the other three lines are decoded from
    // the raw identity reply kept by the session.
    const TOrvoIdentity id = DecodeIdentityReply(session.IdentityReply());
    out << "Model name:     " << session.DeviceClassName() << "\n"
        << "Serial number:  " << id.SerialNumber << "\n"
        << "Device type:    " << id.DeviceType << "\n"
        << "Customer model: " << id.CustomerModel << "\n";
    return CliOk;
}
