#!/usr/bin/env bash
# Takes docs/window.png: the window at 800 x 600 under a virtual X display after a few keys.
# Usage: window-screenshot.sh QUILLOGRAPH [KEY...] (xdotool key names; default: draw a curve
# and switch the status and position boxes on). The keys are sent once the title picture and
# the sign-on notice have passed (QG_SIGNON_WAIT seconds, 25 by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath "$1")"
shift
keys=("$@")
if [ ${#keys[@]} -eq 0 ]; then
  keys=(Insert Left Left Left Left F1)
  for _ in $(seq 9); do keys+=(Right); done
  keys+=(F1 Up Up Up Up Up F2 Down Down Down Down Down F3 w p)
fi
work="$(mktemp -d)"
cd "$work"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display.txt 2>/dev/null &
xvfb_pid=$!
trap 'kill "$window_pid" "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
window_pid=""
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 display.txt)"
SDL_AUDIODRIVER=dummy "$exe" >/dev/null 2>&1 &
window_pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillograph$' | head -1)"
xdotool windowfocus --sync "$window"
sleep 4                               # the title picture
xdotool key space                     # answers the sign-on's prompt as soon as it is shown
sleep "${QG_SIGNON_WAIT:-25}"
xdotool key --delay 80 "${keys[@]}"
sleep 2
xwd -silent -id "$window" | convert xwd:- -colors 16 "PNG8:$root/docs/window.png"
echo "wrote $root/docs/window.png"
