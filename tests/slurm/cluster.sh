# cluster.sh -- a private Slurm on this machine for a test: munged, slurmctld and two slurmd
# (nodes n1 and n2, two CPUs each) with their own key, ports, state and logs under $dir.
# Sourced after tests/support/scratch.sh; ClusterStart starts it, ClusterStop (at exit) ends it.
# Needs root (slurmd runs jobs as their user) and Debian's slurm-wlm and munge.

ClusterCanRun() {
    [ "$(id -u)" -eq 0 ] || { echo "needs root to start slurmd"; return 1; }
    local c
    for c in munged mungekey slurmctld slurmd sbatch squeue scontrol; do
        command -v "$c" >/dev/null || { echo "$c is not installed"; return 1; }
    done
}

# Free ports on the loopback, chosen by the kernel.
FreePorts() {
    python3 -c 'import socket
s = [socket.socket() for _ in range('"$1"')]
for x in s: x.bind(("127.0.0.1", 0))
print(" ".join(str(x.getsockname()[1]) for x in s))'
}

cluster_pids=()
ClusterStop() {
    local p
    # Nothing of this cluster is kept: no daemon needs its orderly end.
    for p in "${cluster_pids[@]}"; do
        kill -9 "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    # What the nodes started outlives them: step daemons that wait for their slurmd and the
    # tasks under them. Each carries the marker slurmd was started with.
    local environ
    for environ in /proc/[0-9]*/environ; do
        if grep -qzx "LIFE50_TEST_CLUSTER=$dir" "$environ" 2>/dev/null; then
            p=${environ#/proc/}
            kill -9 "${p%/environ}" 2>/dev/null || true
        fi
    done
    pkill -9 -f "$dir/" 2>/dev/null || true
}

ClusterStart() {
    local c=$dir/cluster host ports
    host=$(hostname -s)
    mkdir -p "$c"/{munge,state,log,spool-n1,spool-n2}
    chmod 700 "$c/munge"
    mungekey --create --keyfile="$c/munge/key" 2>/dev/null
    munged --force --socket="$c/munge/socket" --key-file="$c/munge/key" \
        --pid-file="$c/munge/pid" --seed-file="$c/munge/seed" --log-file="$c/log/munged.log"
    cluster_pids+=("$(cat "$c/munge/pid")")
    read -r -a ports <<<"$(FreePorts 3)"
    cat >"$c/slurm.conf" <<EOT
ClusterName=life50test
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=${ports[0]}
SlurmdPort=${ports[1]}
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$c/munge/socket
CredType=cred/munge
StateSaveLocation=$c/state
SlurmdSpoolDir=$c/spool-%n
SlurmctldPidFile=$c/slurmctld.pid
SlurmdPidFile=$c/slurmd-%n.pid
SlurmctldLogFile=$c/log/slurmctld.log
SlurmdLogFile=$c/log/slurmd-%n.log
MpiDefault=none
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/backfill
# A scheduling pass every second: by default a job whose dependency ended may wait a minute.
SchedulerParameters=sched_interval=1,bf_interval=1
ReturnToService=2
JobRequeue=1
MinJobAge=600
SlurmdTimeout=30
InactiveLimit=0
NodeName=n1 NodeHostname=$host NodeAddr=127.0.0.1 Port=${ports[1]} CPUs=2 RealMemory=1000 State=UNKNOWN
NodeName=n2 NodeHostname=$host NodeAddr=127.0.0.1 Port=${ports[2]} CPUs=2 RealMemory=1000 State=UNKNOWN
PartitionName=test Nodes=n1,n2 Default=YES MaxTime=INFINITE State=UP
EOT
    export SLURM_CONF=$c/slurm.conf
    slurmctld -D -i -f "$SLURM_CONF" >"$c/log/slurmctld.out" 2>&1 &
    cluster_pids+=($!)
    local n
    for n in n1 n2; do
        LIFE50_TEST_CLUSTER=$dir slurmd -D -N "$n" -f "$SLURM_CONF" >"$c/log/slurmd-$n.out" 2>&1 &
        cluster_pids+=($!)
        eval "slurmd_$n=$!"
    done
    # Until both nodes take work.
    for _ in $(seq 150); do
        [ "$(sinfo -h -N -t idle -o %N 2>/dev/null | sort -u | wc -l)" -eq 2 ] && return 0
        sleep 0.2
    done
    echo "the private Slurm did not come up; its logs:" >&2
    tail -n 20 "$c"/log/* >&2
    return 1
}
