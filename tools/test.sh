#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the sanitizer build (address and
# undefined behaviour), the Debian package, short fuzzing runs and the browser tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs="$(nproc)"

# Runs ctest in a build folder; a stage that finds no test fails.
run_ctest() {
  local dir="$1" log
  shift
  log="$(mktemp)"
  (cd "$dir" && env "$@" ctest -j"$jobs" --output-on-failure) 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  if grep -q "No tests were found" "$log" || ! grep -q "tests passed" "$log"; then
    echo "no tests ran in $dir" >&2
    status=1
  fi
  rm -f "$log"
  return "$status"
}

echo "== build and test"
cmake -S "$root" -B "$root/build" -DINCLINE_TESTS=ON -DINCLINE_WINDOW=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
run_ctest "$root/build"

echo "== sanitizer build (address, undefined) and test"
cmake -S "$root" -B "$root/build-asan" -DINCLINE_TESTS=ON -DINCLINE_WINDOW=ON \
  -DINCLINE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
run_ctest "$root/build-asan" ASAN_OPTIONS=detect_leaks=1

echo "== Debian package: build, validate, unpack and run"
"$root/tools/package.sh" "$root/build"

for extra in fuzz-test.sh web-test.sh; do
  if [ ! -x "$root/tools/$extra" ]; then
    echo "the stage's script tools/$extra is missing" >&2
    exit 1
  fi
  echo "== $extra"
  "$root/tools/$extra"
done
echo "== all tests passed"
