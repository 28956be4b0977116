# shellcheck shell=bash disable=SC2154  # root and work are the sourcing script's
# Sourced by the benchmark scripts: the pieces they share. Each script
# defines fail (its message, exit status 2) and, before it times anything,
# core (the core to pin to) and work (its temporary folder).

# bench_build_program FOLDER STATIC: matrix_report built in FOLDER, Release,
# fully static when STATIC is ON; no tests, no benchmarks.
bench_build_program() {
  cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=Release -DMATRIX_REPORT_STATIC="$2" \
    -DMATRIX_REPORT_TESTS=OFF -DMATRIX_REPORT_BENCH=OFF >/dev/null || fail "configure failed ($1)"
  cmake --build "$1" --target matrix_report -j 4 >/dev/null || fail "build failed ($1)"
}

# bench_numbered_folders COUNT: the folders 00000 to COUNT - 1 in $work/old.
bench_numbered_folders() {
  mkdir "$work/old"
  (cd "$work/old" && seq -f "%05g" 0 $(($1 - 1)) | xargs mkdir) || fail "making the folders failed"
}

# An awk function for the generators: value() gives a matrix value like
# -1.434578E+08, its sign, digits and exponent from awk's rand().
# shellcheck disable=SC2034  # used by the scripts that source this one
bench_value_awk='
function value() {
  sign = rand() < 0.5 ? "-" : ""
  exponent = int(rand() * 41) - 20
  return sprintf("%s%d.%06dE%s%02d", sign, 1 + int(rand() * 9), int(rand() * 1000000),
    exponent < 0 ? "-" : "+", exponent < 0 ? -exponent : exponent)
}'

# seconds_of SCRIPT: runs it pinned to $core and prints the seconds it took.
seconds_of() {
  local start end
  start=$(date +%s%N)
  taskset -c "$core" bash "$1" || true
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.6f\n", ns / 1e9 }'
}

# The median of a column of numbers on standard input (status 1 for none).
median() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) exit 1
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# spread FORMAT: "min MIN  median MEDIAN  max MAX" of a column of numbers
# on standard input, each in the printf FORMAT.
spread() {
  sort -g | awk -v format="$1" '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "min " format "  median " format "  max " format "\n", v[1], m, v[NR] }'
}
