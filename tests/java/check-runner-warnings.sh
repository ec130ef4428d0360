#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Shows that run-junit.sh fails a run on each kind of warning line a virtual
# machine prints, and passes a clean one: the runner starts a stand-in java
# that prints the line of a case and exits 0, as a run whose tests all pass.
#   check-runner-warnings.sh RUNNER
set -uo pipefail
runner=${1:?usage: check-runner-warnings.sh RUNNER}
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-runner.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/jdk/bin"
cat >"$work/jdk/bin/java" <<'EOF'
#!/bin/sh
printf '%s\n' "$TARVOCAT_FAKE_LINE" '[         7 tests successful      ]'
EOF
chmod +x "$work/jdk/bin/java"

# expected status, then the line the virtual machine prints
cases=(
  "0|[         0 tests failed          ]"
  "1|WARNING in native method: JNI call made without checking exceptions when required to from CallObjectMethod"
  "1|WARNING: JNI local refs: 40, exceeds capacity: 32"
  "1|FATAL ERROR in native method: Bad global or local ref passed to JNI"
  "1|OpenJDK 64-Bit Server VM warning: Options -Xverify:none and -noverify were deprecated"
  "1|OpenJDK 64-Bit Zero VM warning: CDS is disabled"
  "1|[0.032s][warning][pagesize] UseLargePages disabled, no large pages configured"
  "1|[2.417s][warning][os,thread] Failed to start thread"
)
failures=0
for item in "${cases[@]}"; do
  expected=${item%%|*} line=${item#*|}
  TARVOCAT_FAKE_LINE=$line TARVOCAT_E2E_AGENT='' bash "$runner" "$work/jdk" "$work/lib" "$work/cp.jar" \
    "$work/test.jar" "$work/run" >/dev/null 2>&1
  actual=$?
  if [[ $actual -ne $expected ]]; then
    echo "runner status $actual, not $expected, for: $line" >&2
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] || exit 1
echo "The runner passed the clean run and failed each warning line."
