#!/usr/bin/env bash
# Builds everything and runs every test: the native tests, the stand-in's
# tests and the end-to-end tests on every JDK of the machine; the install
# into a prefix; the Debian packages, installed on this machine and purged
# again; then the native tests and one end-to-end run again, built with
# AddressSanitizer and UndefinedBehaviorSanitizer; short runs of the five
# fuzzers over their seeds, and the functions they reach; and the cross
# builds for s390x, arm64 and ppc64el, each with its tests under qemu-user
# and its packages.
# TARVOCAT_FUZZ_SECONDS sets the length of the fuzz runs (60 by default):
# two lanes side by side, the fuzzers of each one after the other, sharing
# it.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=${TARVOCAT_FUZZ_SECONDS:-60}

# Each stage's heading tells how long the run has taken so far.
stage() {
  printf '\n==== %s ==== (%dm%02ds)\n' "$*" $((SECONDS / 60)) $((SECONDS % 60))
}

# Runs ctest on a build folder, keeping its output for the closing count. A
# failing test does not stop the later stages: the run reports everything
# and fails at its end.
passed=0 failed=0 status=0
run_ctest() {
  local build_dir=$1
  ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" | tee "$build_dir/ctest.log" || status=1
  count_ctest_log "$build_dir/ctest.log"
}

# Adds the counts of a ctest log to the closing count.
count_ctest_log() {
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$1" 2>/dev/null | tail -n 1 || true)
  if [[ -z $line ]]; then
    status=1
    return
  fi
  local total=${line##* out of }
  local failures=${line#*tests passed, }
  failures=${failures%% tests failed*}
  passed=$((passed + total - failures))
  failed=$((failed + failures))
}

# What the build needs first; the packaging tools, the cross stages'
# compilers and emulators, and their sysroots' downloads and installs while
# the native build compiles. The stages that need them wait for them, and try
# again what failed here.
cross_archs=(s390x aarch64 ppc64le)
scripts/ensure-deps.sh
prepare_log=$(mktemp "${TMPDIR:-/tmp}/tarvocat-prepare.XXXXXX")
scripts/test-cross.sh --prepare "${cross_archs[@]}" >"$prepare_log" 2>&1 &
prepare_job=$!
prepared=false
wait_for_preparation() {
  $prepared && return 0
  prepared=true
  wait "$prepare_job" || echo "Preparing the packaging and cross stages failed; they try again:" >&2
  cat "$prepare_log"
}
# A run that stops early still waits for them: apt stopped midway would
# leave the machine's packages half installed. Its scratch files go: that
# log, and the fuzz run's corpus once there is one.
corpus=
cleanup() {
  wait "$prepare_job" 2>/dev/null || true
  rm -rf "$prepare_log" ${corpus:+"$corpus"}
}
trap cleanup EXIT

stage "Build (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# First what scripts/run.sh builds, alone: the install must work right after it.
scripts/check-install.sh --after-run || status=1
cmake --build build -j"$jobs"

stage "Tests (build/): native, stand-in, end-to-end on every JDK, the slow ones"
run_ctest build
# The stress test's summary line.
grep -h '^stress:' build/tests/java/work-slow-jdk*/output.log 2>/dev/null || true
scripts/check-install.sh build || status=1

stage "Packages (build-deb/): lintian, installed with dpkg on JDK 17 and 25, purged"
wait_for_preparation
scripts/test-packages.sh || status=1

stage "Sanitizer build (build-asan/): AddressSanitizer and UndefinedBehaviorSanitizer"
# Unoptimized: the sanitizers find the same faults, and the build takes a
# third of the time that an optimized one takes (its tests run a little longer).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTARVOCAT_SANITIZE=ON \
  -DTARVOCAT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j"$jobs"

stage "Sanitizer tests (build-asan/): native tests with leak detection, one end-to-end run"
# Any finding fails its test: the build does not recover from one. The
# end-to-end run sets its own options (the runtime preloaded into the
# virtual machine, leak detection off there).
ASAN_OPTIONS=detect_leaks=1 run_ctest build-asan

stage "Fuzzer build (build-fuzz/, clang)"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVOCAT_BUILD_FUZZERS=ON -DTARVOCAT_SANITIZE=ON \
  -DTARVOCAT_BUILD_TESTS=OFF -DTARVOCAT_BUILD_BENCHMARKS=OFF >/dev/null
# The two lanes of the fuzz runs: the library's targets, and the
# maintenance target with the stand-in's.
library_lane=(catalog_fuzzer getcatalog_fuzzer)
standin_lane=(maintenance_fuzzer directory_file_fuzzer store_fuzzer)
fuzzers=("${library_lane[@]}" "${standin_lane[@]}")
declare -A fuzz_seeds=([catalog_fuzzer]=corpus [getcatalog_fuzzer]=getcatalog-corpus
  [maintenance_fuzzer]=maintenance-corpus [directory_file_fuzzer]=directory-file-corpus
  [store_fuzzer]=store-corpus)
cmake --build build-fuzz -j"$jobs" --target "${fuzzers[@]}"

stage "Fuzz runs: ${library_lane[*]}, and beside them ${standin_lane[*]}, for ${fuzz_seconds} s in all"
# Each fuzzer runs over its seeds in tests/fuzz/; what it finds goes to a
# scratch folder of its own, so the seeds stay as they are. A finding's input
# is kept as build-fuzz/FUZZER-crash-... (-leak-, -timeout-). Each log,
# build-fuzz/FUZZER.log, keeps the progress lines; the screen gets the rest.
# The coverage build compiles meanwhile.
corpus=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-fuzz.XXXXXX")
coverage_log=$(mktemp "${TMPDIR:-/tmp}/tarvocat-coverage.XXXXXX")
scripts/coverage.sh --build-only >"$coverage_log" 2>&1 &
coverage_build_job=$!
fuzz_lane() {
  local seconds=$(((fuzz_seconds + $# - 1) / $#)) fuzzer
  for fuzzer in "$@"; do
    mkdir "$corpus/$fuzzer"
    build-fuzz/bin/"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix=build-fuzz/"$fuzzer"- "$corpus/$fuzzer" "tests/fuzz/${fuzz_seeds[$fuzzer]}" \
      >build-fuzz/"$fuzzer".log 2>&1 || echo "$?" >"$corpus/$fuzzer.status"
  done
}
fuzz_lane "${library_lane[@]}" &
library_lane_job=$!
fuzz_lane "${standin_lane[@]}"
wait "$library_lane_job"
for fuzzer in "${fuzzers[@]}"; do
  echo "-- $fuzzer"
  grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)|^"' build-fuzz/"$fuzzer".log || true
  if [[ -f $corpus/$fuzzer.status ]]; then
    echo "$fuzzer failed (status $(cat "$corpus/$fuzzer.status")); the input is in build-fuzz/, the log in build-fuzz/$fuzzer.log" >&2
    status=1
  fi
done

stage "Coverage (build-coverage/): the functions the fuzzers' seeds and corpora reach"
# Fails when a function of the library is unreached (scripts/coverage.sh
# lists those that cannot run); the stand-in's store is a report.
if wait "$coverage_build_job"; then
  scripts/coverage.sh "$corpus" || status=1
else
  cat "$coverage_log" >&2
  echo "The coverage build failed" >&2
  status=1
fi
rm -f "$coverage_log"

# Without the 30-second stress run and the catalog tool's tests, which the
# native stage has.
for cross_arch in "${cross_archs[@]}"; do
  stage "Cross build and tests (build-cross-${cross_arch}/): ${cross_arch} under qemu-user, its packages"
  wait_for_preparation
  scripts/test-cross.sh --quick "$cross_arch" || status=1
  count_ctest_log "build-cross-${cross_arch}/ctest.log"
done

stage "Summary"
echo "tests: ${passed} passed, ${failed} failed"
exit "$status"
