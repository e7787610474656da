#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program, not the
# tests), and starts it on its demo controller.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
BUILD_TARGETS=gc7comm "$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/src/shell/gc7comm" "$@"
