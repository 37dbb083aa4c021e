# Sourced by the test scripts and the screenshot scripts that need an X server.
# start_xvfb [SCREEN] starts Xvfb (SCREEN as Xvfb's -screen 0 takes it, by
# default 1600x1000x24) on a free display: Xvfb writes the display number to a
# descriptor once it listens, in two writes, so the file is read to its
# newline. It adds the server's pid to the caller's `pids` and exports DISPLAY.
# Needs the caller's `work` folder and `fail`.
start_xvfb() {
  local screen=${1:-1600x1000x24}
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  local server=$!
  pids+=("$server")
  exec 3>&-
  for _ in $(seq 100); do [[ $(wc -l <"$work/display") -ge 1 ]] && break; sleep 0.1; done
  local number
  number=$(head -n1 "$work/display")
  [[ "$number" =~ ^[0-9]+$ ]] && kill -0 "$server" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$number"
}
