#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Runs the collection's integration playbooks with Debian's ansible-playbook,
# on the local connection, against the stand-in client:
#   - modules.yml: each module's target, the four at once (each case in check
#     mode, then twice for real, the catalog read back; diffs; warnings;
#     refused arguments and refused changes);
#   - fleet.yml on fleet.ini: twenty hosts with five forks, each with a
#     catalog folder of its own, brought to one catalog, changed, left alone.
# A run fails on a failed task, on modules.yml showing no diff, and on a
# callback that could not show a result (a diff it cannot print, say), which
# Ansible reports only as a warning.
#
#   tests/ansible/run-playbooks.sh TOOL COLLECTIONS_DIR TARGETS_DIR ANSIBLE_CFG WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$1 collections=$2 targets=$3 config=$4 work=$5

rm -rf "$work"
mkdir -p "$work"/{catalog_info,catalog,node,database,fleet,home}
export ANSIBLE_CONFIG=$config ANSIBLE_HOME=$work/home ANSIBLE_COLLECTIONS_PATH=$collections \
  ANSIBLE_ROLES_PATH=$targets ANSIBLE_PYTHON_INTERPRETER=/usr/bin/python3 ANSIBLE_NOCOLOR=1 \
  ANSIBLE_RETRY_FILES_ENABLED=false ANSIBLE_PIPELINING=true
# The client's default catalog is no business of these tests.
export VEMO_CATALOG_DIR=$work/default-catalog

# Runs ansible-playbook with its output in WORK_DIR/NAME.log and its exit
# code in WORK_DIR/NAME.status.
run_playbook() {
  local name=$1
  shift
  local status=0
  local started=$SECONDS
  ansible-playbook "$@" -e "tool=$tool" -e "scratch=$work" >"$work/$name.log" 2>&1 || status=$?
  echo "$status $((SECONDS - started))" >"$work/$name.status"
}

# Both at once: each is mostly waiting for a module or the tool to start.
run_playbook modules -i catalog_info,catalog,node,database, -c local -f 4 "$here/modules.yml" &
run_playbook fleet -i "$here/fleet.ini" -c local -f 5 "$here/fleet.yml" &
wait

failed=0
for name in modules fleet; do
  cat "$work/$name.log"
  read -r status seconds <"$work/$name.status"
  if [[ $status -ne 0 ]]; then
    echo "run-playbooks: $name.yml failed (exit code $status)" >&2
    failed=1
  elif [[ $name == modules ]] && ! grep -q '^+++ after' "$work/$name.log"; then
    echo "run-playbooks: $name.yml showed no diff" >&2
    failed=1
  elif grep -q 'Failure using method' "$work/$name.log"; then
    echo "run-playbooks: a callback could not show a result of $name.yml:" >&2
    grep -A2 'Failure using method' "$work/$name.log" >&2
    failed=1
  else
    echo "run-playbooks: $name.yml passed in $seconds s"
  fi
done
folders=$(find "$work/fleet" -mindepth 2 -maxdepth 2 -name nodes.vcd | wc -l)
if [[ $folders -ne 20 ]]; then
  echo "run-playbooks: $folders fleet catalog folders, not 20" >&2
  failed=1
fi
exit "$failed"
