/*
 * Reports the program's version from a compile-time constant. A version query for a file name gets
 * an answer only when that name points at the running executable, either by canonical path or by
 * the name before its last suffix.
 */
#include "platform/VersionResource.h"

#include <QCoreApplication>
#include <QFileInfo>

QString OwnProgramVersionText()
{
    return QStringLiteral(ORVO_VERSION);
}

QString ProgramFileVersionText(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return {};
    // Without an application object there is no executable path to compare against. A file that
    // does not exist has an empty canonical path, so it can match only by base name.
    const QString own = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                     : QString();
    const QFileInfo asked(fileName);
    if (own.isEmpty())
        return {};
    const QFileInfo ownInfo(own);
    if (asked.canonicalFilePath() == ownInfo.canonicalFilePath()
        || asked.completeBaseName() == ownInfo.completeBaseName())
        return OwnProgramVersionText();
    return {};
}
