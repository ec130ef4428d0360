#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Peak memory of the catalog tool on a large catalog:
#   run-memory.sh BUILD_DIR [JAVA_HOME...]
# Lays down 10,000 nodes and 100,000 databases (110,000 entries) and prints
# the peak resident memory (/usr/bin/time's maximum resident set size) of
# `tarvocat-catalog list --json`, of `list` and of `export` through the
# launcher, on each JDK given (default: JAVA_HOME, else JDK 17), beside the
# bound that `list --json` must stay within.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
shift
java_homes=("$@")
[[ ${#java_homes[@]} -gt 0 ]] || java_homes=("${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}")
repository=$(cd "$(dirname "$0")/.." && pwd)
bound_mib=390
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT

jars=$build_dir/java
"${java_homes[0]}/bin/java" --enable-native-access=ALL-UNNAMED -Djava.library.path="$build_dir/lib" \
  -cp "$jars/tarvocat-bench.jar:$jars/vemo-standin-control.jar" \
  tarvocat.bench.LayDownCatalog "$work/catalog" 10000 100000

export TARVOCAT_BUILD_DIR=$build_dir VEMO_CATALOG_DIR=$work/catalog
# The peak resident memory of a command in MiB, the best of three runs.
peak_mib() {
  local best="" kib
  for _ in 1 2 3; do
    /usr/bin/time -f %M -o "$work/time" "$repository/bin/tarvocat-catalog" "$@" >"$work/out" 2>"$work/err" ||
      { cat "$work/err" >&2; return 1; }
    kib=$(tail -n 1 "$work/time")
    [[ -n $best && $best -le $kib ]] || best=$kib
  done
  echo $((best / 1024))
}

echo "peak resident memory on 10,000 nodes and 100,000 databases (best of 3 runs)"
printf '%-12s %-28s %8s\n' JDK command MiB
for java_home in "${java_homes[@]}"; do
  export JAVA_HOME=$java_home
  version=$("$java_home/bin/java" -XshowSettings:properties -version 2>&1 | sed -n 's/^ *java.version = //p')
  for command in "list --json" list export; do
    # shellcheck disable=SC2086 # a command is words
    mib=$(peak_mib $command)
    verdict=""
    [[ $command != "list --json" ]] || verdict=$( ((mib <= bound_mib)) && echo "(bound $bound_mib: met)" || echo "(bound $bound_mib: NOT MET)")
    printf '%-12s %-28s %8d %s\n' "$version" "tarvocat-catalog $command" "$mib" "$verdict"
  done
done
