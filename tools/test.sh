#!/usr/bin/env bash
# Builds Mulvorak with its tests and benchmarks and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${MULVORAK_BUILD_DIR:-$here/build}
bash "$here/tools/setup.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
