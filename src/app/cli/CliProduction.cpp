// orvo-cli production: the window's production mode from a terminal. "read" is "Leer
// Parametros", "write" is "Escribir Parametros" with the lines of a file, "fix" is the General
// tab's "Fix", each through the model's own operations, so the checks are the window's: a bad
// line or an image of another model writes nothing. A write is confirmed by reading the image
// again.

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliReadSession.h"

#include "devices/registry/OrvoModelRegistry.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <optional>

namespace {

// Neither a file of block lines nor an image comes near this.
constexpr qint64 MaxFileBytes = 1 << 20;

std::optional<QByteArray> readFile(const QString& path, QTextStream& err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "orvo-cli: cannot read " << path << ": " << file.errorString() << "\n";
        return std::nullopt;
    }
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes) {
        err << "orvo-cli: " << path << " is too large to be written into a device\n";
        return std::nullopt;
    }
    return bytes;
}

// The lines of one read, by block (the first four digits: the block number, low byte first).
std::map<QString, QString> byBlock(const QStringList& lines)
{
    std::map<QString, QString> blocks;
    for (const QString& l : lines)
        blocks.emplace(l.left(4), l);
    return blocks;
}

// Queues a read of every block and collects its lines. Lines left from before are dropped.
int readLines(TCliDeviceSession& session, const TOrvoProductionMode& mode, QStringList& lines,
    QTextStream& err)
{
    TClassOrvoDeviceInfo& device = session.DeviceInfo();
    while (!mode.NextLine(device).isEmpty()) { }
    if (!mode.QueueRead(device)) {
        err << "orvo-cli: the block reads could not be queued\n";
        return CliFailed;
    }
    const int bound = 3 * (mode.ReadLines + 6) * session.ExchangeBoundMs() + 5000;
    return session.WaitUntil(
        [&] {
            for (QString l = mode.NextLine(device); !l.isEmpty(); l = mode.NextLine(device))
                lines << l;
            return lines.size() >= mode.ReadLines;
        },
        bound, QStringLiteral("the reading of the blocks"));
}

} // namespace

QString CliProductionHelp()
{
    return QStringLiteral("  production read|write FILE|fix [IMAGE] ") + CliLinkOptionsHelp()
        + QStringLiteral(
            "\n"
            "             The console's production mode, where the model's window has\n"
            "             one. read (\"Leer Parametros\") reads the device's memory in\n"
            "             64-byte blocks and prints a line per block: the block number\n"
            "             (low byte first) and its bytes, in hexadecimal. write\n"
            "             (\"Escribir Parametros\") writes a block for each line of FILE,\n"
            "             lines as read prints them. fix (\"Fix\") writes the device's own\n"
            "             image, as read at the start, or the image in IMAGE (its bytes),\n"
            "             over the identity. A bad line, or an image of another model or\n"
            "             size, writes nothing (exit code 8). After a write the blocks\n"
            "             are read again; a device that holds other bytes ends with exit\n"
            "             code 7.\n");
}

int CliProduction(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TCliLinkOptions o;
    TCliCommandParser parser;
    QString usage = parser.Parse(args, &o);
    const QStringList words = parser.Positional();
    const QString action = words.value(0);
    if (usage.isEmpty() && action.isEmpty())
        usage = QStringLiteral("production needs read, write FILE or fix [IMAGE]");
    else if (usage.isEmpty() && action != QLatin1String("read") && action != QLatin1String("write")
        && action != QLatin1String("fix"))
        usage = QStringLiteral("production does read, write FILE or fix [IMAGE], not '%1'")
                    .arg(action);
    else if (usage.isEmpty() && action == QLatin1String("write") && words.size() != 2)
        usage = QStringLiteral("production write takes one FILE");
    else if (usage.isEmpty() && action != QLatin1String("write")
        && words.size() > (action == QLatin1String("fix") ? 2 : 1))
        usage = QStringLiteral("production %1 takes no '%2'").arg(action, words.last());
    if (!usage.isEmpty())
        return CliUsageError(err, usage);

    // A file that cannot be read writes nothing, before the device is touched.
    std::optional<QByteArray> file;
    if (words.size() == 2) {
        file = readFile(words.at(1), err);
        if (!file)
            return CliBadFile;
    }

    TCliDeviceSession session(o, err);
    if (const int r = session.Open(); r != CliOk)
        return r;
    const TOrvoModel* model = FindOrvoModel(session.ModelName());
    if (!model || !model->Production.Available()) {
        err << "orvo-cli: a " << session.ModelName() << "'s window has no production mode\n";
        return CliFailed;
    }
    const TOrvoProductionMode& mode = model->Production;
    if (const int r = session.ReadAll(); r != CliOk)
        return r;
    TClassOrvoDeviceInfo& device = session.DeviceInfo();

    if (action == QLatin1String("read")) {
        QStringList lines;
        if (const int r = readLines(session, mode, lines, err); r != CliOk)
            return r;
        for (const QString& l : lines)
            out << l << "\n";
        return CliOk;
    }

    TOrvoProductionWrites queued;
    const QString what = action == QLatin1String("write") ? QFileInfo(words.at(1)).fileName()
                                                          : QStringLiteral("the image");
    if (action == QLatin1String("write"))
        queued = mode.QueueWrite(device, QString::fromLatin1(*file).split(QLatin1Char('\n')));
    else
        queued = mode.QueueFix(device, file);
    if (!queued.Problems.isEmpty() || queued.Writes.isEmpty()) {
        for (const QString& problem : queued.Problems)
            err << "orvo-cli: " << what << ": " << problem << "\n";
        err << "orvo-cli: nothing was written\n";
        return CliBadFile;
    }
    QStringList lines;
    if (const int r = readLines(session, mode, lines, err); r != CliOk)
        return r;
    // The writes go ahead of the reads; each block read afterwards is checked against its write.
    const std::map<QString, QString> read = byBlock(lines);
    QStringList differing;
    for (const TOrvoPlannedWrite& w : queued.Writes) {
        const QString written = QString::fromLatin1(w.Body.toHex().toUpper());
        const auto it = read.find(written.left(4));
        if (it == read.end() || it->second != written)
            differing << QString::number(uint8_t(w.Body.at(0)) | uint8_t(w.Body.at(1)) << 8);
    }
    if (!differing.isEmpty()) {
        err << "orvo-cli: the device does not hold what was written: blocks "
            << differing.join(QStringLiteral(", ")) << "\n";
        return CliFailed;
    }
    out << "Wrote " << queued.Writes.size() << " blocks to " << session.ModelName() << " "
        << device.SerialNumber().trimmed() << "; read back, the device holds them.\n";
    return CliOk;
}
