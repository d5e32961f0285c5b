// SPDX-License-Identifier: MIT
// From an episode command to its window on the screen, and closing it again, on the
// staged content (run from the stage folder, as bench.sh does) and the X display.
#include "app/guide_app.h"
#include "frame/main_frame.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

namespace {

QWidget* EpisodeWindow(CMainFrame& frame)
{
    for (QWidget* child : frame.findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible())
            return child;
    return nullptr;
}

void BM_EpisodeCommandToWindowShown(benchmark::State& state)
{
    int argc = 1;
    char name[] = "fablor";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    CGuideApp app;
    app.Attach("fablor", {"-Embedding"});
    if (!app.InitInstance()) {
        state.SkipWithError("start-up failed");
        return;
    }
    auto& frame = *static_cast<CMainFrame*>(app.m_pMainWnd.data());
    UINT command = 1002;
    for (auto _ : state) {
        frame.SendCommand(command);
        QWidget* window = EpisodeWindow(frame);
        if (!window || !QTest::qWaitForWindowExposed(window)) {
            state.SkipWithError("no episode window");
            break;
        }
        state.PauseTiming();
        QTest::keyClick(window, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        command = command == 1042 ? 1002 : command + 1;
        state.ResumeTiming();
    }
    frame.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

BENCHMARK(BM_EpisodeCommandToWindowShown)->Unit(benchmark::kMillisecond)->Iterations(200);

BENCHMARK_MAIN();
