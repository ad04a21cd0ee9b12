#!/usr/bin/env bash
# The sliced sweep on a cluster, tried for real: a single-node Slurm (munged, slurmctld and
# slurmd started here as root with a minimal configuration in a temporary folder, on free
# ports, stopped afterwards) runs tools/sweep-array.sh as a job array of 4 slices and its
# final job; the file it puts together must equal the one-process sweep byte for byte, as CSV
# and as JSON Lines. GNU parallel on this machine must give the same bytes. Every wait is
# bounded; the daemons are stopped however the test ends.
#
#   bash tools/slurm-test.sh [PROGRAM]     PROGRAM: the built mulvorak (default build/mulvorak)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$here/build/mulvorak}")
[ -x "$program" ] || { echo "slurm-test.sh: no program at $program" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "slurm-test.sh: the daemons are started as root" >&2; exit 1; }
for tool in munged slurmctld slurmd sbatch sinfo parallel; do
  command -v "$tool" >/dev/null || { echo "slurm-test.sh: $tool missing (bash tools/setup.sh --ci)" >&2; exit 1; }
done

tmp=$(mktemp -d /tmp/mulvorak-slurm-XXXXXX)
chmod 755 "$tmp"
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap stop EXIT
fail() {
  echo "slurm-test.sh: $*" >&2
  for log in "$tmp"/*.log; do [ -f "$log" ] && { echo "--- $log" >&2; tail -20 "$log" >&2; }; done
  exit 1
}

# A port nobody listens on.
free_port() {
  local port
  for _ in $(seq 100); do
    port=$(shuf -i 20000-59999 -n 1)
    ss -Htln "sport = :$port" | grep -q . || { echo "$port"; return; }
  done
  fail "no free port"
}

# munge, with a key of its own and its socket in the folder.
dd if=/dev/urandom of="$tmp/munge.key" bs=1024 count=1 status=none
chmod 400 "$tmp/munge.key"
munged --key-file="$tmp/munge.key" --socket="$tmp/munge.sock" --pid-file="$tmp/munged.pid" \
  --log-file="$tmp/munged.log" --seed-file="$tmp/munge.seed" --force
pids+=("$(cat "$tmp/munged.pid")")

host=$(hostname -s)
mkdir -p "$tmp/state" "$tmp/spool"
cat > "$tmp/slurm.conf" <<EOF
ClusterName=mulvorak-test
SlurmctldHost=$host(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
AuthType=auth/munge
AuthInfo=socket=$tmp/munge.sock
CredType=cred/munge
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/slurmctld.log
SlurmdLogFile=$tmp/slurmd.log
MailProg=/bin/true
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
NodeName=$host NodeAddr=127.0.0.1 CPUs=4 State=UNKNOWN
PartitionName=test Nodes=$host Default=YES MaxTime=10 State=UP
EOF
export SLURM_CONF=$tmp/slurm.conf
slurmctld -D -f "$SLURM_CONF" > "$tmp/slurmctld-out.log" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" > "$tmp/slurmd-out.log" 2>&1 &
pids+=($!)
for _ in $(seq 60); do
  [ "$(sinfo -h -o %T 2>/dev/null)" = idle ] && break
  sleep 0.5
done
[ "$(sinfo -h -o %T 2>/dev/null)" = idle ] || fail "the node did not come up"

# The example tank over 15 walls and 9 covers (135 points, some failing their checks), in a
# folder of its own that the jobs share.
work=$tmp/work
mkdir "$work"
cp "$here/examples/BEISPIEL.ZUB" "$work/"
cd "$work"
sweep=(BEISPIEL --vary t-I=6:13:0.5 --vary h-F=1000:3000:250 --threads 1)
export MULVORAK=$program
for form in --csv --jsonl; do
  "$program" --sweep "${sweep[@]}" "$form" > "whole$form"
  timeout 120 bash "$here/tools/sweep-array.sh" slurm --slices 4 --out "$work/array$form" --wait \
    --sbatch "--time=5" -- "${sweep[@]}" "$form" || fail "the job array failed ($form)"
  [ -f "array$form" ] || fail "the final job wrote no array$form"
  cmp "whole$form" "array$form" || fail "the job array's $form differs from the one-process sweep"
  for k in 0 1 2 3; do grep -q . "array$form.log-$k" && fail "task $k wrote: $(cat "array$form.log-$k")"; done
  ls "array$form".part-* >/dev/null 2>&1 && fail "the final job left its parts behind"

  timeout 120 bash "$here/tools/sweep-array.sh" parallel --slices 4 --out "$work/parallel$form" \
    -- "${sweep[@]}" "$form" || fail "GNU parallel failed ($form)"
  cmp "whole$form" "parallel$form" || fail "GNU parallel's $form differs from the one-process sweep"
done
echo "slurm-test.sh: 4 slices on Slurm and on GNU parallel equal the one-process sweep (CSV, JSON Lines)"
