#!/usr/bin/env bash
# End to end through a real X display: the window at 800 x 600 must show, pixel for pixel (at
# the centre of each screen pixel, with sharp and with nearest scaling), what a scripted run of
# the same keys writes with @png; the close button asks the program's own
# quit question and is refused while that dialog is open; a window killed in the middle of a
# drawing offers it again at the next start. Also checks the no-display message.
# Usage: window_e2e.sh QUILLOGRAPH WINDOW_BUILT(0|1) [SEND_CLOSE]. Exit 77 means skipped.
set -uo pipefail
exe="$1"
window_built="$2"
send_close="${3:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
window_pid=""
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || fail "no work directory"
# The windows keep their recovery files here, never in the user's own state directory.
export XDG_STATE_HOME="$work/state"

# Without any display: one line pointing at --script, exit code 1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$exe" >out.txt 2>err.txt
rc=$?
[ "$rc" -eq 1 ] || fail "without a display the exit code was $rc, not 1"
[ "$(wc -l <err.txt)" -eq 1 ] || fail "without a display stderr was not one line: $(cat err.txt)"
grep -q -- "--script" err.txt || fail "the no-display line does not point at --script: $(cat err.txt)"

[ "$window_built" = 1 ] || skip "built without SDL2"
for tool in Xvfb xdotool xwd convert compare; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
: >empty.txt
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$exe" --script empty.txt >/dev/null 2>&1 ||
  skip "this build has no --script"

# The same keys scripted: pass the sign-on, three steps right, the position box, a curve bent
# by its second control point, zoom in; the EPS export up to its date question, which offers
# today's date in both runs, and Esc back; then Esc, which the close button stands for, and its
# quit question. Typed ahead, they must fit the 15-key buffer.
cat >keys.txt <<'KEYS'
Space
Right*3 p Ins F1 Right Down F1 Up F3 +
@png expected.png
F10 e n Enter Enter "d.eps" Enter Enter Enter
@png dated.png
Esc
Esc
@png quit.png
KEYS
timeout 60 "$exe" --script keys.txt >/dev/null 2>&1 || fail "the scripted run failed"
[ -f expected.png ] && [ -f dated.png ] && [ -f quit.png ] || fail "the scripted run wrote no pictures"

# A drawing for the window to lose: two curves, the second bent. What the window must show once
# it is recovered is that drawing loaded into a fresh start through the file menu.
cat >lost.txt <<'KEYS'
Space
@png blank.png
F1 Right*10 F1 F3 F1 Down*8 F1 Left*3 F2 Up*2 F3
@png lost.png
F10 s "lost.drw" Enter
KEYS
cat >loaded.txt <<'KEYS'
Space
F10 g "lost.drw" Enter
@png recovered.png
KEYS
timeout 60 "$exe" --script lost.txt >/dev/null 2>&1 && timeout 60 "$exe" --script loaded.txt \
  >/dev/null 2>&1 && [ -f blank.png ] && [ -f lost.png ] && [ -f recovered.png ] || fail "the scripted drawing failed"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display.txt 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
[ -s display.txt ] || skip "Xvfb did not start"
export DISPLAY=":$(head -1 display.txt)"

# Starts the window with the options given and waits for it to show; sets window_pid and
# window. Leaks are the unit tests' business; at exit the display and sound libraries leave
# blocks of their own that vary from run to run, so leak checking is off for the window.
open_window() {
  local what="$1"
  shift
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
    "$exe" "$@" >window_out.txt 2>&1 &
  window_pid=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillograph$' | head -1)"
  [ -n "$window" ] || fail "no window appeared$what: $(cat window_out.txt)"
  xdotool windowfocus --sync "$window"
}

open_window "" --scale 1
geometry="$(xdotool getwindowgeometry "$window" | grep Geometry)"
[[ "$geometry" == *"800x600"* ]] || fail "the window is not 800 x 600: $geometry"

# Waits until the window shows the picture PNG (up to $2 seconds): the 800 x 600 capture is
# brought back to 320 x 200 by sampling the centre of each 2.5 x 3 block.
shows() {
  for _ in $(seq "$2"); do
    sleep 1
    kill -0 "$window_pid" 2>/dev/null || fail "the window closed: $(cat window_out.txt)"
    xwd -silent -id "$window" >window.xwd || continue
    convert window.xwd -define sample:offset=50 -sample '320x200!' actual.png || continue
    compare -metric AE actual.png "$1" null: 2>diff.txt && return 0
  done
  return 1
}

# Start-up may show the title and sign-on first; keys typed meanwhile wait in the buffer.
xdotool key --delay 50 space Right Right Right p Insert F1 Right Down F1 Up F3 plus
shows expected.png 120 || fail "the window differs from the scripted run in $(cat diff.txt) pixels"
echo "PASS: the window shows what the scripted run wrote"
# Sharp scaling smooths the edges between screen pixels: colours between the screen's own
# appear in the window (nearest scaling shows only the screen's colours).
colours="$(convert window.xwd -format %k info:)"
screen_colours="$(convert expected.png -format %k info:)"
[ "$colours" -gt "$screen_colours" ] ||
  fail "sharp scaling shows only the screen's $colours colours: no smoothing took place"

xdotool key --delay 50 F10 e n Return Return d period e p s Return Return Return
shows dated.png 20 || fail "the export's date question differs in $(cat diff.txt) pixels"
xdotool key Escape
echo "PASS: the window's export offers today's date, as the scripted run does"

[ -n "$send_close" ] || skip "no X11 client to press the close button"
"$send_close" "$window" || fail "could not press the close button"
shows quit.png 10 || fail "closing did not ask the quit question ($(cat diff.txt) pixels differ)"
"$send_close" "$window"
sleep 1
shows quit.png 2 || fail "closing during the quit question changed the screen"
xdotool key y
for _ in $(seq 50); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.1; done
wait "$window_pid"
rc=$?
window_pid=""
[ "$rc" -eq 0 ] || fail "the program ended with exit code $rc: $(tail -5 window_out.txt)"
echo "PASS: the close button asks first, and is refused in the dialog"

# The run above scaled sharply (the default); plain nearest scaling shows the same centres.
open_window " with --pixels nearest" --scale 1 --pixels nearest
xdotool key --delay 50 space Right Right Right p Insert F1 Right Down F1 Up F3 plus
shows expected.png 120 || fail "with --pixels nearest the window differs in $(cat diff.txt) pixels"
colours="$(convert window.xwd -format %k info:)"
[ "$colours" -le "$screen_colours" ] ||
  fail "nearest scaling shows $colours colours, more than the screen's $screen_colours"
echo "PASS: nearest scaling shows the same picture"

# Killed in the middle of a drawing, started again and answered y: the same drawing. The window
# above goes first, and its drawing is kept apart from this one's.
kill "$window_pid"
wait "$window_pid" 2>/dev/null
window_pid=""
export XDG_STATE_HOME="$work/state-killed"
open_window " for the drawing to lose" --scale 1
# Past the sign-on first: the drawing's keys are more than the type-ahead buffer holds.
xdotool key space
shows blank.png 120 || fail "the first screen differs in $(cat diff.txt) pixels"
xdotool key --delay 50 F1 $(printf 'Right %.0s' $(seq 10)) F1 F3
xdotool key --delay 50 F1 $(printf 'Down %.0s' $(seq 8)) F1 Left Left Left F2 Up Up F3
shows lost.png 120 || fail "the drawing to lose differs in $(cat diff.txt) pixels"
kill -KILL "$window_pid"
wait "$window_pid" 2>/dev/null
window_pid=""
kept="$(ls "$XDG_STATE_HOME"/quillograph/recovery-*.drw 2>/dev/null | head -1)"
[ -n "$kept" ] || fail "the killed window left no recovery file"
cmp -s "$kept" lost.drw || fail "the recovery file is not the drawing a save gives"
open_window " after the kill" --scale 1
xdotool key --delay 50 space y
shows recovered.png 120 || fail "the recovered drawing differs in $(cat diff.txt) pixels"
echo "PASS: a killed window's drawing is recovered at the next start"
