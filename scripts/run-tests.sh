#!/usr/bin/env bash
# Installs what is missing, builds, runs every test (offscreen; the window
# activation test starts its own X server with a window manager) and makes the
# Debian package. Then builds everything again with AddressSanitizer and
# UndefinedBehaviorSanitizer (into $BUILD_DIR-sanitize) and runs every test
# there too: a window that touches freed memory or leaks fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DGC7_WERROR=ON
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
# The Debian package builds and depends on the Qt libraries.
"$root/scripts/build-package.sh"

sanitize="$build-sanitize"
cmake -S "$root" -B "$sanitize" -G Ninja -DGC7_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$sanitize" --parallel "$(nproc)"
cd "$sanitize"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
