/*
 * Turns an operation's outcome into the bytes of a caller's status area, and those bytes back into
 * a message later. On the way in, both fill functions clear the area, write its numbers and then
 * the escaped and cut detail. On the way back, messageFor checks the marker, finds the template by
 * message number and puts the detail in its place. Nothing is remembered here between the two
 * steps, so the area must carry all that the text needs. messageText takes the short way, from an
 * error and a detail, without an area.
 */
#include "errors.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <new>

#include "vemo_standin_control.h"

namespace standin {
namespace {

// Tells a filled area from one that holds only what the caller put there. It has no terminating
// NUL, so it is copied and compared by its size, not as a string.
constexpr unsigned char kMarker[4] = {'V', 'S', 'T', 'A'};
constexpr size_t kMessageNumberOffset = 4;
constexpr size_t kOperationOffset = 8;
constexpr size_t kDetailOffset = 16;
// With the layout given in the header this is 136 - 16 = 120 bytes: 119 for text and one for the
// NUL.
constexpr size_t kDetailCapacity = sizeof(ClientStatusArea::bytes) - kDetailOffset;  // with NUL

struct Message {
    Error error;
    const char *text;  // "%s" stands for the detail
};

// One line per error: the message identifier in brackets (a severity letter,
// E error, W warning, I information, a dash and the code's four digits) and
// the text.
constexpr std::array kMessages{
    Message{Error::kNone, "[I-0000] The operation completed successfully."},
    Message{Error::kEndOfScan, "[W-0100] The scan has delivered every entry of its directory."},
    Message{Error::kNoContext,
            "[E-1001] The calling thread has no current context: begin one with "
            "clientBeginContext first."},
    Message{Error::kUnknownContext,
            "[E-1002] The context %s was not begun by this client or has already been ended."},
    Message{Error::kBadArgument, "[E-1003] The argument %s is missing or not valid."},
    Message{Error::kBadNodeRecord, "[E-1010] The node record is not valid: %s."},
    Message{Error::kBadProtocolRecord, "[E-1011] The TCP/IP protocol record is not valid: %s."},
    Message{Error::kBadNodeName,
            "[E-1012] The node name \"%s\" is not valid: a node name has 1 to 8 characters "
            "(letters, digits, @, #, $, _) and does not begin with a digit."},
    Message{Error::kBadHostName,
            "[E-1013] The host name \"%s\" is not valid: a host name has 1 to 255 printable "
            "ASCII characters other than the blank."},
    Message{Error::kBadServiceName,
            "[E-1014] The service name \"%s\" is not valid: a service name has 1 to 14 "
            "printable ASCII characters other than the blank."},
    Message{Error::kBadComment,
            "[E-1015] The comment \"%s\" is not valid: a comment has at most 30 bytes and no "
            "control characters."},
    Message{Error::kDuplicateNode, "[E-1016] The node directory already holds the node \"%s\"."},
    Message{Error::kNodeNotFound, "[E-1017] The node directory holds no node \"%s\"."},
    Message{Error::kBadDatabaseName,
            "[E-1020] The database name \"%s\" is not valid: a database name has 1 to 8 "
            "characters (letters, digits, @, #, $, _) and does not begin with a digit."},
    Message{Error::kBadAlias,
            "[E-1021] The alias \"%s\" is not valid: an alias has 1 to 8 characters (letters, "
            "digits, @, #, $, _) and does not begin with a digit."},
    Message{Error::kBadEntryType,
            "[E-1022] The entry type %s is not valid: it is '0' for a local database or '1' for "
            "a database on a node."},
    Message{Error::kBadPath,
            "[E-1023] The path \"%s\" is not valid: a path has at most 12 bytes, no blanks and no "
            "control characters."},
    Message{Error::kNodeNameForLocal,
            "[E-1024] A local database (entry type '0') lies on no node, but the node name "
            "\"%s\" was given."},
    Message{Error::kPrincipalNotSupported,
            "[E-1025] This client keeps no principal for a database; \"%s\" was given."},
    Message{Error::kDuplicateAlias,
            "[E-1026] The system database directory already holds the alias \"%s\"."},
    Message{Error::kAliasNotFound, "[E-1027] The system database directory holds no alias \"%s\"."},
    Message{Error::kLocationNotSupported,
            "[E-1030] Only the system database directory can be scanned (location NULL); the "
            "location \"%s\" is not supported."},
    Message{Error::kUnknownScan, "[E-1031] The scan handle %s is not open."},
    Message{Error::kCatalogFolder, "[E-1040] The catalog folder cannot be used: %s."},
    Message{Error::kDamagedFile, "[E-1041] The directory file is damaged: %s."},
    Message{Error::kForeignFile, "[E-1042] The file is not a directory file of this client: %s."},
    Message{Error::kWriteFailed, "[E-1043] The directory file could not be written: %s."},
    Message{Error::kLockFailed, "[E-1044] The catalog folder could not be locked: %s."},
    Message{Error::kReadFailed, "[E-1045] The directory file could not be read: %s."},
    Message{Error::kDirectoryFull, "[E-1046] The %s is full."},
    Message{Error::kOutOfMemory, "[E-1050] The client ran out of memory in %s."},
    Message{Error::kInternal, "[E-1051] The client failed unexpectedly in %s."},
    Message{Error::kUnknownMessageFile,
            "[E-1060] The message file \"%s\" is not known; this client knows \"vemosql.mo\"."},
    Message{Error::kBadBuffer, "[E-1061] The message buffer is missing or has no room."},
};

// Stands outside kMessages because it has two placeholders, and because its code is chosen by the
// test and so cannot serve to find it.
constexpr const char *kInjectedText =
    "[E-9001] %s failed with the error code %d, as the test controls asked.";
constexpr const char *kForeignStatusText =
    "[E-9002] The error code is %d; the status area was not filled by this client.";

// Searches by message number, not by error code: the two differ for an injected failure. A number
// without a line in the table gives null, which both callers check before they use the text.
const Message *findMessage(int32_t number) {
    for (const Message &message : kMessages) {
        if (code(message.error) == number) return &message;
    }
    return nullptr;
}

// Copies the bytes rather than casting the pointer, so the offset needs no alignment. The value is
// in the machine's own byte order, as writeInt left it.
int32_t readInt(const ClientStatusArea &status, size_t offset) {
    int32_t value;
    memcpy(&value, status.bytes + offset, sizeof value);
    return value;
}

void writeInt(ClientStatusArea &status, size_t offset, int32_t value) {
    memcpy(status.bytes + offset, &value, sizeof value);
}

// Clearing comes first: it removes the detail of an earlier operation and provides the NUL that
// ends the next one. The callers therefore add the detail only after this. The message number and
// the error code are separate arguments because an injected failure has a fixed number but a free
// code.
void fillCommon(ClientStatusArea &status, int operation, int32_t number, int32_t errorCode) {
    memset(status.bytes, 0, sizeof status.bytes);
    memcpy(status.bytes, kMarker, sizeof kMarker);
    writeInt(status, kMessageNumberOffset, number);
    writeInt(status, kOperationOffset, operation);
    vemo::setStatusErrorCode(status, errorCode);
}

// Without memory for the shown text the detail stays empty; the area still
// names its error.
void writeDetail(ClientStatusArea &status, std::string_view detail) noexcept {
    if (detail.empty()) return;  // the area is zero already: a success is filled quickly
    try {
        std::string shown = printable(detail);
        // No NUL is copied and no length is checked here: printable returns at most 119 bytes, so
        // the last byte of the area keeps the zero from fillCommon.
        memcpy(status.bytes + kDetailOffset, shown.data(), shown.size());
    } catch (const std::bad_alloc &) {
    }
}

std::string readDetail(const ClientStatusArea &status) {
    // The search for the NUL is bounded, so a caller's area without one is read for 119 bytes and
    // no further.
    const char *start = reinterpret_cast<const char *>(status.bytes + kDetailOffset);
    return std::string(start, strnlen(start, kDetailCapacity - 1));
}

// Fills a template's placeholder ("%s" or "%d") without handing outside
// text to printf.
std::string substitute(std::string text, std::string_view placeholder, std::string_view with) {
    // Only the first placeholder is replaced, and the inserted text is not searched again. A
    // template without one, such as that of kNone, comes back unchanged.
    size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), with);
    return text;
}

}  // namespace

// The failure owns a copy of the detail, so it may outlive the text it was made from.
Failure fail(Error error, std::string_view detail) { return Failure{error, std::string(detail)}; }

// The result never exceeds 119 bytes, which writeDetail relies on. Since an escape takes four
// bytes for one, the cut depends on the shown length and not on the number of bytes given.
std::string printable(std::string_view bytes) {
    constexpr size_t kRoom = kDetailCapacity - 1;
    constexpr std::string_view kEllipsis = "...";
    std::string shown;
    for (unsigned char byte : bytes) {
        // Room for the longest piece, the four characters of an escape, and its NUL.
        char piece[5] = {static_cast<char>(byte), 0, 0, 0, 0};
        // The backslash is escaped too, so a \x0A in the result always stands for a line feed and
        // never for those four characters in the input.
        if (byte < 0x20 || byte > 0x7e || byte == '\\') {
            snprintf(piece, sizeof piece, "\\x%02X", byte);
        }
        // Keeps 3 of the 119 bytes free for the dots, so pieces may fill 116. With 116 shown, one
        // more plain character ends the text at 119; with 114 shown, an escape would make 118, so
        // the text ends at 117 and the escape is not split.
        if (shown.size() + strlen(piece) > kRoom - kEllipsis.size()) {
            shown += kEllipsis;
            return shown;
        }
        shown += piece;
    }
    return shown;
}

// Here the message number and the error code are the same value. Success passes through as well,
// with code 0 and an empty detail.
void fillStatus(ClientStatusArea &status, int operation, const Failure &failure) noexcept {
    fillCommon(status, operation, code(failure.error), code(failure.error));
    writeDetail(status, failure.detail);
}

void fillInjectedStatus(ClientStatusArea &status, int operation, int32_t errorCode) noexcept {
    fillCommon(status, operation, code(Error::kInjected), errorCode);
    // A string_view must not be built from a null pointer, so an operation without a name gives an
    // empty detail.
    const char *name = vemoControlOperationName(operation);
    writeDetail(status, name ? name : "");
}

// The detail goes in as given, neither escaped nor cut. A caller with outside text passes it
// through printable first, as clientGetMessageText does with the file name.
std::string messageText(Error error, std::string_view detail) {
    const Message *message = findMessage(code(error));
    return message ? substitute(message->text, "%s", detail) : std::string();
}

std::string messageFor(const ClientStatusArea &status) {
    int32_t errorCode = vemo::statusErrorCode(status);
    // The number and the detail mean something only behind the marker, so this is settled before
    // either is read.
    bool ours = memcmp(status.bytes, kMarker, sizeof kMarker) == 0;
    if (!ours) {
        // An area that this client never filled: all a caller may have put
        // there is the code, and a zeroed area means success.
        if (errorCode == 0) return messageText(Error::kNone, "");
        return substitute(kForeignStatusText, "%d", std::to_string(errorCode));
    }
    int32_t number = readInt(status, kMessageNumberOffset);
    std::string detail = readDetail(status);
    if (number == code(Error::kInjected)) {
        // The code goes in first: were the detail inserted before it, a "%d" within the detail
        // would be taken for the placeholder.
        return substitute(substitute(kInjectedText, "%d", std::to_string(errorCode)), "%s", detail);
    }
    const Message *message = findMessage(number);
    // The marker is there but the number has no line in the table, so the error code is all that
    // can be reported.
    if (message == nullptr) return substitute(kForeignStatusText, "%d", std::to_string(errorCode));
    return substitute(message->text, "%s", detail);
}

}  // namespace standin
