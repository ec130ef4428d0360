#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Runs the end-to-end tests in one virtual machine with -Xcheck:jni and fails
# when the virtual machine printed a single warning, even if every test passed.
#   run-junit.sh JAVA_HOME LIBRARY_DIR CLASSPATH TEST_JAR WORK_DIR [launcher options...]
# Extra JVM options can be given in TARVOCAT_E2E_JVM_OPTIONS; TARVOCAT_E2E_AGENT
# names the agent that counts the library's local references (PATH[=OPTIONS],
# see tests/jvmti), loaded when set. The tests start
# vemocat and tarvocat-catalog from LIBRARY_DIR/../bin, or from
# TARVOCAT_E2E_BINDIR (a cross build's wrappers), and hand JAVA_HOME to the
# processes they start.
set -uo pipefail
# shellcheck source=vm-warnings.sh
source "$(dirname "${BASH_SOURCE[0]}")/vm-warnings.sh"
java_home=$1 library_dir=$2 classpath=$3 test_jar=$4 work_dir=$5
shift 5

rm -rf "$work_dir"
mkdir -p "$work_dir/catalog"
log="$work_dir/output.log"

# The tests point the stand-in at folders of their own; this keeps anything
# they miss away from the user's catalog.
export VEMO_CATALOG_DIR="$work_dir/catalog"

# The tests of the jar, unless the options select some of their own.
selection=(--scan-classpath "$test_jar")
for option in "$@"; do
  if [[ $option == --select* ]]; then
    selection=()
  fi
done

agent=()
if [[ -n ${TARVOCAT_E2E_AGENT:-} ]]; then
  agent=("-agentpath:$TARVOCAT_E2E_AGENT")
fi

# shellcheck disable=SC2086
"$java_home/bin/java" -Xcheck:jni --enable-native-access=ALL-UNNAMED "${agent[@]}" \
  ${TARVOCAT_E2E_JVM_OPTIONS:-} \
  -Djava.library.path="$library_dir" \
  -Dtarvocat.test.work="$work_dir" \
  -Dtarvocat.test.libdir="$library_dir" \
  -Dtarvocat.test.bindir="${TARVOCAT_E2E_BINDIR:-$(dirname "$library_dir")/bin}" \
  -Dtarvocat.test.javahome="$java_home" \
  -cp "$classpath" \
  org.junit.platform.console.ConsoleLauncher \
  --disable-banner --details=tree \
  "${selection[@]}" "$@" >"$log" 2>&1
status=$?
cat "$log"

if vm_warnings "$log" >"$work_dir/warnings"; then
  echo "The virtual machine printed warnings:" >&2
  cat "$work_dir/warnings" >&2
  exit 1
fi
exit $status
