#!/usr/bin/env bash
# Measures the window program under Xvfb, in one run, and prints:
#   the first frame: when the window becomes viewable and when its first frame is on the X server
#     (best of three, at the default window size on a 1920x1080 and on a 2880x2160 desktop), and
#     the same for a bare X client that maps a window of that size and fills it with one colour;
#   waiting: CPU and wake-ups a second over ten seconds in the menu and in the measurement table
#     (each after two seconds there), and in the screen saver that starts after about a minute
#     in the table; peak memory;
#   key to screen at each window size (median of 41 presses), and the largest over the smallest;
#   the rolling-ball animation (description page 3) at each size: its CPU and length against the
#     nominal length, and the window pixels sent per step;
#   each of those at each size twice, side by side: area-weighted scaling (the default) and
#     --pixel-perfect (the largest whole multiple of 640x480, nearest neighbour). 1366x768 is a
#     window of a 1366x768 screen's size: the pixels full screen there scales and sends.
#   tools/measure-window.sh [build/incline-lab] [sizes...]     sizes default: 960x720 1366x768
#                                                               1920x1440 2880x2160
# The timing pollers are tools/window-probe.c (built here): CLOCK_MONOTONIC microseconds, the
# X server polled with XGetImage as fast as it answers, keys sent with XTest. CPU is the
# nanosecond run time in /proc/PID/task/*/schedstat; a wake-up is a context switch in
# /proc/PID/task/*/status (voluntary and not). The animation's times come from a presentation
# log that tools/present-log.c (built here, loaded into the program with LD_PRELOAD) writes from
# the program's calls into Xlib: a CLOCK_MONOTONIC microsecond stamp, the window pixels sent and
# the rectangles they were sent in, per presentation.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
need_packages xvfb xauth x11-utils xdotool python3 gcc libx11-dev libxext-dev libxtst6
program="$(realpath "${1:-$root/build/incline-lab}")"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(960x720 1366x768 1920x1440 2880x2160)
work="$(mktemp -d)"
cc -O2 -Wall -o "$work/window-probe" "$root/tools/window-probe.c" -lX11 -l:libXtst.so.6
cc -O2 -Wall -shared -fPIC -o "$work/present-log.so" "$root/tools/present-log.c" -ldl
base=$((90 + RANDOM % 100))
# A 1080-line desktop for the waiting figures (the default 1280x960 window), and one large
# enough for the largest window; no window manager, so xdotool sizes the window exactly.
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
import os, signal, subprocess, sys, time

program, work, sizes = os.environ["PROGRAM"], os.environ["WORK"], sys.argv[1:]
probe = os.path.join(work, "window-probe")

def counters(pid):
    # CPU nanoseconds and wake-ups of every thread (threads that ended not counted): a wake-up
    # is a voluntary context switch, the thread going to sleep to be woken later (a wait, or a
    # reply awaited from the X server); the preemptions of a busy machine are counted apart.
    cpu = sleeps = preempted = 0
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            cpu += int(open(f"/proc/{pid}/task/{t}/schedstat").read().split()[0])
            for line in open(f"/proc/{pid}/task/{t}/status"):
                if line.startswith("voluntary_ctxt_switches"):
                    sleeps += int(line.split()[1])
                elif line.startswith("nonvoluntary_ctxt_switches"):
                    preempted += int(line.split()[1])
        except OSError:
            pass
    return cpu, sleeps, preempted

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

class Run:
    # The program started by the probe, which reports when its window became viewable and when
    # the first frame was there (microseconds after the start).
    def __init__(self, tag, options=()):
        self.log = os.path.join(work, f"present-{tag}.log")
        env = dict(os.environ, LD_PRELOAD=os.path.join(work, "present-log.so"),
                   WINDOW_PRESENT_LOG=self.log)
        settings = os.path.join(work, f"settings-{tag}")
        os.makedirs(settings, exist_ok=True)
        out = subprocess.run([probe, "first-frame", program, "--settings-dir", settings,
                              *options],
                             capture_output=True, text=True, check=True, env=env).stdout
        got = dict(l.split(" ", 1) for l in out.splitlines())
        self.pid, self.wid = int(got["pid"]), got["window"]
        self.size = got["size"]
        self.viewable, self.frame = int(got["viewable"]) / 1000, int(got["frame"]) / 1000
    def key(self, *names):
        subprocess.run(["xdotool", "key", "--window", self.wid, *names], check=True)
    def hwm(self):
        return int([l for l in open(f"/proc/{self.pid}/status")
                    if l.startswith("VmHWM")][0].split()[1]) / 1024
    def end(self):
        # The probe's child, no child of ours: wait until it is gone.
        os.kill(self.pid, signal.SIGTERM)
        for _ in range(500):
            try:
                if open(f"/proc/{self.pid}/stat").read().rsplit(")", 1)[1].split()[0] == "Z":
                    time.sleep(0.01)
                    continue
                time.sleep(0.01)
            except OSError:
                return

def waiting(run, label, settle_s=2, span_s=10):
    time.sleep(settle_s)
    c0, w0, p0 = counters(run.pid)
    time.sleep(span_s)
    c1, w1, p1 = counters(run.pid)
    print(f"| {label} | {100 * (c1 - c0) / 1e9 / span_s:.3f}% | {(w1 - w0) / span_s:.1f} |"
          f" {(p1 - p0) / span_s:.1f} |")

# --- The first frame, best of three on each desktop ---------------------------------------------
print("| desktop | window | viewable after start | first frame after viewable (best of 3; all) |")
print("|---|---|---|---|")
for display in (os.environ["DESKTOP"], os.environ["LARGE"]):
    os.environ["DISPLAY"] = display
    tries = []
    for i in range(3):
        r = Run(f"first-{display[1:]}-{i}")
        tries.append(r)
        r.end()
    gaps = sorted(r.frame - r.viewable for r in tries)
    desk = "1920x1080" if display == os.environ["DESKTOP"] else "2880x2160"
    print(f"| {desk} | {tries[0].size} | {min(r.viewable for r in tries):.1f} ms |"
          f" {gaps[0]:.2f} ms ({', '.join(f'{g:.2f}' for g in gaps)}) |")
    # The same measured of a bare client that only maps a window of that size and fills it.
    bare = []
    for i in range(3):
        out = subprocess.run([probe, "first-frame", probe, "fill-window",
                              *tries[0].size.split("x")],
                             capture_output=True, text=True, check=True).stdout
        got = dict(l.split(" ", 1) for l in out.splitlines())
        bare.append((int(got["frame"]) - int(got["viewable"])) / 1000)
        os.kill(int(got["pid"]), signal.SIGTERM)
        time.sleep(0.2)
    bare.sort()
    print(f"| {desk} | {tries[0].size}, a bare client filling it | |"
          f" {bare[0]:.2f} ms ({', '.join(f'{g:.2f}' for g in bare)}) |")

# --- Waiting: menu, table, saver -----------------------------------------------------------------
os.environ["DISPLAY"] = os.environ["DESKTOP"]
print("\n| waiting in (10 s) | CPU of one core | wake-ups a second | preemptions a second |")
print("|---|---|---|---|")
r = Run("idle")
waiting(r, "the menu")
r.key("Down", "Down", "Return")
entered = time.clock_gettime(time.CLOCK_MONOTONIC)
waiting(r, "the measurement table")
# The saver starts after about a minute of empty polls; its stars move twenty times a second.
n = len(presents(r.log))
limit = time.monotonic() + 120
while time.monotonic() < limit and len(presents(r.log)) < n + 40:
    time.sleep(0.1)
if len(presents(r.log)) <= n:
    print("| the screen saver | did not start | | |")
else:
    started = presents(r.log)[n][0] / 1e6 - entered
    waiting(r, f"the screen saver (it started {started:.1f} s after the table)", settle_s=1)
print(f"\npeak memory (VmHWM), {r.size} window: {r.hwm():.1f} MB")
r.end()

# --- Key to screen and the animation at each window size ---------------------------------------
os.environ["DISPLAY"] = os.environ["LARGE"]
refresh_ms = 1000 / 60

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

nominal = nominal_animation_ms(refresh_ms)
print(f"\nnominal animation length at {1000 / refresh_ms:.0f} Hz: {nominal:.0f} ms")
print("| window | scaling | key to screen (median of 41) | animation CPU | animation length |"
      " vs nominal | window pixels sent per step (median) | rectangles per step (median) |"
      " peak memory |")
print("|---|---|---|---|---|---|---|---|---|")
medians = {}
for size, mode in [(s, m) for s in sizes for m in ("area-weighted", "pixel-perfect")]:
    w, h = size.split("x")
    r = Run(f"size-{size}-{mode}", ["--pixel-perfect"] if mode == "pixel-perfect" else [])
    wait_quiet(r.log, 0.3)
    # Wholly on the desktop, where the X server can be read back.
    subprocess.run(["xdotool", "windowmove", "--sync", r.wid, "0", "0"], check=True)
    subprocess.run(["xdotool", "windowsize", "--sync", r.wid, w, h], check=True)
    wait_quiet(r.log, 0.3)
    out = subprocess.run([probe, "latency", r.wid, "41"], capture_output=True, text=True,
                         check=True).stdout
    median = int([l for l in out.splitlines() if l.startswith("median")][0].split()[1]) / 1000
    medians[(size, mode)] = median
    # The probe's presses (Down, then Up and Down in turn, an odd number) leave the first item
    # selected: the second is the description.
    r.key("Down", "Return")
    wait_quiet(r.log, 0.5)
    r.key("Next")
    wait_quiet(r.log, 0.5)
    n = len(presents(r.log))
    c0 = counters(r.pid)[0]
    r.key("Next")
    wait_quiet(r.log, 1.0)
    c1 = counters(r.pid)[0]
    got = presents(r.log)[n:]
    length = (got[-1][0] - got[0][0]) / 1000 if len(got) > 1 else 0
    px = sorted(g[1] for g in got[1:]) or [0]
    rects = sorted(g[2] for g in got[1:]) or [0]
    print(f"| {size} | {mode} | {median:.2f} ms | {(c1 - c0) / 1e6:.0f} ms |"
          f" {length:.0f} ms ({len(got)} frames) | {100 * (length / nominal - 1):+.1f}% |"
          f" {px[len(px) // 2]} | {rects[len(rects) // 2]} | {r.hwm():.1f} MB |")
    r.end()
if len(sizes) > 1:
    for mode in ("area-weighted", "pixel-perfect"):
        small, big = medians[(sizes[0], mode)], medians[(sizes[-1], mode)]
        print(f"\nkey to screen, {mode}, {sizes[-1]} over {sizes[0]}: {big / small:.2f}")
PY
