#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on an X display of its own: a private Xvfb that picks a free display
# number itself and tells it on a pipe once it accepts connections (-displayfd), so that
# GUI tests run side by side, none sharing a screen with another, none waiting on a clock.
# The server ends with the command; the command's exit status is returned.
#   private_display.sh COMMAND [ARG...]
set -uo pipefail

# What measures (the display and the command, with the servers it starts) runs above the
# priority the run has, where that is allowed (as root in CI), so that its captures and
# polls keep up on a loaded machine. A program under test is started back at the run's
# own priority, which VELANTRO_PROGRAM_NICENESS tells, and meets the load as it is.
export VELANTRO_PROGRAM_NICENESS=$(nice)
boost=()
if [ "$(nice -n -10 nice 2>/dev/null)" -lt "$VELANTRO_PROGRAM_NICENESS" ]; then
  boost=(nice -n -10)
fi

log=$(mktemp "${TMPDIR:-/tmp}/velantro-xvfb-XXXXXX") || exit 1
coproc xvfb { exec "${boost[@]}" Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>"$log"; }
server=$xvfb_PID
stop() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$log"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The number arrives when the server is ready; end of file when it could not start.
if ! read -r number <&"${xvfb[0]}"; then
  echo "Xvfb did not start:" >&2
  cat "$log" >&2
  exit 1
fi
unset WAYLAND_DISPLAY XAUTHORITY
DISPLAY=:$number "${boost[@]}" "$@"
