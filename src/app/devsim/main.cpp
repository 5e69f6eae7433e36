// orvo-devsim: a simulated device on a pseudo-terminal or a serial port, for training, demos and
// tests of the console without hardware.

#include "devices/models/OrvoBuiltInModels.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/sim/DevSimFaults.h"
#include "devices/sim/DevSimLine.h"
#include "devices/sim/DevSimModel.h"
#include "devices/sim/DevSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <atomic>
#include <csignal>
#include <cstdio>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

// Set by the signal handler and read by simulator.Run. Being lock-free is what lets the handler
// store it safely; the static_assert stops the build where it is not.
std::atomic<bool> stopRequested { false };
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onSignal(int)
{
    stopRequested.store(true);
}

// Prints one prefixed line to stderr and returns the exit code: 2 by default, and 3 when the line
// cannot be opened.
int fail(const QString& text, int code = 2)
{
    QTextStream(stderr) << "orvo-devsim: " << text << "\n";
    return code;
}

} // namespace

// Parses the options, builds the faults and the identity, opens a serial port or a
// pseudo-terminal, prints the location, then runs the simulator until it is stopped and hangs up
// the line.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvo-devsim"));
    RegisterBuiltInModels();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A simulated device that answers the console on a pseudo-terminal (the default) or on a "
        "serial port.\n"
        "The first line on standard output is the location the console opens; a diagnostic line "
        "per request goes to standard error with --verbose. Stop it with Ctrl+C.\n"
        "\n"
        "Faults (--fault, repeatable): KIND[=VALUE][@N|@N-|@N-M], N counting requests from 1:\n"
        "  noreply        no reply\n"
        "  badcrc         the reply's CRC is wrong\n"
        "  split=GAP      the reply goes in two bursts GAP ms apart (default 150)\n"
        "  garbage=COUNT  COUNT junk bytes before the reply (default 5)\n"
        "  wrongpage      the reply names the next page instead of the one asked for\n"
        "  hangup         the line is dropped instead of replying, and the simulator ends\n"
        "  alarm=K        the device raises its alarm K while answering (models with alarms)\n"
        "Example: --fault noreply@3 --fault split=50@5-"));
    parser.addHelpOption();
    const QCommandLineOption linkOpt(QStringLiteral("link"),
        QStringLiteral("Keep a symbolic link at <path> to the pseudo-terminal (replaces an older "
                       "link there, never a file)."),
        QStringLiteral("path"));
    const QCommandLineOption portOpt(QStringLiteral("port"),
        QStringLiteral("Answer on this serial port instead of a pseudo-terminal (a null-modem "
                       "cable to the console's port)."),
        QStringLiteral("location"));
    const QCommandLineOption baudOpt(QStringLiteral("baud"),
        QStringLiteral("Pace replies at this baud rate, 10 bits a byte; 0 sends at once "
                       "(default 38400)."),
        QStringLiteral("rate"), QStringLiteral("38400"));
    // The model a simulated identity has unless told otherwise.
    const QString defaultModel = QString::fromLatin1(TDevSimIdentity().ModelName);
    // The default is taken from a default-constructed identity, so the help text and the behaviour
    // always agree.
    const QCommandLineOption modelOpt(QStringLiteral("model"),
        QStringLiteral("Model name the device identifies as (default %1).").arg(defaultModel),
        QStringLiteral("name"), defaultModel);
    const QCommandLineOption serialOpt(QStringLiteral("serial"),
        QStringLiteral("Serial number (default SIM0000001)."), QStringLiteral("text"),
        QStringLiteral("SIM0000001"));
    const QCommandLineOption typeOpt(QStringLiteral("device-type"),
        QStringLiteral("Device type text (default \"Simulated device\")."), QStringLiteral("text"),
        QStringLiteral("Simulated device"));
    const QCommandLineOption customerOpt(QStringLiteral("customer-model"),
        QStringLiteral("Customer model text (default Simulator)."), QStringLiteral("text"),
        QStringLiteral("Simulator"));
    const QCommandLineOption descriptionOpt(QStringLiteral("description"),
        QStringLiteral("Description text (default \"Device simulator\")."), QStringLiteral("text"),
        QStringLiteral("Device simulator"));
    const QCommandLineOption faultOpt(QStringLiteral("fault"),
        QStringLiteral("Inject a fault (see above)."), QStringLiteral("spec"));
    const QCommandLineOption verboseOpt(QStringLiteral("verbose"),
        QStringLiteral("Report every request and reply on standard error."));
    const QCommandLineOption parentOpt(QStringLiteral("exit-with-parent"),
        QStringLiteral("Stop when the program that started the simulator ends, even if it "
                       "crashed (test harnesses; Linux only)."));
    const QCommandLineOption listOpt(QStringLiteral("list-models"),
        QStringLiteral("Print the models simulated in full, one per line, and stop (any other "
                       "name answers with an identity only)."));
    parser.addOptions({ linkOpt, portOpt, baudOpt, modelOpt, serialOpt, typeOpt, customerOpt,
        descriptionOpt, faultOpt, verboseOpt, parentOpt, listOpt });
    // QCommandLineParser::process handles --help itself and exits on an unknown option, so what
    // follows only sees known options.
    parser.process(app);
    if (parser.isSet(listOpt)) {
        QTextStream out(stdout);
        // Only models with a CreateSimulator are listed; the program ends before any line is
        // opened.
        for (const TOrvoModel& m : OrvoModels())
            if (m.CreateSimulator)
                out << m.Name << '\n';
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument '%1' (see --help)")
                        .arg(parser.positionalArguments().first()));

    bool baudOk = false;
    const int baud = parser.value(baudOpt).toInt(&baudOk);
    // Text such as "fast" fails toInt and is refused, as is a negative rate. A rate of 0 is
    // accepted and means replies are sent at once.
    if (!baudOk || baud < 0)
        return fail(QStringLiteral("--baud needs a rate in bits per second, or 0"));

    std::vector<TDevSimFault> faults;
    // Each --fault is parsed in order; the first one that fails ends the program with its own
    // error and code 2.
    for (const QString& spec : parser.values(faultOpt)) {
        QString error;
        const auto fault = ParseDevSimFault(spec, &error);
        if (!fault)
            return fail(error);
        faults.push_back(*fault);
    }

    TDevSimIdentity identity;
    // toLatin1 replaces characters Latin-1 cannot hold with '?'.
    identity.ModelName = parser.value(modelOpt).toLatin1();
    identity.SerialNumber = parser.value(serialOpt).toLatin1();
    identity.DeviceType = parser.value(typeOpt).toLatin1();
    identity.CustomerModel = parser.value(customerOpt).toLatin1();
    identity.Description = parser.value(descriptionOpt).toLatin1();
    const std::unique_ptr<TDevSimModel> model = CreateDevSimModel(identity);

    std::unique_ptr<TDevSimLine> line;
    QString error;
    // --port takes precedence; --link only matters for the pseudo-terminal.
    if (parser.isSet(portOpt)) {
        auto serial = std::make_unique<TDevSimSerialLine>();
        if (!serial->Open(parser.value(portOpt), baud, &error))
            return fail(error, 3);
        line = std::move(serial);
    } else {
#ifdef Q_OS_WIN
        return fail(QStringLiteral("there are no pseudo-terminals here: give a serial port with "
                                   "--port"));
#else
        auto pty = std::make_unique<TDevSimPtyLine>();
        if (!pty->Open(parser.value(linkOpt), &error))
            return fail(error, 3);
        line = std::move(pty);
#endif
    }

    // Installed once the line is open, so an early failure above still ends with its error code.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
#ifdef Q_OS_LINUX
    // PR_SET_PDEATHSIG sends SIGTERM when the parent ends. A parent id of 1 means the parent ended
    // before the call and the process was re-parented, so the stop is requested at once.
    if (parser.isSet(parentOpt)) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() == 1) // the parent is already gone
            stopRequested.store(true);
    }
#endif

    QTextStream out(stdout);
    // Qt::endl flushes, so a program reading the pipe gets the location at once. It is the only
    // line written to stdout.
    out << line->Path() << Qt::endl;
    QTextStream err(stderr);
    err << "orvo-devsim: " << model->Name() << " (serial " << identity.SerialNumber << ") on "
        << line->Path();
    // The link is named only when a pseudo-terminal is in use.
    if (parser.isSet(linkOpt) && !parser.isSet(portOpt))
        err << " (link " << parser.value(linkOpt) << ")";
    err << Qt::endl;

    const bool verbose = parser.isSet(verboseOpt);
    // The callback is always given; it prints only when --verbose is set.
    TDevSimulator simulator(*line, *model, faults, baud, [&err, verbose](const QString& text) {
        if (verbose)
            err << "orvo-devsim: " << text << Qt::endl;
    });
    // Runs until it returns; stopRequested is the flag the signals and the parent check set.
    simulator.Run(stopRequested);
    // The line is hung up after Run returns, before the request count is reported.
    line->HangUp();
    err << "orvo-devsim: stopped after " << simulator.RequestCount() << " requests" << Qt::endl;
    return 0;
}
