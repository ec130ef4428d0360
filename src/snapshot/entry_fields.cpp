// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
#include "snapshot/entry_fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tarvocat {
namespace {

using Word = std::uint64_t;
constexpr std::size_t kWordBytes = sizeof(Word);
constexpr Word kOnes = 0x0101010101010101u;
constexpr Word kHighBits = 0x8080808080808080u;
constexpr Word kBlanks = 0x2020202020202020u;

Word loadLittleEndian(const char *at) noexcept {
    Word word;
    std::memcpy(&word, at, kWordBytes);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// The field's bytes from at on, byte k of them in bits 8k..8k+7 whatever the
// machine's byte order; bytes past the field's width read as NUL, which ends
// its text just as the end of the field does. Near its end, the field's last
// eight bytes are loaded and shifted, so that nothing outside it is read.
Word wordAt(const char *bytes, std::size_t at, std::size_t width) noexcept {
    const std::size_t left = width - at;
    if (left >= kWordBytes) {
        return loadLittleEndian(bytes + at);
    }
    if (width >= kWordBytes) {
        return loadLittleEndian(bytes + width - kWordBytes) >> (8 * (kWordBytes - left));
    }
    Word word = 0;
    for (std::size_t k = 0; k < left; ++k) {
        word |= Word{static_cast<unsigned char>(bytes[at + k])} << (8 * k);
    }
    return word;
}

// A high bit in each NUL byte of word. Exact for the lowest one: a false one
// can only stand above a true one, where a borrow ran on.
Word nulBytes(Word word) noexcept { return (word - kOnes) & ~word & kHighBits; }

std::size_t lowestByte(Word marks) noexcept {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

// The bytes of word below byte n (n < 8).
Word bytesBelow(std::size_t n) noexcept { return (Word{1} << (8 * n)) - 1; }

// Reads the field up to the first byte that stop marks (NUL alone, or NUL or
// blank), noting any high bit on the way.
template <typename Stop>
FieldText readUpTo(const char *bytes, std::size_t width, Stop stop) noexcept {
    Word highBits = 0;
    for (std::size_t at = 0; at < width; at += kWordBytes) {
        const Word word = wordAt(bytes, at, width);
        if (const Word stops = stop(word)) {
            const std::size_t length = lowestByte(stops);
            highBits |= word & bytesBelow(length) & kHighBits;
            return {{bytes, at + length}, highBits == 0};
        }
        highBits |= word & kHighBits;
    }
    return {{bytes, width}, highBits == 0};
}

std::size_t lengthWithoutTrailingBlanks(const char *bytes, std::size_t length) noexcept {
    while (length >= kWordBytes) {
        Word word;
        std::memcpy(&word, bytes + length - kWordBytes, kWordBytes);
        if (word != kBlanks) {
            break;
        }
        length -= kWordBytes;
    }
    while (length > 0 && bytes[length - 1] == ' ') {
        --length;
    }
    return length;
}

}  // namespace

FieldText readFirstWord(const char *bytes, std::size_t width) noexcept {
    return readUpTo(bytes, width, [](Word word) { return nulBytes(word) | nulBytes(word ^ kBlanks); });
}

// The blanks cut off carry no high bit, so the whole text's verdict stands.
FieldText readWholeText(const char *bytes, std::size_t width) noexcept {
    FieldText field = readUpTo(bytes, width, nulBytes);
    field.text = {bytes, lengthWithoutTrailingBlanks(bytes, field.text.size())};
    return field;
}

}  // namespace tarvocat
