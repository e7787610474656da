#!/bin/sh
# Runs one test program on an X server of its own (Xvfb) with a window
# manager (openbox): window activation and the keyboard focus behave there as
# on a desktop, unlike on the offscreen platform. The X server picks a free
# display itself, so several of these run side by side; the program starts
# once the window manager has taken the screen, the window manager and the X
# server end with it, and the script exits with the program's status.
#
#     run-with-window-manager.sh PROGRAM [ARGUMENT...]
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/gc7-window-manager.XXXXXX") || exit 1
xvfb=""
wm=""
finish() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM

# Waits up to 30 seconds for a condition (a shell command) or for a process to end.
await() {
    tries=0
    until eval "$1"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 300 ] || ! kill -0 "$2" 2>/dev/null; then
            return 1
        fi
        sleep 0.1
    done
}

# The server writes its display number to descriptor 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
if ! await 'grep -q "^[0-9][0-9]*$" "$work/display"' "$xvfb"; then
    echo "run-with-window-manager.sh: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY

openbox --sm-disable --startup "touch $work/ready" >/dev/null 2>&1 &
wm=$!
if ! await '[ -e "$work/ready" ]' "$wm"; then
    echo "run-with-window-manager.sh: openbox did not start" >&2
    exit 1
fi

# The X11 platform loads the desktop's libraries, whose own leaks the leak
# check of a sanitizer build leaves aside.
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-window-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    QT_QPA_PLATFORM=xcb "$@"
exit $?
