#!/usr/bin/env bash
# Runs Debian's ansible-test on the collection as ansible-galaxy installs it,
# offline: in a copy under a scratch folder's ansible_collections/tarvocat/catalog
# (where ansible-test wants it, and outside any git work tree, whose ignored
# files ansible-test would skip), with a HOME of its own.
#   - sanity: every test; their environments, which ansible-test would fill
#     from PyPI, laid down from Debian's packages by seed-sanity-venvs.py.
#     Those with nothing to check (changelog, empty-init, pslint, shellcheck)
#     say so.
#   - units: the unit tests of module_utils, with Debian's pytest.
#   - integration: the targets, one after the other, on the controller,
#     against the stand-in, with the tarvocat-catalog of BIN_DIR (a build's)
#     first on the PATH, else the installed one. It fails too on a callback
#     that could not show a result (a diff it cannot print, say), which
#     Ansible reports only as a warning.
# A run fails when ansible-test found nothing to run.
#
#   tests/ansible/run-ansible-test.sh sanity|units|integration COLLECTION_DIR [BIN_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command=$1 collection=$2 bin=${3:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-ansible-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
copy=$work/ansible_collections/tarvocat/catalog
mkdir -p "$copy" "$work/home"
cp -R "$collection/." "$copy"
export HOME=$work/home
unset ANSIBLE_CONFIG ANSIBLE_COLLECTIONS_PATH
[[ -n $bin ]] && export PATH=$bin:$PATH
# Debian's Python, which ansible-test and the tools' packages belong to,
# whatever python3 comes first on PATH.
python=/usr/bin/python3
version=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
options=(--color no --python "$version" --python-interpreter "$python")
case $command in
  sanity) "$python" "$here/seed-sanity-venvs.py" ;;
  integration) options+=(--diff) ;;
  units) ;;
  *)
    echo "run-ansible-test: unknown command '$command' (sanity, units, integration)" >&2
    exit 2
    ;;
esac
cd "$copy"
ansible-test "$command" "${options[@]}" 2>&1 | tee "$work/ansible-test.log"
if grep -q 'All targets skipped' "$work/ansible-test.log"; then
  echo "run-ansible-test: ansible-test $command found nothing of the collection to run" >&2
  exit 1
fi
if grep -q 'Failure using method' "$work/ansible-test.log"; then
  echo "run-ansible-test: a callback could not show a result:" >&2
  grep -A2 'Failure using method' "$work/ansible-test.log" >&2
  exit 1
fi
