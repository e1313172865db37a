#!/usr/bin/env bash
# Builds the program for a web page with Emscripten. BUILD_DIR/wasm/site/ then holds
#   the served form: index.html, incline-lab.js and incline-lab.wasm, with the manifest, the
#     icons and the service worker that make it installable and usable without a network;
#   the one-file form: incline-lab.html, which runs when opened from a disk.
#   tools/web-build.sh [BUILD_DIR]        (default: build-web)
# Run as root, it installs what it lacks (Debian's emscripten, node-acorn and node-terser).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-web}")"
jobs="${WEB_BUILD_JOBS:-2}"

fail() { echo "web-build: $*" >&2; exit 1; }

# node-terser shortens the page's scripts (web/build-site.mjs).
if ! command -v emcc >/dev/null || ! dpkg -s node-acorn node-terser >/dev/null 2>&1; then
  if [ "$(id -u)" = 0 ]; then
    echo "web-build: installing emscripten, node-acorn and node-terser"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null
    apt-get install -y -qq emscripten node-acorn node-terser >/dev/null ||
      fail "apt-get install failed"
  else
    fail "needs Debian's emscripten, node-acorn and node-terser" \
      "(apt-get install emscripten node-acorn node-terser)"
  fi
fi

# emcc's JavaScript optimiser loads acorn from Node's module path.
acorn_dir="$(dpkg -L node-acorn | grep -m1 -E '/acorn$')"
export NODE_PATH="$(dirname "$acorn_dir")${NODE_PATH:+:$NODE_PATH}"
mkdir -p "$build"

# The font generator and the page-texts writer run at build time, so they are built for this
# machine first.
echo "web-build: host tools in $build/host"
cmake -S "$root" -B "$build/host" -DINCLINE_WINDOW=OFF -DINCLINE_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release >"$build/host-configure.log" 2>&1 ||
  { cat "$build/host-configure.log" >&2; fail "host configure failed"; }
cmake --build "$build/host" --target fontgen -j "$jobs" >/dev/null ||
  fail "building the host font generator failed"
# The page's own texts come from the program's catalogues, written out by a host tool.
cmake --build "$build/host" --target pagetexts -j "$jobs" >/dev/null ||
  fail "building the host page-texts writer failed"

# The icons are the program's own menu picture, drawn by the replay runner on the host.
echo "web-build: icons from the menu picture in $build/icons"
cmake --build "$build/host" --target incline-lab-replay -j "$jobs" >"$build/host-replay.log" 2>&1 ||
  { cat "$build/host-replay.log" >&2; fail "building the host replay runner failed"; }
rm -rf "$build/icons" && mkdir -p "$build/icons/menu"
(cd "$build/icons/menu" && printf 'snap menu\n' | "$build/host/incline-lab-replay" --out . - >/dev/null) ||
  fail "the replay runner could not draw the menu"
node "$root/web/make-icons.mjs" "$build/icons/menu/menu.png" "$build/icons" ||
  fail "making the icons failed"

echo "web-build: WebAssembly in $build/wasm"
emcmake cmake -S "$root" -B "$build/wasm" -DCMAKE_BUILD_TYPE=Release \
  -DINCLINE_FONTGEN="$build/host/fontgen" -DINCLINE_PAGETEXTS="$build/host/pagetexts" -DINCLINE_WEB_ICONS="$build/icons" \
  >"$build/wasm-configure.log" 2>&1 ||
  { cat "$build/wasm-configure.log" >&2; fail "Emscripten configure failed"; }
cmake --build "$build/wasm" -j "$jobs" || fail "Emscripten build failed"

site="$build/wasm/site"
for f in index.html incline-lab.js incline-lab.wasm incline-lab.html service-worker.js \
  incline-lab.webmanifest icons/icon-192.png icons/icon-512.png; do
  [ -f "$site/$f" ] || fail "missing $site/$f"
done
echo "web-build: the page is in $site"
echo "web-build: serve it with e.g.  python3 -m http.server -d $site 8000"
echo "web-build: or open $site/incline-lab.html from the disk"
