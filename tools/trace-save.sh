#!/usr/bin/env bash
# The system calls of one save of ZAVELIN.DAT: the replay runner enters the error table and
# accepts it with End, under strace. Shows the walk to the file through folder handles, the new
# copy's unique name (created exclusively, without following links), the fsync of the copy, its
# rename over the file and the fsync of the folder.
#   tools/trace-save.sh [--check] [BUILD_DIR]      (default: build; needs strace)
# With --check nothing is shown; the exit status is 1, with a line naming each missing step,
# unless every call that names the file or its copies does so relative to a folder's handle
# (none from the current folder, AT_FDCWD, or by a path of its own), the copy is created
# exclusively without following links, synced before the rename, renamed over the file, and the
# folder synced after it (a CTest runs this).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
replay="$(realpath "${1:-$root/build}")/incline-lab-replay"
command -v strace >/dev/null || { echo "trace-save: strace is missing (apt-get install strace)" >&2; exit 1; }
work="$(mktemp -d /tmp/trace-save-XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'REM\r\n .001 \r\n .0005 \r\n .01 \r\n .2 \r\n' >ZAVELIN.DAT
printf 'Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nEnd\nEnd\n' >script
# The leak checker of a sanitizer build cannot run under ptrace; the other tests check leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -f -y -qq -e trace=%file,fsync -o trace.log \
  "$replay" --out "$work" script >/dev/null
# Only the calls on the settings file and its folder; the folder's path is shown as WORK.
grep -E 'ZAVELIN|fsync|rename|O_DIRECTORY' trace.log | grep -v -E '\.(png|txt)' |
  sed -E "s|$work|WORK|g; s/^[0-9]+ +//" >calls
if [ "$check" = 0 ]; then
  cat calls
  exit 0
fi

# The line number of the first call matching an extended regular expression, or 0.
first() { grep -n -m1 -E "$1" calls | cut -d: -f1 || true; }
failed=0
missing() {
  echo "trace-save: $1" >&2
  failed=1
}
# The new copy of ZAVELIN.DAT itself (a copy of a damaged file to ZAVELIN.DAT.bak may come first).
created="$(grep -E 'O_CREAT' calls | grep -E '<WORK/ZAVELIN\.DAT\.' | grep -v 'ZAVELIN\.DAT\.bak' |
  head -n1 || true)"
copy="$(sed -nE 's/.*= [0-9]+<WORK\/(ZAVELIN\.DAT[^>]+)>$/\1/p' <<<"$created")"
if [ -z "$copy" ]; then
  missing "no new copy of ZAVELIN.DAT was created"
  cat calls >&2
  exit 1
fi
# A call that names the file by a path: from the current folder, or one that takes no handle.
by_path="$(grep -E '"[^"]*ZAVELIN[^"]*"' calls | grep -E 'AT_FDCWD|^[a-z0-9_]+\("' || true)"
if [ -n "$by_path" ]; then
  missing "ZAVELIN.DAT is named by a path, not relative to its folder's handle:"
  echo "$by_path" >&2
fi
grep -q 'O_EXCL' <<<"$created" || missing "the new copy $copy is not created exclusively (O_EXCL)"
grep -q 'O_NOFOLLOW' <<<"$created" || missing "the new copy $copy follows links (no O_NOFOLLOW)"
copy_re="${copy//./\\.}"
synced="$(first "^fsync\([0-9]+<WORK/$copy_re>\) += 0")"
renamed="$(first "^rename(at2?)?\(.*\"(\./)?$copy_re\", .*\"(\./)?ZAVELIN\.DAT\".*\) += 0")"
folder=""
if [ -n "$renamed" ]; then
  folder="$(tail -n +"$((renamed + 1))" calls | grep -n -m1 -E '^fsync\([0-9]+<WORK>\) += 0' |
    cut -d: -f1 || true)"
fi
[ -n "$synced" ] || missing "the new copy $copy is never synced (fsync)"
[ -n "$renamed" ] || missing "the new copy $copy is never renamed over ZAVELIN.DAT"
[ -n "$folder" ] || missing "the folder is never synced (fsync) after the rename"
if [ -n "$synced" ] && [ -n "$renamed" ] && [ "$synced" -gt "$renamed" ]; then
  missing "the new copy is synced only after the rename"
fi
if [ "$failed" = 1 ]; then
  cat calls >&2
  exit 1
fi
echo "trace-save: every call names ZAVELIN.DAT relative to a folder handle; the copy $copy is synced, renamed over ZAVELIN.DAT, and the folder synced"
