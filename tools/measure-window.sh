#!/usr/bin/env bash
# Starts the window program under Xvfb and reports: time to the first frame, CPU over ten idle
# seconds in the menu and in the measurement table and peak memory (on a 1920x1080 desktop,
# where the window opens at 1280x960), and at each window size the
# key-to-screen time, the CPU and the length of the rolling-ball animation (description page 3)
# against its nominal length.
#   tools/measure-window.sh [build/incline-lab] [sizes...]     sizes default: 960x720 1280x960
#                                                               1920x1440 2880x2160
# Times come from the program's own presentation log (INCLINE_PRESENT_LOG: a CLOCK_MONOTONIC
# microsecond stamp per presentation) and CLOCK_MONOTONIC here; CPU from the nanoseconds in
# /proc/PID/task/*/schedstat and the totals in /proc/PID/stat. Nothing polls the screen.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
need_packages xvfb xauth x11-utils xdotool python3
program="$(realpath "${1:-$root/build/incline-lab}")"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(960x720 1280x960 1920x1440 2880x2160)
work="$(mktemp -d)"
base=$((90 + RANDOM % 100))
# A 1080-line desktop for the start and the idle figures (the default 1280x960 window), and one
# large enough for the largest window; no window manager, so xdotool sizes the window exactly.
desktop=":$base" large=":$((base + 1))"
Xvfb "$desktop" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb1=$!
Xvfb "$large" -screen 0 2880x2160x24 -nolisten tcp >/dev/null 2>&1 &
xvfb2=$!
trap 'kill $xvfb1 $xvfb2 2>/dev/null; rm -rf "$work"' EXIT
for d in "$desktop" "$large"; do
  for _ in $(seq 1 300); do xdpyinfo -display "$d" >/dev/null 2>&1 && break; sleep 0.01; done
done
export SDL_AUDIODRIVER=dummy

DESKTOP="$desktop" LARGE="$large" PROGRAM="$program" WORK="$work" python3 - "${sizes[@]}" <<'PY'
import os, subprocess, sys, time

program, work, sizes = os.environ["PROGRAM"], os.environ["WORK"], sys.argv[1:]
hz = os.sysconf("SC_CLK_TCK")

def now_us():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000

def cpu_ns(pid):
    # Every thread's run time in nanoseconds (threads that ended are not counted).
    total = 0
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            total += int(open(f"/proc/{pid}/task/{t}/schedstat").read().split()[0])
        except OSError:
            pass
    return total

def cpu_ticks_s(pid):
    f = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(f[11]) + int(f[12])) / hz

def presents(log):
    try:
        return [tuple(map(int, l.split())) for l in open(log).read().splitlines() if l.strip()]
    except OSError:
        return []

def wait_quiet(log, quiet_s, limit_s=30):
    # Until the log has had no new presentation for quiet_s seconds.
    end = time.monotonic() + limit_s
    n, since = len(presents(log)), time.monotonic()
    while time.monotonic() < end:
        time.sleep(0.02)
        m = len(presents(log))
        if m != n:
            n, since = m, time.monotonic()
        elif time.monotonic() - since >= quiet_s:
            return

def window_id(pid):
    for _ in range(500):
        r = subprocess.run(["xdotool", "search", "--pid", str(pid)], capture_output=True, text=True)
        if r.stdout.strip():
            return r.stdout.split()[0]
        time.sleep(0.01)
    sys.exit("no window")

def key(wid, *names):
    subprocess.run(["xdotool", "key", "--window", wid, *names], check=True)

def start(tag):
    log = os.path.join(work, f"present-{tag}.log")
    t0 = now_us()
    p = subprocess.Popen([program, "--settings-dir", work], stderr=subprocess.DEVNULL)
    return p, log, t0

def nominal_animation_ms(refresh_ms):
    # The pacing rule: a pause that shows a changed frame first waits for the display refresh
    # (the wait counts as part of the pause); 85 steps with pauses 500, 493, ... iterations of
    # 0.1 ms, and 10 iterations more on each tens digit. From the first presentation to the last.
    t, last, first = 0.0, -1e9, None
    def pause(n, shows):
        nonlocal t, last, first
        begin = t
        if shows:
            t = max(t, last + refresh_ms)
            last = t
            first = t if first is None else first
        t = max(begin + n * 0.1, t)
    for k in range(85):
        d = max(500 - 7 * k, 0)
        if d < 1:
            d = 0
        if k >= 10 and k % 10 == 0:
            pause(10, True)
            pause(d, False)
        else:
            pause(d, True)
    return last - first

# --- Start, idle CPU, memory at the default size ------------------------------------------------
os.environ["DISPLAY"] = os.environ["DESKTOP"]
os.environ["INCLINE_PRESENT_LOG"] = os.path.join(work, "present-idle.log")
p, log, t0 = start("idle")
wid = window_id(p.pid)
wait_quiet(log, 0.3)
first = presents(log)
print(f"time to first frame: {(first[0][0] - t0) / 1000:.1f} ms" if first else "first frame: not seen")
def idle(label):
    c0, s0 = cpu_ns(p.pid), cpu_ticks_s(p.pid)
    time.sleep(10)
    c1, s1 = cpu_ns(p.pid), cpu_ticks_s(p.pid)
    print(f"CPU while waiting in {label} (10 s): {100 * (c1 - c0) / 1e9 / 10:.2f}% of one core"
          f" (clock ticks: {100 * (s1 - s0) / 10:.1f}%)")
idle("the menu")
key(wid, "Down", "Down", "Return")
wait_quiet(log, 0.5)
idle("the measurement table")
hwm = [l for l in open(f"/proc/{p.pid}/status") if l.startswith("VmHWM")][0].split()[1]
print(f"peak memory (VmHWM): {int(hwm) / 1024:.1f} MB")
p.terminate(); p.wait()

# --- The animation at each window size ----------------------------------------------------------
os.environ["DISPLAY"] = os.environ["LARGE"]
refresh_ms = 1000 / 60
nominal = nominal_animation_ms(refresh_ms)
print(f"\nnominal animation length at {1000 / refresh_ms:.0f} Hz: {nominal:.0f} ms")
print("| window | key to screen | animation CPU | animation length | vs nominal | window pixels rewritten per step | peak memory |")
print("|---|---|---|---|---|---|---|")
for size in sizes:
    w, h = size.split("x")
    os.environ["INCLINE_PRESENT_LOG"] = os.path.join(work, f"present-{size}.log")
    p, log, t0 = start(size)
    wid = window_id(p.pid)
    wait_quiet(log, 0.3)
    subprocess.run(["xdotool", "windowsize", "--sync", wid, w, h], check=True)
    wait_quiet(log, 0.3)
    # Key to screen: the menu's Down key until the presentation that shows it (median of 5).
    lat = []
    for _ in range(5):
        n = len(presents(log))
        t = now_us()
        key(wid, "Down")
        for _ in range(200):
            got = presents(log)
            if len(got) > n:
                lat.append((got[n][0] - t) / 1000)
                break
            time.sleep(0.005)
        wait_quiet(log, 0.2)
    lat.sort()
    key(wid, "Up", "Up", "Up", "Up", "Up")  # back to the first item, then down to the description
    wait_quiet(log, 0.3)
    key(wid, "Down", "Return")
    wait_quiet(log, 0.5)
    key(wid, "Next")
    wait_quiet(log, 0.5)
    n = len(presents(log))
    c0 = cpu_ns(p.pid)
    key(wid, "Next")
    wait_quiet(log, 1.0)
    c1 = cpu_ns(p.pid)
    got = presents(log)[n:]
    length = (got[-1][0] - got[0][0]) / 1000 if len(got) > 1 else 0
    changed = sorted(px for _, px in got[1:]) or [0]
    hwm = [l for l in open(f"/proc/{p.pid}/status") if l.startswith("VmHWM")][0].split()[1]
    print(f"| {size} | {lat[len(lat) // 2]:.1f} ms | {(c1 - c0) / 1e6:.0f} ms |"
          f" {length:.0f} ms ({len(got)} frames) | {100 * (length / nominal - 1):+.1f}% |"
          f" median {changed[len(changed) // 2]} | {int(hwm) / 1024:.1f} MB |")
    p.terminate(); p.wait()
PY
