#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The GUI label of the sanitized suite run after run: the wall time of each run and
# whether it passed, first on the machine as it is, then with stress-ng keeping every
# processor busy beside it. A benchmark, not a test: it prints figures and judges nothing;
# the logs of failed runs are kept for a person to read.
#
#   bench/gui/run.sh [BUILD_DIR] [RUNS]
# BUILD_DIR is the sanitized build (default build/test, built already); RUNS of each kind
# (default 10). VELANTRO_JOBS sets CTest's parallel jobs (default: one per processor).
set -uo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-build/test}" && pwd)
runs=${2:-10}
jobs=${VELANTRO_JOBS:-$(nproc)}
[ -f "$build/CTestTestfile.cmake" ] || { echo "missing $build: build the sanitized tree first" >&2; exit 1; }
command -v stress-ng >/dev/null || { echo "needs stress-ng (apt-get install stress-ng)" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=suppressions=$source_dir/tests/lsan.supp:print_suppressions=0

logs=$(mktemp -d "${TMPDIR:-/tmp}/velantro-gui-bench-XXXXXX")
load=
cleanup() {
  [ -z "$load" ] || kill "$load" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

series() { # name
  local passed=0 times=()
  for i in $(seq 1 "$runs"); do
    local log="$logs/$1-$i.log" start end
    start=$(date +%s.%N)
    if (cd "$build" && ctest -L gui -j "$jobs" --output-on-failure) >"$log" 2>&1; then
      passed=$((passed + 1))
      rm -f "$log"
    else
      echo "$1 run $i failed: $(grep -E '^\s+[0-9]+ - ' "$log" | tr -s ' \t' ' ') (log: $log)"
    fi
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk -v name="$1" -v passed="$passed" -v runs="$runs" \
      '{ t[NR] = $1 } END { printf "%-7s passed %d of %d, wall s: min %.1f median %.1f max %.1f\n",
        name, passed, runs, t[1], t[int((NR + 1) / 2)], t[NR] }'
}

echo "GUI label, ctest -j $jobs, $(nproc) processors, $runs runs each"
series quiet
stress-ng --cpu "$(nproc)" --timeout 0 >/dev/null 2>&1 &
load=$!
series loaded
rmdir "$logs" 2>/dev/null || true
