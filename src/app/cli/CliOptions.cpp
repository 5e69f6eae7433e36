/*
 * Implements TCliCommandParser over QCommandLineParser: the constructor registers the shared link
 * options, a command adds its own with AddFlag and AddValue, and Parse runs the parser before
 * checking the link values into a TCliLinkOptions. The checks go in a fixed order (verbose, baud,
 * flow, timeout, log, then port), and only the first failing one is reported.
 */
#include "CliOptions.h"

#include "link/OrvoCommSerialPortDirect_v2.h"

#include <optional>

namespace {

// Accepts only base-10 integers in the inclusive range [low, high]; for example "0", "abc" or ""
// against 1 to 500 all give nullopt.
std::optional<int> numberIn(const QString& text, int low, int high)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

const QString Port = QStringLiteral("port");
const QString Baud = QStringLiteral("baud");
const QString Flow = QStringLiteral("flow");
const QString TimeOut = QStringLiteral("timeout");
const QString Log = QStringLiteral("log");
const QString Verbose = QStringLiteral("verbose");

// Options that are not given keep the values `o` already holds, except Port, which is always
// overwritten. Values checked before a failing one are already stored in `o`.
QString readLinkOptions(const QCommandLineParser& p, TCliLinkOptions& o)
{
    o.Verbose = p.isSet(Verbose);
    if (p.isSet(Baud)) {
        const auto baud = numberIn(p.value(Baud), 1, 4000000);
        if (!baud)
            return QStringLiteral("--baud needs a rate in bits per second");
        o.BaudRate = *baud;
    }
    if (p.isSet(Flow)) {
        const QString v = p.value(Flow);
        if (v == QLatin1String("none"))
            o.Flow = FlowControl_None;
        else if (v == QLatin1String("rtscts"))
            o.Flow = FlowControl_RTSandCTS;
        else if (v == QLatin1String("dtrdsr"))
            o.Flow = FlowControl_DTRandDSR;
        else
            return QStringLiteral("--flow is none, rtscts or dtrdsr");
    }
    if (p.isSet(TimeOut)) {
        const auto t
            = numberIn(p.value(TimeOut), 1, TClassOrvoCommSerialPortDirect_v2::MaxTimeOut10ms);
        if (!t)
            return QStringLiteral("--timeout is 1 to %1 (units of 10 ms)")
                .arg(TClassOrvoCommSerialPortDirect_v2::MaxTimeOut10ms);
        o.TimeOut10ms = *t;
    }
    if (p.isSet(Log))
        o.LogFile = p.value(Log);
    // Trimmed, so " COM3 " becomes "COM3" and a blank --port counts as missing.
    o.Port = p.value(Port).trimmed();
    if (o.Port.isEmpty())
        return QStringLiteral("--port is required");
    if (o.Port.contains(QLatin1Char(';')))
        return QStringLiteral("a port name cannot contain ';'");
    return {};
}

} // namespace

// Without link options, only the single-dash word mode is set, and the command registers
// everything it accepts.
TCliCommandParser::TCliCommandParser(bool linkOptions)
    : fLinkOptions(linkOptions)
{
    // "-port" is not "-p -o -r -t": every option is a word.
    fParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!linkOptions)
        return;
    for (const QString& name : { Port, Baud, Flow, TimeOut, Log })
        AddValue(name, name);
    AddFlag(Verbose);
}

void TCliCommandParser::AddFlag(const QString& name)
{
    fParser.addOption(QCommandLineOption(name));
}

void TCliCommandParser::AddValue(const QString& name, const QString& valueName)
{
    fParser.addOption(QCommandLineOption(name, QString(), valueName));
}

QString TCliCommandParser::Parse(const QStringList& args, TCliLinkOptions* link)
{
    // The parser expects the program's name first.
    if (!fParser.parse(QStringList { QStringLiteral("orvo-cli") } + args))
        return fParser.errorText();
    // Link values are read only when this parser registered them and the caller passes a target;
    // otherwise they are neither read nor checked.
    if (fLinkOptions && link)
        return readLinkOptions(fParser, *link);
    return {};
}
