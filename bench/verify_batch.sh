#!/usr/bin/env bash
# An archive of many old folders verified two ways:
#
#   one run    matrix_report --verify old/*      (every folder in one process)
#   by hand    for each folder: copy it to a scratch folder, run the report
#              there, compare the result file's bytes with the archived
#              one (cmp), as a user does without --verify
#
# The archive is generated: FOLDERS folders (default 10,000), each holding
# an input under the report's name and the result file that the report
# wrote for it, from a fixed seed: inputs of 1 to 10 rows and columns of
# values like -1.434578E+08, some with a decimal comma (a run that stops
# with 106); of the result files, one in twenty under REZULTAT.TXT, and
# some changed as old files are: line ends converted to LF, a byte 26
# added, cut at a 128-byte block, one byte changed, or missing.
# Both ways run pinned to one core (taskset -c CORE), by default the last
# of the CPUs this process may use (bench/allowed_core.sh).
#
# Before the timing the script makes sure that both ways say the same: for
# each folder, in order, the one run's verdict (the same, different, a file
# missing) is the status cmp gave by hand (0, 1, 2).
#
# Each round times the one run, then the way by hand, once each, and forms
# the ratio of the second's time to the first's. Printed: each way's min,
# median and max time over the rounds, and the ratio's.
#
# Usage: bench/verify_batch.sh
# Environment: BUILD_DIR (default build-bench, owned by this script), ROUNDS
# (default 3), FOLDERS (default 10000), CORE (the core to pin to), SEED (of
# the inputs, default 34).
# The goal: the one run at least 50 times faster than the way by hand, by
# the median of the round ratios.
# Exit status: 0 when the goal is met, 1 when it is missed (everything ran
# and every figure was printed), 2 on a failure.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
rounds=${ROUNDS:-3}
folders=${FOLDERS:-10000}
seed=${SEED:-34}
target=50

fail() {
  echo "verify_batch: $*" >&2
  exit 2
}

command -v taskset >/dev/null || fail "taskset is needed"
# shellcheck source=bench/allowed_core.sh
. "$root/bench/allowed_core.sh"
# shellcheck source=bench/bench_pieces.sh
. "$root/bench/bench_pieces.sh"
core=${CORE:-$(last_allowed_core)}

# ---- Build -----------------------------------------------------------------

echo "building in $build/default" >&2
bench_build_program "$build/default" OFF
program=$build/default/program/matrix_report

# ---- The archive -----------------------------------------------------------

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench_numbered_folders "$folders"

# Each input, and on one line of plan.txt its folder and what becomes of
# its result file.
awk -v seed="$seed" -v folders="$folders" -v top="$work/old" "$bench_value_awk"'
BEGIN {
  srand(seed)
  for (i = 0; i < folders; i++) {
    name = sprintf("%s/%05d/ishodnii.txt", top, i)
    rows = 1 + int(rand() * 10)
    cols = 1 + int(rand() * 10)
    printf "%d %d\n", rows, cols > name
    comma = rand() < 0.1 ? int(rand() * rows * cols) : -1
    for (n = 0; n < rows * cols + cols; n++) {
      v = value()
      if (n == comma) sub(/\./, ",", v)
      printf "%s%s", v, (n % cols == cols - 1) ? "\n" : " " > name
    }
    close(name)
    change = rand()
    fate = change < 0.05 ? "lf" : change < 0.10 ? "byte_26" : change < 0.15 ? "cut" : \
           change < 0.20 ? "byte" : change < 0.23 ? "missing" : i % 20 == 7 ? "upper" : "kept"
    printf "%05d %s\n", i, fate > (top "/../plan.txt")
  }
}' || fail "writing the inputs failed"

# The result files, written by the report itself, then changed.
while read -r folder fate; do
  dir=$work/old/$folder
  (cd "$dir" && "$program" >/dev/null 2>&1) || true
  result=$dir/rezultat.txt
  case $fate in
    lf) tr -d '\r' <"$result" >"$dir/x" && mv "$dir/x" "$result" ;;
    byte_26) printf '\032' >>"$result" ;;
    cut) size=$(wc -c <"$result") && truncate -s $(((size - 1) / 128 * 128)) "$result" ;;
    byte) printf 'Z' | dd of="$result" bs=1 seek=100 conv=notrunc status=none ;;
    missing) rm "$result" ;;
    upper) mv "$result" "$dir/REZULTAT.TXT" ;;
  esac
done <"$work/plan.txt"

cat >"$work/one_run.sh" <<SCRIPT
cd "$work" && exec "$program" --verify old/* >"$work/one_run.out"
SCRIPT
cat >"$work/by_hand.sh" <<SCRIPT
cd "$work" || exit 2
for folder in old/*; do
  rm -rf scratch
  cp -r "\$folder" scratch
  (cd scratch && "$program" >/dev/null 2>&1)
  result=\$(ls "\$folder" | grep -i -x rezultat.txt || echo rezultat.txt)
  cmp -s "scratch/\$result" "\$folder/\$result" 2>/dev/null
  echo \$?
done >"$work/by_hand.out"
SCRIPT

# ---- Both ways say the same ------------------------------------------------

set +e
taskset -c "$core" bash "$work/one_run.sh"
one_status=$?
set -e
taskset -c "$core" bash "$work/by_hand.sh"
[ "$one_status" -le 2 ] || fail "the one run ends with $one_status"
grep -v ': note: ' "$work/one_run.out" | awk '
  / cannot be read: / { print 2; next }
  /: the report of / { print 0; next }
  { print 1 }' >"$work/one_run.statuses"
cmp -s "$work/one_run.statuses" "$work/by_hand.out" ||
  fail "the one run's verdicts are not the statuses of the comparisons by hand"
echo "$folders folders: $(grep -c -x 0 "$work/by_hand.out") the report," \
  "$(grep -c -x 1 "$work/by_hand.out") different, $(grep -c -x 2 "$work/by_hand.out") missing;" \
  "status $one_status; the same both ways" >&2

# ---- Timing ----------------------------------------------------------------

: >"$work/times.txt"
for ((round = 1; round <= rounds; round++)); do
  one=$(seconds_of "$work/one_run.sh")
  by_hand=$(seconds_of "$work/by_hand.sh")
  echo "$one $by_hand" >>"$work/times.txt"
  echo "round $round: one run ${one}s, by hand ${by_hand}s" >&2
done

echo "verify of $folders folders on core $core, $rounds rounds:"
echo "  one run (s):    $(awk '{ print $1 }' "$work/times.txt" | spread %.3f)"
echo "  by hand (s):    $(awk '{ print $2 }' "$work/times.txt" | spread %.3f)"
ratios=$(awk '{ printf "%.2f\n", $2 / $1 }' "$work/times.txt")
echo "  by hand / one:  $(echo "$ratios" | spread %.1f)"
median=$(echo "$ratios" | median)
if awk -v m="$median" -v t="$target" 'BEGIN { exit !(m >= t) }'; then
  echo "goal met: the one run is at least $target times faster than the way by hand; exit status 0"
else
  echo "goal missed: the one run is less than $target times faster than the way by hand; exit status 1"
  echo "(every figure above is complete: a result of the measurement, not a failure of the script)"
  exit 1
fi
