#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# The catalog API on the module path: a named module (tests/java/modular)
# requires tarvocat.catalog, with the modules tarvocat.catalog and
# tarvocat.host. With --enable-native-access for both, the run catalogs,
# reads and uncatalogs and the virtual machine prints no warning at all; on a
# JDK that can deny native access, the probe without the flag names native
# access and the flag to give. Then an executable jar on the class path,
# without the flag but with Enable-Native-Access: ALL-UNNAMED in its manifest,
# runs the package documentation's example (in TEST_JAR) without a warning.
#   run-module-path.sh JAVA_HOME LIBRARY_DIR API_JAR HOST_JAR TEST_JAR WORK_DIR
set -euo pipefail
# shellcheck source=vm-warnings.sh
source "$(dirname "${BASH_SOURCE[0]}")/vm-warnings.sh"
java_home=$1 library_dir=$2 api_jar=$3 host_jar=$4 test_jar=$5 work=$6
sources=$(dirname "$0")/modular/src

rm -rf "$work"
mkdir -p "$work/classes" "$work/catalog"
modules=$api_jar:$host_jar
"$java_home/bin/javac" --release 17 -Xlint:all -Werror --module-path "$modules" -d "$work/classes" \
  $(find "$sources" -name '*.java')

# run MODE JVM_OPTION...: MODE is the program's argument (use, no-native-access).
run() {
  local mode=$1
  shift
  VEMO_CATALOG_DIR="$work/catalog" "$java_home/bin/java" "$@" -Djava.library.path="$library_dir" \
    --module-path "$modules:$work/classes" -m tarvocat.apitest/tarvocat.apitest.ModularCatalog "$mode"
}

run use --enable-native-access=tarvocat.catalog,tarvocat.host >"$work/use.log" 2>&1 ||
  { cat "$work/use.log"; exit 1; }
cat "$work/use.log"
if vm_warnings "$work/use.log"; then
  echo "The virtual machine printed warnings on the module path (above)" >&2
  exit 1
fi

if "$java_home/bin/java" --illegal-native-access=deny -version >/dev/null 2>&1; then
  run no-native-access --illegal-native-access=deny >"$work/deny.log" 2>&1 ||
    { cat "$work/deny.log"; exit 1; }
  cat "$work/deny.log"
fi

mkdir "$work/executable"
cp "$api_jar" "$host_jar" "$test_jar" "$work/executable/"
printf 'Main-Class: com.example.catalog.CatalogExample\nClass-Path: %s %s %s\nEnable-Native-Access: ALL-UNNAMED\n' \
  "${api_jar##*/}" "${host_jar##*/}" "${test_jar##*/}" >"$work/manifest"
"$java_home/bin/jar" --create --file "$work/executable/app.jar" --manifest "$work/manifest"
VEMO_CATALOG_DIR="$work/catalog" "$java_home/bin/java" -Djava.library.path="$library_dir" \
  -jar "$work/executable/app.jar" >"$work/executable.log" 2>&1 || { cat "$work/executable.log"; exit 1; }
cat "$work/executable.log"
grep -q '^DEMO on db.example.com:41000' "$work/executable.log" ||
  { echo "The executable jar did not run the example" >&2; exit 1; }
if vm_warnings "$work/executable.log"; then
  echo "The executable jar with Enable-Native-Access printed warnings (above)" >&2
  exit 1
fi
