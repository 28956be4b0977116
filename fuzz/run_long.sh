#!/usr/bin/env bash
# A longer fuzz run than the tests make: builds the fuzz preset and fuzzes
# TARGET (default: all of them, one after the other) for SECONDS (default
# 600). Inputs found go to build/fuzz/fuzz/corpus/<name>/, crashes to
# build/fuzz/fuzz/artifacts/<name>/; copy a crash input into
# fuzz/corpus/<name>/ to keep it replayed by every test build.
#
# Usage: fuzz/run_long.sh [TARGET [SECONDS]]
#   TARGET: parse_real6, token_read, program_flow, verify or all
# A target name or a time it does not know ends it with status 2 and the
# list of targets, before anything is built or made.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
known=(parse_real6 token_read program_flow verify)
target=${1:-all}
seconds=${2:-600}

# A wrong argument is said before anything is built or made.
usage() {
  echo "fuzz/run_long.sh: $1" >&2
  echo "usage: fuzz/run_long.sh [TARGET [SECONDS]]; TARGET is one of: ${known[*]} all" >&2
  exit 2
}
if [ "$target" = all ]; then
  targets=("${known[@]}")
elif [[ " ${known[*]} " == *" $target "* ]]; then
  targets=("$target")
else
  usage "no fuzz target \"$target\""
fi
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage "SECONDS must be a whole number above 0, not \"$seconds\""

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

build=$root/build/fuzz/fuzz
for name in "${targets[@]}"; do
  mkdir -p "$build/corpus/$name" "$build/artifacts/$name"
  echo "fuzzing $name for $seconds s" >&2
  "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name/" \
    "$build/corpus/$name" "$root/fuzz/corpus/$name"
done
