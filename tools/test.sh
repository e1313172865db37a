#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the sanitizer build (address and
# undefined behaviour), short fuzzing runs and the browser tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs="$(nproc)"

echo "== build and test"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$jobs"
(cd "$root/build" && ctest -j"$jobs" --output-on-failure)

echo "== sanitizer build (address, undefined) and test"
cmake -S "$root" -B "$root/build-asan" -DINCLINE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest -j"$jobs" --output-on-failure)

for extra in fuzz-test.sh web-test.sh; do
  if [ -x "$root/tools/$extra" ]; then
    echo "== $extra"
    "$root/tools/$extra"
  fi
done
echo "== all tests passed"
