#!/usr/bin/env bash
# Installs what is missing, builds, starts the simulated device as COM1 and runs the workstation
# against it; the simulator stops when the workstation exits.
#
#   scripts/demo.sh [vesk arguments...]
#   scripts/demo.sh --walkthrough DIR   the operator's walk-through instead: the end-to-end and the
#                                       calibration tests run on a virtual display and save the
#                                       window at every step as numbered PNG files in DIR (earlier
#                                       ones there are replaced)
set -euo pipefail
cd "$(dirname "$0")/.."

walkthrough=""
if [ "${1:-}" = "--walkthrough" ]; then
  if [ $# -ne 2 ] || [ -z "$2" ]; then
    echo "usage: scripts/demo.sh --walkthrough DIR" >&2
    exit 2
  fi
  mkdir -p "$2"
  walkthrough=$(cd "$2" && pwd)
fi

scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja ${CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"

if [ -n "$walkthrough" ]; then
  rm -f "$walkthrough"/[0-9][0-9]-*.png
  export QT_QPA_PLATFORM=xcb VESK_WALKTHROUGH_DIR="$walkthrough"
  xvfb-run -a -s "-screen 0 1600x1000x24" "$build/tests/workstation_e2e_tests"
  xvfb-run -a -s "-screen 0 1600x1000x24" "$build/tests/workstation_calibration_window_tests" \
    --gtest_filter='*TheDemonstrationSetIsCalibratedThroughTheThreeDialogs'
  echo "demo: the walk-through's screenshots are in $walkthrough"
  exit 0
fi

bin="$build/bin"

# The channel table and a 10 ohm current cable for the simulator's demonstration channels
# (Pt100s, a Pt50, type K thermocouples, 12 mA through 10 ohm, 150 mV), from scripts/demo-vesk.ini;
# a section vesk.ini already has stays as it is.
add_demo_sections() {
  local ini="$bin/vesk.ini" line name keep=0
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    if [[ $line =~ ^\[(.*)\]$ ]]; then
      name=${BASH_REMATCH[1]}
      keep=1
      if [ -f "$ini" ] && grep -qi "^\\[$name\\]" "$ini"; then
        keep=0
      fi
    fi
    if [ "$keep" = 1 ] && [ -n "$line" ]; then
      printf '%s\r\n' "$line" >>"$ini"
    fi
  done <scripts/demo-vesk.ini
}
add_demo_sections
port_dir=$(mktemp -d "${TMPDIR:-/tmp}/vesk-ports.XXXXXX")
sim_pid=""

stop_simulator() {
  if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
    kill "$sim_pid"
    wait "$sim_pid" 2>/dev/null || true
  fi
  rm -rf "$port_dir"
}
trap stop_simulator EXIT
trap 'exit 130' INT TERM

export PORTIX_PORT_DIR="$port_dir"
if [ -x "$bin/vesk-devsim" ]; then
  "$bin/vesk-devsim" --port COM1 --dir "$port_dir" &
  sim_pid=$!
  for _ in $(seq 50); do
    [ -e "$port_dir/COM1" ] && break
    sleep 0.1
  done
  [ -e "$port_dir/COM1" ] || echo "demo: the simulated device did not create COM1 in $port_dir" >&2
else
  echo "demo: $bin/vesk-devsim is not built; the workstation starts without a simulated device" >&2
fi

"$bin/vesk" "$@"
