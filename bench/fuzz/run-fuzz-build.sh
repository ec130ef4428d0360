#!/usr/bin/env bash
# The fuzz targets' pace in the build they really run in (clang, libFuzzer,
# the sanitizers): times each fuzzer of the fuzz build on the inputs that
# bench_fuzz_pace generates for it, and prints inputs per second for each
# set: the catalog fuzzer's for each size and shape, ending with its figure
# at 2,000 bytes, then the getCatalog, maintenance, directory file and store fuzzers' for each
# course an input can take.
#   run-fuzz-build.sh BUILD_DIR FUZZ_BUILD_DIR
# BUILD_DIR holds bin/fuzz_pace, bin/getcatalog_fuzz_pace, bin/maintenance_fuzz_pace,
# bin/directory_file_fuzz_pace and bin/store_fuzz_pace (any build with the benchmarks),
# FUZZ_BUILD_DIR the fuzzers (built as scripts/test.sh builds them).
set -euo pipefail
build=$1
fuzz_build=$2
# The runs of each input: the catalog fuzzer's inputs take milliseconds, the
# others' far less, which the start of a fuzzer would outweigh.
runs_per_input=${TARVOCAT_FUZZ_PACE_RUNS:-10}
quick_runs_per_input=$((runs_per_input * 30))
inputs=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-fuzz-pace.XXXXXX")
trap 'rm -rf "$inputs"' EXIT

# Inputs per second of a fuzzer over the files of one set in a folder, each
# run the given number of times (libFuzzer runs given files without mutating
# them).
pace_of() {
  local fuzzer=$1 runs=$2 folder=$3 set=$4
  local files=("$folder/$set"-*)
  local start end
  start=$(date +%s.%N)
  "$fuzzer" -runs="$runs" "${files[@]}" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v n="$(( ${#files[@]} * runs ))" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", n / (e - s) }'
}

mkdir "$inputs/catalog"
"$build/bin/fuzz_pace" --save "$inputs/catalog"
echo "catalog_fuzzer (fuzz build), inputs per second"
printf '%8s  %20s  %20s\n' bytes "short fields" "empty fields"
for size in 33 500 2000; do
  short=$(pace_of "$fuzz_build/bin/catalog_fuzzer" "$runs_per_input" "$inputs/catalog" "short-$size")
  empty=$(pace_of "$fuzz_build/bin/catalog_fuzzer" "$runs_per_input" "$inputs/catalog" "empty-$size")
  printf '%8s  %20s  %20s\n' "$size" "$short" "$empty"
done
echo "fuzz build pace at 2000 bytes: $short inputs/s (short fields), $empty inputs/s (empty fields)"

# A target whose pace program lists its sets in SETS: a row for each.
for target in getcatalog maintenance directory_file store; do
  mkdir "$inputs/$target"
  "$build/bin/${target}_fuzz_pace" --save "$inputs/$target"
  echo "${target}_fuzzer (fuzz build), inputs per second"
  while IFS=$'\t' read -r set label; do
    printf '%12s  %s\n' "$(pace_of "$fuzz_build/bin/${target}_fuzzer" "$quick_runs_per_input" "$inputs/$target" "$set")" "$label"
  done <"$inputs/$target/SETS"
done
