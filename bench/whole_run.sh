#!/usr/bin/env bash
# Whole-run time: matrix_report on a full 10 by 10 input against the floor of
# a process that does the same kind of work (bench/minimal_process.c: open a
# file, read it, create a file, write a few bytes, exit). Prints the median
# wall time of each and the ratio of the medians; the target is at most 1.3.
#
# Both run in the same temporary folder, with standard input from /dev/null
# and standard output to /dev/null, in a session of their own (no terminal,
# so the screen's bytes go to standard output). The result file is there
# from the warm-up on, so the timed runs empty it in place.
#
# The runs come in rounds whose order alternates, so that a change of load
# on the machine falls on both programs alike; the medians are taken over
# the runs of all rounds.
#
# Usage: bench/whole_run.sh
# Environment: BUILD_DIR (default build-bench, a Release build this script
# owns), ROUNDS (default 20), RUNS (per program and round, default 100).
# Exit status: 0 when the target is met, 1 when it is not, 2 on a failure.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
rounds=${ROUNDS:-20}
runs=${RUNS:-100}
target=1.3
golden=$root/tests/report/golden/all_ten_replaced

fail() {
  echo "whole_run: $*" >&2
  exit 2
}

# ---- Build -----------------------------------------------------------------

echo "building matrix_report (Release) in $build" >&2
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DMATRIX_REPORT_TESTS=OFF -DMATRIX_REPORT_BENCH=OFF >/dev/null || fail "configure failed"
cmake --build "$build" --target matrix_report -j "$(nproc)" >/dev/null || fail "build failed"
program=$build/report/matrix_report
minimal=$build/minimal_process
cc -O2 -o "$minimal" "$root/bench/minimal_process.c" || fail "building the minimal process failed"

# ---- The folder both run in ------------------------------------------------

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$golden/ishodnii.txt" "$work/ishodnii.txt"

# The timed run must be a whole report, not an early failure.
(cd "$work" && setsid -w "$program" </dev/null >"$work/screen.txt") ||
  fail "matrix_report failed on the 10 by 10 input"
cmp -s "$work/screen.txt" "$golden/stdout" || fail "unexpected screen output"
cmp -s "$work/rezultat.txt" "$golden/expected_rezultat.txt" || fail "unexpected result file"
rm -f "$work/screen.txt"

# ---- Timing ----------------------------------------------------------------

# Prints "minimal SECONDS" and "program SECONDS" lines, one per run.
time_with_hyperfine() {
  local round json
  local -a first second
  for ((round = 1; round <= rounds; round++)); do
    first=(-n minimal "'$minimal'") second=(-n program "'$program'")
    if ((round % 2 == 0)); then first=(-n program "'$program'") second=(-n minimal "'$minimal'"); fi
    json=$work/round$round.json
    (cd "$work" && setsid -w hyperfine -N --style none --output null --warmup 20 \
      --runs "$runs" --export-json "$json" "${first[@]}" "${second[@]}" \
      >/dev/null 2>"$work/hyperfine.log") || {
      cat "$work/hyperfine.log" >&2
      fail "hyperfine failed"
    }
    # The export holds each command's name followed by its list of times,
    # one a line.
    awk '
      /"command":/ { name = ($0 ~ /"minimal"/) ? "minimal" : "program" }
      /"times": \[/ { in_times = 1; next }
      in_times && /\]/ { in_times = 0 }
      in_times { gsub(/[ ,]/, ""); print name, $0 }' "$json"
  done
}

# Without hyperfine: the shell's clock around each run, the two programs
# alternating run by run. The shell's own start of a process is in both.
time_with_shell_clock() {
  setsid -w bash -c '
    cd "$1" || exit 2
    minimal=$2 program=$3 count=$4
    micros() { local t=${1/./}; echo $((10#$t)); }
    for ((i = 0; i < 20; i++)); do "$minimal"; "$program"; done </dev/null >/dev/null
    for ((i = 0; i < count; i++)); do
      t0=$EPOCHREALTIME; "$minimal" </dev/null >/dev/null
      t1=$EPOCHREALTIME; "$program" </dev/null >/dev/null
      t2=$EPOCHREALTIME
      echo "minimal $(( $(micros "$t1") - $(micros "$t0") ))e-6"
      echo "program $(( $(micros "$t2") - $(micros "$t1") ))e-6"
    done' _ "$work" "$minimal" "$program" $((rounds * runs)) || fail "timing loop failed"
}

if command -v hyperfine >/dev/null; then
  method="hyperfine, $rounds rounds of $runs runs, order alternating"
  time_with_hyperfine >"$work/times.txt"
else
  method="shell clock (hyperfine not found), runs alternating"
  time_with_shell_clock >"$work/times.txt"
fi

# Median of the times of one program, in microseconds.
median_us() {
  awk -v name="$1" '$1 == name { printf "%.3f\n", $2 * 1e6 }' "$work/times.txt" | sort -g |
    awk '{ v[NR] = $1 } END {
      if (NR == 0) exit 1
      if (NR % 2) printf "%.1f", v[(NR + 1) / 2]; else printf "%.1f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

count=$(awk '$1 == "program"' "$work/times.txt" | wc -l)
minimal_us=$(median_us minimal) || fail "no times for the minimal process"
program_us=$(median_us program) || fail "no times for matrix_report"
ratio=$(awk -v p="$program_us" -v m="$minimal_us" 'BEGIN { printf "%.3f", p / m }')
met=$(awk -v r="$ratio" -v t="$target" 'BEGIN { print (r <= t) ? "met" : "NOT met" }')

echo "whole run on a 10 by 10 input, $count runs each ($method)"
echo "  minimal C process: median $minimal_us us"
echo "  matrix_report:     median $program_us us"
echo "  ratio of medians:  $ratio (target at most $target: $met)"
[ "$met" = met ]
