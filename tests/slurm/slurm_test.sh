#!/usr/bin/env bash
# An experiment submitted with quorblet-batch --slurm to a real single-node
# Slurm cluster of the test's own: munge and the Slurm daemons started with
# configurations in a temporary folder (loopback ports, no cgroups), the
# merged rows and samples compared with the same experiment run here, the
# daemons stopped by their process ids and the folder removed.
#
#   slurm_test.sh BIN_DIR
#
# Exit 77 (skipped) when not root or when Slurm and munge are not installed.
set -uo pipefail
bin="$1"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the Slurm test runs its daemons as root, as CI does (not root here)"
  exit 77
fi
for tool in munged slurmctld slurmd sbatch squeue sinfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup.sh installs slurm-wlm and munge)"
    exit 77
  fi
done

dir="$(mktemp -d "${TMPDIR:-/tmp}/quorblet-slurm.XXXXXX")"
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$dir"
}
trap finish EXIT
fail() {
  echo "FAILED: $*"
  for log in "$dir"/slurmctld.log "$dir"/slurmd.log "$dir"/munge/munged.log "$dir"/parts/*.out; do
    [ -f "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
  done
  exit 1
}

# munge with a key and socket of its own.
mkdir -p "$dir/munge" "$dir/state" "$dir/spool" "$dir/work"
chmod 700 "$dir/munge"
head -c 1024 /dev/urandom > "$dir/munge/munge.key"
chmod 600 "$dir/munge/munge.key"
munged --foreground --force --socket="$dir/munge/munge.socket" --key-file="$dir/munge/munge.key" \
  --log-file="$dir/munge/munged.log" --pid-file="$dir/munge/munged.pid" \
  --seed-file="$dir/munge/munged.seed" >"$dir/munged.out" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do [ -S "$dir/munge/munge.socket" ] && break; sleep 0.1; done
[ -S "$dir/munge/munge.socket" ] || fail "munged did not start"

# Two free loopback ports for the controller and the node: ones that
# nothing answers on.
free_port() {
  local port
  while true; do
    port=$((20000 + RANDOM % 30000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}
ctld_port="$(free_port)"
node_port="$(free_port)"
while [ "$node_port" = "$ctld_port" ]; do node_port="$(free_port)"; done
cpus=2
cat >"$dir/slurm.conf" <<CONF
ClusterName=quorblet
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$node_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/munge/munge.socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
NodeName=quorblet0 NodeHostname=localhost NodeAddr=127.0.0.1 CPUs=$cpus RealMemory=1000 State=UNKNOWN
PartitionName=test Nodes=quorblet0 Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$dir/slurm.conf"
slurmctld -D -i -f "$SLURM_CONF" >"$dir/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D -N quorblet0 -f "$SLURM_CONF" >"$dir/slurmd.out" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do sinfo -h -o %T 2>/dev/null | grep -qx idle && break; sleep 0.2; done
sinfo -h -o %T 2>/dev/null | grep -qx idle || fail "the node did not come up"

# The experiment: small, two points, a few seeds, with samples.
experiment=(--seeds 144-149 --ticks 2000 --no-draw --jobs 1 --vary mating_exponent=0,8)
cd "$dir/work"
"$bin/quorblet-batch" "${experiment[@]}" --samples local-samples.csv >local.csv 2>local.err \
  || fail "the local run"
submitted="$("$bin/quorblet-batch" "${experiment[@]}" --samples samples.csv --slurm 3 --out parts 2>"$dir/submit.err")" \
  || fail "--slurm: $(cat "$dir/submit.err")"
echo "$submitted"
progress="$(echo "$submitted" | sed -n 's/^progress: //p')"
[ -n "$progress" ] || fail "no progress command in: $submitted"
[ -x parts/experiment.sh ] || fail "no job script kept"
for _ in $(seq 1 600); do
  [ -z "$($progress --noheader 2>/dev/null)" ] && break
  sleep 0.2
done
[ -z "$($progress --noheader 2>/dev/null)" ] && [ -f parts/rows.csv ] || fail "the merge job wrote no rows"
cmp -s parts/rows.csv local.csv || fail "the merged rows differ from the local run's"
cmp -s samples.csv local-samples.csv || fail "the merged samples differ from the local run's"
tail -n 1 parts/merge.out | cmp -s - <(tail -n 1 local.err) || fail "the merge's summary differs"
for k in 1 2 3; do [ -f "parts/part-$k-of-3.csv" ] || fail "part $k is missing"; done
# The rows' record is beside them under their name: they can be carried on.
[ -f parts/rows.csv.experiment.toml ] && [ ! -e parts/rows.csv.part.experiment.toml ] \
  || fail "the merged rows' record is not beside them: $(ls parts)"
"$bin/quorblet-batch" "${experiment[@]}" --resume parts/rows.csv 2>"$dir/resume.err" \
  || fail "the merged rows cannot be carried on: $(cat "$dir/resume.err")"
cmp -s parts/rows.csv local.csv || fail "the merged rows changed when carried on"
echo "1 passed, 0 failed"
