#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up figures of the real program beside a bare wxWidgets dialog with the same four
# controls, in one run on a private Xvfb display without a window manager: the time from
# exec to the mapping of the window, and the peak resident memory, each start in turn,
# the two programs alternating. A benchmark, not a test: it prints figures and judges
# nothing.
#
#   bench/startup/run.sh [BUILD_DIR] [STARTS]
# BUILD_DIR holds bin/velantro and bench/startup/ (a Release build without sanitizers,
# configured with -DVELANTRO_BENCH=ON); VELANTRO_PROGRAM measures another build.
set -euo pipefail

build=$(cd "${1:-build/release}" && pwd)
starts=${2:-20}
program=${VELANTRO_PROGRAM:-$build/bin/velantro}
bare="$build/bench/startup/velantro_bare_dialog"
probe="$build/bench/startup/velantro_startup_probe"
for f in "$program" "$bare" "$probe"; do
  [ -x "$f" ] || { echo "missing $f: build the Release tree with VELANTRO_BENCH=ON first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velantro-startup-XXXXXX")
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3> "$work/display"
# The display resets whenever its last client leaves, so each start meets it fresh, as the
# first program of a session does. (Without the reset, GTK keeps the visuals it chose
# with OpenGL on the root window, and later programs skip that probe.)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
# No sound is made; a session of the machine's own is not needed.
export SDL_AUDIODRIVER=dummy

# One start: "<label> <milliseconds> <peak RSS kB>", nothing when it failed.
start() { # label program
  local figures
  figures=$("$probe" "$2") && echo "$1 $figures"
}
# One warm-up start of each, so that neither pays for a cold file cache.
start program "$program" >/dev/null
start bare "$bare" >/dev/null
for i in $(seq "$starts"); do
  start program "$program"
  start bare "$bare"
done >"$work/starts"
[ -z "${VELANTRO_STARTUP_RAW:-}" ] || cat "$work/starts" >&2

# Medians of each column, by program; then the program's time as a share of the bare one.
awk '
  { t[$1] = t[$1] " " $2; m[$1] = m[$1] " " $3 }
  function median(list,   a, n, i, j, x) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > x + 0; j--) a[j + 1] = a[j]; a[j + 1] = x }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END {
    for (k in t) printf "%-8s startup_ms_median %.1f  peak_rss_mb_median %.1f\n", k, median(t[k]), median(m[k]) / 1024
    printf "ratio    program/bare %.2f\n", median(t["program"]) / median(t["bare"])
  }' "$work/starts"
