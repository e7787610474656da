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
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
sanitize="$build-sanitize"
jobs="$(nproc)"
waiting_jobs=4
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DGC7_WERROR=ON
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" -LE window-manager

waiting_log="$build/Testing/window-manager-tests.log"
mkdir -p "$(dirname "$waiting_log")"
ctest --output-on-failure --parallel "$waiting_jobs" -L window-manager >"$waiting_log" 2>&1 &
waiting=$!
# Whatever happens below, the background tests do not outlive this script.
trap 'kill "$waiting" 2>/dev/null || true' EXIT

# The Debian package builds and depends on the Qt libraries; it is made
# beside the sanitizer build too.
package_log="$build/Testing/package.log"
"$root/scripts/build-package.sh" >"$package_log" 2>&1 &
packaging=$!
trap 'kill "$waiting" "$packaging" 2>/dev/null || true' EXIT

cmake -S "$root" -B "$sanitize" -G Ninja -DGC7_SANITIZE=ON -DGC7_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Below the waiting tests' priority, so that they get the processor when they need it.
nice -n 10 cmake --build "$sanitize" --parallel "$jobs"

status=0
wait "$packaging" || status=$?
cat "$package_log"
if [ "$status" -ne 0 ]; then
    echo "run-tests: the package could not be made in $build" >&2
    exit "$status"
fi
wait "$waiting" || status=$?
trap - EXIT
cat "$waiting_log"
if [ "$status" -ne 0 ]; then
    echo "run-tests: the tests on a window manager failed in $build" >&2
    exit "$status"
fi

cd "$sanitize"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
waiting_log="$sanitize/Testing/window-manager-tests.log"
mkdir -p "$(dirname "$waiting_log")"
ctest --output-on-failure --parallel "$waiting_jobs" -L window-manager >"$waiting_log" 2>&1 &
waiting=$!
trap 'kill "$waiting" 2>/dev/null || true' EXIT
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" -LE window-manager || status=$?
wait "$waiting" || status=$?
trap - EXIT
cat "$waiting_log"
if [ "$status" -ne 0 ]; then
    echo "run-tests: tests failed in $sanitize" >&2
fi
exit "$status"
