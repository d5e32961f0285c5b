// SPDX-License-Identifier: MIT
// Asks a window's program whether it still answers, as a window manager does: sends the
// window a ping and waits for the program's reply on the root window.
// Usage: fablor-wm-ping WINDOW-ID [TIMEOUT-MS]
// Status 0: answered in time; 1: no answer in time (or the window is gone); 2: bad use or
// no display.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <unistd.h>

namespace {

// The window may go while we wait: that is a plain "no answer", not a reason to exit.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

bool IsReply(const XEvent& event, Atom protocols, Atom ping, long stamp)
{
    return event.type == ClientMessage && event.xclient.message_type == protocols
        && static_cast<Atom>(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == stamp;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID [TIMEOUT-MS]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int timeoutMs = argc == 3 ? std::atoi(argv[2]) : 2000;
    Display* display = XOpenDisplay(nullptr);
    if (!display || window == 0) {
        std::fprintf(stderr, "%s: no display or no window\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    // Programs send the reply to the root window for the manager's structure masks.
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // A stamp of our own, so that a reply to another prober's ping does not count.
    const long stamp = static_cast<long>(getpid()) & 0x7fffffff;

    XEvent request = {};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = protocols;
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(ping);
    request.xclient.data.l[1] = stamp;
    request.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &request);
    XFlush(display);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (IsReply(event, protocols, ping, stamp)) {
                XCloseDisplay(display);
                return 0;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(left));
    }
    XCloseDisplay(display);
    return 1;
}
