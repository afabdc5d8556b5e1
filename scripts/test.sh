#!/usr/bin/env bash
# Installs what is missing, builds everything (also in Release), runs every test and a short run of
# every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-format.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DVESK_WERROR=ON ${CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"
# Some of GCC's warnings come only from the optimiser at -O3: a Release tree must build clean too.
release=${RELEASE_BUILD_DIR:-build-release}
cmake -S . -B "$release" -G Ninja -DVESK_WERROR=ON ${CMAKE_ARGS:-} -DCMAKE_BUILD_TYPE=Release
cmake --build "$release" -j "$(nproc)"
# A few seconds per parser over its seeds, so that a change that crashes one is caught.
scripts/fuzz.sh "${FUZZ_SECONDS:-5}"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
