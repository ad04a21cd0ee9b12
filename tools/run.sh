#!/usr/bin/env bash
# Builds Mulvorak (without tests, in build-run/) and starts it in the current terminal; any
# arguments go to the program (bash tools/run.sh --print BEISPIEL -o -).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build-run
bash "$here/tools/setup.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DMULVORAK_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target mulvorak >/dev/null
exec "$build/mulvorak" "$@"
