#!/usr/bin/env bash
# Builds the program and starts it in a window, in the current directory (where it keeps
# ZAVELIN.DAT).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
need_packages "${BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -DINCLINE_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target incline-lab
exec "$root/build/incline-lab"
