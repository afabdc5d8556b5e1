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
