#!/usr/bin/env bash
# Takes docs/window.png: the window at 800 x 600 under a virtual X display after a few keys.
# Usage: window-screenshot.sh QUILLOGRAPH [KEY...] (xdotool key names; default: pass the
# sign-on, a few steps right, the position box).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath "$1")"
shift
keys=("$@")
[ ${#keys[@]} -gt 0 ] || keys=(space Right Right Right Right Right p)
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
xdotool key --delay 50 "${keys[@]}"
sleep "${QG_SCREENSHOT_WAIT:-2}"   # longer when the title and sign-on are shown first
xwd -silent -id "$window" | convert xwd:- -colors 16 "PNG8:$root/docs/window.png"
echo "wrote $root/docs/window.png"
