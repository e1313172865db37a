#!/bin/bash
# The program as the desktop menu starts it, on the X server of $DISPLAY (with a window
# manager): a fresh home with a Russian user-dirs.dirs, the class's settings file in
# XDG_CONFIG_DIRS, no sound device and no XDG_RUNTIME_DIR. Keys through the X server (xdotool):
# the measurements, the error table with the class's values (read back with the window's
# Ctrl+C, which copies each word in one alphabet), End, the results, PrintScreen, Ctrl+P, then the menu's last item.
#   desktop_run.sh PROGRAM
set -u
program="$1"
root="$(mktemp -d /tmp/incline-desktop-XXXXXX)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

home="$root/home"
mkdir -p "$home/.config" "$home/Изображения" "$home/Документы" "$root/class/incline-lab"
cat >"$home/.config/user-dirs.dirs" <<'DIRS'
# This file is written by xdg-user-dirs-update
XDG_DESKTOP_DIR="$HOME/Рабочий стол"
XDG_DOCUMENTS_DIR="$HOME/Документы"
XDG_PICTURES_DIR="$HOME/Изображения"
DIRS
printf 'REM class\r\n .001 \r\n .0005 \r\n .01 \r\n .2 \r\n' >"$root/class/incline-lab/ZAVELIN.DAT"
cp "$root/class/incline-lab/ZAVELIN.DAT" "$root/class-before"

cd "$root"
env -i PATH="$PATH" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$home" LANG=C.UTF-8 \
  XDG_CONFIG_DIRS="$root/none:$root/class" AUDIODEV=/dev/null \
  "$program" --desktop >"$root/stdout" 2>"$root/stderr" &
pid=$!
window="$(timeout 20 xdotool search --sync --pid "$pid" 2>/dev/null | head -1)"
[ -n "$window" ] || fail "no window: $(cat "$root/stderr")"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
sleep 0.5
keys() {
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.15
  done
}
# The measurement table; End on the empty table beeps with a message, a key answers it.
keys Down Down Return End
sleep 0.5
keys Escape
xdotool type --delay 100 2.5
keys Right
xdotool type --delay 100 .8
keys End
sleep 1
xclip -selection clipboard -i </dev/null
keys ctrl+c
sleep 0.5
table="$(xclip -o -selection clipboard)"
echo "$table" | grep -q "Измерительная линейка *│ .001 *м│ .0005 *м" ||
  fail "the ruler's row does not show the class's values:
$table"
echo "$table" | grep -q "Секундомер *│ .01 *с│ .2 *с" || fail "the stopwatch's row: $table"
echo "$table" | grep -q "Конец ввода - End" || fail "a message instead of the table's help: $table"
keys End
sleep 1
keys Print
sleep 1
title="$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME)"
sleep 2.2  # the title's two seconds
keys ctrl+p
sleep 1.5
report_title="$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME)"
keys F10
sleep 0.3
keys Up Return
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
wait "$pid"
status=$?

[ "$status" = 0 ] || fail "status $status"
saved="$home/.local/share/incline-lab/ZAVELIN.DAT"
[ -f "$saved" ] || fail "End saved no $saved"
od -c "$saved" | grep -q '\.   0   0   1' || fail "the saved file lacks .001: $(od -c "$saved")"
tail -c +1 "$saved" | tr -d '\r' | tail -4 | tr '\n' '|' | grep -qx ' .001 | .0005 | .01 | .2 |' ||
  fail "the saved values: $(tr -d '\r' <"$saved")"
cmp -s "$root/class-before" "$root/class/incline-lab/ZAVELIN.DAT" || fail "the class file changed"
[ "$(ls "$root/class/incline-lab")" = ZAVELIN.DAT ] || fail "beside the class file: $(ls "$root/class/incline-lab")"
pictures=("$home/Изображения"/incline-lab-*.png)
[ -f "${pictures[0]}" ] || fail "no picture in ~/Изображения: $(find "$home" -name '*.png')"
[ "${#pictures[@]}" = 1 ] || fail "${#pictures[@]} pictures"
[ -z "$(find "$home/.local" -name '*.png')" ] || fail "a picture in the settings folder"
echo "$title" | grep -q "incline-lab-.*\.png в ~/Изображения" || fail "the title: $title"
reports=("$home/Документы"/incline-lab-report-*.pdf)
[ -f "${reports[0]}" ] || fail "no report in ~/Документы: $(find "$home" -name '*.pdf')"
[ "${#reports[@]}" = 1 ] || fail "${#reports[@]} reports"
[ -f "${reports[0]%.pdf}.csv" ] || fail "no CSV beside ${reports[0]}"
[ -z "$(find "$home" -name '*.pdf' ! -path "$home/Документы/*")" ] || fail "a report elsewhere"
echo "$report_title" | grep -q "отчёт: incline-lab-report-.* в ~/Документы" ||
  fail "the report's title: $report_title"
[ ! -s "$root/stderr" ] || fail "standard error: $(cat "$root/stderr")"
[ ! -s "$root/stdout" ] || fail "standard output: $(cat "$root/stdout")"
echo "class values shown and saved, picture in ~/Изображения, report in ~/Документы"
echo "titles: $title / $report_title"
