// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Directory entries as the stand-in client writes and reads them.
//
// Text fields are filled with the text and then blanks to their full width.
// The bytes outside the fields that readers rely on are the client's:
//   node entry      byte 8: protocol (3, TCP/IP); the rest 0
//   database entry  byte 28: entry type ('0' local, '1' on a node);
//                   bytes 29..30: authentication, little-endian; the rest 0
// A local database's node-name field is all blanks.
#ifndef VEMO_STANDIN_ENTRIES_H
#define VEMO_STANDIN_ENTRIES_H

#include <string_view>

#include "client/vemo_client.h"
#include "directory_file.h"

namespace standin::entries {

inline constexpr vemo::Field kNodeProtocol{8, 1};
inline constexpr vemo::Field kDatabaseEntryType{28, 1};
inline constexpr vemo::Field kDatabaseAuthentication{29, 2};

struct NodeTexts {
    std::string_view name, comment, hostName, serviceName;
};
struct DatabaseTexts {
    std::string_view alias, name, path, nodeName, comment;
    char entryType;
    unsigned short authentication;
};

// Appends one entry to a directory's bytes. The texts fit their fields.
void appendNode(EntryBytes &directory, const NodeTexts &texts);
void appendDatabase(EntryBytes &directory, const DatabaseTexts &texts);

// The position of the first entry whose field holds name (the field's bytes
// up to its first blank or NUL), or -1.
long find(const EntryBytes &directory, size_t entrySize, vemo::Field field, std::string_view name);

// Removes the entry at a position that find gave.
void erase(EntryBytes &directory, size_t entrySize, long position);

}  // namespace standin::entries

#endif  // VEMO_STANDIN_ENTRIES_H
