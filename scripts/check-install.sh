#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Installs a build into temporary prefixes and checks what lands where:
#   - each install component (library, host, api, tool, ansible, standin) holds its own
#     files, and every installed file belongs to one of them, so that the
#     library can be installed without the stand-in; the tool's man page
#     names the files of the prefix it was installed into;
#   - no installed program or module carries a search path (RUNPATH or
#     RPATH): installed, libtarvocat.so finds the client's modules only as the
#     loader finds any library;
#   - the installed tool lists a catalog, its library finding the stand-in's
#     modules through LD_LIBRARY_PATH, as it would a real client's, and lists
#     it alike with the start-up archive that its launcher makes under the
#     prefix; without LD_LIBRARY_PATH it says how to make the loader find
#     the prefix's library folder.
#
#   scripts/check-install.sh [BUILD_DIR]     (default: build)
#   scripts/check-install.sh --after-run
#
# --after-run takes the README's first steps instead, as on a fresh clone:
# scripts/run.sh (on a scratch catalog), which builds in build/ only what an
# install needs, and cmake --install build right after it, into a scratch
# prefix.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-install: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ${1:-} == --after-run ]]; then
  scripts/run.sh "$work/catalog" >"$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; fail "scripts/run.sh failed (above)"; }
  cmake --install build --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install build failed right after scripts/run.sh" \
      "(above): the target tarvocat_installed (cmake/Packaging.cmake) lacks what it needs"; }
  echo "check-install: cmake --install build works right after scripts/run.sh"
  exit 0
fi
build=${1:-build}

libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
[[ -n "$libdir" ]] || fail "$build is not a configured build folder"
components=(library host api tool ansible standin)
declare -A required=(
  [library]="$libdir/jni/libtarvocat.so lib/libtarvocat.so share/doc/libtarvocat-jni/copyright"
  [host]="share/java/tarvocat-host.jar share/doc/libtarvocat-host-java/copyright"
  [api]="share/java/tarvocat-catalog-api.jar share/java/tarvocat-catalog-testing.jar
    share/doc/libtarvocat-catalog-java/copyright"
  [tool]="bin/tarvocat-catalog share/java/tarvocat-tool.jar share/man/man1/tarvocat-catalog.1.gz
    share/bash-completion/completions/tarvocat-catalog share/doc/tarvocat-catalog/copyright"
  [ansible]="share/ansible/collections/ansible_collections/tarvocat/catalog/MANIFEST.json
    share/ansible/collections/ansible_collections/tarvocat/catalog/plugins/modules/node.py
    share/doc/ansible-tarvocat-catalog/copyright"
  [standin]="$libdir/libvemoclient.so $libdir/libvemonode.so bin/vemocat share/man/man1/vemocat.1.gz
    share/doc/tarvocat-standin/copyright"
)

files_under() {
  (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
}

for component in "${components[@]}"; do
  cmake --install "$build" --prefix "$work/$component" --component "$component" >/dev/null
  for file in ${required[$component]}; do
    [[ -e "$work/$component/$file" || -L "$work/$component/$file" ]] ||
      fail "the $component component does not install $file"
  done
  files_under "$work/$component" >"$work/$component.files"
done
# The tool's man page, made when installed, names the files where the install put them.
page=$(zcat "$work/tool/share/man/man1/tarvocat-catalog.1.gz" | groff -man -Tascii -P-cbou -rLL=300n)
for file in "$work/tool/share/java/tarvocat-tool.jar" "$work/tool/var/cache/tarvocat-catalog/"; do
  [[ $page == *"$file"* ]] || fail "the installed man page does not name $file:"$'\n'"$page"
done
cmake --install "$build" --prefix "$work/all" >/dev/null
files_under "$work/all" >"$work/all.files"

(cd "$work" && cat "${components[@]/%/.files}") | sort >"$work/components.files"
twice=$(uniq -d "$work/components.files")
[[ -z "$twice" ]] || fail "installed by more than one component:"$'\n'"$twice"
outside=$(comm -13 "$work/components.files" "$work/all.files")
[[ -z "$outside" ]] || fail "installed by no component:"$'\n'"$outside"
if grep -q 'libvemo' "$work/library.files"; then
  fail "the library component installs stand-in modules"
fi

while read -r file; do
  path=$work/all/$file
  [[ -f "$path" && ! -L "$path" ]] && readelf -h "$path" >/dev/null 2>&1 || continue
  search_path=$(readelf -d "$path" | grep -E '\((RPATH|RUNPATH)\)' || true)
  [[ -z "$search_path" ]] || fail "$file carries a search path: $search_path"
done <"$work/all.files"

tool=("$work/all/bin/tarvocat-catalog" --catalog "$work/catalog")
run_tool() {
  env -u TARVOCAT_BUILD_DIR LD_LIBRARY_PATH="$work/all/$libdir" "${tool[@]}" "$@"
}
# Without the prefix's library folder known to the loader, the tool names it
# (unless the loader finds a client's modules elsewhere, as an installed
# stand-in package has them).
if ! ldconfig -p | grep -q 'libvemoclient\.so'; then
  unknown=$(env -u TARVOCAT_BUILD_DIR -u LD_LIBRARY_PATH "${tool[@]}" list 2>&1 >/dev/null) &&
    fail "the installed tool listed a catalog without the client's modules"
  [[ $unknown == *"are in $work/all/$libdir, where the loader does not look"*"LD_LIBRARY_PATH=$work/all/$libdir"* &&
    $unknown != *tarvocat-standin* ]] ||
    fail "without PREFIX/$libdir known to the loader, the installed tool said:"$'\n'"$unknown"
fi
run_tool add-node CHECK host.example 41000 >/dev/null
listing=$(run_tool list)
grep -q '^CHECK  *host\.example  *41000' <<<"$listing" ||
  fail "the installed tool did not list the node it cataloged:"$'\n'"$listing"
# Its start-up archive, which an install does not make, goes under the prefix.
TARVOCAT_CATALOG_ARCHIVE="make" run_tool || fail "the installed launcher could not make its start-up archive"
compgen -G "$work/all/var/cache/tarvocat-catalog/*.jsa" >/dev/null ||
  fail "the installed launcher made no start-up archive in PREFIX/var/cache/tarvocat-catalog"
with_archive=$(run_tool list 2>"$work/stderr")
[[ "$with_archive" == "$listing" && ! -s "$work/stderr" ]] ||
  fail "with its start-up archive the installed tool listed"$'\n'"$with_archive"$'\n'"$(cat "$work/stderr")"
echo "check-install: each component installs its own files, none carries a search path," \
  "and the installed tool lists the catalog, also with the start-up archive it makes under the prefix"
echo "$listing"
