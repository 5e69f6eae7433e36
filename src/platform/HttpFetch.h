#pragma once
// One bounded HTTP(S) GET: always from the server, never from a cache, through the system's
// proxy settings. However slow, large or broken the answer, the call returns within its time
// limit, and sooner when the caller cancels. Runs its own event loop, on any thread.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

struct THttpFetchOptions
{
    QString UserAgent;
    // Reading stops once the body reaches this size; the result is then TooLarge.
    qint64 MaxBytes = 64 * 1024;
    // For the whole request, connection included.
    int TimeoutMs = 15000;
};

struct THttpFetchResult
{
    bool Ok = false; // a complete body of a successful answer
    bool TooLarge = false;
    bool TimedOut = false;
    bool Cancelled = false;
    int HttpStatus = 0;
    QByteArray Body; // at most MaxBytes
    QString Error; // why it failed, for the log
};

// `cancelled` is asked about every 50 ms.
THttpFetchResult HttpFetch(
    const QUrl& url, const THttpFetchOptions& options, const std::function<bool()>& cancelled = {});
