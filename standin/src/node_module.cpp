// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// libvemonode.so: clientGetNextNode alone, handing the call to the node scans
// of libvemoclient.so.
#include "export.h"
#include "node_scan.h"

extern "C" VEMO_EXPORT int clientGetNextNode(unsigned int handle, const NodeDirectoryEntry **entry,
                                             ClientStatusArea *status) {
    return vemoStandinGetNextNode(handle, entry, status);
}
