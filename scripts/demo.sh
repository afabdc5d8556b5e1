#!/usr/bin/env bash
# Installs what is missing, builds, starts the simulated device as COM1 and runs the workstation
# against it; the simulator stops when the workstation exits.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --demo
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja ${CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"

bin="$build/bin"

# The channel table and a 10 ohm current cable for the simulator's demonstration channels
# (Pt100s, a Pt50, type K thermocouples, 12 mA through 10 ohm, 150 mV); an existing section stays.
add_ini_section() {
  local ini="$bin/vesk.ini" name=$1
  shift
  if [ -f "$ini" ] && grep -qi "^\[$name\]" "$ini"; then
    return
  fi
  { printf '[%s]\r\n' "$name"; printf '%s\r\n' "$@"; } >>"$ini"
}
add_ini_section "Current Cable Values" "01=10.00000"
add_ini_section "Channels" \
  "Chan1=|2|Demo 1|001|14|14|0|0|0|0|0|-1|-1|-50|200|0|1|3|00||" \
  "Chan2=|2|Demo 2|002|14|14|0|0|0|0|0|-1|-1|-50|200|0|1|3|00||" \
  "Chan3=|1|Demo 3|003|14|14|0|0|0|0|0|-1|-1|-50|200|0|1|3|00||" \
  "Chan4=|1|Demo 4|004|13|13|0|0|0|0|0|-1|-1|-50|200|0|1|3|00||" \
  "Chan5=|3|Demo 5|005|0|14|0|0|0|1|0|1|-1|0|600|0|-1|-1|00||" \
  "Chan6=|3|Demo 6|006|0|14|0|0|0|1|0|1|-1|0|600|0|-1|-1|00||" \
  "Chan7=|5|Demo 7|007|1|14|0|1|0|0|0|1|0|0|100|0|-1|-1|01||" \
  "Chan8=|6|Demo 8|008|0|14|0|0|0|-1|0|1|0|0|300|0|-1|-1|00||"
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
