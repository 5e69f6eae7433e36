#pragma once
// A catalogue database file made as a technician's machine makes it: by the tree's script, from
// the schema and the sample definitions.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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

// A sample catalogue in a new temporary folder, for a suite's set-up (making one takes the engine a
// noticeable part of a second, so a program makes one and its cases only read it). Fails the
// set-up, saying why, when the script cannot make one. The including file defines
// ORVO_SOURCE_DIR, as every catalogue test program does.
inline void MakeSampleCatalogueIn(std::unique_ptr<QTemporaryDir>& dir, QString& file)
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    file = dir->filePath(QStringLiteral("catalogue.fdb"));
    QString output;
    ASSERT_TRUE(MakeSampleCatalogue(QStringLiteral(ORVO_SOURCE_DIR), file, &output))
        << "the database engine could not make a catalogue (is scripts/setup run?): "
        << output.toStdString();
}
