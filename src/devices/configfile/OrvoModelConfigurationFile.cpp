/*
 * Queues a parsed configuration load plan on a device and moves the configuration file's text
 * between disk and memory. Reading has a size limit and refuses binary content; writing replaces
 * the file only when the whole save succeeds.
 */
#include "devices/configfile/OrvoModelConfigurationFile.h"

#include "devices/framework/ClassOrvoDeviceInfo.h"

#include <QFile>
#include <QSaveFile>

bool QueueConfigurationLoadPlan(TClassOrvoDeviceInfo& device, const TOrvoConfigurationLoadPlan& plan)
{
    if (!plan.Complete)
        return false;
    bool ok = true;
    for (const TOrvoPlannedWrite& w : plan.Writes)
        ok = device.AddCommandSetToTaskList(w.Cmd, w.Index, w.Body) && ok;
    for (const TOrvoCmd& r : plan.Reads)
        ok = device.AddReadBackToTaskList(r.Cmd, r.Index) && ok;
    return ok;
}

std::optional<QString> ReadConfigurationFileText(const QString& path, QString* error)
{
    constexpr qint64 MaxBytes = 1 << 20;
    auto fail = [error](const QString& why) -> std::optional<QString> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    if (file.size() > MaxBytes)
        return fail(QStringLiteral("%1 is too large to be a configuration file.").arg(path));
    // Reading one byte past the 1 MiB limit catches a file that outgrew the size check.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes)
        return fail(QStringLiteral("%1 is too large to be a configuration file.").arg(path));
    // A NUL byte marks the file as binary, so it is refused.
    if (bytes.contains('\0'))
        return fail(QStringLiteral("%1 is not a text file: nothing was written.").arg(path));
    // Latin-1 on both sides: writing uses toLatin1.
    return QString::fromLatin1(bytes);
}

bool WriteConfigurationFileText(const QString& path, const QString& text, QString* error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
