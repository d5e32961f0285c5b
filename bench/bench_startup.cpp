// SPDX-License-Identifier: MIT
// Whole-process start-up: from fork to the main window's MapNotify on the X display,
// with the peak resident memory of the process, for the guide and for a bare Qt main
// window side by side; the guide's ordinary start with its splash, to the splash painted
// on the screen and to the main window mapped; how long the splash stays on the screen by
// itself. The figures at rest are bench_idle's.
// Needs DISPLAY (bench.sh starts Xvfb). Programs come from FABLOR_BIN and BARE_BIN.
#include "bench/watched_start.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Launch
{
    pid_t pid = -1;
    double secondsToMap = 0;
    double secondsToSplash = 0;     // to the splash's picture, or the first paint, on screen
    double cpuMsToMap = 0;          // CPU time of the program, all threads, to the map
};

// The time that the process's threads have spent on a CPU, in milliseconds: a figure that
// the load of a busy machine changes far less than the time on the clock.
double CpuMs(pid_t pid)
{
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(taskDir.c_str());
    if (!dir)
        return 0;
    long long ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(taskDir + "/" + entry->d_name + "/schedstat");
        long long runNs = 0;
        if (schedstat >> runNs)
            ns += runNs;
    }
    closedir(dir);
    return static_cast<double>(ns) / 1e6;
}

// The splash is the top-level window of the picture's size; a pixel of its raised panel
// tells that the picture is on the screen.
constexpr int kSplashWidth = 520;
constexpr int kSplashHeight = 317;
constexpr int kPanelX = 60;
constexpr int kPanelY = 200;
constexpr unsigned long kPanelGrey = 0xC0C0C0;

bool IsSplashSized(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes)
           && attributes.width == kSplashWidth && attributes.height == kSplashHeight;
}

bool ShowsPanel(Display* display, Window window)
{
    XImage* image = XGetImage(display, window, kPanelX, kPanelY, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const bool painted = (XGetPixel(image, 0, 0) & 0xFFFFFF) == kPanelGrey;
    XDestroyImage(image);
    return painted;
}

// Painted by the toolkit: the style's window background, which is neither the black nor
// the white of the bare server's root window that shows through an unpainted window.
bool ShowsBackground(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1,
                              1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel != 0 && pixel != 0xFFFFFF;
}

// A BadMatch from reading a window that went meanwhile is no failure here.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Where the clock loaded into a started program (MAP_CLOCK_LIB, map_request_clock.cpp)
// writes its CPU time at its map requests; empty without it. The first call puts the clock
// and the file's name into this process's environment, which every program started from
// then on inherits, the bare window too.
const std::string& MapClockFile()
{
    static const std::string s_path = [] {
        const char* library = std::getenv("MAP_CLOCK_LIB");
        const char* folder = std::getenv("XDG_CONFIG_HOME");
        if (!library || !*library || !folder)
            return std::string();
        const std::string path = std::string(folder) + "/map-clock";
        setenv("LD_PRELOAD", library, 1);
        setenv("FABLOR_MAP_CLOCK_FILE", path.c_str(), 1);
        return path;
    }();
    return s_path;
}

// The program's CPU time at its last request to map the window, in milliseconds, as the
// clock in it wrote it; 0 without one.
double CpuMsAtMapRequest(Window window)
{
    std::ifstream lines(MapClockFile());
    double ms = 0;
    std::string id;
    long long cpuNs = 0;
    while (lines >> id >> cpuNs) {
        if (std::stoul(id, nullptr, 16) == window)
            ms = static_cast<double>(cpuNs) / 1e6;
    }
    return ms;
}

// Starts the program with its one argument or none (null); the clock starts with it.
Launch Spawn(Display* display, const char* program, const char* argument,
             Clock::time_point& rStart)
{
    if (!MapClockFile().empty())
        std::ofstream(MapClockFile(), std::ios::trunc);
    Launch launch;
    launch.pid = StartWatched(display, program, argument, rStart);
    return launch;
}

// Starts the program and waits until a top-level window with the title is mapped. Its CPU
// time is the one at its map request where a clock in it tells, else the one read at the
// map, which lags while the program runs.
Launch StartAndWaitForMap(Display* display, const char* program, const char* argument,
                          const char* title)
{
    Clock::time_point start;
    Launch launch = Spawn(display, program, argument, start);
    const Window window = WaitForMapOf(display, title);
    launch.secondsToMap = std::chrono::duration<double>(Clock::now() - start).count();
    launch.cpuMsToMap = CpuMs(launch.pid);
    if (const double ms = CpuMsAtMapRequest(window); ms > 0)
        launch.cpuMsToMap = ms;
    return launch;
}

// Starts the program and times its main window's first paint on the screen.
Launch StartAndWaitForPaint(Display* display, const char* program, const char* argument,
                            const char* title)
{
    Clock::time_point start;
    Launch launch = Spawn(display, program, argument, start);
    const Window window = WaitForMapOf(display, title);
    launch.secondsToMap = std::chrono::duration<double>(Clock::now() - start).count();
    while (!ShowsBackground(display, window)
           && std::chrono::duration<double>(Clock::now() - start).count() < 10)
        usleep(200);
    launch.secondsToSplash = std::chrono::duration<double>(Clock::now() - start).count();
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

// Starts the guide as an ordinary start does (splash allowed) and times both the splash's
// picture reaching the screen and the main window's map.
Launch StartWithSplash(Display* display, const char* program, const char* title)
{
    Clock::time_point start;
    Launch launch = Spawn(display, program, nullptr, start);
    Window splash = 0;
    bool mainMapped = false;
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    while (!mainMapped || launch.secondsToSplash == 0) {
        while (XPending(display)
               || (!mainMapped && (splash == 0 || launch.secondsToSplash != 0))) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            if (TitleIs(display, event.xmap.window, title)) {
                launch.secondsToMap = elapsed();
                mainMapped = true;
            } else if (splash == 0 && IsSplashSized(display, event.xmap.window)) {
                splash = event.xmap.window;
            }
        }
        if (splash != 0 && launch.secondsToSplash == 0) {
            if (ShowsPanel(display, splash))
                launch.secondsToSplash = elapsed();
            else
                usleep(200);    // the server that answers also serves the guide
        }
        if (mainMapped && splash == 0)
            break;  // no splash came before the main window: nothing to time
        if (elapsed() > 10)
            break;
    }
    return launch;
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

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// An ordinary start with its splash, side by side with the start that shows none
// (-Embedding) and with the bare main window: each iteration launches them all in turn, so
// that the load of the machine falls on them alike. The tip is not shown, by the setting;
// the start with the splash still takes its tip's place on. The splash's picture on the
// screen is set against the bare window's first paint, each timed in a start that is
// watched for pixels; the maps in starts that nothing watches. Medians in milliseconds;
// the iteration time is the splash start's main window. The delay of the splash start's
// main window is the median of each iteration's pair, which the machine's load moves less
// than either figure, and so is the ratio of their CPU times (cpu_ratio). Turn and turn
// about, the start with the splash goes first: a start leaves the machine warmer for the
// next. FABLOR_COMPARE_BIN may name another build of the guide (the one before a change,
// say) whose two starts are timed in the same turns, itself first every other turn.
void BM_StartUpSplashSideBySide(benchmark::State& state)
{
    const char* guide = std::getenv("FABLOR_BIN");
    const char* compare = std::getenv("FABLOR_COMPARE_BIN");
    if (compare && !*compare)
        compare = nullptr;
    const char* bare = std::getenv("BARE_BIN");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    Display* display = XOpenDisplay(nullptr);
    if (!guide || !bare || !config || !display) {
        state.SkipWithError("needs DISPLAY, FABLOR_BIN, BARE_BIN and XDG_CONFIG_HOME");
        return;
    }
    std::ofstream(std::string(config) + "/fablor.INI") << "[Tip]\nStartUp=1\n";
    XSetErrorHandler(IgnoreXError);
    // The two starts of one build of the guide.
    struct Starts
    {
        std::vector<double> plainMs, mainMs, delays, plainCpuMs, mainCpuMs, cpuRatios;
        double plainPeak = 0, splashPeak = 0;
    };
    const auto startBoth = [display](const char* program, Starts& rStarts, bool bSplashFirst,
                                     const std::function<void(double)>& timed) {
        double plainMs = 0;
        double mainMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) != bSplashFirst) {
                const Launch plain =
                    StartAndWaitForMap(display, program, "-Embedding", "Tarnwick - Morvane");
                plainMs = plain.secondsToMap * 1000;
                rStarts.plainMs.push_back(plainMs);
                rStarts.plainCpuMs.push_back(plain.cpuMsToMap);
                rStarts.plainPeak = std::max(rStarts.plainPeak, StopAndPeakMiB(plain.pid));
            } else {
                const Launch launch =
                    StartAndWaitForMap(display, program, nullptr, "Tarnwick - Morvane");
                if (timed)
                    timed(launch.secondsToMap);
                mainMs = launch.secondsToMap * 1000;
                rStarts.mainMs.push_back(mainMs);
                rStarts.mainCpuMs.push_back(launch.cpuMsToMap);
                rStarts.splashPeak = std::max(rStarts.splashPeak, StopAndPeakMiB(launch.pid));
            }
        }
        rStarts.delays.push_back(mainMs / plainMs - 1);
        rStarts.cpuRatios.push_back(rStarts.mainCpuMs.back() / rStarts.plainCpuMs.back());
    };
    std::vector<double> bareMs, barePaintMs, splashMs;
    Starts guideStarts, compareStarts;
    double barePeak = 0, splashPeak = 0;
    int nIteration = 0;
    for (auto _ : state) {
        const Launch bareLaunch = StartAndWaitForMap(display, bare, "-x", "Bare main window");
        bareMs.push_back(bareLaunch.secondsToMap * 1000);
        barePeak = std::max(barePeak, StopAndPeakMiB(bareLaunch.pid));
        const Launch barePainted =
            StartAndWaitForPaint(display, bare, "-x", "Bare main window");
        barePaintMs.push_back(barePainted.secondsToSplash * 1000);
        StopAndPeakMiB(barePainted.pid);
        // Watching for the splash's pixels asks the X server too, and so slows down the
        // guide it watches: the main window is timed in starts of their own.
        const Launch painted = StartWithSplash(display, guide, "Tarnwick - Morvane");
        splashMs.push_back(painted.secondsToSplash * 1000);
        splashPeak = std::max(splashPeak, StopAndPeakMiB(painted.pid));
        const bool bCompareFirst = nIteration % 2 == 1;
        const bool bSplashFirst = nIteration / 2 % 2 == 1;
        if (compare && bCompareFirst)
            startBoth(compare, compareStarts, bSplashFirst, {});
        startBoth(guide, guideStarts, bSplashFirst,
                  [&state](double seconds) { state.SetIterationTime(seconds); });
        if (compare && !bCompareFirst)
            startBoth(compare, compareStarts, bSplashFirst, {});
        ++nIteration;
    }
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["bare_painted_ms"] = Median(barePaintMs);
    state.counters["no_splash_main_ms"] = Median(guideStarts.plainMs);
    state.counters["splash_painted_ms"] = Median(splashMs);
    state.counters["splash_main_ms"] = Median(guideStarts.mainMs);
    state.counters["main_delay_pct"] = Median(guideStarts.delays) * 100;
    state.counters["no_splash_cpu_ms"] = Median(guideStarts.plainCpuMs);
    state.counters["splash_cpu_ms"] = Median(guideStarts.mainCpuMs);
    state.counters["cpu_ratio"] = Median(guideStarts.cpuRatios);
    if (compare) {
        state.counters["compare_no_splash_main_ms"] = Median(compareStarts.plainMs);
        state.counters["compare_splash_main_ms"] = Median(compareStarts.mainMs);
        state.counters["compare_main_delay_pct"] = Median(compareStarts.delays) * 100;
        state.counters["compare_no_splash_cpu_ms"] = Median(compareStarts.plainCpuMs);
        state.counters["compare_splash_cpu_ms"] = Median(compareStarts.mainCpuMs);
        state.counters["compare_cpu_ratio"] = Median(compareStarts.cpuRatios);
    }
    state.counters["bare_peak_MiB"] = barePeak;
    state.counters["no_splash_peak_MiB"] = guideStarts.plainPeak;
    state.counters["splash_peak_MiB"] = std::max(splashPeak, guideStarts.splashPeak);
    XCloseDisplay(display);
}

// How long the splash stays on the screen when nobody touches anything: from its MapNotify
// to its UnmapNotify on the X display, over ordinary starts (the tip left out by the
// setting). Its timer runs from the window's creation, a little before the map, so the
// time shown must never be under 3000 ms and not much over it.
void BM_SplashShownFor(benchmark::State& state)
{
    const char* guide = std::getenv("FABLOR_BIN");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    Display* display = XOpenDisplay(nullptr);
    if (!guide || !config || !display) {
        state.SkipWithError("needs DISPLAY, FABLOR_BIN and XDG_CONFIG_HOME");
        return;
    }
    std::ofstream(std::string(config) + "/fablor.INI") << "[Tip]\nStartUp=1\n";
    XSetErrorHandler(IgnoreXError);
    std::vector<double> shownMs;
    for (auto _ : state) {
        Clock::time_point start;
        const Launch launch = Spawn(display, guide, nullptr, start);
        Window splash = 0;
        Clock::time_point mapped;
        double ms = 0;
        while (ms == 0 && std::chrono::duration<double>(Clock::now() - start).count() < 20) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && splash == 0
                && IsSplashSized(display, event.xmap.window)) {
                splash = event.xmap.window;
                mapped = Clock::now();
            } else if (splash != 0
                       && ((event.type == UnmapNotify && event.xunmap.window == splash)
                           || (event.type == DestroyNotify
                               && event.xdestroywindow.window == splash))) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - mapped).count();
            }
        }
        state.SetIterationTime(ms / 1000);
        shownMs.push_back(ms);
        state.PauseTiming();
        StopAndPeakMiB(launch.pid);
        state.ResumeTiming();
    }
    if (!shownMs.empty()) {
        state.counters["shown_min_ms"] = *std::min_element(shownMs.begin(), shownMs.end());
        state.counters["shown_median_ms"] = Median(shownMs);
        state.counters["shown_max_ms"] = *std::max_element(shownMs.begin(), shownMs.end());
    }
    XCloseDisplay(display);
}

void BM_StartUpBareWindow(benchmark::State& state)
{
    StartUp(state, "BARE_BIN", "-x", "Bare main window");
}

} // namespace

BENCHMARK(BM_StartUpGuide)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpSplashSideBySide)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplashShownFor)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpBareWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
