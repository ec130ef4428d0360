#include "directory_file.h"

#include <bit>
#include <cstring>

namespace standin {
namespace {

constexpr unsigned char kMagic[8] = {'V', 'E', 'M', 'O', 'C', 'D', 'I', 'R'};
constexpr uint32_t kVersion = 1;
constexpr size_t kVersionOffset = 8;
constexpr size_t kKindOffset = 12;
constexpr size_t kEntrySizeOffset = 16;
constexpr size_t kCountOffset = 20;
constexpr size_t kChecksumOffset = 24;

// The file numbers the directories from 1, whereas the enum starts at 0.
uint32_t kindOf(Directory directory) { return directory == Directory::kNode ? 1 : 2; }

// Writes byte by byte, so the file is the same on any machine: 360 in four bytes becomes 0x68,
// 0x01, 0, 0.
void putLittle(unsigned char *at, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint64_t getLittle(const unsigned char *at, size_t width) {
    uint64_t value = 0;
    // Each byte is widened before the shift, which would otherwise overflow an int for the higher
    // bytes.
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint64_t>(at[i]) << (8 * i);
    return value;
}

// The eight bytes at at as a little-endian number, in one load: the same
// value getLittle gives, at the speed of the machine's own byte order.
uint64_t loadLittle64(const unsigned char *at) {
    uint64_t value;
    memcpy(&value, at, sizeof value);
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
    return value;
}

// bits must lie between 1 and 63, since a shift by 64 is undefined.
uint64_t rotate(uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

// A 64-bit checksum that takes eight bytes a step, so that a directory of a
// hundred thousand entries is checked in a few milliseconds.
class Checksum {
public:
    void add(const unsigned char *bytes, size_t size) {
        size_t i = 0;
        for (; i + 8 <= size; i += 8) mix(loadLittle64(bytes + i));
        if (i < size) mix(getLittle(bytes + i, size - i) ^ (static_cast<uint64_t>(size - i) << 59));
        length_ += size;
    }
    uint64_t value() const {
        uint64_t h = state_ ^ length_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return h;
    }

private:
    void mix(uint64_t word) {
        state_ ^= rotate(word * 0xc2b2ae3d27d4eb4fULL, 31) * 0x9e3779b185ebca87ULL;
        state_ = rotate(state_, 27) * 0x9e3779b185ebca87ULL + 0x85ebca77c2b2ae63ULL;
    }
    uint64_t state_ = 0x27d4eb2f165667c5ULL;
    uint64_t length_ = 0;
};

uint64_t checksumOf(const Header &header, const EntryBytes &entries) {
    Checksum checksum;
    // Stops before the checksum field, which cannot cover itself. Changing a constant or a step in
    // Checksum makes existing files fail checkEntries.
    checksum.add(header.data(), kChecksumOffset);
    checksum.add(entries.data(), entries.size());
    return checksum.value();
}

std::string because(const char *reason, const std::string &path) {
    return std::string(reason) + " (" + path + ")";
}

}  // namespace

size_t entrySize(Directory directory) {
    return directory == Directory::kNode ? vemo::node_entry::kSize : vemo::database_entry::kSize;
}

const char *directoryName(Directory directory) {
    return directory == Directory::kNode ? "node directory" : "system database directory";
}

const char *fileName(Directory directory) {
    return directory == Directory::kNode ? "nodes.vcd" : "databases.vcd";
}

Header makeHeader(Directory directory, const EntryBytes &entries) {
    Header header{};
    memcpy(header.data(), kMagic, sizeof kMagic);
    putLittle(header.data() + kVersionOffset, kVersion, 4);
    putLittle(header.data() + kKindOffset, kindOf(directory), 4);
    putLittle(header.data() + kEntrySizeOffset, entrySize(directory), 4);
    // Two node entries are 720 bytes, and 720 / 360 gives 2. The entries must be whole, because
    // the division drops a remainder.
    putLittle(header.data() + kCountOffset, entries.size() / entrySize(directory), 4);
    // Must come last, since the checksum covers the fields written above.
    putLittle(header.data() + kChecksumOffset, checksumOf(header, entries), 8);
    return header;
}

Failure checkHeader(Directory directory, const Header &header, uint64_t fileSize,
                    const std::string &path, size_t &count) {
    if (fileSize < kHeaderSize) {
        // A file that starts like ours but stops short was cut; anything else
        // is not ours.
        size_t present = fileSize < sizeof kMagic ? static_cast<size_t>(fileSize) : sizeof kMagic;
        // Only the bytes the file has are compared: a 5-byte file "VEMOC" is damaged, one that
        // starts "HELLO" is foreign. An empty file compares equal and counts as damaged.
        return memcmp(header.data(), kMagic, present) == 0
                   ? fail(Error::kDamagedFile, because("the header is cut short", path))
                   : fail(Error::kForeignFile, because("no directory file header", path));
    }
    if (memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
        return fail(Error::kForeignFile, because("no directory file header", path));
    }
    // The version is settled before later fields are read, because their meaning depends on it.
    if (getLittle(header.data() + kVersionOffset, 4) != kVersion) {
        return fail(Error::kForeignFile, because("another format version", path));
    }
    if (getLittle(header.data() + kKindOffset, 4) != kindOf(directory)) {
        return fail(Error::kForeignFile, because("the file of the other directory", path));
    }
    uint64_t size = entrySize(directory);
    uint64_t entries = getLittle(header.data() + kCountOffset, 4);
    // Two node entries need exactly 32 + 2 * 360 = 752 bytes; a longer file is refused like a
    // shorter one. A 32-bit count times the entry size cannot overflow 64 bits.
    if (getLittle(header.data() + kEntrySizeOffset, 4) != size || entries > kMaxEntries ||
        fileSize != kHeaderSize + entries * size) {
        return fail(Error::kDamagedFile, because("its size disagrees with its header", path));
    }
    // Set on success alone; after a failure the caller's count is unchanged.
    count = static_cast<size_t>(entries);
    return ok();
}

Failure checkEntries(const Header &header, const EntryBytes &entries, const std::string &path) {
    if (getLittle(header.data() + kChecksumOffset, 8) != checksumOf(header, entries)) {
        return fail(Error::kDamagedFile, because("the checksum does not match", path));
    }
    return ok();
}

}  // namespace standin
