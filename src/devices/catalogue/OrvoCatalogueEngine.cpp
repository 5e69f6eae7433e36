/*
 * Makes the process ready for the embedded engine and restores what the engine takes from it.
 * OrvoCataloguePrepareEngine runs its work once per process. On Unix it saves the current SIGINT
 * and SIGTERM handling in a process-wide record. It also points FIREBIRD_LOCK and FIREBIRD_TMP at
 * private folders under OrvoCatalogueEngineFolder, unless the environment already sets them.
 * OrvoCatalogueRestoreSignals later puts back the saved handling from that same record. On other
 * platforms only the folder name and the shutdown test do anything.
 */
#include "devices/catalogue/OrvoCatalogueEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <mutex>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Noted is true only when both handlers were read, so a half-saved state is never restored.
struct TCatalogueSignals
{
    bool Noted = false;
    struct sigaction Interrupt
    {
    };
    struct sigaction Terminate
    {
    };
};

TCatalogueSignals& catalogueSignals()
{
    // A function-local static shared by preparing and restoring, so both see the same saved
    // handlers.
    static TCatalogueSignals saved;
    return saved;
}

// A folder of this user's alone: made 0700 when missing, refused when another user owns it (the
// shared temporary folder lets anyone make a name first).
QString ownFolder(const QString& path)
{
    // mkpath also succeeds when the folder already exists, so the checks below decide whether an
    // existing path is acceptable.
    if (!QDir().mkpath(path))
        return QStringLiteral("cannot make the folder %1").arg(path);
    struct stat st
    {
    };
    const QByteArray native = QFile::encodeName(path);
    // lstat does not follow a symbolic link, so a link placed at this name counts as not a folder.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a folder").arg(path);
    if (st.st_uid != ::getuid())
        return QStringLiteral("the folder %1 belongs to another user").arg(path);
    // chmod runs only when the permission bits differ: a folder at 0755 is tightened to 0700, one
    // already at 0700 is left alone.
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return QStringLiteral("cannot make the folder %1 private").arg(path);
    return {};
}
#endif

} // namespace

QString OrvoCatalogueEngineFolder()
{
#ifdef Q_OS_UNIX
    // The runtime folder is used only when it is absolute and exists. Otherwise the temporary
    // folder is used, with the uid in the name so users get separate folders, e.g. uid 1000 gives
    // "orvo-firebird-1000".
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("orvo-firebird"));
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("orvo-firebird-%1").arg(qulonglong(::getuid())));
#else
    return QDir(QDir::tempPath()).filePath(QStringLiteral("orvo-firebird"));
#endif
}

QString OrvoCataloguePrepareEngine()
{
    // call_once fixes the result for the whole run: a failure is not retried, and later calls
    // return the same text.
    static std::once_flag once;
    static QString problem;
    std::call_once(once, [] {
#ifdef Q_OS_UNIX
        TCatalogueSignals& s = catalogueSignals();
        // The handlers are read before the engine can load and replace them.
        s.Noted = ::sigaction(SIGINT, nullptr, &s.Interrupt) == 0
            && ::sigaction(SIGTERM, nullptr, &s.Terminate) == 0;
        const QString base = OrvoCatalogueEngineFolder();
        for (const auto& [variable, sub] :
            { std::pair { "FIREBIRD_LOCK", "lock" }, std::pair { "FIREBIRD_TMP", "tmp" } }) {
            // A variable the environment already sets is kept and its folder is not checked.
            if (!qEnvironmentVariableIsEmpty(variable))
                continue;
            const QString folder = QDir(base).filePath(QLatin1String(sub));
            // The base is checked on every pass. The first failure returns at once, so
            // FIREBIRD_TMP is left unset when the lock folder failed.
            problem = ownFolder(base);
            if (problem.isEmpty())
                problem = ownFolder(folder);
            if (!problem.isEmpty())
                return;
            // Set only after both the base and its subfolder passed the ownership checks.
            qputenv(variable, QFile::encodeName(folder));
        }
#endif
    });
    return problem;
}

void OrvoCatalogueRestoreSignals()
{
#ifdef Q_OS_UNIX
    const TCatalogueSignals& s = catalogueSignals();
    // When the handlers were never read, nothing is restored.
    if (!s.Noted)
        return;
    ::sigaction(SIGINT, &s.Interrupt, nullptr);
    ::sigaction(SIGTERM, &s.Terminate, nullptr);
#endif
}

bool OrvoCatalogueEngineShutDown(const QString& driverError)
{
    // A case-insensitive substring test for either spelling.
    return driverError.contains(QLatin1String("shutdown"), Qt::CaseInsensitive)
        || driverError.contains(QLatin1String("shut down"), Qt::CaseInsensitive);
}
