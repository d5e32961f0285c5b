// SPDX-License-Identifier: MIT
// How long the splash lives by its timer alone, inside the program: from the start of its
// timer, during its creation, to the moment it hides. It must never go before 3000 ms and
// not more than a frame late. The timer's start is read back from what remains of its
// period right after the creation (the splash paints at once, so that moment comes some
// milliseconds after the start). A coarse timer's own deadline is not its period, so the
// time from just before the creation is given too: under 3000 ms there, the splash went
// early whatever its timer says. Run on the X display that bench.sh starts.
#include "info/splash_screen_wnd.h"
#include "res/program_resources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// Quits the loop when the watched window hides.
class CHideWatch final : public QObject
{
public:
    explicit CHideWatch(QEventLoop& loop) : m_loop(loop) {}

    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Hide)
            m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

void BM_SplashLifeByItsTimer(benchmark::State& state)
{
    int argc = 1;
    char name[] = "fablor";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    UseProgramResources();
    CSplashScreenWnd::SetSplashAllowed(true);
    std::vector<double> lifeMs;
    std::vector<double> fromBeforeMs;
    for (auto _ : state) {
        QElapsedTimer sinceBefore;
        sinceBefore.start();
        CSplashScreenWnd::ShowSplash(nullptr);
        QElapsedTimer sinceCreated;
        sinceCreated.start();
        CSplashScreenWnd* splash = CSplashScreenWnd::ActiveSplash();
        const QTimer* timer = splash ? splash->findChild<QTimer*>() : nullptr;
        if (!timer) {
            state.SkipWithError("no splash with a timer");
            return;
        }
        const int nRanBefore = timer->interval() - timer->remainingTime();
        QEventLoop loop;
        CHideWatch watch(loop);
        splash->installEventFilter(&watch);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        lifeMs.push_back(static_cast<double>(sinceCreated.nsecsElapsed()) / 1e6 + nRanBefore);
        fromBeforeMs.push_back(static_cast<double>(sinceBefore.nsecsElapsed()) / 1e6);
        state.SetIterationTime(lifeMs.back() / 1000);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    std::sort(lifeMs.begin(), lifeMs.end());
    state.counters["life_min_ms"] = lifeMs.front();
    state.counters["life_median_ms"] = lifeMs[lifeMs.size() / 2];
    state.counters["life_max_ms"] = lifeMs.back();
    std::sort(fromBeforeMs.begin(), fromBeforeMs.end());
    state.counters["from_before_creation_min_ms"] = fromBeforeMs.front();
    state.counters["from_before_creation_max_ms"] = fromBeforeMs.back();
}

} // namespace

BENCHMARK(BM_SplashLifeByItsTimer)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
