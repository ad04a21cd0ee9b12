#!/usr/bin/env bash
# Builds Mulvorak and starts the dialogue in the current terminal.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/setup.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DMULVORAK_TESTS=OFF -DMULVORAK_BENCH=OFF >/dev/null
cmake --build "$here/build" -j "$(nproc)" --target mulvorak >/dev/null
exec "$here/build/mulvorak" "$@"
