/*
 * Runs a one-shot update check on a worker thread through the states 0, 2 and 4. State 0 fetches,
 * state 2 reports and publishes the version, and state 4 idles until Finish clears fEnabled. Show
 * hands each message to the object's own thread with a blocking queued call, so the worker pauses
 * until the message is shown. The destructor calls Finish, then waits while serving events, and
 * terminates the thread after DestroyWaitMs.
 */
#include "config/ThdCheckNewVersion.h"

#include "config/CheckLatestSoftwareVersion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {
constexpr int RoundMs = 100;
// The fetch gives up within its own time limit and notices Finish within 50 ms; this bound
// only guards against the unforeseen.
constexpr int DestroyWaitMs = 20000;
} // namespace

TThreadCheckNewVersion::TThreadCheckNewVersion(
    const QString& url, const QString& softwareName, TShow show, QObject* parent)
    : QThread(parent)
    , fURL(url)
    , fSoftwareName(softwareName)
    , fShow(std::move(show))
{
    Show(QStringLiteral("ThdCheckNewVersion Initiated"));
}

TThreadCheckNewVersion::~TThreadCheckNewVersion()
{
    Finish();
    QElapsedTimer waited;
    waited.start();
    // Events keep flowing so that a message the worker is handing over cannot block both sides.
    while (!wait(10)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (waited.elapsed() > DestroyWaitMs) {
            terminate();
            wait(1000);
            break;
        }
    }
}

TSoftwareVersion TThreadCheckNewVersion::VersionEnServidor() const
{
    return VersionRead() ? fVersionEnServidor : TSoftwareVersion {};
}

void TThreadCheckNewVersion::Show(const QString& text)
{
    if (!fShow)
        return;
    // A blocking queued call to the object's own thread would deadlock, so the callback is called
    // directly there.
    if (QThread::currentThread() == thread()) {
        fShow(text);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, text] { fShow(text); }, Qt::BlockingQueuedConnection);
}

void TThreadCheckNewVersion::run()
{
    Show(QStringLiteral("Please wait..."));
    while (fEnabled.load()) {
        switch (fsmachine.load()) {
        case 0: {
            THttpFetchOptions options;
            options.UserAgent = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
            options.TimeoutMs = fFetchTimeoutMs.load();
            // The callback reports cancellation once Finish is called, so the fetch can stop
            // early.
            fVersionEnServidor = FetchLatestVersion(fURL, fSoftwareName, options, [this] {
                return !fEnabled.load();
            }).Version;
            fsmachine.store(2);
            break;
        }
        case 2:
            Show(QStringLiteral("Latest Version on Server: ")
                + SoftwareVersionText(fVersionEnServidor));
            // This release store pairs with the acquire load in VersionRead, so a reader that sees
            // true also sees fVersionEnServidor.
            fVersionRead.store(true, std::memory_order_release);
            fsmachine.store(4);
            break;
        default:
            break;
        }
        // The sleep is skipped after Finish, so the loop ends within one round.
        if (fEnabled.load())
            msleep(RoundMs);
    }
    Show(QStringLiteral("ThdCheckNewVersion Ended."));
}
