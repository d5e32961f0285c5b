// SPDX-License-Identifier: MIT
// Waiting for something that happens by itself (a window, a process, a reply) for as long
// as a loaded machine may take: the bound is far beyond that, so only a hang reaches it.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

// A two-core machine under a parallel build takes many times an idle one's seconds; each
// suite's time limit in ctest leaves room for a wait that reaches this.
inline constexpr int kHangBoundMs = 60000;

// Looks every nStepMs until done() holds; false when the bound passed first, or when the
// test has failed meanwhile (a helper that recorded why), which ends the wait at once.
template <typename Done>
[[nodiscard]] bool WaitUntil(Done done, int nStepMs = 100, int nBoundMs = kHangBoundMs)
{
    const QDeadlineTimer deadline(nBoundMs);
    for (;;) {
        if (done())
            return true;
        if (QTest::currentTestFailed() || deadline.hasExpired())
            return false;
        QTest::qWait(nStepMs);
    }
}
