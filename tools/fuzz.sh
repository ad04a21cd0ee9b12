#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*.cpp, with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each on its seed corpus for a while.
# Fails on the first crash, hang, sanitizer report or broken invariant; the input that
# caused it is left in build-fuzz/artifacts/.
#
#   bash tools/fuzz.sh              every target for 10 seconds (what CI runs)
#   bash tools/fuzz.sh 600          every target for 10 minutes
#   bash tools/fuzz.sh 600 fuzz_chain
#
# The seed corpus under fuzz/corpus/<target>/ is read, never written: new inputs go to a
# scratch corpus in build-fuzz/corpus/<target>/, which longer runs keep and grow.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
build=${MULVORAK_FUZZ_BUILD_DIR:-$here/build-fuzz}

bash "$here/tools/setup.sh" --ci
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMULVORAK_FUZZ=ON -DBUILD_TESTING=OFF -DMULVORAK_BENCH=OFF >/dev/null
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake --build "$build" -j "$jobs" >/dev/null

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in "$here"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# Inputs longer than a target can use only slow it down.
max_len() {
  case "$1" in
    fuzz_numeric) echo 64 ;;
    fuzz_field_editor) echo 1024 ;;
    fuzz_web_api) echo 1048576 ;;  # the server's whole body limit: deep nesting needs room
    fuzz_many_files) echo 65536 ;;
    *) echo 8192 ;;
  esac
}

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  seeds="$here/fuzz/corpus/$target"
  scratch="$build/corpus/$target"
  mkdir -p "$scratch"
  [ -d "$seeds" ] || seeds=""
  echo "== $target: ${seconds}s"
  # -timeout: one input taking more than 10 s is a hang. -error_exitcode: any finding fails.
  if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -max_len="$(max_len "$target")" -error_exitcode=77 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "$scratch" ${seeds:+"$seeds"} \
        >"$build/$target.log" 2>&1; then
    tail -n 60 "$build/$target.log"
    echo "fuzz.sh: $target found a fault; the input is in $build/artifacts/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$build/$target.log" || true
done
echo "fuzz.sh: no findings"
