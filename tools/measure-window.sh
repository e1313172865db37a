#!/usr/bin/env bash
# Starts the window program under Xvfb and reports: time to the first frame, peak memory, and
# CPU use over ten idle seconds in the menu and in the measurement table.
#   tools/measure-window.sh [build/incline-lab]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
need_packages xvfb xauth xdotool imagemagick
program="$(realpath "${1:-$root/build/incline-lab}")"
work="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy

cd "$work"
start=$(date +%s%N)
"$program" &
pid=$!
# The first frame: the window shows the light-grey background of the menu.
first=""
for _ in $(seq 1 400); do
  wid=$(xdotool search --name "Incline Lab" 2>/dev/null | head -1 || true)
  if [ -n "$wid" ]; then
    colour=$(import -window "$wid" -crop 1x1+100+100 -depth 8 txt:- 2>/dev/null | tail -1 | grep -o '#[0-9A-F]\{6\}' || true)
    if [ "$colour" = "#AAAAAA" ]; then first=$(( ($(date +%s%N) - start) / 1000000 )); break; fi
  fi
  sleep 0.005
done
echo "time to first frame: ${first:-not seen} ms"

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
idle_cpu() {
  local t0 t1
  t0=$(ticks); sleep 10; t1=$(ticks)
  awk -v d=$((t1 - t0)) -v hz="$hz" 'BEGIN { printf "%.2f%% of one core\n", 100 * d / hz / 10 }'
}
echo "CPU while waiting in the menu: $(idle_cpu)"
xdotool search --name "Incline Lab" windowactivate --sync 2>/dev/null || true
xdotool key Down Down Return
sleep 1
echo "CPU while waiting in the measurement table: $(idle_cpu)"
echo "peak memory: $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status")"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
