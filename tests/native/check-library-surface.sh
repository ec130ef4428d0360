#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Checks the dynamic surface of libtarvocat.so: it defines exactly the five
# JNI entry points (so no JNI_OnLoad or JNI_OnUnload runs at load), needs both
# client modules by name, carries no RPATH (which would override
# LD_LIBRARY_PATH), and imports nothing that throws: no throwing operator new
# and none of the C++ runtime's throw helpers.
#   check-library-surface.sh LIBTARVOCAT
set -euo pipefail
library=$1
status=0

complain() {
  echo "libtarvocat.so: $*" >&2
  status=1
}

prefix=Java_com_orlix_tavrik_hostconnection_UtilityCollection_
expected=$(printf "${prefix}%s\n" catalogDatabase catalogTCPIPNode getCatalog unCatalogDatabase \
  unCatalogNode | sort)
defined=$(nm -D --defined-only "$library" | awk '{ print $3 }' | sort)
if [[ "$defined" != "$expected" ]]; then
  complain "exports other than the five entry points:"
  diff <(echo "$expected") <(echo "$defined") >&2 || true
fi

dynamic=$(readelf -d "$library")
for module in libvemoclient.so libvemonode.so; do
  grep -qF "(NEEDED)             Shared library: [$module]" <<<"$dynamic" \
    || complain "$module is not NEEDED"
done
if grep -q '(RPATH)' <<<"$dynamic"; then
  complain "carries an RPATH"
fi

# _Znwm and _Znam are operator new and new[] without nothrow.
throwing=$(nm -D --undefined-only "$library" | awk '{ print $2 }' \
  | grep -E '^(_Znwm|_Znam)(@|$)|__throw_|__cxa_throw|__cxa_allocate_exception' || true)
if [[ -n "$throwing" ]]; then
  complain "imports what throws:"
  echo "$throwing" >&2
fi

[[ $status -eq 0 ]] && echo "libtarvocat.so: the five entry points, both client modules NEEDED, no RPATH, nothing that throws"
exit $status
