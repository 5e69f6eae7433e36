#pragma once
// The log writer thread: appends queued lines to the day's activity log file once a second.
// Created idle; its creator starts it. Finish asks the loop to end; the destructor waits for it
// (bounded) and closes the file.

#include "logging/OrvoLogFile.h"

#include <QDate>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class TThreadLogFile : public QThread
{
public:
    // `day` names the file; it is the creation day unless a test gives another.
    explicit TThreadLogFile(const QString& path, const QDate& day = QDate::currentDate());
    ~TThreadLogFile() override;

    static QString DailyFileName(const QDate& day);

    // Queued only while enabled and the file could be opened; never throws, never waits.
    // True when the line was queued.
    bool Add(const QString& text);
    void Finish();

    bool IsRunning() const { return fIsRunning.load(); }
    bool FileIsReadOnly() const { return fFileIsReadOnly.load(); }
    bool Enabled() const { return fEnabled.load(); }
    void SetEnabled(bool v) { fEnabled.store(v); }
    int Interval() const { return fInterval.load(); }
    void SetInterval(int ms) { fInterval.store(ms); }
    TOrvoLogFile* OrvoLogFile() const { return fOrvoLogFile.get(); }
    QString FullFileName() const;

protected:
    void run() override;

private:
    QString fpath;
    std::unique_ptr<TOrvoLogFile> fOrvoLogFile;
    std::atomic<int> fInterval { 1000 };
    std::atomic<bool> fTimerStop { false };
    std::atomic<bool> fEnabled { false };
    std::atomic<bool> fIsRunning { false };
    std::atomic<bool> fFileIsReadOnly { false };
    // Only the pause between flushes waits on this, so Finish can cut the pause short.
    std::mutex fSleepMutex;
    std::condition_variable fWake;
};
