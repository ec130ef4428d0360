// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The binary interface of the Vemo client library.
//
// This is the one header through which tarvocat reaches the client. Any module
// that implements these fourteen operations under these names can stand in for
// the client: libvemoclient.so carries thirteen of them, libvemonode.so carries
// clientGetNextNode alone.
//
// Every operation returns 0 on success and fills the status area it is given
// last. A failure is any non-zero error code in that area, of either sign.
// Texts are NUL-terminated byte strings; no code page is converted.
#ifndef TARVOCAT_CLIENT_VEMO_CLIENT_H
#define TARVOCAT_CLIENT_VEMO_CLIENT_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

// The status record every operation fills. Only the error code has a meaning
// to callers; the rest belongs to the client (clientGetMessageText reads it).
typedef struct ClientStatusArea {
    unsigned char bytes[136];
} ClientStatusArea;

// Opaque handle of a client context; NULL means none.
typedef struct ClientContextData *ClientContext;

// The two records handed to clientCatalogNode and the two directory entries
// handed out by the scans. Their fields sit at odd offsets, so they are byte
// arrays addressed through the constants below.
typedef struct NodeCatalogRecord {
    unsigned char bytes[46];
} NodeCatalogRecord;

typedef struct TcpipProtocolRecord {
    unsigned char bytes[271];
} TcpipProtocolRecord;

typedef struct NodeDirectoryEntry {
    unsigned char bytes[360];
} NodeDirectoryEntry;

typedef struct DatabaseDirectoryEntry {
    unsigned char bytes[96];
} DatabaseDirectoryEntry;

int clientGetCurrentContext(ClientContext *context, void *reserved, ClientStatusArea *status);
int clientBeginContext(ClientContext *context, int options, void *reserved,
                       ClientStatusArea *status);
int clientEndContext(ClientContext *context, int options, void *reserved,
                     ClientStatusArea *status);

int clientCatalogNode(const NodeCatalogRecord *node, const TcpipProtocolRecord *protocol,
                      ClientStatusArea *status);
int clientUncatalogNode(const char *nodeName, ClientStatusArea *status);
int clientCatalogDatabase(const char *dbName, const char *dbAlias, char entryType,
                          const char *nodeName, const char *path, const char *comment,
                          unsigned short authentication, const char *principal,
                          ClientStatusArea *status);
int clientUncatalogDatabase(const char *dbAlias, ClientStatusArea *status);

int clientOpenNodeScan(unsigned int *handle, unsigned int *count, ClientStatusArea *status);
// Lives in libvemonode.so.
int clientGetNextNode(unsigned int handle, const NodeDirectoryEntry **entry,
                      ClientStatusArea *status);
int clientCloseNodeScan(unsigned int handle, ClientStatusArea *status);

// A NULL location selects the system database directory.
int clientOpenDatabaseScan(const char *location, unsigned int *handle, unsigned int *count,
                           ClientStatusArea *status);
int clientGetNextDatabase(unsigned int handle, const DatabaseDirectoryEntry **entry,
                          ClientStatusArea *status);
int clientCloseDatabaseScan(unsigned int handle, ClientStatusArea *status);

// Always leaves a NUL-terminated text of at most bufferSize - 1 bytes in
// buffer, whatever it returns.
int clientGetMessageText(char *buffer, int bufferSize, int lineWidth, const char *messageFile,
                         ClientStatusArea *status);

#ifdef __cplusplus
}  // extern "C"

namespace vemo {

// ClientStatusArea: the error code is a signed 32-bit integer in the
// machine's byte order at bytes 12..15.
inline constexpr size_t kStatusErrorCodeOffset = 12;

inline int32_t statusErrorCode(const ClientStatusArea &status) {
    int32_t code;
    memcpy(&code, status.bytes + kStatusErrorCodeOffset, sizeof code);
    return code;
}

inline void setStatusErrorCode(ClientStatusArea &status, int32_t code) {
    memcpy(status.bytes + kStatusErrorCodeOffset, &code, sizeof code);
}

// A byte range inside one of the records.
struct Field {
    size_t offset;
    size_t width;
};

// Values fixed by the interface.
inline constexpr int kMessageBufferSize = 512;
inline constexpr int kMessageLineWidth = 512;
inline constexpr const char *kMessageFile = "vemosql.mo";
inline constexpr unsigned short kNoAuthentication = 255;
inline constexpr char kEntryTypeLocal = '0';
inline constexpr char kEntryTypeRemote = '1';

// NodeCatalogRecord, 46 bytes. 16-bit values are little-endian. Text areas
// hold a NUL-terminated text whose last byte is always 0.
namespace node_record {
inline constexpr size_t kSize = 46;
inline constexpr Field kIdentifier{0, 2};
inline constexpr Field kReserved{2, 2};
inline constexpr Field kComment{4, 31};
inline constexpr Field kNodeName{35, 9};
inline constexpr Field kProtocol{44, 1};
inline constexpr Field kFill{45, 1};
inline constexpr uint16_t kIdentifierValue = 512;
inline constexpr unsigned char kProtocolTcpip = 3;
}  // namespace node_record

// TcpipProtocolRecord, 271 bytes.
namespace tcpip_record {
inline constexpr size_t kSize = 271;
inline constexpr Field kHostName{0, 256};
inline constexpr Field kServiceName{256, 15};
}  // namespace tcpip_record

// NodeDirectoryEntry, 360 bytes: the fields a reader may rely on. The other
// bytes belong to the client. A text shorter than its field is followed by
// blanks or a NUL.
namespace node_entry {
inline constexpr size_t kSize = 360;
inline constexpr Field kNodeName{0, 8};
inline constexpr Field kComment{32, 30};
inline constexpr Field kHostName{86, 255};
inline constexpr Field kServiceName{341, 14};
}  // namespace node_entry

// DatabaseDirectoryEntry, 96 bytes.
namespace database_entry {
inline constexpr size_t kSize = 96;
inline constexpr Field kAlias{0, 8};
inline constexpr Field kDatabaseName{8, 8};
inline constexpr Field kPath{16, 12};
inline constexpr Field kNodeName{36, 8};
inline constexpr Field kComment{64, 30};
}  // namespace database_entry

constexpr bool fits(Field field, size_t recordSize) {
    return field.offset + field.width <= recordSize;
}
constexpr bool precedes(Field first, Field second) {
    return first.offset + first.width <= second.offset;
}

static_assert(sizeof(ClientStatusArea) == 136);
static_assert(sizeof(NodeCatalogRecord) == node_record::kSize);
static_assert(sizeof(TcpipProtocolRecord) == tcpip_record::kSize);
static_assert(sizeof(NodeDirectoryEntry) == node_entry::kSize);
static_assert(sizeof(DatabaseDirectoryEntry) == database_entry::kSize);

static_assert(precedes(node_record::kIdentifier, node_record::kReserved));
static_assert(precedes(node_record::kReserved, node_record::kComment));
static_assert(precedes(node_record::kComment, node_record::kNodeName));
static_assert(precedes(node_record::kNodeName, node_record::kProtocol));
static_assert(precedes(node_record::kProtocol, node_record::kFill));
static_assert(node_record::kFill.offset + node_record::kFill.width == node_record::kSize);

static_assert(precedes(tcpip_record::kHostName, tcpip_record::kServiceName));
static_assert(tcpip_record::kServiceName.offset + tcpip_record::kServiceName.width ==
              tcpip_record::kSize);

static_assert(precedes(node_entry::kNodeName, node_entry::kComment));
static_assert(precedes(node_entry::kComment, node_entry::kHostName));
static_assert(precedes(node_entry::kHostName, node_entry::kServiceName));
static_assert(fits(node_entry::kServiceName, node_entry::kSize));

static_assert(precedes(database_entry::kAlias, database_entry::kDatabaseName));
static_assert(precedes(database_entry::kDatabaseName, database_entry::kPath));
static_assert(precedes(database_entry::kPath, database_entry::kNodeName));
static_assert(precedes(database_entry::kNodeName, database_entry::kComment));
static_assert(fits(database_entry::kComment, database_entry::kSize));

}  // namespace vemo
#endif  // __cplusplus

#endif  // TARVOCAT_CLIENT_VEMO_CLIENT_H
