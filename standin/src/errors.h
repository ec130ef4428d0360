// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The stand-in client's error codes, its messages and the status area.
//
// Every failure of an operation is one Error: its code goes to bytes 12..15
// of the caller's status area and its message, filled with a detail (the
// offending name, a path, a reason), is what clientGetMessageText gives back
// later for that status area. The status area carries what the text needs:
//   bytes 0..3    the marker "VSTA" (the area was filled by this client)
//   bytes 4..7    the message number
//   bytes 8..11   the operation that filled it
//   bytes 12..15  the error code
//   bytes 16..135 the detail, NUL-terminated
#ifndef VEMO_STANDIN_ERRORS_H
#define VEMO_STANDIN_ERRORS_H

#include <cstdint>
#include <string>
#include <string_view>

#include "client/vemo_client.h"

namespace standin {

// The codes are the message numbers too, except for a failure made by the
// test controls, whose code is chosen by the test (message kInjected).
enum class Error : int32_t {
    kNone = 0,
    kEndOfScan = 100,
    kNoContext = -1001,
    kUnknownContext = -1002,
    kBadArgument = -1003,
    kBadNodeRecord = -1010,
    kBadProtocolRecord = -1011,
    kBadNodeName = -1012,
    kBadHostName = -1013,
    kBadServiceName = -1014,
    kBadComment = -1015,
    kDuplicateNode = -1016,
    kNodeNotFound = -1017,
    kBadDatabaseName = -1020,
    kBadAlias = -1021,
    kBadEntryType = -1022,
    kBadPath = -1023,
    kNodeNameForLocal = -1024,
    kPrincipalNotSupported = -1025,
    kDuplicateAlias = -1026,
    kAliasNotFound = -1027,
    kLocationNotSupported = -1030,
    kUnknownScan = -1031,
    kCatalogFolder = -1040,
    kDamagedFile = -1041,
    kForeignFile = -1042,
    kWriteFailed = -1043,
    kLockFailed = -1044,
    kReadFailed = -1045,
    kDirectoryFull = -1046,
    kOutOfMemory = -1050,
    kInternal = -1051,
    kUnknownMessageFile = -1060,
    kBadBuffer = -1061,
    kInjected = -9001,
};

inline constexpr int32_t code(Error error) { return static_cast<int32_t>(error); }

// A failure on its way to the status area; kNone is success.
struct Failure {
    Error error = Error::kNone;
    std::string detail;

    explicit operator bool() const { return error != Error::kNone; }
};

inline Failure ok() { return {}; }
Failure fail(Error error, std::string_view detail = {});

// Fills the status area for an outcome of operation (a VemoControlOperation).
// Success leaves an area of zero bytes with the marker, operation and code 0.
// Neither throws: without memory, the detail is left out.
void fillStatus(ClientStatusArea &status, int operation, const Failure &failure) noexcept;
// Fills the status area for a failure made by the test controls.
void fillInjectedStatus(ClientStatusArea &status, int operation, int32_t errorCode) noexcept;

// The message text that a status area stands for, before any cutting.
std::string messageFor(const ClientStatusArea &status);
// The message of an error with a detail, as messageFor would give it.
std::string messageText(Error error, std::string_view detail);

// A text as a detail can show it: printable ASCII kept, every other byte as
// \xNN, cut (with "...") so that it fits the status area.
std::string printable(std::string_view bytes);

}  // namespace standin

#endif  // VEMO_STANDIN_ERRORS_H
