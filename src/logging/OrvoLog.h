#pragma once
// In-memory log queues. Every producer owns one and only appends to memory; whoever drives the
// producer drains the queue into the log writer thread. A queue being added to or drained
// refuses the other operation instead of waiting: an Add that meets a busy queue drops its line.

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <cstdint>

class TOrvoLog
{
public:
    explicit TOrvoLog(QObject* owner = nullptr);
    virtual ~TOrvoLog() = default;
    TOrvoLog(const TOrvoLog&) = delete;
    TOrvoLog& operator=(const TOrvoLog&) = delete;

    // Queues timestamp + " [" + name + "] : " + text; false when the line was dropped because
    // the queue was busy.
    bool Add(const QString& text);
    // Removes and returns the oldest line; empty when the queue is empty or busy.
    QString GetNextLogLine();
    virtual void Flush() = 0;

    // "dd/MM/yyyy hh:mm:ss:zzz" with the locale's date and time separators.
    static QString FormatTimestamp(const QDateTime& when, const QLocale& locale = QLocale());
    // Tests fix the clock with this; nullptr restores the real one.
    using ClockFunction = QDateTime (*)();
    static void SetClock(ClockFunction clock);
    static QDateTime Now();

    const QString& name() const { return fname; }
    void SetName(const QString& n) { fname = n; }
    uint16_t count() const { return fcount.load(); }
    bool Adding() const { return fState.load() == StateAdding; }
    bool Deleting() const { return fState.load() == StateDeleting; }
    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool v) { fEnabled = v; }
    const QString& LogLocation() const { return fLogLocation; }
    void SetLogLocation(const QString& v) { fLogLocation = v; }
    bool Immediate() const { return fImmediate; }
    void SetImmediate(bool v) { fImmediate = v; }

protected:
    QString fname;
    std::atomic<uint16_t> fcount { 0 };

private:
    enum : uint8_t { StateIdle = 0, StateAdding = 1, StateDeleting = 2 };
    bool Enter(uint8_t state);
    void Leave() { fState.store(StateIdle, std::memory_order_release); }

    bool fEnabled = true;
    QString fLogLocation;
    bool fImmediate = false;
    // fAdding and fDeleting as one flag, so one indivisible test-and-set excludes both.
    std::atomic<uint8_t> fState { StateIdle };
    QStringList fitems;
};
