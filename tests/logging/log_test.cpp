/*
 * Checks the logging pieces in turn. TOrvoLogMem queues formatted lines whose time comes from an
 * injectable clock and whose date follows the default locale, and it drops lines rather than waits
 * when two threads meet. TOrvoLogFile normalises its folder path. TThreadLogFile runs a writer
 * thread that appends queued lines to one file per day, framed by a start line naming process and
 * thread and by a stop line. The file tests run a writer in a temporary folder, finish it, wait
 * for its thread and then read the file back.
 */
#include "logging/OrvoLogMem.h"
#include "logging/ThdLogFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// A fixed moment, milliseconds included, so a whole formatted line can be compared.
QDateTime fixedTime()
{
    return QDateTime(QDate(2024, 3, 7), QTime(14, 3, 7, 512));
}

struct FixedClock
{
    // The clock is installed for the object's lifetime and removed in the destructor, so later
    // tests see the real clock.
    FixedClock() { TOrvoLog::SetClock(&fixedTime); }
    ~FixedClock() { TOrvoLog::SetClock(nullptr); }
};

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
    // split leaves an empty piece after the final newline. "a\nb\n" gives a, b and "", and this
    // step keeps only a and b, so the count equals the lines written.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(OrvoLog, LineFormatUsesLocaleSeparators)
{
    const FixedClock clock;
    // Date order and separator follow the default locale: 07/03/2024 here and 07.03.2024 for
    // German, while the time keeps a colon before the milliseconds.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TOrvoLogMem log;
    log.SetName(QStringLiteral("commport"));
    EXPECT_TRUE(log.Add(QStringLiteral("Terminate signal received.")));
    EXPECT_EQ(log.GetNextLogLine(),
        QStringLiteral("07/03/2024 14:03:07:512 [commport] : Terminate signal received."));
    QLocale::setDefault(QLocale(QLocale::German));
    log.Add(QStringLiteral("x"));
    EXPECT_EQ(log.GetNextLogLine(), QStringLiteral("07.03.2024 14:03:07:512 [commport] : x"));
    // Restores the default so the chosen locale does not carry into later tests.
    QLocale::setDefault(QLocale::system());
}

TEST(OrvoLog, EmptyQueueGivesNothing)
{
    TOrvoLogMem log;
    EXPECT_TRUE(log.GetNextLogLine().isEmpty());
    // count reports the queued lines and falls by one for each line taken.
    EXPECT_EQ(log.count(), 0);
    log.Add(QStringLiteral("a"));
    log.Add(QStringLiteral("b"));
    EXPECT_EQ(log.count(), 2);
    EXPECT_TRUE(log.GetNextLogLine().endsWith(QStringLiteral("] : a")));
    EXPECT_EQ(log.count(), 1);
}

// Producers add while a drainer takes: nobody waits, dropped lines are simply gone, and the
// count always matches what is really queued.
TEST(OrvoLog, TwoThreadsNeverBlockAndKeepTheCount)
{
    TOrvoLogMem log;
    constexpr int lines = 20000;
    std::atomic<int> queued { 0 };
    std::atomic<bool> done { false };
    int drained = 0;
    std::thread producer([&] {
        for (int i = 0; i < lines; ++i)
            queued += log.Add(QString::number(i)) ? 1 : 0;
        done = true;
    });
    std::thread drainer([&] {
        // Drains until the producer is done and nothing is left queued.
        while (!done.load() || log.count() > 0) {
            if (!log.GetNextLogLine().isEmpty())
                ++drained;
        }
    });
    producer.join();
    drainer.join();
    EXPECT_EQ(drained, queued.load());
    EXPECT_EQ(log.count(), 0);
    EXPECT_GT(queued.load(), 0);
}

TEST(OrvoLogFile, PathGetsOneTrailingSeparator)
{
    TOrvoLogFile f;
    // Surrounding spaces are trimmed and one slash is appended.
    f.SetPath(QStringLiteral("  /tmp/x  "));
    EXPECT_EQ(f.Path(), QStringLiteral("/tmp/x/"));
    f.SetPath(QStringLiteral("/tmp/y/"));
    EXPECT_EQ(f.Path(), QStringLiteral("/tmp/y/"));
    // A path already ending in a backslash gets no extra separator.
    f.SetPath(QStringLiteral("C:\\data\\"));
    EXPECT_EQ(f.Path(), QStringLiteral("C:\\data\\"));
    // A blank path is ignored and the previous one is kept.
    f.SetPath(QStringLiteral("   "));
    EXPECT_EQ(f.Path(), QStringLiteral("C:\\data\\"));
}

TEST(ThreadLogFile, DailyFileName)
{
    EXPECT_EQ(TThreadLogFile::DailyFileName(QDate(2024, 3, 7)),
        QStringLiteral("porvoactivity_2024_03_07.log"));
}

// The first line each run writes, naming its process and thread by number.
const QRegularExpression processLine(
    QStringLiteral("\\[porvo\\] : ThreadLogFile: Process: \\d+ - Thread: \\d+$"));

void runOnce(const QString& dir, const QDate& day, bool enabled, const QStringList& lines)
{
    TThreadLogFile writer(dir, day);
    // start comes before SetEnabled; at the end, Finish is called and the thread is given up to
    // five seconds to stop.
    writer.SetInterval(20);
    writer.start();
    writer.SetEnabled(enabled);
    // A line that meets the writer thread emptying the queue is dropped by design, so each one
    // is offered again until it is queued; only then is the run's output known.
    for (const QString& l : lines) {
        while (enabled && !writer.Add(l))
            QThread::yieldCurrentThread();
        // A disabled run offers each line once, without looking at the answer.
        if (!enabled)
            writer.Add(l);
    }
    writer.Finish();
    ASSERT_TRUE(writer.wait(5000));
}

TEST(ThreadLogFile, SameDayAppendsNewDayStartsANewFile)
{
    QTemporaryDir dir;
    const QDate day(2024, 3, 7);
    // Each run writes three lines: the start line, its text and the stop line.
    runOnce(dir.path(), day, true, { QStringLiteral("first run") });
    runOnce(dir.path(), day, true, { QStringLiteral("second run") });
    runOnce(dir.path(), day.addDays(1), true, { QStringLiteral("next day") });

    const QStringList first = readLines(dir.filePath(TThreadLogFile::DailyFileName(day)));
    // Two runs on one day append to one file, so it holds six lines; first[3] is the second run's
    // start line.
    ASSERT_EQ(first.size(), 6) << first.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(processLine.match(first[0]).hasMatch()) << first[0].toStdString();
    EXPECT_TRUE(first[1].endsWith(QStringLiteral("[porvo] : first run")));
    EXPECT_TRUE(first[2].endsWith(QStringLiteral("[porvo] : Log Thread Execution stopped.")));
    EXPECT_TRUE(first[4].endsWith(QStringLiteral("second run")));
    const QStringList next
        = readLines(dir.filePath(TThreadLogFile::DailyFileName(day.addDays(1))));
    // The next day starts a fresh file holding one run's three lines.
    ASSERT_EQ(next.size(), 3);
    EXPECT_TRUE(next[1].endsWith(QStringLiteral("next day")));
}

TEST(ThreadLogFile, DisabledKeepsOnlyStartAndStopLines)
{
    QTemporaryDir dir;
    const QDate day(2024, 3, 8);
    runOnce(dir.path(), day, false, { QStringLiteral("ignored") });
    const QStringList lines = readLines(dir.filePath(TThreadLogFile::DailyFileName(day)));
    // Only the start and stop lines are written.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(processLine.match(lines[0]).hasMatch());
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Log Thread Execution stopped.")));
}

TEST(ThreadLogFile, UnwritableFolderIsReadOnlyAndHarmless)
{
    TThreadLogFile writer(QStringLiteral("/nonexistent/folder/for/logs"), QDate(2024, 3, 7));
    // The file is reported read-only as soon as the writer is constructed, before its thread
    // starts.
    EXPECT_TRUE(writer.FileIsReadOnly());
    writer.SetInterval(10);
    writer.start();
    writer.SetEnabled(true);
    writer.Add(QStringLiteral("goes nowhere"));
    writer.Finish();
    // The thread still runs and finishes in time although it has nowhere to write.
    EXPECT_TRUE(writer.wait(5000));
}

TEST(ThreadLogFile, EveryAcceptedLineFromTwoThreadsReachesTheFile)
{
    QTemporaryDir dir;
    const QDate day(2024, 3, 9);
    std::atomic<int> accepted { 0 };
    {
        TThreadLogFile writer(dir.path(), day);
        writer.SetInterval(5);
        writer.start();
        writer.SetEnabled(true);
        auto produce = [&](QChar who) {
            for (int i = 0; i < 3000; ++i)
                accepted += writer.Add(QString(who) + QString::number(i)) ? 1 : 0;
        };
        std::thread a(produce, QLatin1Char('a'));
        std::thread b(produce, QLatin1Char('b'));
        a.join();
        b.join();
        writer.Finish();
        ASSERT_TRUE(writer.wait(5000));
        EXPECT_FALSE(writer.OrvoLogFile()->Logfileisblocked());
    }
    const QStringList lines = readLines(dir.filePath(TThreadLogFile::DailyFileName(day)));
    // Accepted lines plus the start and stop lines.
    ASSERT_EQ(lines.size(), accepted.load() + 2);
    EXPECT_TRUE(processLine.match(lines.first()).hasMatch());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Log Thread Execution stopped.")));
    const QRegularExpression shape(QStringLiteral("\\[porvo\\] : [ab]\\d+$"));
    // Each middle line must be one whole "a" or "b" line, so lines from the two producers never
    // run into each other.
    for (int i = 1; i + 1 < lines.size(); ++i)
        ASSERT_TRUE(shape.match(lines[i]).hasMatch()) << lines[i].toStdString();
}

} // namespace
