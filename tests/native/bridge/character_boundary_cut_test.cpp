// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Where a text is cut when its area has no room for all of it: as a table of
// modified UTF-8 texts and room sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "maintenance/node_records.h"

namespace {

struct Cut {
    const char *what;
    std::string text;
    std::size_t room;
    std::size_t kept;
};

const char *const kTwoByte = "\xC3\xA9";                     // U+00E9
const char *const kThreeByte = "\xE2\x82\xAC";               // U+20AC
const char *const kSupplementary = "\xED\xA0\xBD\xED\xB8\x80";  // U+1F600 as two halves
const char *const kLoneHigh = "\xED\xA0\xBD";
const char *const kLoneLow = "\xED\xB8\x80";

std::string ab(const std::string &middle) { return "ab" + middle + "z"; }

const Cut kCuts[] = {
    {"shorter than the room", "abc", 5, 3},
    {"exactly the room", "abcde", 5, 5},
    {"ASCII over the room", "abcdefg", 5, 5},
    {"empty", "", 5, 0},
    {"no room", "abc", 0, 0},
    {"no room, a character first", kTwoByte, 0, 0},
    {"2 bytes: its lead fits, not its end", ab(kTwoByte), 3, 2},
    {"2 bytes: ends at the room", ab(kTwoByte), 4, 4},
    {"3 bytes: one of them fits", ab(kThreeByte), 3, 2},
    {"3 bytes: two of them fit", ab(kThreeByte), 4, 2},
    {"3 bytes: ends at the room", ab(kThreeByte), 5, 5},
    {"6 bytes: inside the first half", ab(kSupplementary), 4, 2},
    {"6 bytes: between its halves", ab(kSupplementary), 5, 2},
    {"6 bytes: inside the second half", ab(kSupplementary), 6, 2},
    {"6 bytes: ends at the room", ab(kSupplementary), 8, 8},
    {"a lone high surrogate before the cut stays", ab(std::string(kLoneHigh) + "x"), 5, 5},
    {"a low surrogate after a non-surrogate is a character of its own",
     ab(std::string(kThreeByte) + kLoneLow), 5, 5},
    {"two lone low surrogates", ab(std::string(kLoneLow) + kLoneLow), 5, 5},
    {"at a blank", "ab cd", 3, 3},
    {"a character that begins the text", std::string(kTwoByte) + kTwoByte, 3, 2},
    // Bytes that are not modified UTF-8 (the virtual machine gives none) are
    // cut as bytes rather than lose more than the room.
    {"a stray continuation byte", "ab\x80\x80\x80\x80", 4, 4},
    {"a continuation byte after ASCII", "ab\x80z", 2, 2},
};

void PrintTo(const Cut &c, std::ostream *os) { *os << c.what; }

class CharacterBoundaryCut : public ::testing::TestWithParam<Cut> {};

TEST_P(CharacterBoundaryCut, KeepsWhatTheTableSays) {
    const Cut &c = GetParam();
    EXPECT_EQ(tarvocat::characterBoundaryCut(c.text.c_str(), c.room), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Table, CharacterBoundaryCut, ::testing::ValuesIn(kCuts),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

}  // namespace
