#!/usr/bin/env bash
# Builds Mulvorak with its tests and benchmarks and runs every test. Whatever an earlier
# configuration of the build folder said, the tests and benchmarks are switched on here, and
# a build without a single test fails.
#
#   bash tools/test.sh                        in build/
#   bash tools/test.sh -DMULVORAK_WERROR=ON   warnings as errors (as CI builds)
#   MULVORAK_BUILD_DIR=build-x bash tools/test.sh -D...   another folder, more CMake options
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${MULVORAK_BUILD_DIR:-$here/build}
jobs=${MULVORAK_JOBS:-$(nproc)}
bash "$here/tools/setup.sh" --test
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DMULVORAK_BENCH=ON "$@"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs"
