#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
#
# Which functions the fuzz targets reach. Builds the targets with clang's
# source-based coverage in build-coverage/, replays each target's seeds
# (tests/fuzz/) and, when given, the corpus a fuzzing run grew for it
# (CORPUS_DIR/FUZZER/), and lists the functions of the library (src/) and of
# the stand-in's store that no input reached. It fails when a function of
# the library is unreached, apart from those below that cannot run; the
# store's list is a report, with the share of its regions, lines and
# branches each file's inputs reached. The whole report is in
# build-coverage/coverage.txt.
#   scripts/coverage.sh [CORPUS_DIR]     build, replay, report
#   scripts/coverage.sh --build-only     the build alone (the test command
#                                        makes it while the fuzzers run)
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
if [[ ${1:-} == --build-only ]]; then
  build_only=true
  shift
fi
corpus_dir=${1:-}
build=build-coverage
jobs=$(nproc)

# Library functions that no input can reach, each with its reason, as
# llvm-cov names them (a pattern matched against the whole name).
unreachable_in_library=(
  'firstWordAtMost|constexpr: evaluated as the tables of the native methods are compiled'
  'wholeTextAtMost|constexpr: evaluated as the tables of the native methods are compiled'
  'vemo::fits|constexpr: evaluated by the static_asserts of the record layouts'
  'vemo::precedes|constexpr: evaluated by the static_asserts of the record layouts'
)

# The store: the files that read and change the directories.
store_files='standin/src/(catalog_store|directory_file|file_calls|entries|directory_operations|scan_operations|scans)\.cpp'

flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DTARVOCAT_BUILD_FUZZERS=ON -DTARVOCAT_BUILD_TESTS=OFF -DTARVOCAT_BUILD_BENCHMARKS=OFF >/dev/null
fuzzers=(catalog_fuzzer getcatalog_fuzzer maintenance_fuzzer directory_file_fuzzer store_fuzzer)
declare -A seeds=([catalog_fuzzer]=corpus [getcatalog_fuzzer]=getcatalog-corpus
  [maintenance_fuzzer]=maintenance-corpus [directory_file_fuzzer]=directory-file-corpus
  [store_fuzzer]=store-corpus)
cmake --build "$build" -j"$jobs" --target "${fuzzers[@]}" >/dev/null
$build_only && exit 0

profiles=$build/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
for fuzzer in "${fuzzers[@]}"; do
  inputs=("tests/fuzz/${seeds[$fuzzer]}")
  [[ -n $corpus_dir && -d $corpus_dir/$fuzzer ]] && inputs+=("$corpus_dir/$fuzzer")
  # -runs=0: each input once, nothing mutated; a scratch folder first, so
  # that nothing is added to the seeds.
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-coverage.XXXXXX")
  LLVM_PROFILE_FILE="$profiles/$fuzzer-%p.profraw" "$build/bin/$fuzzer" -runs=0 "$scratch" "${inputs[@]}" \
    >"$build/$fuzzer.log" 2>&1 || { echo "coverage: $fuzzer failed on its inputs ($build/$fuzzer.log)" >&2; exit 1; }
  rm -rf "$scratch"
  echo "$fuzzer: $(find "${inputs[@]}" -type f | wc -l) inputs"
done
llvm-profdata merge -sparse "$profiles"/*.profraw -o "$build/coverage.profdata"

# The first binary named on its own, the others each after -object.
objects=("$build/bin/${fuzzers[0]}")
for fuzzer in "${fuzzers[@]:1}"; do objects+=(-object "$build/bin/$fuzzer"); done
llvm-cov export -format=text -summary-only=false -skip-expansions -instr-profile="$build/coverage.profdata" \
  "${objects[@]}" >"$build/coverage.json"

store_sources=()
for file in standin/src/*.cpp; do
  [[ $file =~ ^$store_files$ ]] && store_sources+=("$PWD/$file")
done
{
  echo "the stand-in's store, the share of each file the inputs reached:"
  llvm-cov report -instr-profile="$build/coverage.profdata" "${objects[@]}" "${store_sources[@]}" |
    sed "s|$PWD/||"
} >"$build/store-report.txt"

python3 - "$build/coverage.json" "$PWD" "$store_files" "${unreachable_in_library[@]}" <<'PY' | tee "$build/coverage.txt"
import json, re, subprocess, sys
data = json.load(open(sys.argv[1]))
root, store = sys.argv[2].rstrip("/") + "/", re.compile(sys.argv[3])
allowed = [(re.compile(item.split("|", 1)[0]), item.split("|", 1)[1]) for item in sys.argv[4:]]

def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout
    return out.splitlines()

# A function can stand in several targets: it is reached when any reaches it.
reached = {}
for export in data["data"]:
    for function in export["functions"]:
        path = function["filenames"][0]
        if not path.startswith(root):
            continue
        key = (path[len(root):], function["name"])
        reached[key] = reached.get(key, False) or function["count"] > 0
library = sorted(k for k in reached if k[0].startswith("src/"))
store_keys = sorted(k for k in reached if store.fullmatch(k[0]))

def report(title, keys):
    names = dict(zip(keys, demangle([k[1] for k in keys])))
    unreached = [k for k in keys if not reached[k]]
    print(f"{title}: {len(keys) - len(unreached)} of {len(keys)} functions reached")
    return [(k[0], names[k]) for k in unreached]

failed = False
for path, name in report("library (src/)", library):
    reason = next((why for pattern, why in allowed if pattern.search(name)), None)
    if reason:
        print(f"  unreached, as it cannot run: {path}: {name} ({reason})")
    else:
        print(f"  UNREACHED: {path}: {name}")
        failed = True
for path, name in report("the stand-in's store", store_keys):
    print(f"  unreached: {path}: {name}")
print(open(sys.argv[1].replace("coverage.json", "store-report.txt")).read(), end="")
print("coverage: " + ("every function of the library is reached" if not failed else "functions of the library unreached"))
sys.exit(1 if failed else 0)
PY
