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
// Every text is a NUL-terminated copy of the directory's bytes, in no other
// code page and no other letter case: a name's first word, a comment's or a
// path's whole text (entry_fields.h). It is held, an empty text
// too, beside the record it belongs to, in the snapshot's memory
// (snapshot_memory.h), which freeCatalogSnapshot gives back whole. When an
// entry's record cannot be allocated, that entry is left out and nothing else
// is lost. No JNI type appears here; the scans run under the client context
// the caller has attached, and nothing here reports anything to Java.
#ifndef TARVOCAT_SNAPSHOT_CATALOG_SNAPSHOT_H
#define TARVOCAT_SNAPSHOT_CATALOG_SNAPSHOT_H

#include <string_view>

#include "client/vemo_client.h"
#include "snapshot/entry_fields.h"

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

// True when text, a text of a snapshot, was found to be plain ASCII (bytes
// 01..7F, so valid modified UTF-8 as it stands) as it was copied.
bool copiedAsPlainAscii(const char *text) noexcept;

// Reads both directories. Gives the snapshot, owned by the caller, who frees
// it with freeCatalogSnapshot; or null when the node directory scan does not
// open or the local-system entry cannot be allocated (the node scan is then
// closed if it opened, and the database directory is not read). A scan that
// opened is always closed; failures of get-next calls end their scan and keep
// what was read; close results and status areas are not reported.
// Runs in time linear in the size of the directories.
CatalogSnapshot *buildCatalogSnapshot() noexcept;

// Reads the system database directory and appends each database to the
// database list of its node in snapshot (one buildCatalogSnapshot gave),
// behind any already there. When the scan does not open, every list stays as it is.
// buildCatalogSnapshot calls it after the node scan is closed. A node is
// found through an index of the first node of each name, made from the list
// for this one scan; should it not be allocated, the list is walked instead,
// with the same results.
void attachDatabases(CatalogSnapshot *snapshot) noexcept;

// Frees every record of the snapshot with its texts, all at once; null does
// nothing. The one way a snapshot's memory is given back.
void freeCatalogSnapshot(CatalogSnapshot *snapshot) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_SNAPSHOT_CATALOG_SNAPSHOT_H
