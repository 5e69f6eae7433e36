#pragma once
// Each command's own option parser, on QCommandLineParser: the link options every command that
// talks to a device shares, the command's own options, and its positional arguments. Options are
// long options only ("--port"), as the help text shows them; a word after the command that is
// not an option is a positional argument of the command. Usage errors come back as one sentence
// for CliUsageError (exit code 2).

#include "CliReadSession.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class TCliCommandParser
{
public:
    // With `linkOptions`, --port, --baud, --flow, --timeout, --log and --verbose are known and
    // --port is required.
    explicit TCliCommandParser(bool linkOptions = true);

    // A flag (--json) or an option with a value (--out FILE), known to this command.
    void AddFlag(const QString& name);
    void AddValue(const QString& name, const QString& valueName);

    // Parses the command's arguments (those after the command word). Empty on success, else the
    // sentence that says what is wrong. The link options go into `link` when it was asked for.
    QString Parse(const QStringList& args, TCliLinkOptions* link = nullptr);

    bool IsSet(const QString& name) const { return fParser.isSet(name); }
    QString Value(const QString& name) const { return fParser.value(name); }
    QStringList Positional() const { return fParser.positionalArguments(); }

private:
    QCommandLineParser fParser;
    bool fLinkOptions = true;
};
