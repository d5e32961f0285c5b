// SPDX-License-Identifier: MIT
// Starting a program while the maps of top-level windows are watched on the X display, so
// that no map of its windows can be missed, and waiting for the map of its main window.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstring>

#include <unistd.h>

inline bool TitleIs(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    const bool match = XFetchName(display, window, &name) && name && std::strcmp(name, title) == 0;
    if (name)
        XFree(name);
    return match;
}

// Watches the maps from now on, then starts the program with its one argument or none
// (null); rStart is the moment it was started.
inline pid_t StartWatched(Display* display, const char* program, const char* argument,
                          std::chrono::steady_clock::time_point& rStart)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    rStart = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits for the map of a top-level window with the title and gives that window.
inline Window WaitForMapOf(Display* display, const char* title)
{
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && TitleIs(display, event.xmap.window, title))
            return event.xmap.window;
    }
}
