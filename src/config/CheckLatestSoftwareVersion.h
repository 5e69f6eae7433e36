#pragma once
// Which release the update server names for an edition. The update list is a short text, one
// line per edition: the key, optional blanks, then up to four numbers separated by "."
// ("PORVO 3.1.0.12"). A list of 100 bytes or more, or an empty one, is not a list.

#include "common/OrvoTypesandConstants.h"
#include "platform/HttpFetch.h"

#include <QByteArray>
#include <QString>

#include <functional>

inline constexpr qsizetype UpdateListMaxBytes = 100;

struct TLatestVersion
{
    bool ListRead = false; // a list of an acceptable size arrived
    TSoftwareVersion Version; // 0.0.0.0 unless the list names the key
};

// Keys match regardless of case, and only as a whole word: "PORVO" does not match the line of
// an edition named "PORVOAX".
TLatestVersion ReadVersionFromList(const QByteArray& list, const QString& key);

// Fetches the list (never from a cache) and reads the key's version from it. `cancelled` cuts
// the fetch short. Nothing found, no network or a malformed list all give 0.0.0.0.
TLatestVersion FetchLatestVersion(const QString& url, const QString& key,
    const THttpFetchOptions& options, const std::function<bool()>& cancelled = {});

// "3.1.0.12": the four numbers joined by ".".
QString SoftwareVersionText(const TSoftwareVersion& v);
