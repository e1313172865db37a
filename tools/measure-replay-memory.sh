#!/usr/bin/env bash
# The replay runner's memory on an endless script: `yes 'type 1'` on standard input under a
# 1 GB address-space limit, sampled every 2 seconds; the run is then stopped from outside.
#   tools/measure-replay-memory.sh [BUILD_DIR] [SECONDS]   (defaults: build, 10)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
replay="$(realpath "${1:-$root/build}")/incline-lab-replay"
seconds="${2:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
yes 'type 1' | (ulimit -v 1000000 && exec "$replay" - >/dev/null) &
sleep 0.5
pid="$(pgrep -n -f "^$replay -$")"
echo "seconds  VmRSS(kB)  VmPeak(kB)  keys-read(MB of script)"
for ((t = 2; t <= seconds; t += 2)); do
  sleep 2
  rss="$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")"
  peak="$(awk '/^VmPeak/ {print $2}' "/proc/$pid/status")"
  read_bytes="$(awk '/^rchar/ {printf "%.1f", $2 / 1048576}' "/proc/$pid/io")"
  printf '%7d  %9s  %10s  %s\n' "$t" "$rss" "$peak" "$read_bytes"
done
kill "$pid"
wait 2>/dev/null || true
echo "stopped from outside after ${seconds} s"
