// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The two records clientCatalogNode takes, built byte for byte.
#ifndef TARVOCAT_MAINTENANCE_NODE_RECORDS_H
#define TARVOCAT_MAINTENANCE_NODE_RECORDS_H

#include <cstddef>

#include "client/vemo_client.h"

namespace tarvocat {

// The longest text each node parameter may have: its area less the NUL that
// always ends it.
inline constexpr unsigned kNodeNameLimit = vemo::node_record::kNodeName.width - 1;
inline constexpr unsigned kNodeCommentLimit = vemo::node_record::kComment.width - 1;
inline constexpr unsigned kHostNameLimit = vemo::tcpip_record::kHostName.width - 1;
inline constexpr unsigned kServiceNameLimit = vemo::tcpip_record::kServiceName.width - 1;

// How many bytes of text (modified UTF-8, not null) an area with room for
// that many bytes takes: all of it when it fits, otherwise as many as fit
// without splitting a character, so the cut moves back to the start of a
// sequence it would split, and before the first half of a supplementary
// character (two 3-byte sequences) whose second half does not fit.
std::size_t characterBoundaryCut(const char *text, std::size_t room) noexcept;

// Copies text (or nothing, for null) into a zero-filled area of record, at
// most width - 1 bytes and never part of a character, so the area's last
// byte stays 0. Blanks are copied like any other byte; what does not fit is
// dropped.
void fillTextArea(unsigned char *record, vemo::Field area, const char *text) noexcept;

// Identifier 512, the comment (null for none), the node name, protocol TCP/IP;
// every other byte 0.
NodeCatalogRecord makeNodeCatalogRecord(const char *nodeName, const char *comment) noexcept;

// The host name and the service name; every other byte 0.
TcpipProtocolRecord makeTcpipProtocolRecord(const char *hostName, const char *service) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_MAINTENANCE_NODE_RECORDS_H
