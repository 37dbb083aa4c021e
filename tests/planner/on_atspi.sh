#!/usr/bin/env bash
# The planner read as a screen reader reads it: a private D-Bus session with
# the accessibility bus of at-spi2-core, an X server (Xvfb), Qt's AT-SPI bridge
# switched on, and the system Python reading the tree with pyatspi in a process
# of its own (atspi_answers.py), compared with azturn-cli.
# Usage: on_atspi.sh AZTURN_PLANNER AZTURN_CLI
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
planner=$1
cli=$2
if [[ -z "${AZTURN_IN_DBUS_SESSION:-}" ]]; then
  exec env AZTURN_IN_DBUS_SESSION=1 dbus-run-session -- "$0" "$@"
fi
export LC_ALL=C.UTF-8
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
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config"
# The accessibility bus, registered on the session bus, and its registry.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=("$!")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
/usr/bin/python3 "$here/atspi_answers.py" "$planner" "$cli" "$work"
