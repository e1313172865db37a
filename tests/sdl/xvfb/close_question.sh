#!/bin/bash
# Closing the window (Alt+F4 through the window manager) with measurements no saved report
# holds, on the X server of $DISPLAY with a window manager: the program asks in a second window
# and goes on until answered; with nothing typed, or once Ctrl+P has saved the report of the rows
# typed, it ends at once. Then --open: a report's table the program starts with, and a file that
# is none, named in a message window before an empty table.
#   close_question.sh PROGRAM
set -u
program="$1"
root="$(mktemp -d /tmp/incline-close-XXXXXX)"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
settings="$root/settings"
mkdir -p "$settings"
printf 'REM\r\n.001\r\n.0005\r\n.01\r\n.2\r\n' >"$settings/ZAVELIN.DAT"

# The message windows are named as the program's window but have no class of its own.
box() { xwininfo -root -tree 2>/dev/null | grep '"Incline Lab": ()' | awk '{print $1}' | head -1; }
keys() {
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.15
  done
}
start() {
  env LANG=C.UTF-8 AUDIODEV=/dev/null SDL_AUDIODRIVER=dummy \
    "$program" --settings-dir "$settings" "$@" >"$root/stdout" 2>"$root/stderr" &
  pid=$!
  window="$(timeout 20 xdotool search --sync --pid "$pid" 2>/dev/null | head -1)"
  [ -n "$window" ] || fail "no window: $(cat "$root/stderr")"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
  sleep 0.5
}
close_window() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  xdotool key --clearmodifiers alt+F4
}
# Waits up to 5 s for the program to end; its status in $status, or fails.
ended() {
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$1: the program still runs"
  wait "$pid"
  status=$?
  pid=
  [ "$status" = 0 ] || fail "$1: status $status: $(cat "$root/stderr")"
}
asked() {
  for _ in $(seq 1 50); do
    [ -n "$(box)" ] && break
    sleep 0.1
  done
  [ -n "$(box)" ] || fail "$1: no question window"
  kill -0 "$pid" 2>/dev/null || fail "$1: the program ended without asking"
}
reports() { find "$settings" -name 'incline-lab-report-*.pdf' | wc -l; }
table_text() {
  xclip -selection clipboard -i </dev/null
  keys ctrl+c
  sleep 0.3
  xclip -o -selection clipboard
}

# 1. Nothing typed: closes at once.
start
keys Down Down Return
close_window
ended "nothing typed"

# 2. A typed row without results: the question; Escape goes back, the program's own exit is
# unchanged.
start
keys Down Down Return
xdotool type --delay 100 2.5
close_window
asked "a typed row"
xdotool windowactivate --sync "$(box)" key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "going back ended the program"
[ -z "$(box)" ] || fail "the question stays after going back"
table="$(table_text)"
echo "$table" | grep -q "│2\.5 " || fail "the typed row is gone after going back: $table"
keys F10
sleep 0.3
keys Up Return
ended "the menu's last item"

# 3. Results and Ctrl+P: the report holds the rows, so the window closes at once.
start
keys Down Down Return
xdotool type --delay 100 2.5
keys Right
xdotool type --delay 100 .8
keys End
sleep 0.5
keys End
sleep 0.5
keys ctrl+p
for _ in $(seq 1 50); do [ "$(reports)" = 1 ] && break; sleep 0.1; done
[ "$(reports)" = 1 ] || fail "Ctrl+P saved no report"
close_window
ended "after Ctrl+P"
[ -z "$(box)" ] || fail "a question after Ctrl+P"

# 4. Results without a saved report: Enter on the question saves it and closes.
start
keys Down Down Return
xdotool type --delay 100 3
keys Right
xdotool type --delay 100 .95
keys End
sleep 0.5
keys End
sleep 0.5
close_window
asked "results not saved"
xdotool windowactivate --sync "$(box)" key Return
ended "save and close"
[ "$(reports)" = 2 ] || fail "the answer saved no report"
csv="$(ls -t "$settings"/incline-lab-report-*.csv | head -1)"

# 5. That report's CSV opened again: the table holds its row; nothing was typed since, so the
# window closes at once.
start --open "$csv"
keys Down Down Return
table="$(table_text)"
echo "$table" | grep -q "1 *│3  *│\.95" || fail "the opened table: $table"
close_window
ended "an opened table"

# 6. A file that is no report's table: a message window naming it, then an empty table.
printf 'a;b\r\n' >"$root/other.csv"
env LANG=C.UTF-8 SDL_AUDIODRIVER=dummy "$program" --settings-dir "$settings" \
  "$root/other.csv" >"$root/stdout" 2>"$root/stderr" &
pid=$!
for _ in $(seq 1 100); do [ -n "$(box)" ] && break; sleep 0.1; done
[ -n "$(box)" ] || fail "no message window for a file that is no table"
grep -q "cannot open $root/other.csv: " "$root/stderr" || fail "stderr: $(cat "$root/stderr")"
xdotool windowactivate --sync "$(box)" key Return
window="$(timeout 20 xdotool search --sync --pid "$pid" 2>/dev/null | head -1)"
[ -n "$window" ] || fail "no window after the message"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
sleep 0.5
keys Down Down Return
table="$(table_text)"
echo "$table" | grep -qE "^ +1 +│ +│ *$" || fail "the table is not empty: $table"
close_window
ended "an empty table after the message"
ls "$root" | grep -qv -e settings -e stdout -e stderr -e other.csv && fail "files beside: $(ls "$root")"
echo "close question: all cases passed"
