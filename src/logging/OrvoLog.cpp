/*
 * Implements the log queue: a replaceable process-wide clock, a timestamp built with the locale's
 * separators, and one atomic state that lets only one Add or GetNextLogLine work on fitems at a
 * time. fcount mirrors the list size so readers can test for lines without taking the state.
 */
#include "logging/OrvoLog.h"

#include "common/quintarfunctions.h"

namespace {
// Atomic because tests may set the clock while other threads call Now.
std::atomic<TOrvoLog::ClockFunction> clockFunction { nullptr };
} // namespace

TOrvoLog::TOrvoLog(QObject*) { }

void TOrvoLog::SetClock(ClockFunction clock)
{
    clockFunction.store(clock);
}

QDateTime TOrvoLog::Now()
{
    const ClockFunction clock = clockFunction.load();
    return clock ? clock() : QDateTime::currentDateTime();
}

QString TOrvoLog::FormatTimestamp(const QDateTime& when, const QLocale& locale)
{
    const QString ds = LocaleDateSeparator(locale);
    const QString ts = LocaleTimeSeparator(locale);
    const QDate d = when.date();
    const QTime t = when.time();
    // Pads to two digits, so 7 gives "07"; the year is padded to four and the milliseconds to
    // three, so 5 ms gives "005".
    auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return two(d.day()) + ds + two(d.month()) + ds
        + QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char(' ')
        + two(t.hour()) + ts + two(t.minute()) + ts + two(t.second()) + ts
        + QString::number(t.msec()).rightJustified(3, QLatin1Char('0'));
}

bool TOrvoLog::Enter(uint8_t state)
{
    uint8_t expected = StateIdle;
    // Succeeds only from Idle, so two Adds, or an Add and a drain, exclude each other; the loser
    // gives up at once.
    return fState.compare_exchange_strong(expected, state, std::memory_order_acquire);
}

bool TOrvoLog::Add(const QString& text)
{
    // Formatting happens before the flag is taken so the queue is busy for as short as possible.
    const QString line = FormatTimestamp(Now()) + QStringLiteral(" [") + fname
        + QStringLiteral("] : ") + text;
    if (!Enter(StateAdding))
        return false;
    // fcount is 16 bits wide; a queue nobody drains stops growing rather than miscount.
    const bool room = fitems.size() < 0xFFFF;
    if (room) {
        fitems.append(line);
        fcount.store(uint16_t(fitems.size()));
    }
    Leave();
    return room;
}

QString TOrvoLog::GetNextLogLine()
{
    // An empty queue returns without touching the state, so an idle drain never makes an Add drop
    // its line.
    if (fcount.load() == 0 || !Enter(StateDeleting))
        return {};
    QString line;
    if (!fitems.isEmpty()) {
        line = fitems.takeFirst();
        fcount.store(uint16_t(fitems.size()));
    }
    Leave();
    return line;
}
