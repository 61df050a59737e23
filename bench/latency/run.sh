#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end latency figures of the real program, and of a bare SDL program opened the
# same way (the floor), in one run: a private Xvfb display and a private PulseAudio
# server with a null sink at 44.1 kHz, input from XTest, the sink's monitor read back.
# A benchmark, not a test: it prints figures and judges nothing.
#
#   bench/latency/run.sh [BUILD_DIR] [IDLE_SECONDS]
# BUILD_DIR holds bin/velantro and bench/latency/ (a Release build without sanitizers);
# VELANTRO_PROGRAM measures another build of the program with the same probe.
set -euo pipefail

# On a display of its own.
if [ -z "${VELANTRO_LATENCY_DISPLAY:-}" ]; then
  VELANTRO_LATENCY_DISPLAY=1 exec "$(dirname "$0")/../../tests/support/private_display.sh" "$0" "$@"
fi

build=$(cd "${1:-build/release}" && pwd)
idle_s=${2:-30}
program=${VELANTRO_PROGRAM:-$build/bin/velantro}
probe="$build/bench/latency/velantro_latency_probe"
floor="$build/bench/latency/velantro_latency_floor"
trials=${VELANTRO_LATENCY_TRIALS:-30}
for f in "$program" "$probe" "$floor"; do
  [ -x "$f" ] || { echo "missing $f: build the Release tree first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velantro-latency-XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The sound server: nothing of the machine's own configuration.
export PULSE_RUNTIME_PATH="$work" PULSE_STATE_PATH="$work" PULSE_SERVER="unix:$work/native"
export HOME="$work" XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  --log-target=stderr --log-level=error \
  -L "module-null-sink sink_name=bench rate=44100" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" >"$work/pulse.log" 2>&1 &
server=$!
pids+=($server)
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1.5
export VELANTRO_MONITOR=bench.monitor SDL_AUDIODRIVER=pulseaudio

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'; }
# CPU of the program and of the server, and the program's wake-ups, over idle_s seconds.
idle() {
  local p0 s0 w0 p1 s1 w1
  p0=$(cpu_ticks "$1"); s0=$(cpu_ticks "$server"); w0=$(switches "$1")
  sleep "$idle_s"
  p1=$(cpu_ticks "$1"); s1=$(cpu_ticks "$server"); w1=$(switches "$1")
  awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v w=$((w1 - w0)) -v t="$ticks" -v d="$idle_s" \
    'BEGIN {printf "idle_cpu_program_pct %.2f\nidle_cpu_server_pct %.2f\nidle_wakeups_per_s %.0f\n", 100 * p / t / d, 100 * s / t / d, w / d}'
}
window() { # title -> "X Y" of its top-left corner
  local id
  id=$(xdotool search --sync --onlyvisible --name "$1" | head -n1)
  xdotool getwindowgeometry --shell "$id" | awk -F= '/^X=/ {x = $2} /^Y=/ {y = $2} END {print x, y}'
}
pick() { xdotool mousemove --sync "$1" "$2" click 1; sleep 0.5; }
# Where the program says its parts are (VELANTRO_CONTROL_RECTS), in its window's pixels:
# centre KEY prints the centre of "window ID" or "row ID N"; top prints the client
# area's top, where the diagram's (0, 0) lies.
controls="$work/controls.txt"
centre() {
  awk -v key="$1" 'index($0, key " ") == 1 { n = NF; print int($(n - 3) + $(n - 1) / 2), int($(n - 2) + $n / 2); exit }' "$controls"
}
top() { awk '$1 == "client" { print $3; exit }' "$controls"; }

measure_program() {
  rm -f "$controls"
  VELANTRO_CONTROL_RECTS="$controls" "$program" >"$work/program.log" 2>&1 &
  local pid=$!
  pids+=($pid)
  read -r wx wy < <(window '^Velantro [0-9.]*$')
  for _ in $(seq 100); do [ -s "$controls" ] && break; sleep 0.1; done
  local row play dy
  row=($(centre "row 1001 2"))
  play=($(centre "window 1000"))
  dy=$(top)
  # "C (8fr)", the third chord of the first root: all six strings sound.
  pick $((wx + row[0])) $((wy + row[1]))
  # Each click comes after the device was closed for silence: the first click after idle.
  "$probe" click $((wx + play[0])) $((wy + play[1])) "$trials" 1500
  # Across slot 5 alone, 0.6 s apart: the tone has ended, the device is still open.
  "$probe" drag $((wx + 18)) $((wx + 32)) $((wy + dy + 120)) "$trials" 600
  "$probe" strum $((wx + play[0])) $((wy + play[1])) 10
  [ -z "${VELANTRO_LATENCY_IDLE_STRUMS:-}" ] || "$probe" strum $((wx + play[0])) $((wy + play[1])) 5 3000
  "$probe" motion $((wx + 10)) $((wx + 110)) $((wy + dy + 120)) 400 "$pid"
  # The steel voice (View, Steel Voice) against the pocket voice in the same run, their
  # clicks interleaved (pocket, steel, steel, pocket in each block), each once the last
  # has faded, the device open for both: medians, quartiles and the blocks' differences.
  "$probe" voices $((wx + play[0])) $((wy + play[1])) "${VELANTRO_LATENCY_VOICE_BLOCKS:-12}"
  sleep 3
  idle "$pid"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

measure_floor() {
  "$floor" >"$work/floor.log" 2>&1 &
  local pid=$!
  pids+=($pid)
  read -r wx wy < <(window '^velantro-latency-floor$')
  sleep 1
  "$probe" click $((wx + 120)) $((wy + 80)) "$trials" 1500
  "$probe" drag $((wx + 110)) $((wx + 130)) $((wy + 240)) "$trials" 600
  "$probe" strumkey $((wx + 120)) $((wy + 300)) 10
  "$probe" motion $((wx + 60)) $((wx + 180)) $((wy + 240)) 400 "$pid"
  sleep 3
  idle "$pid"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

measure_program | sed 's/^/program /'
measure_floor | sed 's/^/floor   /'
