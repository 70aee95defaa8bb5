// The one way tests (and the test tools) wait: on a condition, with a
// deadline, never for a fixed time. Waiting on another process (a window
// manager, the X server, the print spooler, a server, a child) or on a thread
// (a worker, a job, a window's runs), the waiter runs the event loop and
// checks the condition until it holds or a generous deadline passes. It
// returns as soon as the condition holds, so a generous deadline costs
// nothing on an idle machine and keeps a loaded one from failing; a fixed
// pause is either too short under load or wasted time when idle.
//
// WaitFor       the condition held before the deadline (bool), for code that
//               is not a test body (fixtures, the test tools);
// WaitWithoutEvents  WaitFor that leaves the event loop alone: for a wait
//               during which deliveries must stay queued (a worker blocked on
//               one is part of what is tested);
// WaitUntil     the same as a gtest assertion result naming what was waited
//               for: ASSERT_TRUE(WaitUntil(...));
// SettleWhile   lets posted work happen until busy() has been false for a few
//               event rounds in a row (a window whose runs post more work);
// RunEventsFor  runs the event loop for a stated time: a script's own pause,
//               or a check that something does NOT happen within that time
//               (never to decide that something did happen).
//
// Events are processed with AllEvents (posted deliveries,
// timers, blocking-queued reports of a worker waiting on this thread,
// objects deleted later) between checks.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <gtest/gtest.h>

namespace ZorpaTest {

// Long enough for a window manager, a server or a worker on a machine
// running many test processes at once.
constexpr int kWaitMs = 20000;
// A window's runs and the work they post coming to rest: the longest of the
// waits (an effect run on a loaded machine under a sanitizer).
constexpr int kSettleMs = 120000;

// Runs the event loop until holds() returns true or timeoutMs passes; the
// condition's last value. The condition is checked at once, then about every
// pollMs (a costly check, such as asking the print spooler, takes a longer
// one); events run in between.
template <typename Condition>
bool WaitFor(Condition holds, int timeoutMs = kWaitMs, int pollMs = 1)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (holds())
            return true;
        if (clock.elapsed() >= timeoutMs)
            return holds();
        const qint64 next = clock.elapsed() + pollMs;
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // As QTest::qWaitFor does: objects deleted later go now.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::msleep(1);
        } while (clock.elapsed() < next);
    }
}

// Checks holds() (yielding the processor between checks) until it returns
// true or timeoutMs passes; no events are processed.
template <typename Condition>
bool WaitWithoutEvents(Condition holds, int timeoutMs = kWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!holds()) {
        if (clock.elapsed() >= timeoutMs)
            return holds();
        QThread::yieldCurrentThread();
    }
    return true;
}

// WaitFor as an assertion; the failure names what was waited for and how
// long. Use as ASSERT_TRUE(WaitUntil(...)) or EXPECT_TRUE(...) << details.
template <typename Condition>
::testing::AssertionResult WaitUntil(Condition holds, const char* what, int timeoutMs = kWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    if (WaitFor(holds, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << clock.elapsed() << " ms for " << what;
}

// Processes events until busy() has been false for more than kIdleRounds
// rounds in a row (work that posts more work gets to post it), or maxMs
// passes; false when it was still busy then.
template <typename Busy>
bool SettleWhile(Busy busy, int maxMs = kSettleMs)
{
    constexpr int kIdleRounds = 5;
    int idle = 0;
    return WaitFor(
        [&] {
            if (busy())
                idle = 0;
            else
                ++idle;
            return idle > kIdleRounds;
        },
        maxMs);
}

// Runs the event loop for ms milliseconds.
inline void RunEventsFor(int ms)
{
    WaitFor([] { return false; }, ms);
}

} // namespace ZorpaTest
