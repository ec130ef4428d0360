// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "maintenance/database_maintenance.h"

#include "bridge/token_length.h"

namespace tarvocat {

char databaseEntryType(const char *nodeName) noexcept {
    return tokenLength(nodeName) > 0 ? vemo::kEntryTypeRemote : vemo::kEntryTypeLocal;
}

void catalogDatabase(const char *dbName, const char *dbAlias, const char *nodeName,
                     const char *path, const char *comment, ClientStatusArea &status) noexcept {
    clientCatalogDatabase(dbName, dbAlias, databaseEntryType(nodeName), nodeName, path, comment,
                          vemo::kNoAuthentication, nullptr, &status);
}

void uncatalogDatabase(const char *dbAlias, ClientStatusArea &status) noexcept {
    clientUncatalogDatabase(dbAlias, &status);
}

}  // namespace tarvocat
