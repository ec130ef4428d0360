#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Fails when the packages of the catalog tool, or its classes, depend on one
# another in a cycle, as jdeps sees the compiled jar:
#   check-jdeps.sh JDEPS TOOL_JAR
# A nested class counts as its top-level class.
set -euo pipefail
jdeps=$1 jar=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-jdeps.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The edges "FROM TO" between the tool's own packages or classes at a level of jdeps.
edges() {
  "$jdeps" -verbose:"$1" -filter:none "$jar" |
    awk '$1 ~ /^tarvocat\.tool/ && $2 == "->" && $3 ~ /^tarvocat\.tool/ {
      from = $1; to = $3; sub(/\$.*/, "", from); sub(/\$.*/, "", to)
      if (from != to) print from, to
    }' | sort -u
}

for level in package class; do
  edges "$level" >"$work/edges"
  [[ -s "$work/edges" ]] || { echo "jdeps found no dependency between the tool's parts ($level)" >&2; exit 1; }
  if ! tsort "$work/edges" >/dev/null 2>"$work/loop"; then
    echo "parts of the tool depend on one another in a cycle ($level):" >&2
    cat "$work/loop" >&2
    exit 1
  fi
  echo "$(wc -l <"$work/edges") dependencies between the tool's parts ($level), no cycle"
done
