#!/usr/bin/env bash
# Builds Mulvorak (without tests, in build-run/) and starts it in the current terminal; any
# arguments go to the program (bash tools/run.sh --print examples/BEISPIEL.ZUB -o -).
#
#   MULVORAK_JOBS=N bash tools/run.sh   build with N jobs (default: one per core)
#
# The first build shows its progress on standard error (it takes a while); later ones, which
# build only what changed, are quiet unless they fail. Standard output is the program's alone.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build-run
jobs=${MULVORAK_JOBS:-$(nproc)}
bash "$here/tools/setup.sh"
if [ -x "$build/mulvorak" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DMULVORAK_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$jobs" --target mulvorak >/dev/null
else
  echo "run.sh: first build of the program in build-run/ with $jobs jobs (MULVORAK_JOBS)" >&2
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DMULVORAK_BENCH=OFF >&2
  cmake --build "$build" -j "$jobs" --target mulvorak >&2
  echo "run.sh: built; starting the program" >&2
fi
exec "$build/mulvorak" "$@"
