#!/usr/bin/env bash
# Installs what is missing, builds, runs every test (offscreen) and makes the
# Debian package. Then builds the link's headless tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer (into $BUILD_DIR-sanitize)
# and runs them too.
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
sanitized_tests=(tst_transfer tst_serialprotocol tst_connection tst_linkfuzz tst_transferlog)
cmake -S "$root" -B "$sanitize" -G Ninja -DGC7_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$sanitize" --parallel "$(nproc)" --target "${sanitized_tests[@]}"
cd "$sanitize"
regex="^($(IFS='|'; echo "${sanitized_tests[*]}"))\$"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" -R "$regex"
