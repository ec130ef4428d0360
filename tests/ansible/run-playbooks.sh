#!/usr/bin/env bash
# Runs the collection's integration playbooks with Debian's ansible-playbook,
# on the local connection, against the stand-in client:
#   - modules.yml: each module's target (its cases in check mode, then twice
#     for real, then in check mode again, the catalog read back after each;
#     diffs; refused arguments and refused changes);
#   - fleet.yml on fleet.ini: twenty hosts with five forks, each with a
#     catalog folder of its own, brought to one catalog, changed, left alone.
# A run fails on a failed task, and on a callback that could not show a
# result (a diff it cannot print, say), which Ansible reports only as a
# warning.
#
#   tests/ansible/run-playbooks.sh TOOL COLLECTIONS_DIR TARGETS_DIR ANSIBLE_CFG WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$1 collections=$2 targets=$3 config=$4 work=$5

rm -rf "$work"
mkdir -p "$work"/{catalog_info,catalog,node,database,fleet,home}
export ANSIBLE_CONFIG=$config ANSIBLE_HOME=$work/home ANSIBLE_COLLECTIONS_PATH=$collections \
  ANSIBLE_ROLES_PATH=$targets ANSIBLE_PYTHON_INTERPRETER=/usr/bin/python3 ANSIBLE_NOCOLOR=1 \
  ANSIBLE_RETRY_FILES_ENABLED=false
# The client's default catalog is no business of these tests.
export VEMO_CATALOG_DIR=$work/default-catalog

run_playbook() {
  local log=$work/$1.log
  shift
  local status=0
  SECONDS=0
  ansible-playbook "$@" -e "tool=$tool" -e "scratch=$work" >"$log" 2>&1 || status=$?
  cat "$log"
  if [[ $status -ne 0 ]]; then
    echo "run-playbooks: ansible-playbook $* failed (exit code $status)" >&2
    exit 1
  fi
  if grep -q 'Failure using method' "$log"; then
    echo "run-playbooks: a callback could not show a result of $*:" >&2
    grep -A2 'Failure using method' "$log" >&2
    exit 1
  fi
  echo "run-playbooks: $* passed in ${SECONDS} s"
}

run_playbook modules -i localhost, -c local "$here/modules.yml"
run_playbook fleet -i "$here/fleet.ini" -c local -f 5 "$here/fleet.yml"
folders=$(find "$work/fleet" -mindepth 2 -maxdepth 2 -name nodes.vcd | wc -l)
[[ $folders -eq 20 ]] || { echo "run-playbooks: $folders fleet catalog folders, not 20" >&2; exit 1; }
