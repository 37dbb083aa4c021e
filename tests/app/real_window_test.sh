#!/usr/bin/env bash
# The program in a real X server: starts it on a private Xvfb display, finds its
# window, checks the client size, presses "计算" with the mouse (the zero-build-rate
# box proves the click ran the command), types a calculation into the second
# page's inputs through the keyboard, presses "计算" again, closes the window the
# way a window manager would, and expects the program to end with status 0.
# Usage: real_window_test.sh AZTURN X_CLOSE_WINDOW
set -euo pipefail
# xdotool matches the window's UTF-8 title only in a UTF-8 locale; a fresh
# system may have none set. C.UTF-8 comes with every Debian.
export LC_ALL=C.UTF-8
azturn=$1
close_window=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb 1280x1024x24
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$azturn" >"$work/azturn.log" 2>&1 &
app=$!
pids+=("$app")

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^设计：Morvane$' | head -n1) ||
  fail "no window named 设计：Morvane"
geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
[[ "$width" == 617 && "$height" == 475 ]] || fail "client size ${width}x${height}, expected 617x475"
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")

# Button2 sits at (264, 144) on the page, 75 x 25; the page begins about 24 px
# below the notebook's top edge at y = 55.
click_calculate() {
  xdotool mousemove --sync $((left + 4 + 264 + 37)) $((top + 55 + 24 + 144 + 12)) click 1
}

# Every box reads "0": the build rate is zero, and the click shows the zero-build-rate box.
click_calculate
notice=$(timeout 10 xdotool search --sync --onlyvisible --name '^ 消息 !$' | head -n1) ||
  fail "the click on 计算 showed no zero-build-rate box"
"$close_window" "$notice"
for _ in $(seq 50); do xdotool search --onlyvisible --name '^ 消息 !$' >/dev/null || break; sleep 0.1; done

# The click left the focus on Button2; Tab goes through the three results, then
# to A1. Each box's text is selected as the keyboard enters it, so typing replaces it.
xdotool windowfocus --sync "$window"
xdotool key --window "$window" --delay 50 Tab Tab Tab Tab
xdotool type --window "$window" --delay 30 "30"
xdotool key --window "$window" Tab
xdotool type --window "$window" --delay 30 "40"
xdotool key --window "$window" Tab
xdotool type --window "$window" --delay 30 "3"
xdotool key --window "$window" Tab
xdotool type --window "$window" --delay 30 "60"
click_calculate
sleep 1
if xdotool search --onlyvisible --name '^ 消息 !$' >/dev/null; then
  fail "the typed build rate did not reach the calculation"
fi
# An exception box would carry the application title as its caption.
if xdotool search --onlyvisible --name "^$(basename "$azturn")\$" >/dev/null; then
  fail "the typed calculation failed with an exception box"
fi
kill -0 "$app" 2>/dev/null || fail "the program ended during the calculation: $(cat "$work/azturn.log")"

"$close_window" "$window"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end after its window was closed"
status=0
wait "$app" || status=$?
[[ $status == 0 ]] || fail "exit status $status: $(cat "$work/azturn.log")"
echo "real window: 617x475, calculated, closed with status 0"
