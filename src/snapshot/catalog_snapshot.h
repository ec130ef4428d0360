// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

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
// path's whole text (see firstWord and wholeText). It is held, an empty text
// too, in the same heap block as the record it belongs to and freed with it. When an entry's record cannot be allocated, that entry
// is left out and nothing else is lost. No JNI type appears here; the scans
// run under the client context the caller has attached, and nothing here
// reports anything to Java.
#ifndef TARVOCAT_SNAPSHOT_CATALOG_SNAPSHOT_H
#define TARVOCAT_SNAPSHOT_CATALOG_SNAPSHOT_H

#include <string_view>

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

// The two ways a text field of a directory entry (or any text of at most
// width bytes) is read. The result points into bytes.
//
// firstWord: the bytes before the first blank (0x20) or NUL, at most width
// of them; empty when bytes begins with either. Only 0x20 ends a word: a tab
// counts like any other byte. Names, host names and service names are read
// so, and the node name a database entry names.
std::string_view firstWord(const char *bytes, size_t width) noexcept;

// wholeText: the bytes up to the first NUL or the full width, trailing
// blanks removed; blanks inside and in front are kept, and a field of blanks
// or one that begins with a NUL is empty. Comments and paths are read so.
std::string_view wholeText(const char *bytes, size_t width) noexcept;

// Reads both directories. Gives the snapshot, owned by the caller, who frees
// it with freeCatalogSnapshot; or null when the node directory scan does not
// open or the local-system entry cannot be allocated (the node scan is then
// closed if it opened, and the database directory is not read). A scan that
// opened is always closed; failures of get-next calls end their scan and keep
// what was read; close results and status areas are not reported.
// Runs in time linear in the size of the directories.
CatalogSnapshot *buildCatalogSnapshot() noexcept;

// Reads the system database directory and appends each database to the
// database list of its node in snapshot (not null), behind any already
// there. When the scan does not open, every list stays as it is.
// buildCatalogSnapshot calls it after the node scan is closed. A node is
// found through an index of the first node of each name, made from the list
// for this one scan; should it not be allocated, the list is walked instead,
// with the same results.
void attachDatabases(CatalogSnapshot *snapshot) noexcept;

// Frees every record of the snapshot with its texts; null does nothing.
void freeCatalogSnapshot(CatalogSnapshot *snapshot) noexcept;

// Frees every record of a database list from its first, with its texts;
// null does nothing.
void freeDatabaseList(DatabaseInfo *first) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_SNAPSHOT_CATALOG_SNAPSHOT_H
