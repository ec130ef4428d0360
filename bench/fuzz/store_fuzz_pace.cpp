// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
//
// The store fuzzer's pace: inputs per second of its target (a sequence of
// operations on the stand-in's store in a scratch catalog folder, and every
// check), on generated sequences of 16 operations of each course: changes
// and scans that all succeed, changes that the model refuses (a duplicate,
// a missing name), a system call failing in each change, a crash in each
// change.
//   store_fuzz_pace [--save DIR] | FILE...   (see pace.h)
#include <cstdint>
#include <random>
#include <vector>

#include "pace.h"

namespace {

using pace::Input;

constexpr std::uint8_t kHasFault = 8;
constexpr std::uint8_t kCatalogDatabase = 2;
constexpr std::size_t kOperations = 16;

enum class Course { kMade, kRefused, kFailing, kCrashing };

// Catalogs of names 0 to 15 in turn, uncatalogs some again, scans between.
Input makeInput(Course course, std::mt19937 &random) {
    Input input;
    for (std::size_t i = 0; i < kOperations; ++i) {
        const unsigned kind = i % 4 == 3 ? 4 + random() % 2 : random() % 4;
        const unsigned name = course == Course::kRefused ? random() % 2 : i;
        const bool faulted = course == Course::kFailing || course == Course::kCrashing;
        input.push_back(static_cast<std::uint8_t>(kind | name << 4 | (faulted && kind < 4 ? kHasFault : 0)));
        if (kind == kCatalogDatabase) {
            input.push_back(static_cast<std::uint8_t>(random() % 32));
        }
        if (faulted && kind < 4) {
            const unsigned error = course == Course::kCrashing ? 3 : random() % 3;
            input.push_back(static_cast<std::uint8_t>(random() % 6 | (random() % 4) << 3 | error << 5));
        }
    }
    return input;
}

pace::Set makeSet(const char *slug, const char *label, Course course, std::mt19937 &random) {
    return pace::generatedSet(slug, label, [&] { return makeInput(course, random); });
}

}  // namespace

int main(int argc, char **argv) {
    std::mt19937 random(20261219);
    const std::vector<pace::Set> sets{
        makeSet("made", "16 changes and scans, each made", Course::kMade, random),
        makeSet("refused", "16 changes and scans on two names, many refused", Course::kRefused, random),
        makeSet("failing", "16 changes and scans, a system call failing in each change", Course::kFailing,
                random),
        makeSet("crashing", "16 changes and scans, a crash in each change", Course::kCrashing, random),
    };
    return pace::runSets(argc, argv, "store fuzzer target", sets);
}
