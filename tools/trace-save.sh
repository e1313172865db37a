#!/usr/bin/env bash
# The system calls of one save of ZAVELIN.DAT: the replay runner enters the error table and
# accepts it with End, under strace. Shows the new copy's unique name (created exclusively,
# without following links), the fsync of the copy, its rename over the file and the fsync of
# the folder.
#   tools/trace-save.sh [BUILD_DIR]      (default: build; needs strace)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
replay="$(realpath "${1:-$root/build}")/incline-lab-replay"
command -v strace >/dev/null || { echo "trace-save: strace is missing (apt-get install strace)" >&2; exit 1; }
work="$(mktemp -d /tmp/trace-save-XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'REM\r\n .001 \r\n .0005 \r\n .01 \r\n .2 \r\n' >ZAVELIN.DAT
printf 'Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nEnd\nEnd\n' >script
strace -f -y -qq -e trace=openat,fsync,rename,renameat,renameat2 -o trace.log \
  "$replay" --out "$work" script >/dev/null
# Only the calls on the settings file and its folder; the folder's path is shown as WORK.
grep -E 'ZAVELIN|fsync|rename|O_DIRECTORY' trace.log | grep -v -E '\.(png|txt)' |
  sed -E "s|$work|WORK|g; s/^[0-9]+ +//"
