#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Runs the hardening benchmarks of a build tree and prints their figures.
#   run.sh BUILD_DIR [leaks|call-overhead|all] [JAVA_HOME]
# The exit status is 1 when the leak benchmark's target is not met.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
which=${2:-all}
java_home=${3:-${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}}
jars=$build_dir/java
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

run() {
  local main=$1
  shift
  # Native access granted to the class path, as the launcher does: JDK 25
  # otherwise warns for every class that loads a library.
  VEMO_CATALOG_DIR="$work" "$java_home/bin/java" --enable-native-access=ALL-UNNAMED "$@" \
    ${TARVOCAT_BENCH_JVM_OPTIONS:-} \
    -Djava.library.path="$build_dir/lib" \
    -cp "$jars/tarvocat-hardening-bench.jar:$jars/tarvocat-host.jar:$jars/vemo-standin-control.jar" \
    "tarvocat.bench.hardening.$main" "$work/catalog-$main"
}

status=0
if [[ $which == all || $which == call-overhead ]]; then
  run CallOverheadBenchmark
fi
if [[ $which == all || $which == leaks ]]; then
  # A fixed heap, all of it resident from the start: what grows is native.
  run LeakBenchmark -Xms256m -Xmx256m -XX:+AlwaysPreTouch || status=$?
fi
exit $status
