#!/usr/bin/env bash
# A folder of many old files checked two ways, like against like:
#
#   one run    matrix_report --check old/*       (every folder in one process)
#   the loop   for d in old/*; do matrix_report --check "$d"; done
#
# The input is generated: FILES folders (default 10,000), each holding one
# input under the report's name, in lower case or, one in twenty, upper
# case, from a fixed seed: most are whole reports of 1 to 10 rows and
# columns of values like -1.434578E+08, some with CR LF line ends, some
# with values after the vector, some with a decimal comma (status 106),
# some with a header too large. Both ways run in the same folder with
# standard output to a file, pinned to one core (taskset -c CORE).
#
# Before the timing the script makes sure that both ways say the same: the
# one run's lines are the loop's, in the same order, and its status is the
# first status of the loop that is not 0.
#
# Each round times the one run, then the loop, once each, and forms the
# ratio of the loop's time to the one run's. Printed: each way's min,
# median and max time over the rounds, and the ratio's.
#
# Usage: bench/check_batch.sh
# Environment: BUILD_DIR (default build-bench, owned by this script), ROUNDS
# (default 5), FILES (default 10000), CORE (the core to pin to, default the
# last of the CPUs this process may use, as taskset -p lists them), SEED (of
# the inputs, default 26).
# The goal: the one run at least 20 times faster than the loop, by the
# median of the round ratios.
# Exit status: 0 when the goal is met, 1 when it is missed (everything ran
# and every figure was printed), 2 on a failure.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
rounds=${ROUNDS:-5}
files=${FILES:-10000}
seed=${SEED:-26}
target=20

fail() {
  echo "check_batch: $* (exit status 2: no measurement)" >&2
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

# ---- The folder of old files -----------------------------------------------

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench_numbered_folders "$files"

awk -v seed="$seed" -v files="$files" -v top="$work/old" "$bench_value_awk"'
BEGIN {
  srand(seed)
  for (i = 0; i < files; i++) {
    name = sprintf("%s/%05d/%s", top, i, i % 20 == 7 ? "ISHODNII.TXT" : "ishodnii.txt")
    kind = rand()
    line_end = rand() < 0.1 ? "\r\n" : "\n"
    rows = 1 + int(rand() * 10)
    cols = 1 + int(rand() * 10)
    if (kind < 0.05) {
      printf "%d %d%s", 11 + int(rand() * 20), cols, line_end > name
      close(name)
      continue
    }
    printf "%d %d%s", rows, cols, line_end > name
    comma = kind < 0.15 ? int(rand() * rows * cols) : -1
    for (n = 0; n < rows * cols; n++) {
      v = value()
      if (n == comma) sub(/\./, ",", v)
      printf "%s%s", v, (n % cols == cols - 1) ? line_end : " " > name
    }
    extra = kind > 0.9 ? cols + 1 + int(rand() * 5) : cols
    for (n = 0; n < extra; n++) printf "%s%s", value(), (n == extra - 1) ? line_end : " " > name
    close(name)
  }
}' || fail "writing the inputs failed"

cat >"$work/one_run.sh" <<SCRIPT
cd "$work" && exec "$program" --check old/* >"$work/one_run.out"
SCRIPT
cat >"$work/loop.sh" <<SCRIPT
cd "$work" || exit 2
first=0
for folder in old/*; do
  "$program" --check "\$folder"
  status=\$?
  [ "\$first" -ne 0 ] || first=\$status
done >"$work/loop.out"
exit "\$first"
SCRIPT

# ---- Both ways say the same ------------------------------------------------

set +e
taskset -c "$core" bash "$work/one_run.sh"
one_status=$?
taskset -c "$core" bash "$work/loop.sh"
loop_status=$?
set -e
[ "$one_status" -eq "$loop_status" ] ||
  fail "the one run ends with $one_status, the loop's first status that is not 0 is $loop_status"
cmp -s "$work/one_run.out" "$work/loop.out" || fail "the one run's lines are not the loop's"
verdicts=$(grep -c -v ': note: ' "$work/one_run.out")
[ "$verdicts" -eq "$files" ] || fail "$verdicts verdict lines for $files files"
echo "$files files, $(wc -l <"$work/one_run.out") lines, status $one_status, the same both ways" >&2

# ---- Timing ----------------------------------------------------------------

: >"$work/times.txt"
for ((round = 1; round <= rounds; round++)); do
  one=$(seconds_of "$work/one_run.sh")
  loop=$(seconds_of "$work/loop.sh")
  echo "$one $loop" >>"$work/times.txt"
  echo "round $round: one run ${one}s, loop ${loop}s" >&2
done

echo "check of $files files on core $core, $rounds rounds:"
echo "  one run (s):  $(awk '{ print $1 }' "$work/times.txt" | spread %.3f)"
echo "  loop (s):     $(awk '{ print $2 }' "$work/times.txt" | spread %.3f)"
ratios=$(awk '{ printf "%.2f\n", $2 / $1 }' "$work/times.txt")
echo "  loop / one:   $(echo "$ratios" | spread %.1f)"
median=$(echo "$ratios" | median)
if awk -v m="$median" -v t="$target" 'BEGIN { exit !(m >= t) }'; then
  echo "goal met: the one run is at least $target times faster than the loop; exit status 0"
else
  echo "goal missed: the one run is less than $target times faster than the loop; exit status 1:"
  echo "every figure above is complete, the speed goal was missed (a result of the measurement,"
  echo "not a fault; a loaded machine can miss it)"
  exit 1
fi
