// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "maintenance/node_maintenance.h"

#include "maintenance/node_records.h"

namespace tarvocat {

void catalogTcpipNode(const char *nodeName, const char *comment, const char *hostName,
                      const char *service, ClientStatusArea &status) noexcept {
    const NodeCatalogRecord node = makeNodeCatalogRecord(nodeName, comment);
    const TcpipProtocolRecord protocol = makeTcpipProtocolRecord(hostName, service);
    // The verdict is the status area's error code, not the result.
    clientCatalogNode(&node, &protocol, &status);
}

void uncatalogNode(const char *nodeName, ClientStatusArea &status) noexcept {
    clientUncatalogNode(nodeName, &status);
}

}  // namespace tarvocat
