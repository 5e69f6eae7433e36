#pragma once
// A catalogue database file made as a technician's machine makes it: by the tree's script, from
// the schema and the sample definitions.

#include <QProcess>
#include <QString>

// True when the script made `file`; `output` gets what it printed. The wait is a bound against a
// hung engine, not a measure: the script takes well under a second.
inline bool MakeSampleCatalogue(const QString& sourceDir, const QString& file, QString* output)
{
    QProcess make;
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(
        QStringLiteral("bash"), { sourceDir + QStringLiteral("/scripts/make-catalogue"), file });
    const bool finished = make.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(make.readAll());
    return finished && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0;
}
