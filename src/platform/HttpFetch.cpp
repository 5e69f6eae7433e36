/*
 * Runs one GET on a private QNetworkAccessManager inside a local event loop. Reply signals feed
 * the body in blocks. A single-shot deadline, a cancel poll and the size checks each end the loop
 * through one stop helper, which aborts the reply once. After the loop the remaining bytes are
 * read, and the flags that stop set become one error in a fixed order of precedence.
 */
#include "platform/HttpFetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Asks the system for every request, as a browser on this computer would.
class TSystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        return systemProxyForQuery(query);
    }
};

constexpr qint64 BlockSize = 1024;
constexpr int CancelPollMs = 50;

} // namespace

THttpFetchResult HttpFetch(
    const QUrl& url, const THttpFetchOptions& options, const std::function<bool()>& cancelled)
{
    THttpFetchResult result;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        result.Error = QStringLiteral("Not an HTTP address: ") + url.toString();
        return result;
    }

    QNetworkAccessManager manager;
    // The manager takes ownership of the factory, so it dies with the manager at the end of the
    // call.
    manager.setProxyFactory(new TSystemProxyFactory);
    QNetworkRequest request(url);
    request.setAttribute(
        QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Proxies in between must not answer from their caches either.
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    if (!options.UserAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, options.UserAgent);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(options.TimeoutMs);

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Caps the reply's own buffer at 4096 bytes, so a large answer is not pulled in far ahead of
    // the size check.
    reply->setReadBufferSize(BlockSize * 4);
    QEventLoop loop;
    bool stopped = false;
    // Records the reason when one is given, aborts the reply only on the first call and always
    // quits the loop. This lets a deadline, a cancel and a size stop overlap without a second
    // abort.
    const auto stop = [&](bool* reason) {
        if (reason)
            *reason = true;
        if (!stopped) {
            stopped = true;
            reply->abort();
        }
        loop.quit();
    };
    const auto readAvailable = [&] {
        while (!stopped && reply->bytesAvailable() > 0) {
            // Reads no more than what is left under MaxBytes: with 65000 of 65536 bytes held, it
            // reads min(1024, 536) = 536. The body therefore never exceeds MaxBytes, and reaching
            // it exactly already counts as TooLarge.
            result.Body += reply->read(std::min(BlockSize, options.MaxBytes - result.Body.size()));
            if (result.Body.size() >= options.MaxBytes) {
                stop(&result.TooLarge);
                return;
            }
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length of MaxBytes or more stops before any body is read; with the default,
        // Content-Length 65536 is refused.
        if (length.isValid() && length.toLongLong() >= options.MaxBytes)
            stop(&result.TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, readAvailable);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    // The transfer timeout only ends a stalled transfer; this timer bounds the whole request, so a
    // server trickling bytes still stops at TimeoutMs.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { stop(&result.TimedOut); });
    deadline.start(options.TimeoutMs);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancelled && cancelled())
            stop(&result.Cancelled);
    });
    poll.start(CancelPollMs);

    // A call that is cancelled already returns without entering the loop.
    if (cancelled && cancelled())
        stop(&result.Cancelled);
    // A stop or an early finish leaves nothing to wait for, and exec would otherwise hang until
    // the deadline.
    if (!stopped && !reply->isFinished())
        loop.exec();
    // Picks up bytes that arrived after the last readyRead; after a stop the stopped flag makes
    // this read nothing.
    readAvailable();

    result.HttpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Each stop reason ranks above the reply's own error, so the abort's cancellation error never
    // hides why the request was stopped.
    if (result.TooLarge)
        result.Error = QStringLiteral("The answer is too large");
    else if (result.TimedOut)
        result.Error = QStringLiteral("No complete answer in time");
    else if (result.Cancelled)
        result.Error = QStringLiteral("Cancelled");
    else if (reply->error() != QNetworkReply::NoError)
        result.Error = reply->errorString();
    else if (result.HttpStatus < 200 || result.HttpStatus > 299)
        result.Error = QStringLiteral("HTTP status ") + QString::number(result.HttpStatus);
    else
        result.Ok = true;
    // A failed answer keeps no body, except a too-large one, which keeps the first MaxBytes bytes.
    if (!result.Ok && !result.TooLarge)
        result.Body.clear();
    return result;
}
