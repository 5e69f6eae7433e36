/*
 * Finds the release an update list names for a key. FetchLatestVersion downloads the list with its
 * size capped. ReadVersionFromList then looks for the key as a whole word and parses the rest of
 * that line with ParseVersion. SoftwareVersionText formats a version back into four dotted
 * numbers.
 */
#include "config/CheckLatestSoftwareVersion.h"

#include "common/quintarfunctions.h"

namespace {

bool IsKeyCharacter(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('-');
}

} // namespace

TLatestVersion ReadVersionFromList(const QByteArray& list, const QString& key)
{
    TLatestVersion result;
    // An empty or oversized body leaves ListRead false. An empty key still counts the list as read
    // but finds no version.
    if (list.isEmpty() || list.size() >= UpdateListMaxBytes)
        return result;
    result.ListRead = true;
    // The list is 8-bit text; Latin-1 keeps every byte, whatever the server sends.
    const QString text = QString::fromLatin1(list).toUpper();
    const QString wanted = key.trimmed().toUpper();
    if (wanted.isEmpty())
        return result;
    for (qsizetype at = text.indexOf(wanted); at >= 0; at = text.indexOf(wanted, at + 1)) {
        const qsizetype after = at + wanted.size();
        const bool startsWord
            = at == 0 || !(IsKeyCharacter(text.at(at - 1)) || text.at(at - 1).isDigit());
        // A digit may follow the key, so "PORVO3.1" matches. Blanks and a trailing carriage return
        // in the rest of the line are trimmed away by ParseVersion.
        const bool endsWord = after >= text.size() || !IsKeyCharacter(text.at(after));
        if (!startsWord || !endsWord)
            continue;
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), after);
        result.Version = ParseVersion(text.mid(after, lineEnd < 0 ? -1 : lineEnd - after));
        break;
    }
    return result;
}

TLatestVersion FetchLatestVersion(const QString& url, const QString& key,
    const THttpFetchOptions& options, const std::function<bool()>& cancelled)
{
    THttpFetchOptions limited = options;
    // The list is useless from 100 bytes on; nothing beyond that is worth receiving.
    limited.MaxBytes = UpdateListMaxBytes;
    const THttpFetchResult fetched = HttpFetch(QUrl(url), limited, cancelled);
    // A failed fetch returns a default result with ListRead false.
    if (!fetched.Ok)
        return {};
    return ReadVersionFromList(fetched.Body, key);
}

QString SoftwareVersionText(const TSoftwareVersion& v)
{
    return QString::number(v.Version) + QLatin1Char('.') + QString::number(v.SubVersion)
        + QLatin1Char('.') + QString::number(v.Release) + QLatin1Char('.')
        + QString::number(v.Build);
}
