#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Runs the getCatalog benchmark of a build tree and prints its table.
#   run-getcatalog.sh BUILD_DIR [JAVA_HOME]
# It prints whether each target is met; a missed target does not fail the run.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
java_home=${2:-${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}}
jars=$build_dir/java
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A fixed heap, so that the collector does not resize it between sizes. The
# stand-in's controls load a native library too: granting native access to the
# class path keeps JDK 25 from warning about it, as the launcher does.
VEMO_CATALOG_DIR="$work" "$java_home/bin/java" -Xms3g -Xmx3g --enable-native-access=ALL-UNNAMED \
  ${TARVOCAT_BENCH_JVM_OPTIONS:-} \
  -Djava.library.path="$build_dir/lib" \
  -cp "$jars/tarvocat-bench.jar:$jars/tarvocat-host.jar:$jars/vemo-standin-control.jar" \
  tarvocat.bench.GetCatalogBenchmark "$work/catalog"
