// The file that holds one directory of the stand-in client.
//
// A directory file is a 32-byte header followed by the entries, back to back,
// each exactly as a scan hands it out (360 bytes for a node, 96 for a
// database). The header, all numbers little-endian:
//   bytes 0..7    magic "VEMOCDIR"
//   bytes 8..11   format version, 1
//   bytes 12..15  which directory: 1 node directory, 2 system database directory
//   bytes 16..19  entry size in bytes
//   bytes 20..23  number of entries
//   bytes 24..31  checksum of bytes 0..23 and of every entry byte
// A file whose size, sizes or checksum disagree is damaged; one with another
// magic, version or directory is foreign. Either is refused, never repaired.
#ifndef VEMO_STANDIN_DIRECTORY_FILE_H
#define VEMO_STANDIN_DIRECTORY_FILE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "errors.h"

namespace standin {

// The numbers are those of VemoControlDirectory.
enum class Directory { kNode = 0, kDatabase = 1 };

// Leaves the bytes of a vector that grows without a value given as they
// are, so that a buffer a file is read into at once is not zeroed first.
// resize(n, value) and every other way of giving a value still fill it.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U> &) noexcept {}
    template <typename U>
    void construct(U *at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void *>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U *at, Args &&...args) {
        ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
    }
};

// A directory's entries, back to back.
using EntryBytes = std::vector<unsigned char, UninitializedAllocator<unsigned char>>;

inline constexpr size_t kMaxEntries = 1000000;
inline constexpr size_t kHeaderSize = 32;
using Header = std::array<unsigned char, kHeaderSize>;

size_t entrySize(Directory directory);
// "node directory" or "system database directory".
const char *directoryName(Directory directory);
// The directory's file name inside the catalog folder.
const char *fileName(Directory directory);

// The header of a file holding these entries.
Header makeHeader(Directory directory, const EntryBytes &entries);

// Checks a header against the file's size; on success gives the entry count.
// path only goes into the failure's detail.
Failure checkHeader(Directory directory, const Header &header, uint64_t fileSize,
                    const std::string &path, size_t &count);
// Checks the entries read behind a header that checkHeader accepted.
Failure checkEntries(const Header &header, const EntryBytes &entries, const std::string &path);

}  // namespace standin

#endif  // VEMO_STANDIN_DIRECTORY_FILE_H
