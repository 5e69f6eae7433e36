/*
 * Works out the folder for settings and logs, creates it on demand and joins plain file names onto
 * it. An override set with SetDataFolderOverride wins over the platform default until it is set
 * back to empty. Path building accepts only a bare file name.
 */
#include "platform/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// A function-local static created on first use holds the override for the rest of the process;
// empty means no override.
QString& Override()
{
    static QString folder;
    return folder;
}
} // namespace

void SetDataFolderOverride(const QString& folder)
{
    Override() = folder;
}

QString OrvoDataFolder()
{
    // An override is returned as given, only cleaned, so "/tmp/x/" gives "/tmp/x".
    if (!Override().isEmpty())
        return QDir::cleanPath(Override());
    QString base;
#ifdef Q_OS_WIN
    // Shared by every user of the computer, as the installer expects.
    base = qEnvironmentVariable("ProgramData");
    // In test mode the ProgramData variable is ignored, so tests land in Qt's test location.
    if (base.isEmpty() || QStandardPaths::isTestModeEnabled())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    // With no data location at all, the home folder is the base.
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir::cleanPath(base + QLatin1Char('/') + OrvoDataFolderName);
}

bool CreateOrvoDataFolder(const QString& folder, QString* error)
{
    const QFileInfo info(folder);
    // An existing folder succeeds without being touched; a file with that path fails instead of
    // reaching mkpath.
    if (info.isDir())
        return true;
    if (info.exists()) {
        if (error)
            *error = QStringLiteral("Not a folder: ") + QDir::toNativeSeparators(folder);
        return false;
    }
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Cannot create the folder ") + QDir::toNativeSeparators(folder);
        return false;
    }
    return true;
}

QString OrvoDataFile(const QString& folder, const QString& fileName)
{
    // Any separator or dot name gives empty, so "../x", "a/b" and ".." never turn into paths.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QLatin1Char('\\')) || fileName == QLatin1String(".")
        || fileName == QLatin1String(".."))
        return {};
    return QDir(folder).filePath(fileName);
}
