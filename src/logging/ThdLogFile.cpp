#include "logging/ThdLogFile.h"

#include "platform/ProcessInfo.h"

#include <QDir>

#include <chrono>

TThreadLogFile::TThreadLogFile(const QString& path, const QDate& day)
    : fpath(path)
{
    bool created = true;
    try {
        fOrvoLogFile = std::make_unique<TOrvoLogFile>();
    } catch (...) {
        created = false;
    }
    if (created) {
        fOrvoLogFile->SetPath(fpath);
        fOrvoLogFile->SetFileName(DailyFileName(day));
        fOrvoLogFile->SetAppend(true);
        if (fOrvoLogFile->Init()) {
            fOrvoLogFile->SetName(QStringLiteral("porvo"));
            fOrvoLogFile->Add(QStringLiteral("ThreadLogFile: Process: %1 - Thread: %2")
                                  .arg(CurrentProcessId())
                                  .arg(CurrentThreadId()));
        } else {
            fFileIsReadOnly.store(true);
        }
    }
    fEnabled.store(created);
    fIsRunning.store(true);
}

TThreadLogFile::~TThreadLogFile()
{
    Finish();
    if (isRunning())
        wait(10000);
    // Pairs with the last store of run(): the end of the loop is then seen to come before the
    // file goes away even by tools that cannot look inside QThread::wait.
    (void)fIsRunning.load(std::memory_order_acquire);
    if (fOrvoLogFile) {
        for (int attempt = 0; attempt < 10 && !fOrvoLogFile->Finish(); ++attempt)
            QThread::msleep(100);
    }
    fOrvoLogFile.reset();
    fIsRunning.store(false);
}

QString TThreadLogFile::DailyFileName(const QDate& day)
{
    return QStringLiteral("porvoactivity_") + day.toString(QStringLiteral("yyyy_MM_dd"))
        + QStringLiteral(".log");
}

QString TThreadLogFile::FullFileName() const
{
    return fOrvoLogFile ? fOrvoLogFile->Path() + fOrvoLogFile->FileName() : QString();
}

bool TThreadLogFile::Add(const QString& text)
{
    if (!fEnabled.load() || fFileIsReadOnly.load() || !fOrvoLogFile)
        return false;
    try {
        return fOrvoLogFile->Add(text);
    } catch (...) {
        // A log line is never worth a failure of its producer.
        return false;
    }
}

void TThreadLogFile::Finish()
{
    {
        std::lock_guard<std::mutex> lock(fSleepMutex);
        fTimerStop.store(true);
    }
    fWake.notify_all();
}

void TThreadLogFile::run()
{
    fIsRunning.store(true);
    while (!fTimerStop.load()) {
        if (!fFileIsReadOnly.load() && fOrvoLogFile)
            fOrvoLogFile->Flush();
        std::unique_lock<std::mutex> lock(fSleepMutex);
        fWake.wait_for(lock, std::chrono::milliseconds(fInterval.load()),
            [this] { return fTimerStop.load(); });
    }
    if (!fFileIsReadOnly.load() && fOrvoLogFile) {
        // The closing line matters more than any other: a producer adding at this very instant
        // must not make it drop.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (fOrvoLogFile->Add(QStringLiteral("Log Thread Execution stopped.")))
                break;
            QThread::usleep(100);
        }
        fOrvoLogFile->Flush();
    }
    fIsRunning.store(false);
}
