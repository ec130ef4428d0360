// The catalog snapshot: both client directories read into plain records.
//
// A snapshot is a singly linked list of NodeInfo records whose first record is
// always the local-system entry; every other NodeInfo is one entry of the node
// directory, in the order of the node scan. Each database of the system
// database directory hangs from the first NodeInfo whose node name equals the
// node name of its entry (byte for byte, letter case significant), in the
// order of the database scan; the local-system entry, whose node name is
// empty, takes the databases that name no node, and a database whose node is
// not in the node directory is dropped.
//
// Every text is a NUL-terminated heap block of its own (an empty text too),
// owned by the record that holds it, with the directory's bytes unchanged. A
// record is only ever in a snapshot with all of its texts: when any
// allocation for an entry fails, that entry is left out and nothing else is
// lost. No JNI type appears here; the scans run under the client context the
// caller has attached, and nothing here reports anything to Java.
#ifndef TARVOCAT_SNAPSHOT_CATALOG_SNAPSHOT_H
#define TARVOCAT_SNAPSHOT_CATALOG_SNAPSHOT_H

#include "client/vemo_client.h"

namespace tarvocat {

struct DatabaseInfo {
    char *databaseName = nullptr;
    char *alias = nullptr;
    char *comment = nullptr;
    char *path = nullptr;
    DatabaseInfo *next = nullptr;
};

struct NodeInfo {
    char *nodeName = nullptr;
    char *comment = nullptr;
    char *hostName = nullptr;
    char *serviceName = nullptr;
    DatabaseInfo *databases = nullptr;  // first of the node's databases, or none
    NodeInfo *next = nullptr;
};

// A snapshot is handed over as its first record, the local-system entry.
using CatalogSnapshot = NodeInfo;

// The fixed texts of the local-system entry (its node name and service name
// are empty).
inline constexpr const char *kLocalSystemComment = "Local system";
inline constexpr const char *kLocalSystemHostName = "localhost";

// Stores in *place a heap copy of the first word of source: its bytes up to
// the first blank (0x20) or its end; an empty text when source is null or
// begins with a blank. *place is always written: null when the allocation
// failed. The copy is freed with delete[].
void copyToken(const char *source, char **place) noexcept;

// Stores in *place a heap copy of a whole text field of width bytes at field:
// its bytes up to the first NUL or the full width, trailing blanks removed
// (so a field of blanks, or one that begins with a NUL, gives an empty text).
// Blanks inside are kept. *place is always written: null when the allocation
// failed. The copy is freed with delete[].
void copyWholeText(const unsigned char *field, size_t width, char **place) noexcept;

// Reads both directories. Gives the snapshot, owned by the caller, who frees
// it with freeCatalogSnapshot; or null when the node directory scan does not
// open or the local-system entry cannot be allocated (the node scan is then
// closed if it opened, and the database directory is not read). A scan that
// opened is always closed; failures of get-next calls end their scan and keep
// what was read; close results and status areas are not reported.
// Runs in time linear in the size of the directories.
CatalogSnapshot *buildCatalogSnapshot() noexcept;

// Reads the system database directory and appends each database to the
// database list of its node in snapshot (not null). When the scan does not
// open, every list stays as it is. buildCatalogSnapshot calls it after the
// node scan is closed; called on its own it finds each node by walking the
// list.
void attachDatabases(CatalogSnapshot *snapshot) noexcept;

// Frees every record and text of the snapshot; null does nothing.
void freeCatalogSnapshot(CatalogSnapshot *snapshot) noexcept;

// Frees every record and text of a database list from its first record;
// null does nothing.
void freeDatabaseList(DatabaseInfo *first) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_SNAPSHOT_CATALOG_SNAPSHOT_H
