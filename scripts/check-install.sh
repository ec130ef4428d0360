#!/usr/bin/env bash
# Installs a build into a temporary prefix and runs the installed tool once:
# the prefix holds the launcher, the jars, libtarvocat.so and the stand-in
# modules; the installed library finds the modules next to it through its
# RUNPATH (never an RPATH, so that LD_LIBRARY_PATH still wins); and the
# installed tool catalogs a node and lists it.
#
#   scripts/check-install.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

fail() {
  echo "check-install: $*" >&2
  exit 1
}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/tarvocat-catalog share/java/tarvocat-tool.jar share/java/tarvocat-host.jar \
  share/man/man1/tarvocat-catalog.1 share/bash-completion/completions/tarvocat-catalog; do
  [[ -e "$prefix/$file" ]] || fail "$file is not installed"
done
library=$(find "$prefix" -name libtarvocat.so -print -quit)
[[ -n "$library" ]] || fail "libtarvocat.so is not installed"
library_folder=$(dirname "$library")
for module in libvemoclient.so libvemonode.so; do
  [[ -e "$library_folder/$module" ]] || fail "$module is not installed next to libtarvocat.so"
done

dynamic=$(readelf -d "$library")
# shellcheck disable=SC2016  # the literal text $ORIGIN
grep -q 'RUNPATH.*\[\$ORIGIN\]' <<<"$dynamic" || fail "libtarvocat.so has no RUNPATH \$ORIGIN"
if grep -q '(RPATH)' <<<"$dynamic"; then
  fail "libtarvocat.so carries an RPATH, which would override LD_LIBRARY_PATH"
fi

tool=("$prefix/bin/tarvocat-catalog" --catalog "$prefix/catalog")
env -u LD_LIBRARY_PATH -u TARVOCAT_BUILD_DIR "${tool[@]}" add-node CHECK host.example 50000 >/dev/null
listing=$(env -u LD_LIBRARY_PATH -u TARVOCAT_BUILD_DIR "${tool[@]}" list)
grep -q '^CHECK  *host\.example  *50000' <<<"$listing" ||
  fail "the installed tool did not list the node it cataloged:"$'\n'"$listing"
echo "check-install: the tool installed into a prefix lists the catalog"
echo "$listing"
