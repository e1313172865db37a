#!/bin/sh
# Runs a command on the X server of $DISPLAY with a small window manager (jwm) managing it, as
# on a desktop: full screen is a window manager's business on X.
jwm >/dev/null 2>&1 &
wm=$!
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.01
done
"$@"
status=$?
kill "$wm" 2>/dev/null
exit $status
