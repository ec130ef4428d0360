#!/usr/bin/env bash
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

echo "Building the catalog tool in build/ ..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tarvocat_catalog_tool >/dev/null

export TARVOCAT_BUILD_DIR=$PWD/build
tool=(bin/tarvocat-catalog)
catalog_option=""
if [[ $# -gt 0 ]]; then
  tool+=(--catalog "$1")
  catalog_option=" --catalog $1"
fi
folder=${1:-${VEMO_CATALOG_DIR:-${HOME:-~}/.vemo/catalog}}

echo
echo "Cataloging a sample node and a database on it in $folder:"
"${tool[@]}" add-node DEMO db.example.com 50000 --comment Sample --if-missing
"${tool[@]}" add-database DEMODB DEMODB --node DEMO --comment Sample --if-missing

echo
echo "The catalog:"
"${tool[@]}" list

commands=(
  "bin/tarvocat-catalog$catalog_option list --json"
  "bin/tarvocat-catalog$catalog_option remove-database DEMODB"
  "bin/tarvocat-catalog$catalog_option remove-node DEMO"
  "bin/tarvocat-catalog --help"
  "scripts/test.sh"
  "README.md"
)
meanings=(
  "the same tree as JSON, as getCatalog gives it"
  "takes the sample database away"
  "and the sample node"
  "every command, its options and the exit codes"
  "builds everything and runs every test"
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
