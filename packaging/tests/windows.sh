# SPDX-License-Identifier: MIT
# Waiting on a program's windows on the X display in DISPLAY, by their exact names, and on the
# program's end. The bounds are for a loaded machine: far beyond what an idle one takes.

# The pattern for exactly this name: the names hold dots and a question mark.
exactly() { printf '^%s$' "$(sed 's/[].[^$*+?(){}|\\]/\\&/g' <<<"$1")"; }
# Waits for a window with exactly this name; prints its id.
window() {
    timeout 60 xdotool search --sync --onlyvisible --name "$(exactly "$1")" 2>/dev/null | head -1
}
# Whether a window with this name is shown now.
shown() { xdotool search --onlyvisible --name "$(exactly "$1")" >/dev/null 2>&1; }
# Waits until no window with this name is shown.
gone() {
    local pattern
    pattern=$(exactly "$1")
    timeout 60 bash -c "while xdotool search --onlyvisible --name '$pattern' >/dev/null 2>&1
                        do sleep 0.05; done"
}
# Waits for the child process PID to end; its exit status in $status.
ended() {
    # Ended, it is gone or a zombie until waited for.
    timeout 60 bash -c "while [ -e /proc/$1 ] && ! grep -qs '^State:.*Z' /proc/$1/status
                        do sleep 0.05; done" || return 1
    status=0
    wait "$1" || status=$?
}
