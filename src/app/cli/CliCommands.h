#pragma once
// The commands of orvo-cli. Each takes the arguments after its name and returns the exit code.

#include <QStringList>
#include <QTextStream>

// Exit codes, also listed by --help.
enum TCliExit : int {
    CliOk = 0,
    CliUsage = 2,
    CliPortNotOpened = 3,
    CliNoAnswer = 4,
    CliInvalidReplies = 5,
    CliConnectionLost = 6,
    CliFailed = 7,
    CliBadFile = 8,
    CliNoConfigurationFile = 9,
};

// Tells the user what is wrong with the arguments; returns CliUsage.
int CliUsageError(QTextStream& err, const QString& usage);

int CliPorts(const QStringList& args, QTextStream& out, QTextStream& err);
int CliIdentify(const QStringList& args, QTextStream& out, QTextStream& err);
QString CliIdentifyHelp();
int CliRead(const QStringList& args, QTextStream& out, QTextStream& err);
QString CliReadHelp();
int CliSave(const QStringList& args, QTextStream& out, QTextStream& err);
QString CliSaveHelp();
int CliLoad(const QStringList& args, QTextStream& out, QTextStream& err);
QString CliLoadHelp();
int CliMonitor(const QStringList& args, QTextStream& out, QTextStream& err);
QString CliMonitorHelp();
int CliSet(const QStringList& args, QTextStream& out, QTextStream& err);
QString CliSetHelp();
int CliFields(const QStringList& args, QTextStream& out, QTextStream& err);
QString CliFieldsHelp();
int CliProduction(const QStringList& args, QTextStream& out, QTextStream& err);
QString CliProductionHelp();
