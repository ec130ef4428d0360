// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// clientGetNextNode lives in libvemonode.so, but the scans live in
// libvemoclient.so: this is the one extra export through which the first
// reaches the second.
#ifndef VEMO_STANDIN_NODE_SCAN_H
#define VEMO_STANDIN_NODE_SCAN_H

#include "client/vemo_client.h"

extern "C" int vemoStandinGetNextNode(unsigned int handle, const NodeDirectoryEntry **entry,
                                      ClientStatusArea *status);

#endif  // VEMO_STANDIN_NODE_SCAN_H
