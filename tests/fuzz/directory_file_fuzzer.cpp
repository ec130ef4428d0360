// A libFuzzer target for the stand-in client's reader of its directory
// files.
//
// Each input becomes a directory file in a scratch catalog folder of the
// run's own, which the stand-in then reads as a scan of that directory: the
// scan's open call reads and checks the whole file, and its get-next calls
// hand out the entries. The harness seals each file first, so that a
// mutation reaches the parsing behind the header's magic and the checksum:
// it writes the magic over the file's first bytes and the checksum that the
// file's header and entries call for over bytes 24..31 (the other header
// fields stay the input's, as do the entries). The run stops with a message
// and an abort when:
//   - the verdict differs from what a plain model of the format gives from
//     the file: its entries, or a damaged file (a size, a count or the
//     checksum that disagrees), or a foreign one (another magic, version or
//     directory);
//   - the entries handed out are not the file's, in its order, ended by the
//     end of the scan, or the other directory, which has no file, is not
//     empty;
//   - a refusal does not carry the error code and a message that names the
//     file;
//   - a scan or a context is left open (and libFuzzer's leak check stops it
//     at a block left allocated).
//
// The reader's own failures are driven too, through the stand-in's seam for
// its system calls (file_calls.h): its open, its fstat or one of its reads
// failing (an open that finds no file reads as an empty directory, any other
// failure is a refusal that names the file), a read that finds the file
// ended early (damaged), and a path that is a folder or a FIFO instead of a
// regular file (foreign).
//
// The input: a flags byte (1 the database directory's file rather than the
// node directory's; 2 the file keeps its own magic; 4 it keeps its own
// checksum; 8 a system call of the reader fails, as the next byte tells;
// 16 the path is not a regular file: a folder, or with 32 a FIFO), then
// with flag 8 a fault byte (bits 0-1 the call: 0 the open, 1 the fstat, 2 a
// read that fails, 3 a read that finds the end of the file; bit 2 the
// second read rather than the first; bits 4-5 the error: EIO, EACCES,
// ENOENT, EMFILE), then the file's bytes, header first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "client/vemo_client.h"
#include "directory_file.h"
#include "file_calls.h"
#include "fuzz_support.h"
#include "vemo_standin_control.h"

namespace {

using fuzz::fault;
using fuzz::require;
using standin::Directory;

// ---- The input ------------------------------------------------------------------

enum Flag : std::uint8_t {
    kDatabaseDirectory = 1,
    kOwnMagic = 2,
    kOwnChecksum = 4,
    kCallFails = 8,
    kNotARegularFile = 16,
    kFifo = 32,
};

enum class Fault { kNone, kOpen, kFstat, kRead, kReadEndsEarly };
constexpr int kErrors[] = {EIO, EACCES, ENOENT, EMFILE};

// The format as the model knows it, from the file's description.
constexpr std::string_view kMagic = "VEMOCDIR";
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kChecksumOffset = 24;
constexpr std::size_t kChecksumSize = 8;
constexpr std::uint64_t kMostEntries = 1000000;

struct DirectoryFormat {
    Directory directory;
    std::uint32_t kind;
    std::uint32_t entrySize;
};

constexpr DirectoryFormat kNodeFormat{Directory::kNode, 1, 360};
constexpr DirectoryFormat kDatabaseFormat{Directory::kDatabase, 2, 96};

struct Plan {
    const DirectoryFormat *format;
    std::string file;
    Fault fault = Fault::kNone;
    unsigned faultingRead = 1;  // which read a read fault strikes
    int error = 0;
    bool notARegularFile = false;
    bool fifo = false;
};

// The checksum the file's header and entries call for: the one the stand-in
// writes for a file with these entries, which has this header whenever the
// header's other fields are right (and is not looked at otherwise).
void sealChecksum(const DirectoryFormat &format, std::string &file) {
    const standin::EntryBytes entries(file.begin() + kHeaderSize, file.end());
    const standin::Header made = standin::makeHeader(format.directory, entries);
    std::memcpy(file.data() + kChecksumOffset, made.data() + kChecksumOffset, kChecksumSize);
}

Plan readPlan(const std::uint8_t *data, std::size_t size) {
    fuzz::Reader in(data, size);
    const std::uint8_t flags = in.byte();
    Plan plan{(flags & kDatabaseDirectory) != 0 ? &kDatabaseFormat : &kNodeFormat, {}};
    if ((flags & kCallFails) != 0) {
        const std::uint8_t fault = in.byte();
        constexpr Fault kFaults[] = {Fault::kOpen, Fault::kFstat, Fault::kRead, Fault::kReadEndsEarly};
        plan.fault = kFaults[fault & 3];
        plan.faultingRead = (fault & 4) != 0 ? 2 : 1;
        plan.error = kErrors[(fault >> 4) & 3];
    }
    plan.notARegularFile = (flags & kNotARegularFile) != 0;
    plan.fifo = (flags & kFifo) != 0;
    plan.file = std::string(in.rest());
    if ((flags & kOwnMagic) == 0) {
        plan.file.replace(0, std::min(plan.file.size(), kMagic.size()), kMagic.substr(0, plan.file.size()));
    }
    if ((flags & kOwnChecksum) == 0 && plan.file.size() >= kHeaderSize) {
        sealChecksum(*plan.format, plan.file);
    }
    return plan;
}

// ---- The model ------------------------------------------------------------------

constexpr std::int32_t kDamagedFile = -1041;
constexpr std::int32_t kForeignFile = -1042;
constexpr std::int32_t kReadFailed = -1045;
constexpr std::int32_t kEndOfScan = 100;

std::uint64_t littleEndian(std::string_view bytes, std::size_t offset, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    }
    return value;
}

bool checksumMatches(const Plan &plan) {
    std::string sealed = plan.file;
    sealChecksum(*plan.format, sealed);
    return sealed == plan.file;
}

// The error code the file's header and size refuse it with, the checksum
// aside, or 0 for a file whose entries are read. A file that stops within
// its header is damaged when what there is of it begins like a directory
// file (it was cut), and foreign otherwise.
std::int32_t judgeHeader(const Plan &plan) {
    const std::string_view file = plan.file;
    const DirectoryFormat &format = *plan.format;
    if (file.size() < kHeaderSize) {
        const bool cut = file.substr(0, kMagic.size()) == kMagic.substr(0, std::min(file.size(), kMagic.size()));
        return cut ? kDamagedFile : kForeignFile;
    }
    if (file.substr(0, kMagic.size()) != kMagic || littleEndian(file, 8, 4) != 1 ||
        littleEndian(file, 12, 4) != format.kind) {
        return kForeignFile;
    }
    const std::uint64_t count = littleEndian(file, 20, 4);
    if (littleEndian(file, 16, 4) != format.entrySize || count > kMostEntries ||
        file.size() != kHeaderSize + count * format.entrySize) {
        return kDamagedFile;
    }
    return 0;
}

// The error code the file is refused with, or 0: the checksum is judged
// last, once the entries behind an accepted header are read.
std::int32_t judge(const Plan &plan) {
    const std::int32_t header = judgeHeader(plan);
    return header != 0 || checksumMatches(plan) ? header : kDamagedFile;
}

// A failed open: no file is an empty directory (0), anything else a read
// that failed.
std::int32_t judgeFailedOpen(const Plan &plan) { return plan.error == ENOENT ? 0 : kReadFailed; }

// The verdict when the reader's own calls or the path's kind decide it
// before the bytes do: a path that is no regular file is foreign; a failed
// open reads as an empty directory when it finds no file, any other failed
// call is a read that failed, and a read that finds the end early, a damaged
// file. A read that never comes (the file is empty, or refused by its
// header) changes nothing.
std::optional<std::int32_t> judgeReading(const Plan &plan) {
    if (plan.notARegularFile) {  // found by the fstat, before any read
        switch (plan.fault) {
        case Fault::kOpen: return judgeFailedOpen(plan);
        case Fault::kFstat: return kReadFailed;
        default: return kForeignFile;
        }
    }
    switch (plan.fault) {
    case Fault::kNone:
        return std::nullopt;
    case Fault::kOpen:
        return judgeFailedOpen(plan);
    case Fault::kFstat:
        return kReadFailed;
    case Fault::kRead:
    case Fault::kReadEndsEarly:
        break;
    }
    const bool headerRead = !plan.file.empty();
    const bool entriesRead = judgeHeader(plan) == 0 && plan.file.size() > kHeaderSize;
    const unsigned reads = (headerRead ? 1u : 0u) + (entriesRead ? 1u : 0u);
    if (plan.faultingRead > reads) {
        return std::nullopt;
    }
    return plan.fault == Fault::kRead ? kReadFailed : kDamagedFile;
}

// ---- The run --------------------------------------------------------------------

void planFault(const Plan &plan) {
    using standin::file_calls::Call;
    switch (plan.fault) {
    case Fault::kNone: return;
    case Fault::kOpen: return standin::file_calls::planFault(Call::kOpen, 1, plan.error);
    case Fault::kFstat: return standin::file_calls::planFault(Call::kFstat, 1, plan.error);
    case Fault::kRead: return standin::file_calls::planFault(Call::kRead, plan.faultingRead, plan.error);
    case Fault::kReadEndsEarly:
        return standin::file_calls::planFault(Call::kRead, plan.faultingRead, standin::file_calls::kEndOfFile);
    }
}

// Where the scratch folder goes: in memory where the machine has a file
// system there (each input writes its file anew, which costs a disk file
// system's journal more than the rest of the input), else TMPDIR or /tmp.
std::string scratchParent() {
    if (access("/dev/shm", W_OK | X_OK) == 0) {
        return "/dev/shm";
    }
    const char *tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

// The run's scratch catalog folder, made at its first input and removed at
// its end (a run that a finding stops leaves it behind, with the file that
// the finding's input made).
class ScratchCatalog {
public:
    ScratchCatalog() {
        std::string pattern = scratchParent() + "/tarvocat-directory-file-fuzz.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            fault("no scratch catalog folder: " + std::string(std::strerror(errno)));
        }
        folder_ = pattern;
        require(vemoControlSetCatalogFolder(folder_.c_str()) == 0, "the catalog folder was refused");
    }
    ~ScratchCatalog() {
        for (const Directory directory : {Directory::kNode, Directory::kDatabase}) {
            remove(directory);
        }
        rmdir(folder_.c_str());
    }

    std::string pathOf(Directory directory) const {
        return folder_ + "/" + standin::fileName(directory);
    }

    // The directory's file holds these bytes, and the other directory has
    // none.
    void lay(Directory directory, const std::string &bytes) const {
        const Directory other = directory == Directory::kNode ? Directory::kDatabase : Directory::kNode;
        remove(other);
        remove(directory);
        const int fd = open(pathOf(directory).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        require(fd >= 0, "the directory file could not be made");
        const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        close(fd);
        require(written, "the directory file could not be written");
    }

    // The directory's path is a folder, or a FIFO, and the other has none.
    void layOther(Directory directory, bool fifo) const {
        const Directory other = directory == Directory::kNode ? Directory::kDatabase : Directory::kNode;
        remove(other);
        remove(directory);
        const int made = fifo ? mkfifo(pathOf(directory).c_str(), 0600) : mkdir(pathOf(directory).c_str(), 0700);
        require(made == 0, "the folder or FIFO could not be made");
    }

private:
    // Whatever an earlier input left at the directory's path.
    void remove(Directory directory) const {
        if (unlink(pathOf(directory).c_str()) != 0 && errno == EISDIR) {
            rmdir(pathOf(directory).c_str());
        }
    }

    std::string folder_;
};

const ScratchCatalog &scratchCatalog() {
    static const ScratchCatalog catalog;
    return catalog;
}

struct Scan {
    unsigned int handle = 0;
    unsigned int count = 0;
    int result = 0;
    ClientStatusArea status{};
};

Scan openScan(Directory directory) {
    Scan scan;
    scan.result = directory == Directory::kNode
                      ? clientOpenNodeScan(&scan.handle, &scan.count, &scan.status)
                      : clientOpenDatabaseScan(nullptr, &scan.handle, &scan.count, &scan.status);
    return scan;
}

// The next entry's bytes, or null at the end of the scan (or a failure,
// whose code is in status).
const unsigned char *nextEntry(Directory directory, unsigned int handle, ClientStatusArea &status) {
    if (directory == Directory::kNode) {
        const NodeDirectoryEntry *entry = nullptr;
        return clientGetNextNode(handle, &entry, &status) == 0 ? entry->bytes : nullptr;
    }
    const DatabaseDirectoryEntry *entry = nullptr;
    return clientGetNextDatabase(handle, &entry, &status) == 0 ? entry->bytes : nullptr;
}

int closeScan(Directory directory, unsigned int handle) {
    ClientStatusArea status{};
    return directory == Directory::kNode ? clientCloseNodeScan(handle, &status)
                                         : clientCloseDatabaseScan(handle, &status);
}

// The scan hands out these entries, back to back, and then ends.
void checkEntries(const DirectoryFormat &format, std::string_view entries, Scan &scan) {
    const std::size_t count = entries.size() / format.entrySize;
    require(scan.result == 0 && vemo::statusErrorCode(scan.status) == 0,
            "a well-formed directory file was refused");
    require(scan.count == count, "the scan reports another count than the file's");
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char *entry = nextEntry(format.directory, scan.handle, scan.status);
        require(entry != nullptr, "the scan ended before the file's last entry");
        require(std::memcmp(entry, entries.data() + i * format.entrySize, format.entrySize) == 0,
                "an entry handed out is not the file's");
    }
    require(nextEntry(format.directory, scan.handle, scan.status) == nullptr &&
                vemo::statusErrorCode(scan.status) == kEndOfScan,
            "the scan did not end after the file's last entry");
    require(closeScan(format.directory, scan.handle) == 0, "the scan could not be closed");
}

// A refusal: the model's error code as the result and in the status area,
// and the client's message for it, which names the file.
const char *refusalMissed(std::int32_t errorCode) {
    switch (errorCode) {
    case kDamagedFile: return "a damaged directory file was not refused as damaged";
    case kForeignFile: return "a foreign file was not refused as foreign";
    default: return "a failed read of the file was not refused as one";
    }
}

const char *tagOf(std::int32_t errorCode) {
    switch (errorCode) {
    case kDamagedFile: return "[E-1041] ";
    case kForeignFile: return "[E-1042] ";
    default: return "[E-1045] ";
    }
}

void checkRefusal(const Plan &plan, std::int32_t errorCode, Scan &scan) {
    require(scan.result == errorCode && vemo::statusErrorCode(scan.status) == errorCode,
            refusalMissed(errorCode));
    std::array<char, vemo::kMessageBufferSize> message{};
    require(clientGetMessageText(message.data(), vemo::kMessageBufferSize, vemo::kMessageLineWidth,
                                 vemo::kMessageFile, &scan.status) == 0,
            "no message for a refused file");
    const std::string_view text(message.data());
    const std::string_view tag = tagOf(errorCode);
    require(text.substr(0, tag.size()) == tag, "the message of a refused file has another tag");
    require(text.find(scratchCatalog().pathOf(plan.format->directory)) != std::string_view::npos,
            "the message of a refused file does not name it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) {
        return -1;  // not kept in the corpus
    }
    const Plan plan = readPlan(data, size);
    if (plan.notARegularFile) {
        scratchCatalog().layOther(plan.format->directory, plan.fifo);
    } else {
        scratchCatalog().lay(plan.format->directory, plan.file);
    }
    const std::int32_t verdictOfBytes = plan.notARegularFile ? kForeignFile : judge(plan);
    const std::optional<std::int32_t> verdictOfReading = judgeReading(plan);
    const std::int32_t errorCode = verdictOfReading.value_or(verdictOfBytes);

    ClientStatusArea status{};
    ClientContext context = nullptr;
    require(clientBeginContext(&context, 0, nullptr, &status) == 0, "no context could be begun");
    planFault(plan);
    Scan scan = openScan(plan.format->directory);
    standin::file_calls::clearFaults();
    if (errorCode == 0 && (plan.notARegularFile || verdictOfReading)) {
        checkEntries(*plan.format, {}, scan);  // no file found: an empty directory
    } else if (errorCode == 0) {
        checkEntries(*plan.format, std::string_view(plan.file).substr(kHeaderSize), scan);
    } else {
        checkRefusal(plan, errorCode, scan);
    }
    // The other directory has no file: it is empty.
    const DirectoryFormat &other = plan.format == &kNodeFormat ? kDatabaseFormat : kNodeFormat;
    Scan empty = openScan(other.directory);
    checkEntries(other, {}, empty);
    require(clientEndContext(&context, 0, nullptr, &status) == 0, "the context could not be ended");
    require(vemoControlOpenScans() == 0, "a scan left open");
    require(vemoControlLiveContexts() == 0, "a context left live");
    return 0;
}
