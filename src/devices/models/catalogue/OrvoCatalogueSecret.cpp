#include "devices/models/catalogue/OrvoCatalogueSecret.h"

#ifdef ORVO_HAVE_KEYCHAIN

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

const QString Service = QStringLiteral("Dirazovi Orvo catalogue");
// A keyring that does not answer (a locked or hung service) must not hold the console.
constexpr int SecretStoreWaitMs = 10000;

struct TOutcome
{
    bool Done = false;
    bool Ok = false;
    QString Text;
};

// Starts the job, which deletes itself when it ends, and waits for it at most the bound. A job
// still running then is left to finish on its own: its outcome is no longer read.
template <class Job, class Setup> TOutcome Run(Setup&& setup)
{
    auto outcome = std::make_shared<TOutcome>();
    if (!QCoreApplication::instance())
        return *outcome;
    auto* job = new Job(Service);
    job->setAutoDelete(true);
    // Never the plain-text file some platforms would fall back to.
    job->setInsecureFallback(false);
    setup(*job);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job* j) {
        outcome->Done = true;
        outcome->Ok = j->error() == QKeychain::NoError;
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(j))
            outcome->Text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(SecretStoreWaitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome->Done)
        loop.exec();
    return *outcome;
}

} // namespace

bool OrvoSecretStoreBuiltIn()
{
    return true;
}

std::optional<QString> OrvoSecretRead(const QString& key)
{
    const TOutcome o
        = Run<QKeychain::ReadPasswordJob>([&key](QKeychain::ReadPasswordJob& j) { j.setKey(key); });
    if (!o.Done || !o.Ok)
        return std::nullopt;
    return o.Text;
}

bool OrvoSecretWrite(const QString& key, const QString& secret)
{
    const TOutcome o = Run<QKeychain::WritePasswordJob>([&](QKeychain::WritePasswordJob& j) {
        j.setKey(key);
        j.setTextData(secret);
    });
    return o.Done && o.Ok;
}

void OrvoSecretDelete(const QString& key)
{
    Run<QKeychain::DeletePasswordJob>([&key](QKeychain::DeletePasswordJob& j) { j.setKey(key); });
}

#else

bool OrvoSecretStoreBuiltIn()
{
    return false;
}

std::optional<QString> OrvoSecretRead(const QString&)
{
    return std::nullopt;
}

bool OrvoSecretWrite(const QString&, const QString&)
{
    return false;
}

void OrvoSecretDelete(const QString&) { }

#endif
