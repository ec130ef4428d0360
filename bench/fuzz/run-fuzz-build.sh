#!/usr/bin/env bash
# The catalog fuzzer's pace in the build it really runs in (clang, libFuzzer,
# the sanitizers): times the fuzz build's catalog_fuzzer on the inputs that
# bench_fuzz_pace generates, and prints inputs per second for each size and
# shape, ending with the figure at 2,000 bytes.
#   run-fuzz-build.sh BUILD_DIR FUZZ_BUILD_DIR
# BUILD_DIR holds bin/fuzz_pace (any build with the benchmarks), FUZZ_BUILD_DIR
# bin/catalog_fuzzer (built as scripts/test.sh builds it).
set -euo pipefail
pace=$1/bin/fuzz_pace
fuzzer=$2/bin/catalog_fuzzer
runs_per_input=${TARVOCAT_FUZZ_PACE_RUNS:-10}
inputs=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-fuzz-pace.XXXXXX")
trap 'rm -rf "$inputs"' EXIT

"$pace" --save "$inputs" >/dev/null

# Inputs per second of the fuzzer over the files of one set, each run
# runs_per_input times (libFuzzer runs given files without mutating them).
pace_of() {
  local files=("$inputs/$1"-*)
  local start end
  start=$(date +%s.%N)
  "$fuzzer" -runs="$runs_per_input" "${files[@]}" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v n="$(( ${#files[@]} * runs_per_input ))" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", n / (e - s) }'
}

echo "catalog_fuzzer (fuzz build), inputs per second"
printf '%8s  %20s  %20s\n' bytes "short fields" "empty fields"
for size in 33 500 2000; do
  short=$(pace_of "short-$size")
  empty=$(pace_of "empty-$size")
  printf '%8s  %20s  %20s\n' "$size" "$short" "$empty"
done
echo "fuzz build pace at 2000 bytes: $short inputs/s (short fields), $empty inputs/s (empty fields)"
