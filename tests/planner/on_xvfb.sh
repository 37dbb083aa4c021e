#!/usr/bin/env bash
# The planner on a real X server: its window tests with the xcb platform (the X
# clipboard, real windows), then the program itself started with a job file as
# the desktop entry starts it (azturn-planner FILE): its window must come up
# named after the file, and Ctrl+Q must end it with status 0.
# Usage: on_xvfb.sh PLANNER_TESTS AZTURN_PLANNER
set -euo pipefail
export LC_ALL=C.UTF-8
tests=$1
planner=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config"

"$tests"

cat >"$work/well.azjob" <<'JOB'
{"format": "azturn-planner job", "version": 1,
 "settings": {"target_azimuth": "20", "build_rate": "3"},
 "survey": {"rows": [["1200", "3.5", "310"], ["1230", "6.25", "318"]]}}
JOB
"$planner" "$work/well.azjob" >"$work/planner.log" 2>&1 &
app=$!
pids+=("$app")
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name 'well\.azjob' 2>/dev/null | head -n1) && [[ -n "$window" ]] && break
  sleep 0.2
done
[[ -n "$window" ]] || fail "no window named after the job: $(cat "$work/planner.log")"
# Keys typed as a person types them (XTEST), into the focused window.
xdotool windowfocus --sync "$window"
xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
kill -0 "$app" 2>/dev/null && fail "Ctrl+Q did not end the planner"
wait "$app" || fail "the planner ended with status $?: $(cat "$work/planner.log")"
echo "planner on X: ok"
