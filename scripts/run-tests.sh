#!/usr/bin/env bash
# Installs what is missing, builds, runs every test (offscreen; the window
# activation test starts its own X server with a window manager) and makes the
# Debian package. Then builds everything again with AddressSanitizer and
# UndefinedBehaviorSanitizer (into $BUILD_DIR-sanitize) and runs every test
# there too: a window that touches freed memory or leaks fails the run.
#
# The tests on a window manager spend most of their time waiting for it, so
# they run side by side, each on an X server of its own, and beside the other
# work: those of the first build while the package and the second build are
# made, those of the second beside its other tests; their output (and the
# package's) follows once they have ended.
#
# The history tests run on SQLite and, on a throw-away PostgreSQL server
# (scripts/test-postgres.sh) started for the run, on PostgreSQL too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
sanitize="$build-sanitize"
jobs="$(nproc)"
waiting_jobs=4
"$root/scripts/install-deps.sh"

# Whatever happens below, nothing started here outlives this script.
waiting=""
packaging=""
postgres_folder=""
cleanup() {
    [ -n "$waiting" ] && kill "$waiting" 2>/dev/null
    [ -n "$packaging" ] && kill "$packaging" 2>/dev/null
    [ -n "$postgres_folder" ] && "$root/scripts/test-postgres.sh" stop "$postgres_folder"
    return 0
}
trap cleanup EXIT

# Starts the window-manager tests of build folder $1 in the background, their
# output into its Testing/window-manager-tests.log.
start_waiting_tests() {
    waiting_log="$1/Testing/window-manager-tests.log"
    mkdir -p "$(dirname "$waiting_log")"
    (cd "$1" && exec ctest --output-on-failure --parallel "$waiting_jobs" -L window-manager) >"$waiting_log" 2>&1 &
    waiting=$!
}

if server="$("$root/scripts/test-postgres.sh" start)"; then
    export GC7_HISTORY_POSTGRES="${server% *}"
    postgres_folder="${server#* }"
else
    echo "run-tests: no PostgreSQL test server: the history's PostgreSQL cases are skipped" >&2
fi

"$root/scripts/build.sh" -DGC7_WERROR=ON
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" -LE window-manager

start_waiting_tests "$build"

# The Debian package builds and depends on the Qt libraries; it is made
# beside the sanitizer build too.
package_log="$build/Testing/package.log"
"$root/scripts/build-package.sh" >"$package_log" 2>&1 &
packaging=$!

# The sanitizer build compiles each library's files together (a unity build,
# a seventh less compiler time); the first build compiles every file on its
# own, so a file that lacks an include still shows there.
cmake -S "$root" -B "$sanitize" -G Ninja -DGC7_SANITIZE=ON -DGC7_BENCHMARKS=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Below the waiting tests' priority, so that they get the processor when they need it.
nice -n 10 cmake --build "$sanitize" --parallel "$jobs"

status=0
wait "$packaging" || status=$?
packaging=""
cat "$package_log"
if [ "$status" -ne 0 ]; then
    echo "run-tests: the package could not be made in $build" >&2
    exit "$status"
fi
wait "$waiting" || status=$?
waiting=""
cat "$waiting_log"
if [ "$status" -ne 0 ]; then
    echo "run-tests: the tests on a window manager failed in $build" >&2
    exit "$status"
fi

cd "$sanitize"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
start_waiting_tests "$sanitize"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" -LE window-manager || status=$?
wait "$waiting" || status=$?
waiting=""
cat "$waiting_log"
if [ "$status" -ne 0 ]; then
    echo "run-tests: tests failed in $sanitize" >&2
fi
exit "$status"
