#!/usr/bin/env bash
# A sweep too large for one machine, cut into slices of the grid's point numbers
# (mulvorak --sweep ... --points FIRST:COUNT) and run on many: put one after the other, the
# slices' outputs are the whole sweep byte for byte (CSV, or JSON Lines with --jsonl).
#
#   sweep-array.sh slurm    --slices N --out FILE [--sbatch "OPTIONS"] [--wait] -- SWEEP...
#       a Slurm job array (sbatch --array=0-N-1), each task writing its slice to FILE.part-K,
#       and a final job, started when every task has succeeded, putting them together in FILE
#   sweep-array.sh parallel --slices N --out FILE [--hosts LIST] -- SWEEP...
#       the same with GNU parallel: the slices run over ssh on the machines of LIST (as
#       parallel -S takes it: "4/host1,host2", ":" for this machine; without: this machine)
#       and are written to FILE in order
#
# SWEEP... are the arguments of mulvorak --sweep: NAME --vary ... [--csv|--jsonl]
# [--threads N]. The program is $MULVORAK (default: mulvorak on the PATH); it, the script and
# the input file must be at the same path on every machine (a shared folder), except that
# parallel copies the input file to machines without one (its own --basefile). FILE is
# written only when every slice succeeded.
set -euo pipefail

script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
mulvorak=${MULVORAK:-mulvorak}

usage() {
  sed -n '2,23p' "$script" | sed 's/^# \{0,1\}//' >&2
  exit 64
}
fail() {
  echo "sweep-array.sh: $*" >&2
  exit 1
}

# The slice K of N of a grid of TOTAL points, as FIRST:COUNT (the first TOTAL mod N slices
# one point longer).
slice_of() {
  local k=$1 n=$2 total=$3
  local first=$((k * total / n)) next=$(((k + 1) * total / n))
  echo "$first:$((next - first))"
}

# The number of slices: as asked, but no more than there are points.
slices_for() {
  local asked=$1 total=$2
  [ "$asked" -gt "$total" ] && asked=$total
  echo "$asked"
}

mode=${1:-}
[ $# -gt 0 ] && shift
case "$mode" in
  task)
    # One array task: sweep-array.sh task N TOTAL FILE -- SWEEP...
    n=$1 total=$2 out=$3
    shift 4
    k=${SLURM_ARRAY_TASK_ID:?"not a task of a Slurm job array"}
    threads=()
    [ -n "${SLURM_CPUS_PER_TASK:-}" ] && threads=(--threads "$SLURM_CPUS_PER_TASK")
    part="$out.part-$k"
    "$mulvorak" --sweep "$@" "${threads[@]}" --points "$(slice_of "$k" "$n" "$total")" > "$part.tmp"
    mv "$part.tmp" "$part"
    exit 0
    ;;
  join)
    # The final job: sweep-array.sh join N FILE
    n=$1 out=$2
    for ((k = 0; k < n; k++)); do
      [ -f "$out.part-$k" ] || fail "$out.part-$k fehlt"
    done
    for ((k = 0; k < n; k++)); do cat "$out.part-$k"; done > "$out.tmp"
    mv "$out.tmp" "$out"
    for ((k = 0; k < n; k++)); do rm -f "$out.part-$k"; done
    exit 0
    ;;
  slurm | parallel) ;;
  *) usage ;;
esac

slices="" out="" sbatch_options="" hosts="" wait=false
while [ $# -gt 0 ]; do
  case "$1" in
    --slices) slices=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --sbatch) sbatch_options=$2; shift 2 ;;
    --hosts) hosts=$2; shift 2 ;;
    --wait) wait=true; shift ;;
    --) shift; break ;;
    *) usage ;;
  esac
done
[ -n "$slices" ] && [ -n "$out" ] && [ $# -gt 0 ] || usage
[[ "$slices" =~ ^[1-9][0-9]*$ ]] || fail "--slices braucht eine Anzahl ab 1: \"$slices\""
out=$(realpath -m "$out")
sweep=("$@")

# The grid's size, from the program itself (it also checks every range before anything runs).
total=$("$mulvorak" --sweep "${sweep[@]}" --count) || exit $?
n=$(slices_for "$slices" "$total")

if [ "$mode" = slurm ]; then
  # shellcheck disable=SC2086  # --sbatch holds several options
  array=$(sbatch --parsable --job-name=mulvorak-sweep --chdir="$PWD" --array=0-$((n - 1)) \
    --output="$out.log-%a" $sbatch_options \
    --wrap="$(printf '%q ' bash "$script" task "$n" "$total" "$out" -- "${sweep[@]}")")
  array=${array%%;*}
  waiting=()
  $wait && waiting=(--wait)
  # shellcheck disable=SC2086
  sbatch --parsable --job-name=mulvorak-sweep-join --chdir="$PWD" --dependency=afterok:"$array" \
    --kill-on-invalid-dep=yes --output="$out.log-join" $sbatch_options "${waiting[@]}" \
    --wrap="$(printf '%q ' bash "$script" join "$n" "$out")" > /dev/null
  $wait || echo "Job-Array $array: $n Teile von $total Rechenpunkten; $out, wenn alle fertig sind"
  exit 0
fi

# GNU parallel: the slices in order (--keep-order), each on whichever machine is free; the
# whole run stops at the first slice that fails.
remote=()
if [ -n "$hosts" ]; then
  name=${sweep[0]}
  remote=(-S "$hosts" --workdir . )
  [ -f "$name" ] && remote+=(--basefile "$name")
  [ -f "$name.ZUB" ] && remote+=(--basefile "$name.ZUB")
fi
for ((k = 0; k < n; k++)); do slice_of "$k" "$n" "$total"; done |
  parallel --will-cite --keep-order --halt now,fail=1 "${remote[@]}" \
    "$(printf '%q ' "$mulvorak" --sweep "${sweep[@]}") --points {}" > "$out.tmp" ||
  { rm -f "$out.tmp"; fail "ein Teil ist gescheitert; $out nicht geschrieben"; }
mv "$out.tmp" "$out"
