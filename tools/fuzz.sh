#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*.cpp, with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each on its seed corpus for a while, as
# many at once as there are cores. Fails on the first crash, hang, sanitizer report or broken
# invariant; the input that caused it is left in build-fuzz/artifacts/.
#
#   bash tools/fuzz.sh              every target for 10 seconds (what CI runs)
#   bash tools/fuzz.sh 600          every target for 10 minutes
#   bash tools/fuzz.sh 600 fuzz_chain
#   MULVORAK_FUZZ_BUILD_DIR=DIR bash tools/fuzz.sh   in DIR; a folder configured already keeps
#                                   its options (CI fuzzes in its clang build of the tests)
#
# The seed corpus under fuzz/corpus/<target>/ is read, never written: new inputs go to a
# scratch corpus in build-fuzz/corpus/<target>/, which longer runs keep and grow.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
build=${MULVORAK_FUZZ_BUILD_DIR:-$here/build-fuzz}

bash "$here/tools/setup.sh" --ci
if [ -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DMULVORAK_FUZZ=ON >/dev/null
else
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMULVORAK_FUZZ=ON -DBUILD_TESTING=OFF -DMULVORAK_BENCH=OFF >/dev/null
fi
jobs=${MULVORAK_JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in "$here"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}" >/dev/null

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
# One target's run; its log in $build/TARGET.log, its status its findings'.
fuzz_one() {
  local target=$1 seeds="$here/fuzz/corpus/$1" scratch="$build/corpus/$1"
  mkdir -p "$scratch"
  [ -d "$seeds" ] || seeds=""
  # -timeout: one input taking more than 10 s is a hang. -error_exitcode: any finding fails.
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -max_len="$(max_len "$target")" -error_exitcode=77 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$scratch" ${seeds:+"$seeds"} \
    >"$build/$target.log" 2>&1
}
# The targets in rounds of as many as there are cores, each for its whole time.
for ((first = 0; first < ${#targets[@]}; first += jobs)); do
  round=("${targets[@]:first:jobs}")
  pids=()
  for target in "${round[@]}"; do
    echo "== $target: ${seconds}s"
    fuzz_one "$target" &
    pids+=($!)
  done
  failed=()
  for i in "${!round[@]}"; do
    wait "${pids[$i]}" || failed+=("${round[$i]}")
  done
  for target in "${round[@]}"; do
    grep -E '^stat::number_of_executed_units' "$build/$target.log" | sed "s/^/$target: /" || true
  done
  if [ ${#failed[@]} -gt 0 ]; then
    for target in "${failed[@]}"; do
      tail -n 60 "$build/$target.log"
      echo "fuzz.sh: $target found a fault; the input is in $build/artifacts/" >&2
    done
    exit 1
  fi
done
echo "fuzz.sh: no findings"
