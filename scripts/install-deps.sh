#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt (and any named on the
# command line, xvfb for a headless run for example) with apt-get.
#
# As root (CI, a fresh machine) it always runs `apt-get update` and
# `apt-get install -y` for the whole list; installed packages stay as they
# are. Otherwise it asks sudo only when something is missing, so a developer
# with everything in place is never asked for a password.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

mapfile -t packages < <(grep -v -e '^#' -e '^[[:space:]]*$' "$root/scripts/packages.txt")
packages+=("$@")

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && exit 0
    packages=("${missing[@]}")
    sudo_cmd=(sudo)
fi

echo "Installing: ${packages[*]}"
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${packages[@]}"
