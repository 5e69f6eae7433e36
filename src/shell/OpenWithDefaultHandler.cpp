/*
 * Hands a web address to the desktop's default handler, but only after it parses strictly as an
 * http or https URL that has a host.
 */
#include "shell/OpenWithDefaultHandler.h"

#include <QDesktopServices>
#include <QUrl>

bool IsOpenableLocation(const QString& location)
{
    const QUrl url(location, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool OpenWithDefaultHandler(const QString& location)
{
    if (!IsOpenableLocation(location))
        return false;
    return QDesktopServices::openUrl(QUrl(location, QUrl::StrictMode));
}
