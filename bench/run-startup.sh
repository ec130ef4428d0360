#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Times the start of the catalog tool beside a plain virtual machine:
#   run-startup.sh BUILD_DIR [JAVA_HOME] [RUNS]
# Each command runs RUNS times (11 by default) on a catalog of 7 entries; the
# table gives the median wall time of each and its ratio to `java -version`
# measured in the same run, so that figures of two machines compare, with the
# launcher's start-up archive for this JDK (see bin/tarvocat-catalog; the
# build makes it), with a stale one (made from a jar since replaced by a copy
# of itself, as a rebuild or a reinstall replaces it) and without one
# (TARVOCAT_CATALOG_ARCHIVE=off).
set -euo pipefail
build_dir=$(cd "$1" && pwd)
java_home=${2:-${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}}
runs=${3:-11}
repository=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT

export JAVA_HOME=$java_home TARVOCAT_BUILD_DIR=$build_dir VEMO_CATALOG_DIR=$work/catalog
tool=("$repository/bin/tarvocat-catalog")

# The catalog: 3 nodes and 4 databases.
"${tool[@]}" add-node ALPHA alpha.example.com 41000 --comment First >/dev/null
"${tool[@]}" add-node BETA beta.example.com 41001 >/dev/null
"${tool[@]}" add-node GAMMA gamma.example.com 41002 --comment Third >/dev/null
"${tool[@]}" add-database PAYROLL PAYROLL --node ALPHA >/dev/null
"${tool[@]}" add-database SALES SALES --node BETA --comment Sales >/dev/null
"${tool[@]}" add-database STOCK STOCK --node GAMMA >/dev/null
"${tool[@]}" add-database LOCALDB LOCAL --path /data >/dev/null

# The median of RUNS wall times of a command, in milliseconds.
median_ms() {
  local times=() start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# The stale archive: a build tree of its own, with copies of the build's
# jars, whose archive is made and then outlived by its API jar.
stale=$work/stale
mkdir -p "$stale/bin" "$stale/java"
cp "$repository/bin/tarvocat-catalog" "$stale/bin/"
cp -L "$build_dir"/java/tarvocat-{tool,catalog-api,host}.jar "$stale/java/"
ln -s "$build_dir/lib" "$stale/lib"
TARVOCAT_CATALOG_ARCHIVE="make" "$stale/bin/tarvocat-catalog"
cp "$stale/java/tarvocat-catalog-api.jar" "$stale/java/copy.jar"
mv "$stale/java/copy.jar" "$stale/java/tarvocat-catalog-api.jar"

baseline=$(median_ms "$java_home/bin/java" -version)
archive=$(find "$build_dir/var/cache/tarvocat-catalog" -name "$(basename "$(readlink -f "$java_home")")_*.jsa" 2>/dev/null || true)
echo "start-up archive: ${archive:-none for this JDK (build the target tarvocat_catalog_archive)}"
printf '%-27s %13s   %13s   %13s\n' "" "the archive" "a stale one" "none"
printf '%-27s %6s %6s   %6s %6s   %6s %6s\n' command ms ratio ms ratio ms ratio
printf '%-27s %6d %6s\n' "java -version" "$baseline" 1.00
for command in --version list export; do
  ms=$(median_ms "${tool[@]}" $command)
  stale_ms=$(median_ms "$stale/bin/tarvocat-catalog" $command)
  plain_ms=$(TARVOCAT_CATALOG_ARCHIVE=off median_ms "${tool[@]}" $command)
  awk -v name="tarvocat-catalog $command" -v ms="$ms" -v stale="$stale_ms" -v plain="$plain_ms" \
    -v base="$baseline" 'BEGIN { printf "%-27s %6d %6.2f   %6d %6.2f   %6d %6.2f\n", name,
      ms, ms / base, stale, stale / base, plain, plain / base }'
done
