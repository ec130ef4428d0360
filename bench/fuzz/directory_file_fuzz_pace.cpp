// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The directory file fuzzer's pace: inputs per second of its target (a file
// written to the scratch catalog, read through a scan of the stand-in, and
// every check), on generated files of each verdict: the largest node and
// database files that fit libFuzzer's default input length of 4,096 bytes,
// a file of no entries, a damaged one (its own checksum kept, which is
// wrong) and a foreign one (another magic).
//   directory_file_fuzz_pace [--save DIR] | FILE...   (see pace.h)
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pace.h"

namespace {

using pace::Input;

constexpr std::uint8_t kDatabaseDirectory = 1;
constexpr std::uint8_t kOwnMagic = 2;
constexpr std::uint8_t kOwnChecksum = 4;

struct Directory {
    std::uint32_t kind;
    std::uint32_t entrySize;
};
constexpr Directory kNodes{1, 360};
constexpr Directory kDatabases{2, 96};

void appendLittle(Input &input, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        input.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A header (its magic and checksum left for the harness to seal) and entries
// of random bytes.
Input makeInput(std::uint8_t flags, const Directory &directory, std::uint32_t entries,
                std::mt19937 &random) {
    Input input{flags};
    const std::string magic = (flags & kOwnMagic) != 0 ? "NOTADIR!" : "........";
    input.insert(input.end(), magic.begin(), magic.end());
    appendLittle(input, 1);
    appendLittle(input, directory.kind);
    appendLittle(input, directory.entrySize);
    appendLittle(input, entries);
    input.resize(input.size() + 8, 0);
    for (std::size_t i = 0; i < entries * directory.entrySize; ++i) {
        input.push_back(static_cast<std::uint8_t>(random()));
    }
    return input;
}

pace::Set makeSet(const char *slug, const char *label, std::uint8_t flags, const Directory &directory,
                  std::uint32_t entries, std::mt19937 &random) {
    pace::Set set{slug, label, {}};
    for (std::size_t i = 0; i < pace::kInputsPerSet; ++i) {
        set.inputs.push_back(makeInput(flags, directory, entries, random));
    }
    return set;
}

}  // namespace

int main(int argc, char **argv) {
    std::mt19937 random(20261219);
    const std::vector<pace::Set> sets{
        makeSet("nodes", "node file of 11 entries", 0, kNodes, 11, random),
        makeSet("databases", "database file of 42 entries", kDatabaseDirectory, kDatabases, 42, random),
        makeSet("no-entries", "node file of no entries", 0, kNodes, 0, random),
        makeSet("damaged", "damaged: a node file of 11 entries, its checksum wrong", kOwnChecksum, kNodes,
                11, random),
        makeSet("foreign", "foreign: another magic", kOwnMagic, kNodes, 11, random),
    };
    return pace::runSets(argc, argv, "directory file fuzzer target", sets);
}
