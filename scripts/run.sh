#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# The main job: builds what the catalog tool needs and shows it at work.
#
#   scripts/run.sh [CATALOG_DIR]
#
# Catalogs a sample node and a database on it, in the stand-in client's
# catalog (CATALOG_DIR, else VEMO_CATALOG_DIR, else ~/.vemo/catalog), lists
# the catalog as a table and says how to go on. Sample entries that are
# already there are left as they are, so it can run any number of times;
# any other failure stops it.
set -euo pipefail
started_in=$PWD
# Folders the user named are taken from where the user stands, before the
# script moves to the repository.
if [[ $# -gt 0 ]]; then
  set -- "$(realpath -m -- "$1")"
fi
if [[ -n ${VEMO_CATALOG_DIR:-} ]]; then
  VEMO_CATALOG_DIR=$(realpath -m -- "$VEMO_CATALOG_DIR")
  export VEMO_CATALOG_DIR
fi
cd "$(dirname "$0")/.."

scripts/ensure-deps.sh

# Runs a long step with its output in build/LOG, a line for each tenth of
# the way make reports, and the log's end when it fails.
logged() {
  local log=build/$1 line percent shown=0
  shift
  mkdir -p build
  if ! "$@" 2>&1 | tee "$log" | while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
      if ((percent / 10 > shown)); then
        shown=$((percent / 10))
        echo "  $percent%"
      fi
    fi
  done; then
    tail -n 30 "$log" >&2
    echo "run.sh: failed: $* (its output: $log)" >&2
    exit 1
  fi
}

echo "Configuring the build in build/ ..."
logged configure.log cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Everything that cmake --install build installs (the tool with the library,
# the stand-in's modules, the man pages, the completion, vemocat and the
# packages' documents), and no test: scripts/check-install.sh --after-run
# checks that the install works right after it.
echo "Building the library, the stand-in, the catalog tool and vemocat in build/ (a minute or two) ..."
logged build.log cmake --build build -j"$(nproc)" --target tarvocat_installed

export TARVOCAT_BUILD_DIR=$PWD/build
tool=(bin/tarvocat-catalog)
catalog_option=""
if [[ $# -gt 0 ]]; then
  tool+=(--catalog "$1")
  catalog_option=" --catalog $(printf '%q' "$1")"
fi
folder=${1:-${VEMO_CATALOG_DIR:-${HOME:-~}/.vemo/catalog}}

echo
echo "Cataloging a sample node and a database on it in $folder:"
"${tool[@]}" add-node DEMO db.example.com 41000 --comment Sample --if-missing
"${tool[@]}" add-database DEMODB DEMODB --node DEMO --comment Sample --if-missing

echo
echo "The catalog:"
"${tool[@]}" list

# The lines below name the repository's files as seen from where the script
# was started, so that they can be run from there as they stand.
repository=$PWD
case $started_in/ in
  "$repository"/*) top=$(realpath --relative-to="$started_in" "$repository") ;;
  *) top=$repository ;;
esac
here() {
  if [[ $top == . ]]; then
    printf '%s' "$1"
  else
    printf '%q' "$top/$1"
  fi
}
launcher="$(here bin/tarvocat-catalog)$catalog_option"
commands=(
  "$launcher list --json"
  "$launcher export catalog.json"
  "$launcher remove-node DEMO --with-databases"
  "$(here bin/tarvocat-catalog) --help"
  "man -l $(here build/share/man/man1/tarvocat-catalog.1)"
  "$(here scripts/test.sh)"
  "$(here scripts/make-packages.sh)"
  "cmake --install $(here build) --prefix /usr/local"
  "$(here README.md)"
)
meanings=(
  "the same tree as JSON, as getCatalog gives it"
  "the catalog to a file that apply reads back"
  "takes the sample node and its database away"
  "every command, its options and the exit codes"
  "the manual page"
  "builds everything and runs every test"
  "makes the Debian packages"
  "installs the library, the tool and vemocat"
  "how a Java application loads and calls tarvocat"
)
width=0
for command in "${commands[@]}"; do
  if ((${#command} > width)); then width=${#command}; fi
done
echo
echo "How to go on:"
for i in "${!commands[@]}"; do
  printf '  %-*s  %s\n' "$width" "${commands[$i]}" "${meanings[$i]}"
done
