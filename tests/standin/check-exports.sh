#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Checks what the two client modules export: libvemoclient.so the thirteen
# operations other than clientGetNextNode, plus the test controls and the one
# entry the node module calls; libvemonode.so clientGetNextNode alone.
#   check-exports.sh LIBVEMOCLIENT LIBVEMONODE
set -euo pipefail
client=$1 node=$2

exports() {
  nm -D --defined-only "$1" | awk '$2 ~ /^[TDBRVWu]$/ { print $3 }' | sort
}

expected_client=(
  clientBeginContext clientCatalogDatabase clientCatalogNode clientCloseDatabaseScan
  clientCloseNodeScan clientEndContext clientGetCurrentContext clientGetMessageText
  clientGetNextDatabase clientOpenDatabaseScan clientOpenNodeScan clientUncatalogDatabase
  clientUncatalogNode vemoStandinGetNextNode
)
status=0
actual_client=$(exports "$client" | grep -v '^vemoControl')
wanted_client=$(printf '%s\n' "${expected_client[@]}" | sort)
if [[ "$actual_client" != "$wanted_client" ]]; then
  echo "libvemoclient.so exports, besides the controls:" >&2
  diff <(echo "$wanted_client") <(echo "$actual_client") >&2 || true
  status=1
fi
actual_node=$(exports "$node")
if [[ "$actual_node" != "clientGetNextNode" ]]; then
  echo "libvemonode.so exports: $actual_node" >&2
  status=1
fi
controls=$(exports "$client" | grep -c '^vemoControl' || true)
echo "libvemoclient.so: 13 operations and $controls controls; libvemonode.so: clientGetNextNode"
exit $status
