#!/usr/bin/env bash
# Whole-run time, like against like: matrix_report on a full 10 by 10 input
# beside two C programs on the same input, each linkage against its own:
#
#   default build (libc shared)  against  minimal_process, dynamic
#   static build (fully static)  against  minimal_process, static
#   quick_port, dynamic          against  minimal_process, dynamic
#   quick_port, static           against  minimal_process, static
#
# minimal_process (bench/minimal_process.c) is the cheapest process that does
# the same system work: it reads the input, writes a result file of the same
# size and the screen's bytes in one write each, and exits. quick_port
# (bench/quick_port.c) is the report written with doubles and printf, the
# peer. The script builds all of them itself. minimal_process also runs a
# second time in each linkage with its "blocks" argument: the same work in
# the 128-byte reads and writes that matrix_report must make, shown as the
# part of the gap that the block rules alone take. system_calls_only
# (bench/system_calls_only.c) makes the system calls of a matrix_report run
# and nothing else: the part of the gap that the calls take, and what is left
# for the program's own work.
#
# The input is generated: a 10 by 10 matrix and a vector of values like
# -1.434578E+08 (random digits, signs and exponents from a fixed seed), so
# that the run is a whole report. Every program runs in the same temporary
# folder, with standard input from /dev/null and standard output to
# /dev/null, in a session of its own (no terminal, so the screen's bytes go
# to standard output), pinned to one core.
#
# Each round times all six programs (hyperfine, its order turning from round
# to round) and takes each one's median; a ratio is formed per round from
# those medians. Printed: the median time of each program over all runs, and
# each ratio's min, median and max over the rounds.
#
# Usage: bench/whole_run.sh (what it is doing goes to standard error)
# Environment: BUILD_DIR (default build-bench, owned by this script), ROUNDS
# (default 30), RUNS (per program and round, default 100), CORE (the core to
# pin to, default the last of the CPUs this process may use, as taskset -p
# lists them), SEED (of the input, default 12).
# The goal, for each linkage (default build dynamic, static build static):
# matrix_report at most 1.10 times its same-work C program (minimal_process
# of that linkage), and ahead of quick_port of that linkage; both by the
# median of the round ratios.
# Exit status: 0 when the goal is met in both linkages, 1 when it is missed,
# 2 on a failure.
# Status 1 thus means that everything ran and every figure was printed,
# but the speed goal was missed: a result of the measurement, not a fault
# of the script (that is 2).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
rounds=${ROUNDS:-30}
runs=${RUNS:-100}
seed=${SEED:-12}
target=1.10

progress_open=  # a round's progress line is open on the terminal
fail() {
  [ -z "$progress_open" ] || echo >&2
  echo "whole_run: $* (exit status 2: no measurement)" >&2
  exit 2
}

# What the script is doing, on standard error, since building and measuring
# take a minute or more: a line per step. On a terminal the rounds share one
# line, rewritten as each begins.
progress() {
  echo "whole_run: $*" >&2
}
progress_round() {  # round
  if [ -t 2 ]; then
    printf '\rwhole_run: measuring, round %d of %d' "$1" "$rounds" >&2
    progress_open=yes
  else
    echo "whole_run: measuring, round $1 of $rounds" >&2
  fi
}
progress_rounds_done() {
  [ -z "$progress_open" ] || echo >&2
  progress_open=
}

command -v hyperfine >/dev/null || fail "hyperfine is needed"
command -v taskset >/dev/null || fail "taskset is needed"
# shellcheck source=bench/allowed_core.sh
. "$root/bench/allowed_core.sh"
# shellcheck source=bench/bench_pieces.sh
. "$root/bench/bench_pieces.sh"
core=${CORE:-$(last_allowed_core)}

# ---- Build -----------------------------------------------------------------

progress "building in $build: the default build (1 of 3)"
bench_build_program "$build/default" OFF
progress "building in $build: the static build (2 of 3)"
bench_build_program "$build/static" ON
progress "building in $build: the C programs (3 of 3)"
mkdir -p "$build/c"
for linkage in dynamic static; do
  flags=()
  [ "$linkage" = static ] && flags=(-static)
  for name in minimal_process system_calls_only quick_port; do
    cc -O2 "${flags[@]}" -o "$build/c/${name}_$linkage" "$root/bench/$name.c" ||
      fail "building $name ($linkage) failed"
  done
done

# ---- The input and the folder all run in -----------------------------------

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v seed="$seed" "$bench_value_awk"'
BEGIN {
  srand(seed)
  print "10 10"
  for (n = 0; n < 110; n++) printf "%s%s", value(), n % 10 == 9 ? "\n" : " "
}' >"$work/ishodnii.txt"

# One run of a program in the folder: its screen bytes and its result file.
run_once() {  # program, screen file, result file
  (cd "$work" && setsid -w "$@" </dev/null >"$work/screen.out") || return 1
  mv "$work/screen.out" "$2"
  mv "$work/rezultat.txt" "$3"
}

program_default=$build/default/program/matrix_report
program_static=$build/static/program/matrix_report
run_once "$program_default" "$work/default.screen" "$work/default.result" ||
  fail "matrix_report (default) failed on the input"
run_once "$program_static" "$work/static.screen" "$work/static.result" ||
  fail "matrix_report (static) failed on the input"
cmp -s "$work/default.screen" "$work/static.screen" || fail "the two builds' screens differ"
cmp -s "$work/default.result" "$work/static.result" || fail "the two builds' result files differ"
grep -q "Transponirovannaya" "$work/default.result" || fail "the run is not a whole report"
result_bytes=$(wc -c <"$work/default.result")
screen_bytes=$(wc -c <"$work/default.screen")

for linkage in dynamic static; do
  run_once "$build/c/quick_port_$linkage" "$work/quick.screen" "$work/quick.result" ||
    fail "quick_port ($linkage) failed on the input"
done
if cmp -s "$work/quick.screen" "$work/default.screen" &&
  cmp -s "$work/quick.result" "$work/default.result"; then
  quick_same="the same bytes as matrix_report"
else
  quick_same="not the same bytes as matrix_report (doubles round differently)"
fi

# ---- Timing ----------------------------------------------------------------

names=(default static minimal_dynamic minimal_static blocks_dynamic blocks_static calls_dynamic
  calls_static quick_dynamic quick_static)
declare -A commands=(
  [default]="$program_default"
  [static]="$program_static"
  [minimal_dynamic]="$build/c/minimal_process_dynamic $result_bytes $screen_bytes"
  [minimal_static]="$build/c/minimal_process_static $result_bytes $screen_bytes"
  [blocks_dynamic]="$build/c/minimal_process_dynamic $result_bytes $screen_bytes blocks"
  [blocks_static]="$build/c/minimal_process_static $result_bytes $screen_bytes blocks"
  [calls_dynamic]="$build/c/system_calls_only_dynamic $result_bytes $screen_bytes"
  [calls_static]="$build/c/system_calls_only_static $result_bytes $screen_bytes"
  [quick_dynamic]="$build/c/quick_port_dynamic"
  [quick_static]="$build/c/quick_port_static"
)

# Prints "ROUND NAME SECONDS" lines, one per run.
for ((round = 1; round <= rounds; round++)); do
  progress_round "$round"
  arguments=()
  for ((i = 0; i < ${#names[@]}; i++)); do
    name=${names[(i + round) % ${#names[@]}]}
    arguments+=(-n "$name" "${commands[$name]}")
  done
  json=$work/round$round.json
  (cd "$work" && setsid -w taskset -c "$core" hyperfine -N --style none --output null \
    --warmup 20 --runs "$runs" --export-json "$json" "${arguments[@]}" \
    >/dev/null 2>"$work/hyperfine.log") || {
    cat "$work/hyperfine.log" >&2
    fail "hyperfine failed"
  }
  # The export holds each command's name followed by its list of times, one
  # a line.
  awk -v round="$round" '
    /"command":/ { name = $0; sub(/.*"command": *"/, "", name); sub(/".*/, "", name) }
    /"times": \[/ { in_times = 1; next }
    in_times && /\]/ { in_times = 0 }
    in_times { gsub(/[ ,]/, ""); print round, name, $0 }' "$json"
done >"$work/times.txt"
progress_rounds_done

# Median time of a program over all runs, in microseconds.
median_us() {
  awk -v name="$1" '$2 == name { print $3 * 1e6 }' "$work/times.txt" | median
}

# The ratio of two programs' medians, round by round, one a line.
round_ratios() {  # numerator, denominator
  for ((round = 1; round <= rounds; round++)); do
    a=$(awk -v r="$round" -v n="$1" '$1 == r && $2 == n { print $3 }' "$work/times.txt" | median)
    b=$(awk -v r="$round" -v n="$2" '$1 == r && $2 == n { print $3 }' "$work/times.txt" | median)
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }'
  done
}

# "min MIN  median MEDIAN  max MAX" of the round ratios.
ratio_line() {  # numerator, denominator
  round_ratios "$1" "$2" | sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "min %.3f  median %.3f  max %.3f", v[1], m, v[NR] }'
}

ratio_median() {  # numerator, denominator
  round_ratios "$1" "$2" | median
}

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "whole run on a 10 by 10 input (values like -1.434578E+08, seed $seed): $rounds rounds"
echo "of $runs runs per program, hyperfine, pinned to core $core; $(nproc) cores, $cpu"
echo "outputs: result file $result_bytes bytes, screen $screen_bytes bytes; quick_port gives $quick_same"
echo
echo "median times over all runs (us):"
for name in "${names[@]}"; do
  printf "  %-16s %8.1f\n" "$name" "$(median_us "$name")"
done
echo
echo "ratios of the round medians, over the $rounds rounds:"
printf "  %-44s %s\n" "default build / minimal_process dynamic" "$(ratio_line default minimal_dynamic)"
printf "  %-44s %s\n" "static build / minimal_process static" "$(ratio_line static minimal_static)"
printf "  %-44s %s\n" "quick_port dynamic / minimal_process dynamic" "$(ratio_line quick_dynamic minimal_dynamic)"
printf "  %-44s %s\n" "quick_port static / minimal_process static" "$(ratio_line quick_static minimal_static)"
printf "  %-44s %s\n" "minimal, 128-byte blocks / minimal, dynamic" "$(ratio_line blocks_dynamic minimal_dynamic)"
printf "  %-44s %s\n" "minimal, 128-byte blocks / minimal, static" "$(ratio_line blocks_static minimal_static)"
printf "  %-44s %s\n" "system calls only / minimal, dynamic" "$(ratio_line calls_dynamic minimal_dynamic)"
printf "  %-44s %s\n" "system calls only / minimal, static" "$(ratio_line calls_static minimal_static)"
printf "  %-44s %s\n" "default build / system calls only, dynamic" "$(ratio_line default calls_dynamic)"
printf "  %-44s %s\n" "static build / system calls only, static" "$(ratio_line static calls_static)"
printf "  %-44s %s\n" "default build / quick_port dynamic" "$(ratio_line default quick_dynamic)"
printf "  %-44s %s\n" "static build / quick_port static" "$(ratio_line static quick_static)"

met=met
for pair in "default minimal_dynamic" "static minimal_static"; do
  # shellcheck disable=SC2086
  r=$(ratio_median $pair)
  awk -v r="$r" -v t="$target" 'BEGIN { exit !(r <= t) }' || met="NOT met"
done
for pair in "default quick_dynamic" "static quick_static"; do
  # shellcheck disable=SC2086
  r=$(ratio_median $pair)
  awk -v r="$r" 'BEGIN { exit !(r < 1) }' || met="NOT met"
done
echo
echo "goal: each linkage at most $target x its minimal_process and ahead of its quick_port"
if [ "$met" != met ]; then
  echo "(medians of the round ratios): NOT met; exit status 1: every figure above is complete,"
  echo "the speed goal was missed (a result of the measurement, not a fault; a loaded machine"
  echo "can miss it)"
  exit 1
fi
echo "(medians of the round ratios): met; exit status 0"
