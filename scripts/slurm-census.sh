#!/usr/bin/env bash
# slurm-census.sh -- a life50-board census as a Slurm job array of shards and a merge job
# Usage: slurm-census.sh --shards N --out DIR [--tool PATH] [--no-wait] [--] CENSUS-ARGS...
# Task K writes DIR/shard-K.csv (renamed there only once its census ended well); the merge
# job, run when every task has, writes DIR/table.txt, which is printed. Run again with the
# same DIR, it submits only the shards that are missing.
set -euo pipefail

usage() {
    cat >&2 <<'EOT'
usage: slurm-census.sh --shards N --out DIR [--tool PATH] [--no-wait] [--] CENSUS-ARGS...
  Submits `life50-board census CENSUS-ARGS --shard K/N` for K = 1..N as a Slurm job array
  (requeued when a node fails), each writing DIR/shard-K.csv, and a merge job that depends
  on them and writes DIR/table.txt; then waits and prints the table (--no-wait: prints the
  job ids and returns). Again with the same DIR it submits only the shards still missing.
  --tool: life50-board's path on the nodes (default: the one on PATH, else /usr/games).
  Extra sbatch options (partition, account, time) come from SBATCH_* variables.
EOT
    exit 2
}

shards= out= tool= wait=1
while [ $# -gt 0 ]; do
    case $1 in
    --shards) [ $# -ge 2 ] || usage; shards=$2; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    --tool) [ $# -ge 2 ] || usage; tool=$2; shift 2 ;;
    --no-wait) wait=0; shift ;;
    -h | --help) usage ;;
    --) shift; break ;;
    *) break ;;
    esac
done
census=("$@")
[ -n "$shards" ] && [ -n "$out" ] && [ ${#census[@]} -gt 0 ] || usage
case $shards in '' | *[!0-9]* | 0*) echo "slurm-census.sh: --shards takes a whole number from 1" >&2; exit 2 ;; esac
for a in "${census[@]}"; do
    case $a in --shard | --shard=* | --merge | --csv)
        echo "slurm-census.sh: $a is the script's to give, not the census's" >&2; exit 2 ;;
    esac
done
if [ -z "$tool" ]; then
    tool=$(command -v life50-board || true)
    [ -n "$tool" ] || tool=/usr/games/life50-board
fi
[ -x "$tool" ] || { echo "slurm-census.sh: no life50-board at $tool (--tool names it)" >&2; exit 2; }
tool=$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")
for c in sbatch squeue; do
    command -v "$c" >/dev/null || { echo "slurm-census.sh: $c not found: is Slurm installed here?" >&2; exit 2; }
done

# The census's arguments are kept with its shards, so that a second run adds no shard of
# another census to them.
mkdir -p "$out"
out=$(cd "$out" && pwd)
kept=$out/census-args
if [ -e "$kept" ]; then
    if ! printf '%s\n' "$shards" "${census[@]}" | cmp -s - "$kept"; then
        echo "slurm-census.sh: $out holds shards of another census (see $kept)" >&2
        exit 2
    fi
else
    printf '%s\n' "$shards" "${census[@]}" >"$kept.new" && mv "$kept.new" "$kept"
fi

# The scripts each job runs: fixed text, their data only as arguments.
cat >"$out/shard-job.sh.new" <<'EOT'
#!/usr/bin/env bash
# One shard: its lines go to a file of this run's own and take the shard's name when the
# census ended well (a task cut short, or run again after a requeue, leaves no shard behind).
set -euo pipefail
tool=$1 out=$2 shards=$3
shift 3
k=$SLURM_ARRAY_TASK_ID
part=$out/shard-$k.csv.$SLURM_JOB_ID.${SLURM_RESTART_COUNT:-0}.part
threads=(-j "${SLURM_CPUS_PER_TASK:-1}")
for a in "$@"; do case $a in -j | -j*) threads=() ;; esac; done
"$tool" census "$@" --shard "$k/$shards" "${threads[@]}" >"$part"
mv "$part" "$out/shard-$k.csv"
EOT
cat >"$out/merge-job.sh.new" <<'EOT'
#!/usr/bin/env bash
# The whole census's table from its shards, named table.txt once complete.
set -euo pipefail
tool=$1 out=$2 shards=$3
files=()
for k in $(seq "$shards"); do files+=("$out/shard-$k.csv"); done
"$tool" census --merge "${files[@]}" >"$out/table.txt.part"
mv "$out/table.txt.part" "$out/table.txt"
EOT
for job in shard-job.sh merge-job.sh; do
    chmod +x "$out/$job.new" && mv "$out/$job.new" "$out/$job"
done

missing=()
for k in $(seq "$shards"); do
    [ -e "$out/shard-$k.csv" ] || missing+=("$k")
done
rm -f "$out/table.txt"

dependency=()
if [ ${#missing[@]} -gt 0 ]; then
    list=$(IFS=,; echo "${missing[*]}")
    array=$(sbatch --parsable --requeue --job-name=life50-census --array="$list" \
        --output="$out/shard-%a.log" "$out/shard-job.sh" "$tool" "$out" "$shards" "${census[@]}")
    array=${array%%;*}
    dependency=(--dependency="afterok:$array" --kill-on-invalid-dep=yes)
    echo "shards ${list} of $shards submitted as job $array" >&2
else
    echo "all $shards shards are in $out" >&2
fi
merge=$(sbatch --parsable "${dependency[@]}" --job-name=life50-census-merge \
    --output="$out/merge.log" "$out/merge-job.sh" "$tool" "$out" "$shards")
merge=${merge%%;*}
echo "merge submitted as job $merge" >&2
if [ "$wait" -eq 0 ]; then
    echo "${array:-} $merge"
    exit 0
fi

# Until the merge job has left the queue; a controller that does not answer is waited for.
while :; do
    if queued=$(squeue -h -j "$merge" -o %i 2>&1); then
        [ -n "$queued" ] || break
    else
        case $queued in *"Invalid job id"*) break ;; esac
    fi
    sleep 1
done
if [ -e "$out/table.txt" ]; then
    cat "$out/table.txt"
    exit 0
fi
missing=()
for k in $(seq "$shards"); do
    [ -e "$out/shard-$k.csv" ] || missing+=("$k")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "slurm-census.sh: shards $(IFS=,; echo "${missing[*]}") did not finish (their logs: $out/shard-K.log); run the same command again to submit them" >&2
else
    echo "slurm-census.sh: the merge failed: see $out/merge.log" >&2
fi
exit 1
