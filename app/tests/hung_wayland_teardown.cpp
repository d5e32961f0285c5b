// SPDX-License-Identifier: MIT
// Loaded into the guide, it makes the toolkit's teardown of its Wayland connection never
// return, as the toolkit's own event threads can when they end waiting on each other.
#include <unistd.h>

struct wl_display;

extern "C" void wl_display_disconnect(wl_display*)
{
    for (;;)
        ::pause();
}
