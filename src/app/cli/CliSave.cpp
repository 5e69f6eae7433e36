// orvo-cli save: reads the device and saves its configuration file, the same text its window
// saves.

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliReadSession.h"

#include "devices/configfile/OrvoConfigurationFile.h"
#include "devices/configfile/OrvoModelConfigurationFile.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/registry/OrvoModelReport.h"

#include <QDir>
#include <QFileInfo>

QString CliSaveHelp()
{
    return QStringLiteral("  save     ") + CliLinkOptionsHelp()
        + QStringLiteral(
            " [--out FILE]\n"
            "             Reads the device and saves its configuration file to FILE\n"
            "             (default: the name the console proposes, customer model,\n"
            "             \"_SN\" and serial number, in the current folder). An existing\n"
            "             file is replaced only once the new one is complete.\n");
}

// Checks the arguments and the --out path before any exchange, opens the session, makes sure the
// model has a configuration file, reads everything, builds the text and the optional note, closes
// the session, and only then writes the file.
int CliSave(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TCliLinkOptions o;
    TCliCommandParser parser;
    parser.AddValue(QStringLiteral("out"), QStringLiteral("FILE"));
    QString usage = parser.Parse(args, &o);
    // Positional words are reported only when the parser itself found no problem, so the first
    // problem found is the one shown.
    if (usage.isEmpty() && !parser.Positional().isEmpty())
        usage = QStringLiteral("save takes no '%1' (the file goes after --out)")
                    .arg(parser.Positional().first());
    if (!usage.isEmpty())
        return CliUsageError(err, usage);
    QString path = parser.Value(QStringLiteral("out"));
    // An --out given without a value is an error, while no --out at all leaves the path empty so
    // the default name is built later.
    if (parser.IsSet(QStringLiteral("out")) && path.isEmpty())
        return CliUsageError(err, QStringLiteral("--out needs a file name"));
    // Refused before the port is opened, so no reading is spent on a path that cannot take the
    // file.
    if (!path.isEmpty() && QFileInfo(path).isDir()) {
        err << "orvo-cli: " << path << " is a folder; give a file name with --out\n";
        return CliUsage;
    }
    TCliDeviceSession session(o, err);
    if (const int r = session.Open(); r != CliOk)
        return r;
    // Known once the device has said what it is: no need to read it all first.
    const TOrvoModelConfigurationFile& modelFile
        = FindOrvoModel(session.ModelName())->ConfigurationFile;
    // A null Text means the model has no file; this ends with CliNoConfigurationFile.
    if (!modelFile.Text) {
        err << "orvo-cli: a " << session.ModelName() << " has no configuration file\n";
        return CliNoConfigurationFile;
    }
    if (const int r = session.ReadAll(); r != CliOk)
        return r;
    TClassOrvoDeviceInfo& device = session.DeviceInfo();
    const QString text = OrvoModelConfigurationFileText(device);
    const QString note = modelFile.SaveNote ? modelFile.SaveNote(device) : QString();
    // Text and note are built before Close stops the thread; the device object stays in the
    // session and is still read below.
    session.Close();
    if (path.isEmpty()) {
        const QString model = device.CustomerModel();
        // The customer model is cut at its first NUL: "Simulator" followed by NULs gives
        // "Simulator"; without a NUL, indexOf gives -1 and left(-1) keeps the whole text.
        path = QDir::current().filePath(OrvoConfigurationFile::DefaultFileName(
            model.left(model.indexOf(QChar(0))), device.SerialNumber()));
    }
    QString error;
    if (!WriteConfigurationFileText(path, text, &error)) {
        err << "orvo-cli: cannot write " << path << ": " << error << "\n";
        return CliFailed;
    }
    // The note goes to err only once the file has been written.
    if (!note.isEmpty())
        err << "orvo-cli: note: " << note << "\n";
    out << "Saved the configuration of " << session.ModelName() << " "
        << device.SerialNumber().trimmed() << " to " << QDir::toNativeSeparators(path) << "\n";
    return CliOk;
}
