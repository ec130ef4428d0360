#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Runs ansible-test sanity, Debian's, on the collection as ansible-galaxy
# installs it, offline: in a copy under a scratch folder's
# ansible_collections/tarvocat/catalog (where ansible-test wants it, and
# outside any git work tree, whose ignored files ansible-test would skip),
# with a HOME of its own, whose sanity environments seed-sanity-venvs.py lays
# down from Debian's packages, since ansible-test would fetch their tools
# from PyPI. Every test of ansible-test sanity runs; those with nothing to
# check (changelog, empty-init, pslint, shellcheck) say so.
#
#   tests/ansible/run-sanity.sh COLLECTION_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
collection=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-sanity.XXXXXX")
trap 'rm -rf "$work"' EXIT
copy=$work/ansible_collections/tarvocat/catalog
mkdir -p "$copy" "$work/home"
cp -R "$collection/." "$copy"
export HOME=$work/home
unset ANSIBLE_CONFIG ANSIBLE_COLLECTIONS_PATH
# Debian's Python, which ansible-test and the tools' packages belong to,
# whatever python3 comes first on PATH.
python=/usr/bin/python3
"$python" "$here/seed-sanity-venvs.py"
version=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
cd "$copy"
ansible-test sanity --color no --python "$version" --python-interpreter "$python" 2>&1 | tee "$work/sanity.log"
# A test that found no files to check would pass without a word.
if grep -q 'All targets skipped' "$work/sanity.log"; then
  echo "run-sanity: ansible-test found no files of the collection to check" >&2
  exit 1
fi
