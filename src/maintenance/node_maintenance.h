// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Adding and removing node directory entries: one client call each, on
// texts the frame has converted and checked. The client's verdict is left in
// status for the frame to report.
#ifndef TARVOCAT_MAINTENANCE_NODE_MAINTENANCE_H
#define TARVOCAT_MAINTENANCE_NODE_MAINTENANCE_H

#include "client/vemo_client.h"

namespace tarvocat {

// clientCatalogNode with the two node records. comment may be null.
void catalogTcpipNode(const char *nodeName, const char *comment, const char *hostName,
                      const char *service, ClientStatusArea &status) noexcept;

// clientUncatalogNode with nodeName itself: not copied and not cut.
void uncatalogNode(const char *nodeName, ClientStatusArea &status) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_MAINTENANCE_NODE_MAINTENANCE_H
