# Sourced by the test scripts that need an X server. start_xvfb starts Xvfb on
# a free display (Xvfb writes the display number to a descriptor once it
# listens, in two writes: the file is read to its newline), adds its pid to the
# caller's `pids` and exports DISPLAY. Needs the caller's `work` folder and
# `fail`.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=("$!")
  exec 3>&-
  for _ in $(seq 100); do [[ $(wc -l <"$work/display") -ge 1 ]] && break; sleep 0.1; done
  local number
  number=$(head -n1 "$work/display")
  [[ "$number" =~ ^[0-9]+$ ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$number"
}
