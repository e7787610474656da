#!/usr/bin/env bash
# Configures and builds the project into build/ (or $BUILD_DIR). Arguments
# go to the configure step; BUILD_TARGETS (blank-separated) limits the build
# to those targets, everything otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja "$@"
targets=()
for t in ${BUILD_TARGETS:-}; do
    targets+=(--target "$t")
done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
