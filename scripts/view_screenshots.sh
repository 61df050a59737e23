#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's pictures of the window: the View menu open, a chord found by its frets
# with its other names in the tip, one found by the name typed in the root box, and the
# window under a dark GTK theme. Taken on a display of its own (Xvfb), with input from
# xdotool, read back with GDK (python3-gi).
#
#   scripts/view_screenshots.sh [BUILD_DIR] [OUT_DIR]
# BUILD_DIR holds bin/velantro (default build/test); OUT_DIR gets view-menu.png,
# found-chord.png, found-by-name.png and dark-theme.png (default docs).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${VELANTRO_SHOTS_DISPLAY:-}" ]; then
  VELANTRO_SHOTS_DISPLAY=1 exec "$root/tests/support/private_display.sh" "$0" "$@"
fi

build=$(cd "${1:-$root/build/test}" && pwd)
out=$(mkdir -p "${2:-$root/docs}" && cd "${2:-$root/docs}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/velantro-shots-XXXXXX")
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# No sound, no saved state: the pictures alone.
export SDL_AUDIODRIVER=dummy HOME="$work" XDG_CONFIG_HOME="$work"
# Starts the program with the environment given (VAR=value...) and waits for its window
# and its controls' places: id, X, Y, WIDTH, HEIGHT and top are then set.
start() {
  rm -f "$work/controls.txt"
  env "$@" VELANTRO_CONTROL_RECTS="$work/controls.txt" "$build/bin/velantro" >"$work/program.log" 2>&1 &
  pid=$!
  id=$(xdotool search --sync --onlyvisible --name '^Velantro [0-9.]*$' | head -n1)
  for _ in $(seq 100); do [ -s "$work/controls.txt" ] && break; sleep 0.1; done
  eval "$(xdotool getwindowgeometry --shell "$id")" # X, Y, WIDTH, HEIGHT
  top=$(awk '$1 == "client" { print $3; exit }' "$work/controls.txt")
}
stop() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}
# The centre of a control ("window ID") or a list row ("row ID N"), in the window.
centre() {
  awk -v key="$1" 'index($0, key " ") == 1 { n = NF; print int($(n - 3) + $(n - 1) / 2), int($(n - 2) + $n / 2); exit }' \
    "$work/controls.txt"
}
# The screen's pixels from the window's corner, as a PNG.
shot() { # file width height
  /usr/bin/python3 - "$1" "$X" "$Y" "$2" "$3" <<'PY'
import sys, gi
gi.require_version('Gdk', '3.0')
from gi.repository import Gdk
path, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:])
Gdk.pixbuf_get_from_window(Gdk.get_default_root_window(), x, y, w, h).savev(path, 'png', [], [])
PY
}
# A point of the diagram, in the window.
at() { xdotool mousemove --sync $((X + $1)) $((Y + top + $2)); }
# The diagram's geometry (diagram/diagram_geometry.h): strings 14 pixels apart from x 25,
# the nut at y 70, fret rows 20 high; the open and muted marks above the nut.
string_x() { echo $((25 + 14 * (5 - $1))); }
row_y() { if [ "$1" -eq 0 ]; then echo 60; else echo $((70 + 20 * ($1 - 1) + 10)); fi; }

# The first root's first chord, then the View menu over it.
start
read -r cx cy < <(centre "row 1001 0")
xdotool mousemove --sync $((X + cx)) $((Y + cy)) click 1
sleep 0.5
xdotool key F10
sleep 1
shot "$out/view-menu.png" "$WIDTH" "$HEIGHT"
xdotool key Escape
sleep 0.5

# Find Chord by Frets from that chord (x32010): the B and the high E strings on the
# third fret, x32033.
xdotool key ctrl+f
sleep 0.3
for slot in 1 0; do
  at "$(string_x "$slot")" "$(row_y 3)"
  xdotool click 1
  sleep 0.3
done
# Resting on the diagram: the tip lists the shape's other names.
at 110 200
sleep 2
shot "$out/found-chord.png" "$WIDTH" "$HEIGHT"
xdotool key ctrl+f
sleep 0.3

# A name typed in the root box, and Enter: its root's list with it selected, drawn. The
# click goes to the box's text, left of its button.
read -r rx ry rh < <(awk '$1 == "window" && $2 == 1002 { print $3, $4, $6; exit }' "$work/controls.txt")
xdotool mousemove --sync $((X + rx + rh / 2)) $((Y + ry + rh / 2)) click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 50 'F#m7'
xdotool key Return
at 110 300
sleep 1
shot "$out/found-by-name.png" "$WIDTH" "$HEIGHT"
stop

# The dark theme: the controls and the dialog follow it, the diagram keeps its paper.
start GTK_THEME=Adwaita:dark
read -r cx cy < <(centre "row 1001 0")
xdotool mousemove --sync $((X + cx)) $((Y + cy)) click 1
at 110 300
sleep 1
shot "$out/dark-theme.png" "$WIDTH" "$HEIGHT"
