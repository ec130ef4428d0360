// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "entries.h"

#include <cstring>

namespace standin::entries {
namespace {

void putText(unsigned char *entry, vemo::Field field, std::string_view text) {
    // Blanks go in first, so a short text leaves no zero bytes behind it: "AB" in a field of 8
    // becomes AB and six blanks.
    memset(entry + field.offset, ' ', field.width);
    if (text.empty()) return;  // an absent text has no data to copy
    memcpy(entry + field.offset, text.data(),
           text.size() < field.width ? text.size() : field.width);
}

// The returned pointer holds only until the next resize, which may move the vector's storage.
unsigned char *grow(EntryBytes &directory, size_t entrySize) {
    directory.resize(directory.size() + entrySize, 0);
    return directory.data() + directory.size() - entrySize;
}

// A text that fills its field has no terminator, so the field width must bound the search.
std::string_view token(const unsigned char *entry, vemo::Field field) {
    const char *start = reinterpret_cast<const char *>(entry + field.offset);
    size_t length = 0;
    while (length < field.width && start[length] != ' ' && start[length] != '\0') ++length;
    return std::string_view(start, length);
}

}  // namespace

void appendNode(EntryBytes &directory, const NodeTexts &texts) {
    unsigned char *entry = grow(directory, vemo::node_entry::kSize);
    putText(entry, vemo::node_entry::kNodeName, texts.name);
    putText(entry, vemo::node_entry::kComment, texts.comment);
    putText(entry, vemo::node_entry::kHostName, texts.hostName);
    putText(entry, vemo::node_entry::kServiceName, texts.serviceName);
    entry[kNodeProtocol.offset] = vemo::node_record::kProtocolTcpip;
}

void appendDatabase(EntryBytes &directory, const DatabaseTexts &texts) {
    unsigned char *entry = grow(directory, vemo::database_entry::kSize);
    putText(entry, vemo::database_entry::kAlias, texts.alias);
    putText(entry, vemo::database_entry::kDatabaseName, texts.name);
    putText(entry, vemo::database_entry::kPath, texts.path);
    putText(entry, vemo::database_entry::kNodeName, texts.nodeName);
    putText(entry, vemo::database_entry::kComment, texts.comment);
    entry[kDatabaseEntryType.offset] = static_cast<unsigned char>(texts.entryType);
    // Low byte first, whatever the machine's byte order: 0x0102 is stored as 02 01.
    entry[kDatabaseAuthentication.offset] = static_cast<unsigned char>(texts.authentication & 0xff);
    entry[kDatabaseAuthentication.offset + 1] =
        static_cast<unsigned char>(texts.authentication >> 8);
}

long find(const EntryBytes &directory, size_t entrySize, vemo::Field field, std::string_view name) {
    size_t count = directory.size() / entrySize;
    for (size_t i = 0; i < count; ++i) {
        if (token(directory.data() + i * entrySize, field) == name) return static_cast<long>(i);
    }
    return -1;
}

// The position must not be -1, find's answer for no match. Entries behind the removed one move
// down by one position.
void erase(EntryBytes &directory, size_t entrySize, long position) {
    auto first = directory.begin() + position * static_cast<long>(entrySize);
    directory.erase(first, first + static_cast<long>(entrySize));
}

}  // namespace standin::entries
