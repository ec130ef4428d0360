#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# The availability probe asked again in one virtual machine after each fix
# (tarvocat.catalog.ProbeAgain), on copies of the installed library and
# stand-in modules, which carry no search path of their own: the folder on
# java.library.path lacks libtarvocat.so at first, and the client folder
# lacks libvemoclient.so. The copies name the client's modules by their paths
# in the client folder, where the loader then looks for them alone: neither
# its cache nor LD_LIBRARY_PATH can supply the modules of a client installed
# on the machine (the stand-in's package puts them in the loader's cache).
# Then the API jar without the host jar: the probe names the host classes.
#   run-probe-again.sh CMAKE PATCHELF BUILD_DIR JAVA_HOME API_JAR HOST_JAR TEST_JAR WORK_DIR
set -euo pipefail
# shellcheck source=vm-warnings.sh
source "$(dirname "${BASH_SOURCE[0]}")/vm-warnings.sh"
cmake=$1 patchelf=$2 build=$3 java_home=$4 api_jar=$5 host_jar=$6 test_jar=$7 work=$8

rm -rf "$work"
mkdir -p "$work/jni" "$work/client" "$work/catalog"
"$cmake" --install "$build" --component library --prefix "$work/installed" >/dev/null
"$cmake" --install "$build" --component standin --prefix "$work/installed" >/dev/null
library=$(find "$work/installed" -path '*/jni/libtarvocat.so')
client=$(find "$work/installed" -name libvemoclient.so)
node=$(dirname "$client")/libvemonode.so
for module in "$library" "$node"; do
  for needed in libvemoclient.so libvemonode.so; do
    "$patchelf" --replace-needed "$needed" "$work/client/$needed" "$module"
  done
done
cp "$node" "$work/client/"

run() {
  VEMO_CATALOG_DIR="$work/catalog" "$java_home/bin/java" --enable-native-access=ALL-UNNAMED \
    -Djava.library.path="$work/jni" "$@"
}
status=0
run -cp "$api_jar:$host_jar:$test_jar" tarvocat.catalog.ProbeAgain \
  "$library" "$work/jni" "$client" "$work/client" >"$work/output.log" 2>&1 || status=1
run -cp "$api_jar:$test_jar" tarvocat.catalog.ProbeAgain no-host-classes >>"$work/output.log" 2>&1 || status=1
cat "$work/output.log"
if vm_warnings "$work/output.log"; then
  echo "The virtual machine printed warnings (above)" >&2
  status=1
fi
exit $status
