#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
#
# jlink links an application (tests/java/linked) against the host and API
# jars as cmake --install installs them into a prefix, with the JDK's own
# modules (its jmods, or on a JDK without them its run-time image); the image
# holds the modules tarvocat.catalog and tarvocat.host and no module that the
# application does not need, and its java runs the application, which
# catalogs nodes, reads the catalog and prints their names, without a warning.
#   run-jlink.sh CMAKE BUILD_DIR JAVA_HOME LIBRARY_DIR WORK_DIR
set -euo pipefail
# shellcheck source=vm-warnings.sh
source "$(dirname "${BASH_SOURCE[0]}")/vm-warnings.sh"
cmake=$1 build=$2 java_home=$3 library_dir=$4 work=$5
sources=$(dirname "$0")/linked/src

rm -rf "$work"
mkdir -p "$work/classes" "$work/catalog"
for component in host api; do
  "$cmake" --install "$build" --component "$component" --prefix "$work/prefix" >/dev/null
done
java_dir=$(find "$work/prefix" -type d -path '*/share/java')
# The links, not the folder: it holds each jar under its versioned name too.
modules=$java_dir/tarvocat-catalog-api.jar:$java_dir/tarvocat-host.jar
"$java_home/bin/javac" --release 17 -Xlint:all -Werror --module-path "$modules" -d "$work/classes" \
  $(find "$sources" -name '*.java')

jdk_modules=()
[[ -d "$java_home/jmods" ]] && jdk_modules=("$java_home/jmods")
module_path=$(IFS=:; echo "${jdk_modules[*]:+${jdk_modules[*]}:}$modules:$work/classes")
"$java_home/bin/jlink" --module-path "$module_path" --add-modules tarvocat.linked --output "$work/image" \
  --strip-debug --no-header-files --no-man-pages

linked=$("$work/image/bin/java" --list-modules | sed 's/@.*//' | sort | tr '\n' ' ')
[[ "$linked" == "java.base tarvocat.catalog tarvocat.host tarvocat.linked " ]] ||
  { echo "The image holds other modules than the application needs: $linked" >&2; exit 1; }
echo "jlink linked: $linked"

VEMO_CATALOG_DIR="$work/catalog" "$work/image/bin/java" --enable-native-access=tarvocat.catalog,tarvocat.host \
  -Djava.library.path="$library_dir" -m tarvocat.linked/tarvocat.linked.NodeNames LINKED1 LINKED2 \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
cat "$work/run.log"
[[ "$(cat "$work/run.log")" == $'LINKED1\nLINKED2' ]] ||
  { echo "The linked application did not print the nodes it cataloged (above)" >&2; exit 1; }
if vm_warnings "$work/run.log"; then
  echo "The linked application's virtual machine printed warnings (above)" >&2
  exit 1
fi
