#!/usr/bin/env bash
# Builds the web page and runs its tests; exits non-zero when any of them fails.
#   0. the one-file page is under 100 000 bytes gzip -9, the served three files under 90 000;
#   1. none of the functions kept out of the unwinding code that lets the program sleep reaches
#      a sleep (web/check-sleepers.mjs);
#   2. unit tests of the browser backend's parts that need no browser (native, GoogleTest);
#   3. the page in Debian's Chromium, driven by playwright-core, compared pixel by pixel with
#      the replay runner's snapshots of the same key scripts: the served page and the one-file
#      page from the disk, the touch key bar, failures to start, the installed page offline
#      (web/tests/*.test.mjs, one file after another so that the CPU figures stay clean);
#   4. figures, not tests: how soon the one-file page draws its first picture, and what a page
#      waiting in its menu and in a table costs beside an idle page (web/measure-page.mjs).
#   tools/web-test.sh [BUILD_DIR]        (default: build-web)
# Run as root, it installs what it lacks: emscripten, node-acorn, chromium, npm and googletest
# with apt-get, playwright-core with npm (no browser download).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-web}")"
jobs="${WEB_BUILD_JOBS:-2}"
out="$build/test-output"

step() { echo "== web-test: $*"; }
fail() {
  echo "web-test: FAILED: $*" >&2
  exit 1
}

# --- What the tests need ----------------------------------------------------------------------
missing=()
command -v emcc >/dev/null || missing+=(emscripten)
dpkg -s node-acorn >/dev/null 2>&1 || missing+=(node-acorn)
dpkg -s node-terser >/dev/null 2>&1 || missing+=(node-terser)
command -v chromium >/dev/null || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
if [ ${#missing[@]} -gt 0 ]; then
  [ "$(id -u)" = 0 ] || fail "missing ${missing[*]} (install them with apt-get, or run as root)"
  step "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq "${missing[@]}" >/dev/null || fail "apt-get install ${missing[*]}"
fi
if [ ! -f "$root/web/node_modules/playwright-core/package.json" ]; then
  step "installing playwright-core"
  (cd "$root/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) ||
    fail "npm ci in web/"
fi

# --- Builds -----------------------------------------------------------------------------------
step "building the page"
"$root/tools/web-build.sh" "$build" || fail "building the page (tools/web-build.sh)"
# The page's sizes, gzip -9 (docs/web.md, "Sizes"): the one-file page must stay under
# 100 000 bytes, the served three files under 90 000.
step "sizes of the page (gzip -9)"
gz() { gzip -9c "$build/wasm/site/$1" | wc -c; }
one_file=$(gz incline-lab.html)
served=$(($(gz index.html) + $(gz incline-lab.js) + $(gz incline-lab.wasm)))
echo "one file: $one_file bytes (under 100000); served, the three files: $served bytes (under 90000)"
[ "$one_file" -lt 100000 ] || fail "the one-file page is $one_file bytes compressed, not under 100000"
[ "$served" -lt 90000 ] || fail "the served files are $served bytes compressed, not under 90000"
# The functions kept out of the unwinding code must not reach a sleep: the program linked once
# more with Emscripten's account of the functions that reach one by direct calls.
step "checking the functions that sleep against those kept out of the unwinding code"
acorn_dir="$(dpkg -L node-acorn | grep -m1 -E '/acorn$')"
rm -f "$build/wasm/sleepers/incline-lab-sleepers.js"
NODE_PATH="$(dirname "$acorn_dir")" cmake --build "$build/wasm" --target incline-lab-sleepers -j "$jobs" \
  >"$build/sleepers.log" 2>&1 || { cat "$build/sleepers.log" >&2; fail "linking incline-lab-sleepers"; }
node "$root/web/check-sleepers.mjs" "$build/sleepers.log" "$build/wasm/asyncify-remove.txt" ||
  fail "a function that sleeps is kept out of the unwinding code (WEB_ASYNCIFY_REMOVE in screen/backends/web/web.cmake)"
step "building the replay runner"
cmake --build "$build/host" --target incline-lab-replay -j "$jobs" >"$build/replay-build.log" 2>&1 ||
  { cat "$build/replay-build.log" >&2; fail "building the replay runner"; }

# --- Unit tests ---------------------------------------------------------------------------------
step "unit tests of the browser backend"
cmake -S "$root/web/unit" -B "$build/unit" -DCMAKE_BUILD_TYPE=Release >"$build/unit-configure.log" 2>&1 ||
  { cat "$build/unit-configure.log" >&2; fail "configuring the unit tests"; }
cmake --build "$build/unit" -j "$jobs" || fail "building the unit tests"
(cd "$build/unit" && ctest --output-on-failure -j "$jobs") || fail "unit tests of the browser backend"

# --- Browser tests -------------------------------------------------------------------------------
step "browser tests (Chromium $(chromium --version 2>/dev/null | awk '{print $2}'))"
rm -rf "$out" && mkdir -p "$out"
if ! (cd "$root/web" &&
  INCLINE_SITE="$build/wasm/site" \
  INCLINE_REPLAY="$build/host/incline-lab-replay" \
  INCLINE_CHROMIUM="$(command -v chromium)" \
  INCLINE_TEST_OUT="$out" \
  node --test --test-concurrency=1 --test-reporter=./tests/reporter.mjs tests/*.test.mjs); then
  fail "browser tests (pictures of any differing screens are in $out)"
fi
# --- Measurements (figures only: they fail when the page does not start) ---------------------
step "measuring the one-file page: its first picture, and the CPU and timers of a waiting page"
(cd "$root/web" && INCLINE_CHROMIUM="$(command -v chromium)" node measure-page.mjs "$build/wasm/site") ||
  fail "measuring the page (web/measure-page.mjs)"
echo "web-test: all web tests passed"
