#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Shows that the local-reference agent fails a library that leaks: runs the
# end-to-end runner with the agent told to ignore DeleteLocalRef during the
# library's calls (so the library behaves as one built without its deletes)
# and passes only when that run fails with the agent's own message.
#   expect-caught.sh AGENT RUNNER [runner arguments...]
set -uo pipefail
agent=$1 runner=$2
shift 2

output=$(TARVOCAT_E2E_AGENT="$agent=deletes-ignored" bash "$runner" "$@" 2>&1)
status=$?
message='^WARNING: tarvocat local references: UtilityCollection\.[A-Za-z]+ held [0-9]+ live local references'
if [[ $status -eq 0 ]]; then
  echo "$output"
  echo "A library whose local references are never deleted passed the end-to-end run." >&2
  exit 1
fi
if ! grep -qE "$message" <<<"$output"; then
  echo "$output"
  echo "The run failed (status $status), but not with the agent's message." >&2
  exit 1
fi
grep -E "$message" <<<"$output" | head -3
echo "The leaking library failed the run (status $status), as it must."
