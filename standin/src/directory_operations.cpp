// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// clientCatalogNode, clientUncatalogNode, clientCatalogDatabase,
// clientUncatalogDatabase: the rules of each entry, then one locked change.
#include <cstring>
#include <string_view>

#include "catalog_store.h"
#include "entries.h"
#include "export.h"
#include "operation_frame.h"
#include "rules.h"

using namespace standin;

namespace {

// The text of a record's text area: the bytes before its NUL. An area whose
// last byte is not 0 is not terminated where the record says.
bool readArea(const unsigned char *record, vemo::Field field, std::string_view &text) {
    const char *start = reinterpret_cast<const char *>(record + field.offset);
    // Tested before strlen, which then must stop inside the area. The text can be one byte shorter
    // than the area at most, and bytes after its first NUL are ignored.
    if (start[field.width - 1] != '\0') return false;
    text = std::string_view(start, strlen(start));
    return true;
}

// The views point into the caller's records and copy nothing, so a request must not outlive the
// call that filled it.
struct NodeRequest {
    std::string_view name, comment, hostName, serviceName;
};

// Checks the form of the records and leaves the rules for the texts to checkNode. On failure the
// request may be partly filled and must not be used.
Failure readNodeRecords(const NodeCatalogRecord &node, const TcpipProtocolRecord &protocol,
                        NodeRequest &request) {
    namespace nr = vemo::node_record;
    namespace tr = vemo::tcpip_record;
    // Put together from single bytes, low byte first, so neither the machine's byte order nor
    // alignment matters: bytes 0x01, 0x02 give 0x0201, or 513.
    unsigned identifier = node.bytes[nr::kIdentifier.offset] |
                          (static_cast<unsigned>(node.bytes[nr::kIdentifier.offset + 1]) << 8);
    if (identifier != nr::kIdentifierValue) {
        return fail(Error::kBadNodeRecord, "its identifier is " + std::to_string(identifier) +
                                               ", not " + std::to_string(nr::kIdentifierValue));
    }
    // Checked before the second record is read, because only this protocol value says that it
    // holds a TCP/IP host and service name.
    if (node.bytes[nr::kProtocol.offset] != nr::kProtocolTcpip) {
        return fail(Error::kBadNodeRecord,
                    "its protocol is " + std::to_string(node.bytes[nr::kProtocol.offset]) +
                        ", not TCP/IP (" + std::to_string(nr::kProtocolTcpip) + ")");
    }
    if (!readArea(node.bytes, nr::kComment, request.comment)) {
        return fail(Error::kBadNodeRecord, "the comment area is not terminated");
    }
    if (!readArea(node.bytes, nr::kNodeName, request.name)) {
        return fail(Error::kBadNodeRecord, "the node name area is not terminated");
    }
    if (!readArea(protocol.bytes, tr::kHostName, request.hostName)) {
        return fail(Error::kBadProtocolRecord, "the host name area is not terminated");
    }
    if (!readArea(protocol.bytes, tr::kServiceName, request.serviceName)) {
        return fail(Error::kBadProtocolRecord, "the service name area is not terminated");
    }
    return ok();
}

// The first broken rule is the one reported, in the order name, host, service, comment, with the
// offending text as its detail.
Failure checkNode(const NodeRequest &request) {
    if (!rules::isName(request.name)) return fail(Error::kBadNodeName, request.name);
    if (!rules::isHostName(request.hostName)) return fail(Error::kBadHostName, request.hostName);
    if (!rules::isServiceName(request.serviceName)) {
        return fail(Error::kBadServiceName, request.serviceName);
    }
    if (!rules::isComment(request.comment)) return fail(Error::kBadComment, request.comment);
    return ok();
}

// A string_view must not be made from a null pointer, so optional arguments pass through here and
// NULL is treated like "".
std::string_view orEmpty(const char *text) {
    return text ? std::string_view(text) : std::string_view();
}

// Keeps the raw pointers, so that checkDatabase can tell a missing argument from an empty one.
struct DatabaseRequest {
    const char *name, *alias;
    char entryType;
    const char *nodeName, *path, *comment;
    unsigned short authentication;
    const char *principal;
};

Failure checkDatabase(const DatabaseRequest &request) {
    // The two required arguments are tested for NULL before any rule reads them as text. A missing
    // one gives kBadArgument, an unfit one the error for its own field.
    if (request.name == nullptr) return fail(Error::kBadArgument, "dbName");
    if (request.alias == nullptr) return fail(Error::kBadArgument, "dbAlias");
    if (!rules::isName(request.name)) return fail(Error::kBadDatabaseName, request.name);
    if (!rules::isName(request.alias)) return fail(Error::kBadAlias, request.alias);
    // The entry type decides what the node name must be: a remote entry needs a valid one, so NULL
    // is checked as an empty name, while a local entry may have just a blank one. The node is not
    // looked up in the node directory, so an entry can name a node that is not cataloged.
    if (request.entryType == vemo::kEntryTypeRemote) {
        if (!rules::isName(orEmpty(request.nodeName))) {
            return fail(Error::kBadNodeName, orEmpty(request.nodeName));
        }
    } else if (request.entryType == vemo::kEntryTypeLocal) {
        if (!rules::isBlank(orEmpty(request.nodeName))) {
            return fail(Error::kNodeNameForLocal, request.nodeName);
        }
    } else {
        return fail(Error::kBadEntryType, std::string(1, request.entryType));
    }
    if (!rules::isPath(orEmpty(request.path))) return fail(Error::kBadPath, request.path);
    if (!rules::isComment(orEmpty(request.comment))) {
        return fail(Error::kBadComment, request.comment);
    }
    // NULL and "" pass. Any other principal is refused here, which is why none is handed on to the
    // new entry.
    if (!orEmpty(request.principal).empty()) {
        return fail(Error::kPrincipalNotSupported, request.principal);
    }
    return ok();
}

constexpr size_t kNodeSize = vemo::node_entry::kSize;
constexpr size_t kDatabaseSize = vemo::database_entry::kSize;

// How an entry is removed by its name: the argument's name, the directory,
// the field that holds the name, and the errors for a bad and a missing name.
struct Removal {
    const char *argument;
    Directory directory;
    vemo::Field key;
    Error badName;
    Error notFound;
};
constexpr Removal kNodeRemoval{"nodeName", Directory::kNode, vemo::node_entry::kNodeName,
                               Error::kBadNodeName, Error::kNodeNotFound};
// A database is removed by its alias, the field that clientCatalogDatabase keeps unique, and not
// by its name.
constexpr Removal kDatabaseRemoval{"dbAlias", Directory::kDatabase, vemo::database_entry::kAlias,
                                   Error::kBadAlias, Error::kAliasNotFound};

// Serves both uncatalog calls; the Removal supplies everything that differs. The name is checked
// before changeDirectory, so an unfit one costs no lock and no read.
Failure removeEntry(const Removal &removal, const char *name) {
    if (name == nullptr) return fail(Error::kBadArgument, removal.argument);
    if (!rules::isName(name)) return fail(removal.badName, name);
    return store::changeDirectory(removal.directory, [&](EntryBytes &directory) {
        size_t size = entrySize(removal.directory);
        // Searched inside the edit, because a position holds only for the entries just read under
        // the lock. Position 0 is the first entry; a negative one means there is none.
        long at = entries::find(directory, size, removal.key, name);
        // Returning a failure from the edit ends the change without writing the file.
        if (at < 0) return fail(removal.notFound, name);
        entries::erase(directory, size, at);
        return ok();
    });
}

}  // namespace

extern "C" {

VEMO_EXPORT int clientCatalogNode(const NodeCatalogRecord *node,
                                  const TcpipProtocolRecord *protocol, ClientStatusArea *status) {
    return runOperation(VEMO_OP_CATALOG_NODE, NeedsContext::kYes, status, [&] {
        if (node == nullptr) return fail(Error::kBadArgument, "node record");
        if (protocol == nullptr) return fail(Error::kBadArgument, "protocol record");
        NodeRequest request;
        // The order matters: readNodeRecords has to fill the request before checkNode can apply
        // the rules to it.
        if (Failure failure = readNodeRecords(*node, *protocol, request)) return failure;
        if (Failure failure = checkNode(request)) return failure;
        return store::changeDirectory(Directory::kNode, [&](EntryBytes &directory) {
            // The search and the append share one locked change. If the search came before it, two
            // processes could both find the name free and both add it.
            if (entries::find(directory, kNodeSize, vemo::node_entry::kNodeName, request.name) >=
                0) {
                return fail(Error::kDuplicateNode, request.name);
            }
            entries::appendNode(
                directory, {request.name, request.comment, request.hostName, request.serviceName});
            return ok();
        });
    });
}

VEMO_EXPORT int clientUncatalogNode(const char *nodeName, ClientStatusArea *status) {
    return runOperation(VEMO_OP_UNCATALOG_NODE, NeedsContext::kYes, status,
                        [&] { return removeEntry(kNodeRemoval, nodeName); });
}

VEMO_EXPORT int clientCatalogDatabase(const char *dbName, const char *dbAlias, char entryType,
                                      const char *nodeName, const char *path, const char *comment,
                                      unsigned short authentication, const char *principal,
                                      ClientStatusArea *status) {
    return runOperation(VEMO_OP_CATALOG_DATABASE, NeedsContext::kYes, status, [&] {
        DatabaseRequest request{dbName, dbAlias, entryType,      nodeName,
                                path,   comment, authentication, principal};
        // After this call the name and the alias are known not to be NULL, and the code below uses
        // them without testing again.
        if (Failure failure = checkDatabase(request)) return failure;
        return store::changeDirectory(Directory::kDatabase, [&](EntryBytes &directory) {
            // Only the alias must be unique, so one database name may be cataloged under several
            // aliases.
            if (entries::find(directory, kDatabaseSize, vemo::database_entry::kAlias, dbAlias) >=
                0) {
                return fail(Error::kDuplicateAlias, dbAlias);
            }
            // A local entry may have passed the check with blanks as its node name; it is stored
            // with an empty one, whatever the caller gave.
            std::string_view node =
                entryType == vemo::kEntryTypeRemote ? orEmpty(nodeName) : std::string_view();
            // The entry takes the alias first and then the name, the reverse of this function's
            // parameters. Both are texts, so the compiler would not notice a swap.
            entries::appendDatabase(directory, {dbAlias, dbName, orEmpty(path), node,
                                                orEmpty(comment), entryType, authentication});
            return ok();
        });
    });
}

VEMO_EXPORT int clientUncatalogDatabase(const char *dbAlias, ClientStatusArea *status) {
    return runOperation(VEMO_OP_UNCATALOG_DATABASE, NeedsContext::kYes, status,
                        [&] { return removeEntry(kDatabaseRemoval, dbAlias); });
}

}  // extern "C"
