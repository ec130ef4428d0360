// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// What the fuzz targets share: stopping a run on a failed check, and reading
// an input byte by byte.
#ifndef TARVOCAT_TESTS_FUZZ_SUPPORT_H
#define TARVOCAT_TESTS_FUZZ_SUPPORT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Stops the run, so that libFuzzer keeps the input.
[[noreturn]] inline void fault(const std::string &what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

// what is a literal: a check that holds (nearly all) builds no message.
inline void require(bool holds, const char *what) {
    if (!holds) {
        fault(what);
    }
}

// An input read from its start; past its end every byte reads as 0 and every
// run of bytes as empty.
class Reader {
public:
    Reader(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return at_ == size_; }
    std::uint8_t byte() { return atEnd() ? 0 : data_[at_++]; }
    std::string_view bytes(std::size_t count) {
        count = std::min(count, size_ - at_);
        const std::string_view taken(reinterpret_cast<const char *>(data_ + at_), count);
        at_ += count;
        return taken;
    }
    std::string_view rest() { return bytes(size_ - at_); }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace fuzz

#endif  // TARVOCAT_TESTS_FUZZ_SUPPORT_H
