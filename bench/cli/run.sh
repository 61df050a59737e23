#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process figures of velantro-chord beside its peers, in one run and with no
# display: the median wall time and peak resident memory of each, the runs of a program
# and its peer alternating. A benchmark, not a test: it prints figures and judges nothing.
#   - one PNG (render C -o c.png, and to standard output without the file's flush to
#     the disk)                                         goal: <= 20 ms, <= 20 MB
#   - 100 SVG diagrams in one render call, beside svguitar drawing the same 100 in one
#     node process on svgdom                            goal: <= half svguitar's time
#   - a sheet of the same 100 as one PDF                goal: <= 300 ms
#   - show C, beside chordii reading a one-chord song    goal: <= 8 ms
#   - --version, the empty start
#
#   bench/cli/run.sh [BUILD_DIR] [RUNS]
# BUILD_DIR holds bin/velantro-chord (a Release build without sanitizers). With
# VELANTRO_CHORD_BEFORE set to another build's program, its one PNG, show C and
# --version are measured too, alternating with this one's, as before_png and so on. svguitar and
# svgdom are installed with npm into BUILD_DIR/bench/cli/node_modules on the first run;
# without npm or node that peer is left out.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-build/release}" && pwd)
runs=${2:-15}
program=${VELANTRO_CHORD:-$build/bin/velantro-chord}
[ -x "$program" ] || { echo "missing $program: build the Release tree first" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d "${TMPDIR:-/tmp}/velantro-chord-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The first 100 voicings of the shipped book: names for velantro-chord, and name,
# position and frets for svguitar.
book="$build/bin/velantro.txt"
[ -f "$book" ] || book="$source_dir/data/velantro.txt"
awk '!/^#/ && NF { print; if (++n == 100) exit }' "$book" >"$work/book100"
cut -d';' -f2 "$work/book100" >"$work/names"
cut -d';' -f2- "$work/book100" >"$work/shapes"
printf '{title: One chord}\n[C]Hello\n' >"$work/song.cho"

peer_dir="$build/bench/cli"
svguitar=
if command -v node >/dev/null && command -v npm >/dev/null; then
  if [ ! -d "$peer_dir/node_modules/svguitar" ]; then
    mkdir -p "$peer_dir"
    # svgdom 0.1.19: later ones refuse to serialise the attributes svguitar sets.
    npm install --prefix "$peer_dir" --no-audit --no-fund --no-save --silent svguitar@2.6.1 svgdom@0.1.19 >&2
  fi
  svguitar=yes
fi

# One process, timed from fork to exit: "<milliseconds> <peak RSS kB>".
measure() {
  python3 - "$@" <<'PY'
import os, sys, time
args = sys.argv[1:]
stdin = None
if args[0] == '--stdin':
    stdin, args = args[1], args[2:]
start = time.perf_counter()
pid = os.fork()
if pid == 0:
    if stdin:
        fd = os.open(stdin, os.O_RDONLY)
        os.dup2(fd, 0)
    null = os.open(os.devnull, os.O_WRONLY)
    os.dup2(null, 1)
    os.execvp(args[0], args)
_, status, usage = os.wait4(pid, 0)
elapsed = (time.perf_counter() - start) * 1000
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit(1)
print(f"{elapsed:.2f} {usage.ru_maxrss}")
PY
}

# run LABEL COMMAND...: appends "LABEL ms kB" to the figures.
run() {
  local label=$1
  shift
  local figures
  if figures=$(measure "$@"); then echo "$label $figures" >>"$work/figures"; else echo "$label failed" >&2; fi
}

for i in $(seq 0 "$runs"); do
  run png "$program" render C -o "$work/c.png"
  run png_stdout "$program" render C -o -
  # Each into a directory of its own: replacing 100 files costs the disk more than making them.
  rm -rf "$work/svg" "$work/peer"
  mkdir "$work/svg" "$work/peer"
  run svg100 --stdin "$work/names" "$program" render - --output-dir "$work/svg" --format svg
  [ -z "$svguitar" ] || NODE_PATH="$peer_dir/node_modules" run svguitar100 --stdin "$work/shapes" node "$source_dir/bench/cli/svguitar_peer.js" "$work/peer"
  run pdf_sheet100 --stdin "$work/names" "$program" sheet - -o "$work/sheet.pdf"
  run show_c "$program" show C
  run chordii "$(command -v chordii || echo chordii)" -o "$work/song.ps" "$work/song.cho"
  run version "$program" --version
  if [ -n "${VELANTRO_CHORD_BEFORE:-}" ]; then
    run before_png "$VELANTRO_CHORD_BEFORE" render C -o "$work/c.png"
    run before_png_stdout "$VELANTRO_CHORD_BEFORE" render C -o -
    run before_show_c "$VELANTRO_CHORD_BEFORE" show C
    run before_version "$VELANTRO_CHORD_BEFORE" --version
  fi
  # The first round only warms the file cache.
  [ "$i" -gt 0 ] || : >"$work/figures"
done

awk '
  $2 == "failed" { next }
  { t[$1] = t[$1] " " $2; m[$1] = m[$1] " " $3 }
  function median(list,   a, n, i, j, x) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > x + 0; j--) a[j + 1] = a[j]; a[j + 1] = x }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END {
    n = split("before_png png before_png_stdout png_stdout svg100 svguitar100 pdf_sheet100 before_show_c show_c chordii before_version version", order, " ")
    for (k = 1; k <= n; k++) if (order[k] in t)
      printf "%-17s ms_median %8.2f  peak_rss_mb_median %6.1f\n", order[k], median(t[order[k]]), median(m[order[k]]) / 1024
    if (("svg100" in t) && ("svguitar100" in t))
      printf "ratio         svg100/svguitar100 %.2f\n", median(t["svg100"]) / median(t["svguitar100"])
  }' "$work/figures"
