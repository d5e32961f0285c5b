// SPDX-License-Identifier: MIT
// Keeps the toolkit's screen-reader bridge from waiting on an accessibility stack that
// does not answer. As the first window shows, the bridge asks the session bus, the
// accessibility bus's launcher on it, the accessibility bus and its registry, with calls
// that wait up to 25 s each in the window thread: one stopped part would hold the guide
// for most of a minute, a stopped accessibility bus for good.
#pragma once

// Before the first window shows: asks each part what the bridge will ask, a quarter of a
// second in all at the most. For a part that has not answered, the bridge is handed a
// connection that has failed already, and gives up at once: the guide then runs as it does
// with no screen reader. A part that is not there at all fails the bridge quickly as it is.
void KeepAccessibilityFromStalling();
