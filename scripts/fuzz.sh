#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, AddressSanitizer, UBSan) into build-fuzz/ and runs
# each for SECONDS (default 60) over a copy of its seed corpus, at most FUZZ_JOBS (default 3) at a
# time (FUZZ_TARGETS names some, default all). Prints executions and coverage per target; fails
# when a target finds anything, and keeps the input that did it in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
jobs=${FUZZ_JOBS:-3}
build=${FUZZ_BUILD_DIR:-build-fuzz}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The site_template target runs the protocol command on the libraries and templates of a regular
# build, which a fuzz build does not make.
program_build=${BUILD_DIR:-build}
[ -f "$program_build/build.ninja" ] || cmake -S . -B "$program_build" -G Ninja -DVESK_WERROR=ON >/dev/null
cmake --build "$program_build" --target portix libvesk vesk_templates -j "$(nproc)"

cmake -S . -B "$build" -G Ninja -DVESK_FUZZ=ON -DVESK_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVESK_PROGRAM_DIR="$(cd "$program_build" && pwd)/bin" "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_targets -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/findings"

# The workbook target also starts from the protocol templates as the tree has them: each one's
# parts as text (the target's part form), and the resistance template packed as the program gets it.
template_seeds() {
  local corpus=$1 kind stage operations='\001\002\001\001\005\003\001\001\n'
  for kind in resistance ktpr thermocouple current; do
    stage="$work/stage-$kind"
    mkdir -p "$stage"
    cp -r plug-ins/workbook/. "plug-ins/$kind/." "$stage/"
    {
      printf "$operations"
      (cd "$stage" && find . -type f | sort | while read -r part; do
        printf -- '--- %s\n' "${part#./}"
        cat "$part"
        printf '\n'
      done)
    } >"$corpus/$kind-parts"
  done
  (cd "$work/stage-resistance" && cmake -E tar cf "$work/resistance.xlsx" --format=zip '[Content_Types].xml' _rels xl)
  { printf "$operations"; cat "$work/resistance.xlsx"; } >"$corpus/resistance-packed"
}

# One target: its own copy of the seeds, so that the tree does not grow.
run_target() {
  local target=$1 dir="$work/$1"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  cp -r "fuzz/corpus/$target/." "$dir/corpus/"
  if [ "$target" = workbook ]; then template_seeds "$dir/corpus"; fi
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/log" 2>&1; then
    local units cov
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$dir/log" | tail -1)
    printf '%-16s ok  %12s executions  %s\n' "$target" "${units:-?}" "$cov"
  else
    cp "$dir"/artifacts/* "$build/findings/" 2>/dev/null || true
    printf '%-16s FINDING (input kept in %s/findings/)\n' "$target" "$build"
    grep -E 'ERROR|invariant broken|runtime error|SUMMARY' "$dir/log" | head -5
    return 1
  fi
}

targets=${FUZZ_TARGETS:-$(ls fuzz/corpus)}
failed=0
running=0
for target in $targets; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
