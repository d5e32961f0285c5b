// SPDX-License-Identifier: MIT
// Whole-process start-up: from fork to the main window's MapNotify on the X display,
// with the peak resident memory of the process, for the guide and for a bare Qt main
// window side by side; and the guide's CPU use while it idles with its clock running.
// Needs DISPLAY (bench.sh starts Xvfb). Programs come from FABLOR_BIN and BARE_BIN.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Launch
{
    pid_t pid = -1;
    double secondsToMap = 0;
};

bool TitleIs(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    const bool match = XFetchName(display, window, &name) && name && std::strcmp(name, title) == 0;
    if (name)
        XFree(name);
    return match;
}

// Starts the program and waits until a top-level window with the title is mapped.
Launch StartAndWaitForMap(Display* display, const char* program, const char* argument,
                          const char* title)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    Launch launch;
    const auto start = Clock::now();
    launch.pid = fork();
    if (launch.pid == 0) {
        execl(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && TitleIs(display, event.xmap.window, title))
            break;
    }
    launch.secondsToMap = std::chrono::duration<double>(Clock::now() - start).count();
    return launch;
}

// Ends the program and gives its peak resident memory in MiB.
double StopAndPeakMiB(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void StartUp(benchmark::State& state, const char* variable, const char* argument,
             const char* title)
{
    const char* program = std::getenv(variable);
    Display* display = XOpenDisplay(nullptr);
    if (!program || !display) {
        state.SkipWithError("needs DISPLAY, FABLOR_BIN and BARE_BIN");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const Launch launch = StartAndWaitForMap(display, program, argument, title);
        state.SetIterationTime(launch.secondsToMap);
        state.PauseTiming();
        peak = std::max(peak, StopAndPeakMiB(launch.pid));
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peak;
    XCloseDisplay(display);
}

// The splash and the start-up tip are left out with -Embedding: what is measured is the
// main window.
void BM_StartUpGuide(benchmark::State& state)
{
    StartUp(state, "FABLOR_BIN", "-Embedding", "Tarnwick - Morvane");
}

void BM_StartUpBareWindow(benchmark::State& state)
{
    StartUp(state, "BARE_BIN", "-x", "Bare main window");
}

double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    // utime and stime are fields 14 and 15.
    for (int i = 1; i <= 13 && stat >> field; ++i) {
    }
    long utime = 0, stime = 0;
    stat >> utime >> stime;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_IdleCpuGuide(benchmark::State& state)
{
    const char* program = std::getenv("FABLOR_BIN");
    Display* display = XOpenDisplay(nullptr);
    if (!program || !display) {
        state.SkipWithError(program ? "cannot open DISPLAY" : "needs FABLOR_BIN");
        return;
    }
    const Launch launch = StartAndWaitForMap(display, program, "-Embedding",
                                             "Tarnwick - Morvane");
    sleep(2);
    double percent = 0;
    for (auto _ : state) {
        const double before = CpuSeconds(launch.pid);
        // Long enough that the clock ticks of /proc (10 ms) give two significant digits.
        sleep(60);
        percent = (CpuSeconds(launch.pid) - before) / 60.0 * 100.0;
        state.SetIterationTime(60);
    }
    StopAndPeakMiB(launch.pid);
    state.counters["cpu_percent_of_core"] = percent;
    XCloseDisplay(display);
}

} // namespace

BENCHMARK(BM_StartUpGuide)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpBareWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpuGuide)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
