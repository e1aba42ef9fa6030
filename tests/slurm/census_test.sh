#!/usr/bin/env bash
# census_test.sh -- scripts/slurm-census.sh on a private two-node Slurm: a node lost in the
# middle (its tasks requeued on the other), a task that fails and a second run that submits
# only what is missing; each time the merged table must equal the census run in one piece.
# Usage: census_test.sh LIFE50-BOARD SCRIPT   (status 77: the machine cannot run Slurm)
set -uo pipefail
board=$1
script=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/scratch.sh"
. "$here/cluster.sh"
trap 'ClusterStop; chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
# A limit of its own, under ctest's: a test killed from outside would leave its daemons.
trap 'echo "FAIL: the census on Slurm took over two minutes" >&2; exit 1' TERM
(
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep 120 &
    sleeper=$!
    wait "$sleeper" && kill -TERM $$
) 2>/dev/null &
watchdog=$!

if ! why=$(ClusterCanRun); then
    echo "skipped: $why"
    exit 77
fi
ClusterStart || exit 1

census=(--all 3x3 --max 2000)
"$board" census "${census[@]}" >"$dir/whole.txt" || exit 1

# The tasks run the tool through a gate the test opens, so that the node can be lost while
# they run; a shard listed in fail-once ends in error on its first try.
cat >"$dir/gated-board" <<EOT
#!/bin/sh
while [ ! -e "$dir/open" ]; do sleep 0.1; done
for k in \$(cat "$dir/fail-once" 2>/dev/null); do
    case " \$* " in *" \$k/6 "*)
        sed -i "/^\$k\$/d" "$dir/fail-once"
        echo "shard \$k failed on purpose" >&2; exit 1 ;;
    esac
done
exec "$board" "\$@"
EOT
chmod +x "$dir/gated-board"

# Waits until COMMAND prints something, for at most 60 s.
WaitFor() {
    for _ in $(seq 300); do
        [ -n "$("$@" 2>/dev/null)" ] && return 0
        sleep 0.2
    done
    fail "waited a minute for: $*"
    return 1
}

out=$dir/census
"$script" --shards 6 --out "$out" --tool "$dir/gated-board" -- "${census[@]}" \
    >"$dir/table1.txt" 2>"$dir/err1.txt" &
run=$!
WaitFor squeue -h -t RUNNING -w n1 -o %i || exit 1
WaitFor squeue -h -t RUNNING -w n2 -o %i || exit 1
lost=$(squeue -h -t RUNNING -w n1 -o %i | sort | tr '\n' ' ')
# The node fails: its slurmd gone, the controller told, its tasks requeued elsewhere.
kill -9 "$slurmd_n1"
wait "$slurmd_n1" 2>/dev/null
scontrol update NodeName=n1 State=DOWN Reason=lost-in-test
WaitFor squeue -h -t PENDING -r -o %i || exit 1
array=$(squeue -h -r -o %F | sort -u | head -n 1)
scontrol update JobId="$array" StartTime=now >/dev/null 2>&1 || true
touch "$dir/open"
wait "$run"
status=$?
[ "$status" -eq 0 ] || fail "the census with a node lost ended with $status: $(cat "$dir/err1.txt")"
cmp -s "$dir/whole.txt" "$dir/table1.txt" ||
    fail "the table with a node lost differs from the whole census's: $(diff "$dir/whole.txt" "$dir/table1.txt")"
restarts=$(scontrol show job "$array" 2>/dev/null | grep -o 'Restarts=[1-9]' | head -n 1)
[ -n "$restarts" ] || fail "no task was requeued after the node was lost (running there: $lost)"

# A second run with everything in place submits no shard; one with two shards missing, and a
# third of them failing once, submits just those, says what failed, and the run after it mends.
"$script" --shards 6 --out "$out" --tool "$dir/gated-board" -- "${census[@]}" \
    >"$dir/table2.txt" 2>"$dir/err2.txt" || fail "a run with every shard in place failed: $(cat "$dir/err2.txt")"
grep -q "all 6 shards are in" "$dir/err2.txt" || fail "a run with every shard in place said: $(cat "$dir/err2.txt")"
cmp -s "$dir/whole.txt" "$dir/table2.txt" || fail "the table of the shards in place differs"

rm "$out/shard-2.csv" "$out/shard-5.csv"
echo 5 >"$dir/fail-once"
"$script" --shards 6 --out "$out" --tool "$dir/gated-board" -- "${census[@]}" \
    >"$dir/table3.txt" 2>"$dir/err3.txt"
status=$?
[ "$status" -eq 1 ] || fail "a run with a failing task ended with $status"
grep -q "shards 2,5 of 6 submitted" "$dir/err3.txt" || fail "the rerun submitted: $(cat "$dir/err3.txt")"
grep -q "shards 5 did not finish" "$dir/err3.txt" || fail "the failed task was reported as: $(cat "$dir/err3.txt")"
[ -s "$dir/table3.txt" ] && fail "a census with a shard missing printed a table"
[ -e "$out/shard-2.csv" ] || fail "shard 2 was not written again"

"$script" --shards 6 --out "$out" --tool "$dir/gated-board" -- "${census[@]}" \
    >"$dir/table4.txt" 2>"$dir/err4.txt" || fail "the mending run failed: $(cat "$dir/err4.txt")"
grep -q "shards 5 of 6 submitted" "$dir/err4.txt" || fail "the mending run submitted: $(cat "$dir/err4.txt")"
cmp -s "$dir/whole.txt" "$dir/table4.txt" || fail "the mended census's table differs"

# Another census's arguments are refused in that folder; the script's own options in the
# census's are refused too.
"$script" --shards 6 --out "$out" --tool "$board" -- --all 3x3 >/dev/null 2>"$dir/err5.txt" &&
    fail "a census of other boards was added to the folder"
grep -q "holds shards of another census" "$dir/err5.txt" || fail "another census was refused as: $(cat "$dir/err5.txt")"
"$script" --shards 2 --out "$dir/other" --tool "$board" -- --all 3x3 --shard 1/2 >/dev/null 2>&1 &&
    fail "--shard among the census's arguments was taken"

kill "$watchdog" 2>/dev/null
[ "$failures" -eq 0 ] || exit 1
echo "a census over 6 shards on two Slurm nodes, one lost in the middle, equals the whole"
