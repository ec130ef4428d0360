#!/usr/bin/env bash
# The availability probe asked again in one virtual machine after each fix
# (tarvocat.catalog.ProbeAgain), on copies of the installed library and
# stand-in modules, which carry no search path of their own: the folder on
# java.library.path lacks libtarvocat.so at first, and the folder on
# LD_LIBRARY_PATH lacks libvemoclient.so, both folders there from the start
# (the loader skips for good a folder that did not exist). Then the API jar
# without the host jar: the probe names the host classes.
#   run-probe-again.sh CMAKE BUILD_DIR JAVA_HOME API_JAR HOST_JAR TEST_JAR WORK_DIR
set -euo pipefail
cmake=$1 build=$2 java_home=$3 api_jar=$4 host_jar=$5 test_jar=$6 work=$7

rm -rf "$work"
mkdir -p "$work/jni" "$work/client" "$work/catalog"
"$cmake" --install "$build" --component library --prefix "$work/installed" >/dev/null
"$cmake" --install "$build" --component standin --prefix "$work/installed" >/dev/null
library=$(find "$work/installed" -path '*/jni/libtarvocat.so')
client=$(find "$work/installed" -name libvemoclient.so)
cp "$(dirname "$client")/libvemonode.so" "$work/client/"

run() {
  env VEMO_CATALOG_DIR="$work/catalog" LD_LIBRARY_PATH="$work/client" \
    "$java_home/bin/java" --enable-native-access=ALL-UNNAMED -Djava.library.path="$work/jni" "$@"
}
status=0
run -cp "$api_jar:$host_jar:$test_jar" tarvocat.catalog.ProbeAgain \
  "$library" "$work/jni" "$client" "$work/client" >"$work/output.log" 2>&1 || status=1
run -cp "$api_jar:$test_jar" tarvocat.catalog.ProbeAgain no-host-classes >>"$work/output.log" 2>&1 || status=1
cat "$work/output.log"
if grep -n 'WARNING' "$work/output.log"; then
  echo "The virtual machine printed warnings (above)" >&2
  status=1
fi
exit $status
