#!/bin/sh
# Runs one test program on an X server of its own (Xvfb, through xvfb-run)
# with a window manager (openbox): window activation and the keyboard focus
# behave there as on a desktop, unlike on the offscreen platform. The program
# starts once the window manager has taken the screen; the window manager
# ends with it, and the script exits with the program's status.
#
#     run-with-window-manager.sh PROGRAM [ARGUMENT...]
set -u
if [ "${GC7_WINDOW_MANAGER_RUNNING:-}" != 1 ]; then
    GC7_WINDOW_MANAGER_RUNNING=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
ready=$(mktemp -u "${TMPDIR:-/tmp}/gc7-window-manager.XXXXXX")
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
tries=0
while [ ! -e "$ready" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 300 ] || ! kill -0 "$wm" 2>/dev/null; then
        echo "run-with-window-manager.sh: openbox did not start" >&2
        kill "$wm" 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
rm -f "$ready"
# The X11 platform loads the desktop's libraries, whose own leaks the leak
# check of a sanitizer build leaves aside.
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-window-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
