#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt (and any named on the
# command line, xvfb for a headless run for example) that are not installed
# yet, with apt-get update and apt-get install -y. When nothing is missing it
# does nothing at all: no network, no password. As a user other than root it
# asks sudo for the installation.
#
# --all installs the whole list whether or not it seems present (what CI does
# on its fresh machine).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

all=0
if [ "${1:-}" = "--all" ]; then
    all=1
    shift
fi
mapfile -t packages < <(grep -v -e '^#' -e '^[[:space:]]*$' "$root/scripts/packages.txt")
packages+=("$@")

if [ $all -eq 0 ]; then
    missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && exit 0
    packages=("${missing[@]}")
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${packages[*]}"
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${packages[@]}"
