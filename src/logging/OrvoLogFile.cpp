#include "logging/OrvoLogFile.h"

#include <QDir>

TOrvoLogFile::TOrvoLogFile(QObject* owner)
    : TOrvoLog(owner)
{
}

TOrvoLogFile::~TOrvoLogFile() = default;

void TOrvoLogFile::SetPath(const QString& value)
{
    QString v = value.trimmed();
    if (v.isEmpty())
        return;
    if (!v.endsWith(QLatin1Char('/')) && !v.endsWith(QLatin1Char('\\')))
        v += QDir::separator();
    fpath = v;
}

bool TOrvoLogFile::Init()
{
    ffile = std::make_unique<QFile>(fpath + ffilename);
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Text;
    mode |= (fappend && ffile->exists()) ? QIODevice::Append : QIODevice::Truncate;
    if (!ffile->open(mode)) {
        ffile.reset();
        return false;
    }
    return true;
}

void TOrvoLogFile::Flush()
{
    bool wrote = false;
    while (count() > 0) {
        const QString line = GetNextLogLine();
        if (line.isEmpty() && count() > 0)
            break; // the queue is busy right now; the rest goes out on the next flush
        const QByteArray bytes = line.toLocal8Bit() + '\n';
        if (!ffile || ffile->write(bytes) != bytes.size())
            flogfileisblocked.store(true);
        else
            wrote = true;
    }
    // Hand the lines to the system at once so a crash of the console loses none of them.
    if (wrote && ffile)
        ffile->flush();
}

bool TOrvoLogFile::Finish()
{
    if (Adding() || Deleting())
        return false;
    Flush();
    if (ffile) {
        ffile->flush();
        ffile->close();
        ffile.reset();
    }
    return true;
}
