#pragma once
// A bounded wait that keeps the event loop running, so timers, queued calls and deferred deletes
// are served while a test waits for another thread or for the main window's supervisor. Every
// wait in the tests goes through it, so none can hang a run.

#include <QElapsedTimer>
#include <QTest>

template <class Condition> bool WaitFor(Condition&& done, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}
