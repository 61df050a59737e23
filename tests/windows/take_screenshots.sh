#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of the running program under a virtual display: the window after a chord was
# chosen (by a real click in the chord list) and mid-strum with one string lit.
#   tests/windows/take_screenshots.sh [build dir] [output dir]
set -euo pipefail
build=${1:-build/test}
shots=${2:-/work/shots}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$shots"
fi
mkdir -p "$shots"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$build/bin/velantro" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Velantro [0-9.]*$' | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
crop=${WIDTH}x${HEIGHT}+$X+$Y
# The second row of the chord list (rows about 22 px high from client y 75).
xdotool mousemove $((X + 200)) $((Y + 108)) click 1
sleep 0.5
import -window root -crop "$crop" "$shots/app_chord_chosen.png"
# "Play Chord"; a quarter second in, the third sounding string is lit.
xdotool mousemove $((X + 78)) $((Y + 309)) click 1 &
sleep 0.25
import -window root -crop "$crop" "$shots/app_mid_strum.png"
wait %2 2>/dev/null || true
sleep 1
# The OK button at the right end of the command bar ends the program.
xdotool mousemove $((X + 267)) $((Y + 12)) click 1
wait $pid
