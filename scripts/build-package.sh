#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package
# (gc7comm_<version>_<architecture>.deb in build/, or $BUILD_DIR). Prints the
# package's path and its dependencies, which dpkg-shlibdeps derives from the
# programs' libraries. Arguments go to the configure step.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$@"
cd "$build"
rm -f gc7comm_*.deb
cpack -G DEB >/dev/null
deb="$(ls gc7comm_*.deb)"
depends="$(dpkg-deb --field "$deb" Depends)"
echo "$build/$deb"
echo "Depends: $depends"
# Without the derived Qt libraries the package would install and not start.
case "$depends" in
*libqt6widgets6*) ;;
*) echo "build-package: the dependencies lack Qt Widgets" >&2; exit 1 ;;
esac
