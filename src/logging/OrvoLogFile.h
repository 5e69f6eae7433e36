#pragma once
// The queue of the day's activity log file. The log writer thread adds to it and flushes it to
// the file; a failed write loses that line, marks the file blocked and logging goes on.

#include "logging/OrvoLog.h"

#include <QFile>

#include <memory>

class TOrvoLogFile : public TOrvoLog
{
public:
    explicit TOrvoLogFile(QObject* owner = nullptr);
    ~TOrvoLogFile() override;

    // Opens Path + FileName, appending when Append is set and the file exists.
    bool Init();
    // Writes every queued line, oldest first, each followed by a line break.
    void Flush() override;
    // False while the queue is busy; otherwise flushes, syncs, closes and returns true.
    bool Finish();

    const QString& Path() const { return fpath; }
    // Trimmed; empty is ignored; a missing trailing separator is added.
    void SetPath(const QString& value);
    const QString& FileName() const { return ffilename; }
    void SetFileName(const QString& v) { ffilename = v; }
    bool Append() const { return fappend; }
    void SetAppend(bool v) { fappend = v; }
    bool Logfileisblocked() const { return flogfileisblocked.load(); }

private:
    QString fpath;
    QString ffilename;
    std::unique_ptr<QFile> ffile;
    bool fappend = false;
    std::atomic<bool> flogfileisblocked { false };
};
