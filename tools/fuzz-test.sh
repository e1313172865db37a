#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a short while on its corpus.
#   tools/fuzz-test.sh            short runs (FUZZ_SECONDS each, default 20)
#   FUZZ_SECONDS=600 tools/fuzz-test.sh   a longer run
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-20}"
build="$root/build-fuzz"
CXX=clang++ cmake -S "$root" -B "$build" -DINCLINE_FUZZ=ON -DINCLINE_WINDOW=OFF \
  -DINCLINE_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
for target in "$build"/fuzz/fuzz_*; do
  name="$(basename "$target")"
  corpus="$root/fuzz/corpus/${name#fuzz_}"
  work="$build/corpus-${name#fuzz_}"
  mkdir -p "$work"
  echo "-- $name for ${seconds}s"
  # New inputs go to the scratch folder; the committed seeds stay as they are.
  "$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$work" "$corpus" \
    2>"$build/$name.log" || { tail -40 "$build/$name.log"; exit 1; }
  grep -E "stat::number_of_executed_units|Done" "$build/$name.log" | tail -1
done
