#!/usr/bin/env bash
# Builds the Debian package from a configured build folder and checks it: lintian without
# errors, the desktop entry and the AppStream metainfo valid, and the program unpacked into a
# scratch root answering --version.
#   tools/package.sh [build]      the package lands in build/package/
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
need_packages "${BUILD_PACKAGES[@]}" dpkg-dev file desktop-file-utils appstream lintian
build="$(realpath "${1:-$root/build}")"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DINCLINE_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/package/incline-lab_*_amd64.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/package/incline-lab_*_amd64.deb)"
echo "package: $deb"
version="$(dpkg-deb -f "$deb" Version)"
lintian --fail-on error "$deb"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch"
desktop-file-validate "$scratch/usr/share/applications/incline-lab.desktop"
appstreamcli validate --no-net "$scratch"/usr/share/metainfo/*.metainfo.xml
for size in 48 128 256; do
  test -s "$scratch/usr/share/icons/hicolor/${size}x${size}/apps/incline-lab.png"
done
got="$("$scratch/usr/bin/incline-lab" --version)"
if [ "$got" != "incline-lab $version" ]; then
  echo "the installed program says '$got', the package is $version" >&2
  exit 1
fi
echo "installed program: $got"
