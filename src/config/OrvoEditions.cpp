/*
 * Holds the fixed table of editions and picks one by the running program's file name. The name is
 * cut to its base and upper-cased, compared exactly with each key, and any name without a match
 * falls back to the first entry, so the table's order decides the default.
 */
#include "config/OrvoEditions.h"

#include <QCoreApplication>
#include <QFileInfo>

const QList<TOrvoEdition>& OrvoEditions()
{
    // A function-local static, built once on first call; the references handed out by the
    // functions below point into it for the rest of the run.
    static const QList<TOrvoEdition> editions {
        { QStringLiteral("PORVO"), QStringLiteral("Dirazovi Orvo Maintenance Console"),
            QStringLiteral("Dirazovi ORVO"),
            QStringLiteral("https://updates.dirazovi.example/porvo/porvo-setup.exe"),
            QStringLiteral("Dirazovi Radio Systems"), 0, 0x1F3A68 },
        { QStringLiteral("PORVOAX"), QStringLiteral("Axelmar RF Service Console"),
            QStringLiteral("Axelmar ORVO"),
            QStringLiteral("https://updates.dirazovi.example/porvo/porvoax-setup.exe"),
            QStringLiteral("Supplied by Axelmar Networks"), 1, 0x6B1E1E },
        { QStringLiteral("PORVONT"), QStringLiteral("Nortessa Orvo Field Console"),
            QStringLiteral("Nortessa ORVO"),
            QStringLiteral("https://updates.dirazovi.example/porvo/porvont-setup.exe"),
            QStringLiteral("Supplied by Nortessa Telecom"), 2, 0x1E5B32 },
    };
    return editions;
}

const TOrvoEdition& DefaultOrvoEdition()
{
    // The first entry of the table is the default, so moving another entry to the front changes
    // what every unknown program name runs.
    return OrvoEditions().front();
}

QString ProgramBaseName(const QString& programFile)
{
    // Folders are dropped, then everything from the first dot on. For example
    // "/opt/console/porvoax.bin.old" gives "porvoax.bin.old", then "porvoax", then "PORVOAX". A
    // name that starts with a dot gives an empty string.
    return QFileInfo(programFile).fileName().section(QLatin1Char('.'), 0, 0).toUpper();
}

const TOrvoEdition& EditionForProgram(const QString& programFile)
{
    const QString key = ProgramBaseName(programFile);
    // The comparison is case-sensitive, which works only because every key in the table is already
    // written in upper case, as ProgramBaseName's result is.
    for (const TOrvoEdition& e : OrvoEditions()) {
        if (e.Key == key)
            return e;
    }
    return DefaultOrvoEdition();
}

const TOrvoEdition& CurrentOrvoEdition()
{
    // Without an application object an empty name is passed; it matches no key, so the default
    // edition is returned.
    return EditionForProgram(
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString());
}
