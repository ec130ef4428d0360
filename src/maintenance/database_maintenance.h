// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Adding and removing system database directory entries: one client call
// each, with the texts exactly as Java gave them. The client's verdict is left
// in status for the frame to report.
#ifndef TARVOCAT_MAINTENANCE_DATABASE_MAINTENANCE_H
#define TARVOCAT_MAINTENANCE_DATABASE_MAINTENANCE_H

#include "client/vemo_client.h"

namespace tarvocat {

// '1' (on a node) when nodeName has a first word, '0' (local) when it is
// null, empty or begins with a blank.
char databaseEntryType(const char *nodeName) noexcept;

// clientCatalogDatabase with the entry type, no authentication (255) and no
// principal. nodeName, path and comment may be null and are then handed over
// as null, never as empty texts.
void catalogDatabase(const char *dbName, const char *dbAlias, const char *nodeName,
                     const char *path, const char *comment, ClientStatusArea &status) noexcept;

// clientUncatalogDatabase with dbAlias.
void uncatalogDatabase(const char *dbAlias, ClientStatusArea &status) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_MAINTENANCE_DATABASE_MAINTENANCE_H
