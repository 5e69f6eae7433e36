/*
 * Reads, writes and deletes named secrets through QtKeychain jobs when the build has it. Otherwise
 * every read answers nullopt and writes and deletes do nothing. Each job comes from
 * StartSecretJob, which needs an application object, deletes itself when it ends and never falls
 * back to plain text. A read races the job's finished signal against a timer on the caller's
 * context, and a shared flag lets only the first of the two call done.
 */
#include "devices/catalogue/OrvoCatalogueSecret.h"

#ifdef ORVO_HAVE_KEYCHAIN

#include <QCoreApplication>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace {

// Reads, writes and deletes must all use this service name to reach the same entries.
const QString Service = QStringLiteral("Dirazovi Orvo catalogue");
// A keyring that does not answer (a locked or hung service) must not hold the console.
constexpr int SecretStoreWaitMs = 10000;

// Starts the job, which deletes itself when it ends.
template <class Job, class Setup> Job* StartSecretJob(Setup&& setup)
{
    // Without an application object no job is made: a read answers nullopt and writes and deletes
    // do nothing.
    if (!QCoreApplication::instance())
        return nullptr;
    auto* job = new Job(Service);
    job->setAutoDelete(true);
    // Never the plain-text file some platforms would fall back to.
    job->setInsecureFallback(false);
    setup(*job);
    return job;
}

} // namespace

bool OrvoSecretStoreBuiltIn()
{
    return true;
}

void OrvoSecretRead(
    const QString& key, QObject* context, std::function<void(const std::optional<QString>&)> done)
{
    auto* job = StartSecretJob<QKeychain::ReadPasswordJob>(
        [&key](QKeychain::ReadPasswordJob& j) { j.setKey(key); });
    if (!job) {
        // Deferred to the event loop so done never runs before OrvoSecretRead returns, just as
        // with a real job.
        QTimer::singleShot(0, context, [done] { done(std::nullopt); });
        return;
    }
    // The first of the job's end and the bound answers.
    auto answered = std::make_shared<bool>(false);
    // Bound to context, so the connection ends when context is destroyed and done is not called
    // after that.
    QObject::connect(job, &QKeychain::Job::finished, context, [answered, done](QKeychain::Job* j) {
        // exchange returns the old flag, so the second arrival sees true and returns. After the 10
        // s timer answers nullopt, a late finished signal is dropped.
        if (std::exchange(*answered, true))
            return;
        auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(j);
        if (j->error() == QKeychain::NoError && read)
            done(read->textData());
        else
            done(std::nullopt);
    });
    QTimer::singleShot(SecretStoreWaitMs, context, [answered, done] {
        if (!std::exchange(*answered, true))
            done(std::nullopt);
    });
    // Started only after both answers are wired, so neither the finished signal nor the timer can
    // go unheard.
    job->start();
}

void OrvoSecretWrite(const QString& key, const QString& secret)
{
    if (auto* job
        = StartSecretJob<QKeychain::WritePasswordJob>([&](QKeychain::WritePasswordJob& j) {
              j.setKey(key);
              j.setTextData(secret);
          }))
        job->start();
}

void OrvoSecretDelete(const QString& key)
{
    if (auto* job = StartSecretJob<QKeychain::DeletePasswordJob>(
            [&key](QKeychain::DeletePasswordJob& j) { j.setKey(key); }))
        job->start();
}

#else

#include <QTimer>

// Builds without the keychain: the same calls exist, but the store is always empty.
bool OrvoSecretStoreBuiltIn()
{
    return false;
}

void OrvoSecretRead(
    const QString&, QObject* context, std::function<void(const std::optional<QString>&)> done)
{
    QTimer::singleShot(0, context, [done] { done(std::nullopt); });
}

void OrvoSecretWrite(const QString&, const QString&) { }

void OrvoSecretDelete(const QString&) { }

#endif
