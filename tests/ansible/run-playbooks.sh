#!/usr/bin/env bash
# Runs fleet.yml on fleet.ini with Debian's ansible-playbook, on the local
# connection, against the stand-in: twenty hosts with five forks, each with a
# catalog folder of its own, brought to one catalog, changed, left alone.
# ansible-test integration runs the same target on one host; this is the
# fleet at once. The tool is the tarvocat-catalog of BIN_DIR (a build's). A
# run fails on a failed task, and on a callback that could not show a
# result, which Ansible reports only as a warning.
#
#   tests/ansible/run-playbooks.sh BIN_DIR COLLECTIONS_DIR TARGETS_DIR ANSIBLE_CFG WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1 collections=$2 targets=$3 config=$4 work=$5

rm -rf "$work"
mkdir -p "$work"/{fleet,home}
export PATH=$bin:$PATH ANSIBLE_CONFIG=$config ANSIBLE_HOME=$work/home ANSIBLE_COLLECTIONS_PATH=$collections \
  ANSIBLE_ROLES_PATH=$targets ANSIBLE_PYTHON_INTERPRETER=/usr/bin/python3 ANSIBLE_NOCOLOR=1 \
  ANSIBLE_RETRY_FILES_ENABLED=false ANSIBLE_PIPELINING=true
# The client's default catalog is no business of these tests.
export VEMO_CATALOG_DIR=$work/default-catalog

started=$SECONDS
status=0
ansible-playbook -i "$here/fleet.ini" -c local -f 5 "$here/fleet.yml" -e "scratch=$work" >"$work/fleet.log" 2>&1 ||
  status=$?
cat "$work/fleet.log"
failed=0
if [[ $status -ne 0 ]]; then
  echo "run-playbooks: fleet.yml failed (exit code $status)" >&2
  failed=1
elif grep -q 'Failure using method' "$work/fleet.log"; then
  echo "run-playbooks: a callback could not show a result of fleet.yml:" >&2
  grep -A2 'Failure using method' "$work/fleet.log" >&2
  failed=1
else
  echo "run-playbooks: fleet.yml passed in $((SECONDS - started)) s"
fi
folders=$(find "$work/fleet" -mindepth 3 -maxdepth 3 -name nodes.vcd | wc -l)
if [[ $folders -ne 20 ]]; then
  echo "run-playbooks: $folders fleet catalog folders, not 20" >&2
  failed=1
fi
exit "$failed"
