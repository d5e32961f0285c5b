// SPDX-License-Identifier: MIT
// The first F1 of a guide, from the key to its topic on the screen, side by side with the
// help browser started alone on the same collection and handed the same topic at once: the
// floor that the guide's help is measured against, opened on the window that the guide
// gives it (for a new user, the guide's first help window). The collection is the bench's own
// (help/): its topic is one block of a colour found nowhere else, so that a pixel of that
// colour in the browser's window tells the topic painted, whatever the window's size, the
// fonts or the theme. Once for a new user (a data folder the browser has never seen, where
// the guide gives the window its first place) and once for a user whose window the browser
// remembers. Medians in milliseconds; topic_ratio is the median of each turn's guide/alone.
// Needs DISPLAY without a window manager (bench.sh starts Xvfb), FABLOR_BIN and
// HELP_BENCH_DIR; FABLOR_COMPARE_BIN may name another build of the guide (the one before a
// change, say), timed in the same turns.
#include "platform/desktop/program_window.h"

#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kGuideTitle = "Tarnwick - Morvane";
constexpr const char* kHelpTitle = "Bench Help";    // the collection's own
constexpr unsigned long kTopicColour = 0xFF00FF;
constexpr const char* kTopicLine = "activateIdentifier 131200;syncContents\n";

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A window that goes while it is read is no failure here.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

bool TitleIs(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    const bool match = XFetchName(display, window, &name) && name && std::strcmp(name, title) == 0;
    if (name)
        XFree(name);
    return match;
}

// Waits for the map of a top-level window with the title, at most boundMs; 0 when none came.
Window WaitForMap(Display* display, const char* title, Clock::time_point start, double boundMs)
{
    while (MsSince(start) < boundMs) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && TitleIs(display, event.xmap.window, title))
                return event.xmap.window;
        }
        usleep(200);
    }
    return 0;
}

// One row across the middle of the window holds a pixel of the topic's colour.
bool ShowsTopic(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)
        || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, attributes.height / 2, attributes.width, 1,
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool bFound = false;
    for (int x = 0; x < attributes.width && !bFound; x += 2)
        bFound = (XGetPixel(image, x, 0) & 0xFFFFFF) == kTopicColour;
    XDestroyImage(image);
    return bFound;
}

// Toolkit-painted: its menu bar is neither the black nor the white of the bare server.
bool IsPainted(Display* display, Window window)
{
    XImage* image = XGetImage(display, window, 2, 2, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel != 0 && pixel != 0xFFFFFF;
}

struct Timing
{
    double mapMs = 0;
    double topicMs = 0;
    Window help = 0;
};

// From start until the help window is mapped and until it shows the topic.
Timing WaitForTopic(Display* display, Clock::time_point start)
{
    Timing timing;
    const Window help = WaitForMap(display, kHelpTitle, start, 10000);
    if (!help)
        return timing;
    timing.mapMs = MsSince(start);
    timing.help = help;
    while (MsSince(start) < 10000) {
        if (ShowsTopic(display, help)) {
            timing.topicMs = MsSince(start);
            break;
        }
        usleep(200);    // the server that answers also serves the browser
    }
    return timing;
}

void EndProcess(pid_t pid, int signal)
{
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
}

pid_t Spawn(const std::vector<std::string>& command, const std::string& folder, int input)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (input >= 0)
            dup2(input, STDIN_FILENO);
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv;
        for (const std::string& argument : command)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The browser alone on the collection, its topic written to it as it starts; for a new
// user, on the window where the guide opens it.
Timing BrowserAlone(Display* display, const std::string& collection, bool bNewUser)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    std::vector<std::string> command = {HELP_BROWSER, "-collectionFile",
                                        collection + "/fablor.HLP", "-enableRemoteControl"};
    if (bNewUser) {
        // The bench's display has no window manager: the work area is the whole screen.
        const QRect rect = FirstHelpWindowGeometry(
            QRect(0, 0, DisplayWidth(display, DefaultScreen(display)),
                  DisplayHeight(display, DefaultScreen(display))));
        command.insert(command.end(),
                       {"-qwindowgeometry", std::to_string(rect.width()) + "x"
                                                + std::to_string(rect.height()) + "+"
                                                + std::to_string(rect.x()) + "+"
                                                + std::to_string(rect.y())});
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn(command, collection, channel[0]);
    close(channel[0]);
    [[maybe_unused]] const ssize_t written = write(channel[1], kTopicLine, strlen(kTopicLine));
    const Timing timing = WaitForTopic(display, start);
    EndProcess(pid, SIGKILL);
    close(channel[1]);
    return timing;
}

// The process that owns the window, or 0.
pid_t BrowserOf(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success && data) {
        if (format == 32 && count == 1)
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// F1 in a guide that has started and painted its main window; the guide then ends, and
// with it its help.
Timing FirstF1(Display* display, const std::string& folder)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const pid_t guide = Spawn({folder + "/fablor", "-Embedding"}, folder, -1);
    const Window frame = WaitForMap(display, kGuideTitle, Clock::now(), 20000);
    const Clock::time_point painting = Clock::now();
    while (frame && !IsPainted(display, frame) && MsSince(painting) < 10000)
        usleep(1000);
    // What the guide does once its window is up is over before the key.
    usleep(300000);
    Timing timing;
    if (frame) {
        XSync(display, True);
        XEvent key{};
        key.xkey.type = KeyPress;
        key.xkey.display = display;
        key.xkey.window = frame;
        key.xkey.root = DefaultRootWindow(display);
        key.xkey.time = CurrentTime;
        key.xkey.same_screen = True;
        key.xkey.keycode = XKeysymToKeycode(display, XK_F1);
        const Clock::time_point start = Clock::now();
        XSendEvent(display, frame, True, KeyPressMask, &key);
        key.xkey.type = KeyRelease;
        XSendEvent(display, frame, True, KeyReleaseMask, &key);
        XFlush(display);
        timing = WaitForTopic(display, start);
    }
    const pid_t browser = timing.help ? BrowserOf(display, timing.help) : 0;
    EndProcess(guide, SIGTERM);
    const Clock::time_point ending = Clock::now();
    while (browser && kill(browser, 0) == 0 && MsSince(ending) < 5000)
        usleep(1000);
    if (browser && kill(browser, 0) == 0)
        kill(browser, SIGKILL);
    return timing;
}

// A guide's own folder: the program beside the bench's collection, which it takes as its
// help file.
std::string GuideFolder(const fs::path& top, const char* name, const char* program,
                        const std::string& collection)
{
    const fs::path folder = top / name;
    fs::create_directories(folder);
    fs::copy_file(program, folder / "fablor", fs::copy_options::overwrite_existing);
    for (const char* file : {"fablor.HLP", "fablor.qch"})
        fs::copy_file(fs::path(collection) / file, folder / file,
                      fs::copy_options::overwrite_existing);
    return folder.string();
}

// The browser's data folder for the next turn: empty for a new user; else a copy of the
// one in which the browser last closed its window on the start page.
void PrepareData(const fs::path& data, const fs::path& remembered)
{
    fs::remove_all(data);
    if (remembered.empty())
        fs::create_directories(data);
    else
        fs::copy(remembered, data, fs::copy_options::recursive);
}

// Starts the browser on its start page and closes its window as the user does, so that
// it keeps that window for the next start.
bool RememberWindow(Display* display, const std::string& collection)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const pid_t pid = Spawn({HELP_BROWSER, "-collectionFile", collection + "/fablor.HLP"},
                            collection, -1);
    const Window window = WaitForMap(display, kHelpTitle, Clock::now(), 20000);
    if (!window) {
        EndProcess(pid, SIGKILL);
        return false;
    }
    usleep(500000);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status);
}

// Arg 0: a new user; 1: a user whose window the browser remembers.
void BM_FirstHelpSideBySide(benchmark::State& state)
{
    const char* guide = std::getenv("FABLOR_BIN");
    const char* compare = std::getenv("FABLOR_COMPARE_BIN");
    if (compare && !*compare)
        compare = nullptr;
    const char* collection = std::getenv("HELP_BENCH_DIR");
    Display* display = XOpenDisplay(nullptr);
    if (!guide || !collection || !display) {
        state.SkipWithError("needs DISPLAY, FABLOR_BIN and HELP_BENCH_DIR");
        return;
    }
    XSetErrorHandler(IgnoreXError);
    char pattern[] = "/tmp/bench-help-XXXXXX";
    const fs::path top = mkdtemp(pattern);
    const std::string guideFolder = GuideFolder(top, "guide", guide, collection);
    const std::string compareFolder =
        compare ? GuideFolder(top, "compare", compare, collection) : std::string();
    const fs::path data = top / "data";
    fs::path remembered;
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    if (state.range(0) == 1) {
        remembered = top / "remembered";
        setenv("XDG_DATA_HOME", remembered.c_str(), 1);
        if (!RememberWindow(display, collection)) {
            state.SkipWithError("the browser did not keep its window");
            return;
        }
        setenv("XDG_DATA_HOME", data.c_str(), 1);
    }

    std::vector<double> aloneMap, aloneTopic, guideMap, guideTopic, ratios;
    std::vector<double> compareMap, compareTopic, compareRatios;
    int nTurn = 0;
    for (auto _ : state) {
        // Turn about, the browser alone goes first: a start leaves the machine warmer for
        // the next.
        Timing alone;
        Timing ours;
        Timing theirs;
        const auto runAlone = [&] {
            PrepareData(data, remembered);
            alone = BrowserAlone(display, collection, remembered.empty());
        };
        if (nTurn % 2 == 0)
            runAlone();
        PrepareData(data, remembered);
        ours = FirstF1(display, guideFolder);
        if (compare) {
            PrepareData(data, remembered);
            theirs = FirstF1(display, compareFolder);
        }
        if (nTurn % 2 == 1)
            runAlone();
        ++nTurn;
        if (alone.topicMs == 0 || ours.topicMs == 0) {
            state.SkipWithError("a help window did not show");
            break;
        }
        state.SetIterationTime(ours.topicMs / 1000);
        aloneMap.push_back(alone.mapMs);
        aloneTopic.push_back(alone.topicMs);
        guideMap.push_back(ours.mapMs);
        guideTopic.push_back(ours.topicMs);
        ratios.push_back(ours.topicMs / alone.topicMs);
        if (compare) {
            compareMap.push_back(theirs.mapMs);
            compareTopic.push_back(theirs.topicMs);
            compareRatios.push_back(theirs.topicMs / alone.topicMs);
        }
    }
    state.counters["alone_map_ms"] = Median(aloneMap);
    state.counters["alone_topic_ms"] = Median(aloneTopic);
    state.counters["guide_map_ms"] = Median(guideMap);
    state.counters["guide_topic_ms"] = Median(guideTopic);
    state.counters["topic_ratio"] = Median(ratios);
    if (compare) {
        state.counters["compare_map_ms"] = Median(compareMap);
        state.counters["compare_topic_ms"] = Median(compareTopic);
        state.counters["compare_topic_ratio"] = Median(compareRatios);
    }
    XCloseDisplay(display);
    fs::remove_all(top);
}

} // namespace

BENCHMARK(BM_FirstHelpSideBySide)
    ->ArgName("remembered")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

BENCHMARK_MAIN();
