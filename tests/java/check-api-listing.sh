#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
#
# The public API of a jar, held as a committed listing: its module (what it
# exports and requires, from jar --describe-module) and every public type of
# its exported packages with its public and protected members (javap -public),
# in the order of the types' names. Fails when the jar's API differs from the
# listing, and prints the difference; a change of the API comes with the new
# listing, written by the same command with --update. Also fails on a public
# constructor of a type not in ALLOWED_CONSTRUCTORS (comma-separated): values
# and results are made by factories and builders, which check them.
#   check-api-listing.sh [--update] JDK_BIN LISTING JAR ALLOWED_CONSTRUCTORS
set -euo pipefail
update=false
if [[ ${1:-} == --update ]]; then
  update=true
  shift
fi
jdk_bin=$1 listing=$2 jar=$3 allowed=$4

# The listing as the jar makes it now.
describe() {
  local module exported
  module=$("$jdk_bin/jar" --describe-module --file "$jar" | sed 1d)
  [[ -n "$module" ]] || { echo "$jar describes no module" >&2; exit 1; }
  printf 'module %s\n' "$("$jdk_bin/jar" --describe-module --file "$jar" | sed -n '1s/ .*//p')"
  sed 's/^/  /' <<<"$module" | grep -v '^  contains ' | sort
  exported=$(sed -n 's/^exports \([^ ]*\).*/\1/p' <<<"$module")
  local classes=()
  for package in $exported; do
    while IFS= read -r entry; do
      classes+=("$(sed 's|/|.|g; s|\.class$||' <<<"$entry")")
    done < <("$jdk_bin/jar" --list --file "$jar" | grep -E "^${package//.//}/[^/]+\.class$" | sort)
  done
  echo
  # Each type's block, without its "Compiled from" line; a type that is not public is left out.
  "$jdk_bin/javap" -public -cp "$jar" "${classes[@]}" | awk '
    /^Compiled from / { next }
    /^[^ }]/ { keep = ($1 == "public") }
    keep { print }
    /^}/ && keep { print "" }'
}

actual=$(mktemp "${TMPDIR:-/tmp}/tarvocat-api.XXXXXX")
trap 'rm -f "$actual"' EXIT
describe >"$actual"

status=0
if [[ -n "$allowed" ]]; then
  pattern=$(sed 's/\./\\./g; s/\$/\\$/g; s/,/|/g' <<<"$allowed")
  constructors=$(grep -E '^  public [a-zA-Z0-9_.$]+\(' "$actual" | grep -vE "^  public ($pattern)\(" || true)
else
  constructors=$(grep -E '^  public [a-zA-Z0-9_.$]+\(' "$actual" || true)
fi
if [[ -n "$constructors" ]]; then
  echo "$jar has public constructors, which let a caller skip the checks of a builder or factory:" >&2
  echo "$constructors" >&2
  status=1
fi

if $update; then
  cp "$actual" "$listing"
  echo "wrote $listing"
  exit $status
fi
if ! diff -u --label "$listing (committed)" --label "$jar (built)" "$listing" "$actual"; then
  echo "The public API of $jar differs from $listing (above). If the change is meant, it is a change of the" >&2
  echo "API (docs/java-api.md says which a 1.x release may make): write the listing anew with" >&2
  echo "  bash $0 --update $jdk_bin $listing $jar '$allowed'" >&2
  echo "and commit it with the change." >&2
  exit 1
fi
echo "$jar: the public API is the listing's, $(grep -c '^public ' "$actual") types"
exit $status
