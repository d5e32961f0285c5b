// SPDX-License-Identifier: MIT
// The guide at rest with its clock running, side by side with a bare Qt main window with
// the same bars and a 1 Hz clock: wakeups per second (context switches of all threads),
// CPU time of the process and CPU time of the X server while each of them idles alone on
// the display. Each round measures every program once, in turn, in a rotating order, so
// that the load of the machine falls on them alike; the figures are medians over rounds.
// Needs DISPLAY on a local X server (bench.sh starts Xvfb); programs come from FABLOR_BIN
// and CLOCK_BIN, and FABLOR_COMPARE_BIN may name another build of the guide to measure
// alongside (for instance the one before a change).
#include "bench/watched_start.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program
{
    std::string name;       // the counters' prefix
    std::string path;
    const char* argument;   // or null
    const char* title;      // of the main window, whose map ends the start
    std::vector<double> wakeups, cpuMs, serverCpuMs;  // per second, one a round
};

struct Sample
{
    long long switches = 0;     // voluntary and involuntary, all threads
    long long cpuNs = 0;        // time on a CPU, all threads
};

// The process's threads' figures, summed; threads are read from /proc/PID/task.
Sample SampleProcess(pid_t pid)
{
    Sample sample;
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(taskDir.c_str());
    if (!dir)
        return sample;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string task = taskDir + "/" + entry->d_name;
        std::ifstream status(task + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0
                || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                sample.switches += std::atoll(line.substr(line.find(':') + 1).c_str());
        }
        std::ifstream schedstat(task + "/schedstat");
        long long runNs = 0;
        if (schedstat >> runNs)
            sample.cpuNs += runNs;
    }
    closedir(dir);
    return sample;
}

// The X server's process, from the other end of the display's local socket.
pid_t ServerPid(Display* display)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_PEERCRED, &credentials, &length)
        != 0)
        return -1;
    return credentials.pid;
}

pid_t StartAndWaitForMap(Display* display, const Program& program)
{
    Clock::time_point start;
    const pid_t pid = StartWatched(display, program.path.c_str(), program.argument, start);
    WaitForMapOf(display, program.title);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    XSync(display, True);
    return pid;
}

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Measures one program alone on the display: started, left to settle after its start,
// then watched for the window's length.
void MeasureAtRest(Display* display, pid_t server, Program& program, double seconds)
{
    const pid_t pid = StartAndWaitForMap(display, program);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const Sample before = SampleProcess(pid);
    const Sample serverBefore = SampleProcess(server);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const Sample after = SampleProcess(pid);
    const Sample serverAfter = SampleProcess(server);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    Stop(pid);
    program.wakeups.push_back(static_cast<double>(after.switches - before.switches) / elapsed);
    program.cpuMs.push_back(static_cast<double>(after.cpuNs - before.cpuNs) / 1e6 / elapsed);
    program.serverCpuMs.push_back(
        static_cast<double>(serverAfter.cpuNs - serverBefore.cpuNs) / 1e6 / elapsed);
}

// state.range(0): the seconds that each program is watched in each round.
void BM_IdleSideBySide(benchmark::State& state)
{
    const char* guide = std::getenv("FABLOR_BIN");
    const char* clock = std::getenv("CLOCK_BIN");
    const char* compare = std::getenv("FABLOR_COMPARE_BIN");
    Display* display = XOpenDisplay(nullptr);
    const pid_t server = display ? ServerPid(display) : -1;
    if (!guide || !clock || !display || server <= 0) {
        state.SkipWithError("needs DISPLAY on a local X server, FABLOR_BIN and CLOCK_BIN");
        return;
    }
    std::vector<Program> programs{
        {"guide", guide, "-Embedding", "Tarnwick - Morvane", {}, {}, {}},
        {"clock", clock, "-x", "Bare clock window", {}, {}, {}},
    };
    if (compare && *compare)
        programs.push_back({"compare", compare, "-Embedding", "Tarnwick - Morvane", {}, {}, {}});
    const double seconds = static_cast<double>(state.range(0));
    std::size_t round = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < programs.size(); ++i)
            MeasureAtRest(display, server, programs[(round + i) % programs.size()], seconds);
        state.SetIterationTime(seconds * static_cast<double>(programs.size()));
        ++round;
    }
    const Program& baseline = programs[1];
    for (const Program& program : programs) {
        state.counters[program.name + "_wakeups_per_s"] = Median(program.wakeups);
        state.counters[program.name + "_cpu_ms_per_s"] = Median(program.cpuMs);
        state.counters[program.name + "_xserver_cpu_ms_per_s"] = Median(program.serverCpuMs);
        if (&program == &baseline)
            continue;
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
        state.counters[program.name + "_wakeups_x"] =
            ratio(Median(program.wakeups), Median(baseline.wakeups));
        state.counters[program.name + "_cpu_x"] = ratio(Median(program.cpuMs),
                                                        Median(baseline.cpuMs));
        state.counters[program.name + "_xserver_cpu_x"] =
            ratio(Median(program.serverCpuMs), Median(baseline.serverCpuMs));
    }
    XCloseDisplay(display);
}

} // namespace

BENCHMARK(BM_IdleSideBySide)->Arg(30)->Iterations(5)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
