// Waiting on another process (a window manager, the X server, the print
// spooler, a server, a child): the test runs the event loop and checks the
// condition until it holds or a generous deadline passes. It returns as soon
// as the condition holds, so a generous deadline costs nothing on an idle
// machine and keeps a loaded one from failing; a fixed pause is either too
// short under load or wasted time when idle.
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace ZorpaTest {

// Long enough for a window manager or a server on a machine running many
// test processes at once.
constexpr int kWaitMs = 20000;

// Runs the event loop until holds() returns true; the failure names what was
// waited for and how long. Use as ASSERT_TRUE(WaitUntil(...)) or
// EXPECT_TRUE(...) << details.
template <typename Condition>
::testing::AssertionResult WaitUntil(Condition holds, const char* what, int timeoutMs = kWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    if (QTest::qWaitFor(holds, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << clock.elapsed() << " ms for " << what;
}

} // namespace ZorpaTest
