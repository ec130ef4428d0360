// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The conversion of texts for the virtual machine, as a table of byte
// sequences, judged also by the fake's own checker.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "bridge/modified_utf8.h"
#include "fake_jni.h"

namespace {

struct Case {
    const char *what;
    std::string input;
    std::string expected;
};

// Bytes from a list of values, so that a NUL can stand inside.
std::string bytes(std::initializer_list<int> values) {
    std::string result;
    for (int v : values) {
        result.push_back(static_cast<char>(v));
    }
    return result;
}

const Case kCases[] = {
    {"empty", "", ""},
    {"7-bit ASCII", "Hello, node 7~", "Hello, node 7~"},
    {"C0 80 (U+0000)", bytes({0xC0, 0x80}), bytes({0xC0, 0x80})},
    {"a NUL inside the text", bytes({'a', 0x00, 'b'}), bytes({'a', 0xC0, 0x80, 'b'})},
    {"2 bytes, lowest", bytes({0xC2, 0x80}), bytes({0xC2, 0x80})},
    {"2 bytes, highest", bytes({0xDF, 0xBF}), bytes({0xDF, 0xBF})},
    {"C3 A9", bytes({0xC3, 0xA9}), bytes({0xC3, 0xA9})},
    {"E9 alone becomes U+00E9", bytes({0xE9}), bytes({0xC3, 0xA9})},
    {"E9 inside ASCII", bytes({'a', 0xE9, 'b'}), bytes({'a', 0xC3, 0xA9, 'b'})},
    {"3 bytes, E0 lowest", bytes({0xE0, 0xA0, 0x80}), bytes({0xE0, 0xA0, 0x80})},
    {"3 bytes, E1", bytes({0xE1, 0x80, 0x80}), bytes({0xE1, 0x80, 0x80})},
    {"3 bytes, EF BF BF", bytes({0xEF, 0xBF, 0xBF}), bytes({0xEF, 0xBF, 0xBF})},
    {"lone high surrogate", bytes({0xED, 0xA0, 0x80}), bytes({0xED, 0xA0, 0x80})},
    {"lone low surrogate", bytes({0xED, 0xBF, 0xBF}), bytes({0xED, 0xBF, 0xBF})},
    {"surrogate pair as modified UTF-8", bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}),
     bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
    {"4 bytes U+10000", bytes({0xF0, 0x90, 0x80, 0x80}),
     bytes({0xED, 0xA0, 0x80, 0xED, 0xB0, 0x80})},
    {"4 bytes U+1F600", bytes({0xF0, 0x9F, 0x98, 0x80}),
     bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
    {"4 bytes U+40000 (F1)", bytes({0xF1, 0x80, 0x80, 0x80}),
     bytes({0xED, 0xA3, 0x80, 0xED, 0xB0, 0x80})},
    {"4 bytes U+10FFFF", bytes({0xF4, 0x8F, 0xBF, 0xBF}),
     bytes({0xED, 0xAF, 0xBF, 0xED, 0xBF, 0xBF})},
    {"above U+10FFFF", bytes({0xF4, 0x90, 0x80, 0x80}),
     bytes({0xC3, 0xB4, 0xC2, 0x90, 0xC2, 0x80, 0xC2, 0x80})},
    {"overlong 4 bytes", bytes({0xF0, 0x8F, 0xBF, 0xBF}),
     bytes({0xC3, 0xB0, 0xC2, 0x8F, 0xC2, 0xBF, 0xC2, 0xBF})},
    {"overlong 3 bytes", bytes({0xE0, 0x9F, 0xBF}), bytes({0xC3, 0xA0, 0xC2, 0x9F, 0xC2, 0xBF})},
    {"overlong 2 bytes C0 81", bytes({0xC0, 0x81}), bytes({0xC3, 0x80, 0xC2, 0x81})},
    {"overlong 2 bytes C1 BF", bytes({0xC1, 0xBF}), bytes({0xC3, 0x81, 0xC2, 0xBF})},
    {"F5", bytes({0xF5, 0x80, 0x80, 0x80}),
     bytes({0xC3, 0xB5, 0xC2, 0x80, 0xC2, 0x80, 0xC2, 0x80})},
    {"FF", bytes({0xFF}), bytes({0xC3, 0xBF})},
    {"stray continuation byte", bytes({'x', 0x80}), bytes({'x', 0xC2, 0x80})},
    {"2 bytes cut short", bytes({0xC3}), bytes({0xC3, 0x83})},
    {"3 bytes cut short", bytes({0xE1, 0x80}), bytes({0xC3, 0xA1, 0xC2, 0x80})},
    {"3 bytes broken by ASCII", bytes({0xE1, 0x80, 'a'}), bytes({0xC3, 0xA1, 0xC2, 0x80, 'a'})},
    {"4 bytes cut short", bytes({0xF0, 0x9F, 0x98}),
     bytes({0xC3, 0xB0, 0xC2, 0x9F, 0xC2, 0x98})},
    {"a valid sequence after a broken one", bytes({0xE9, 0xC3, 0xA9}),
     bytes({0xC3, 0xA9, 0xC3, 0xA9})},
};

// Test listings name a case by what it shows, not by its bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.what; }

// The converted form as a string, through the library's buffer form.
std::string converted(std::string_view text) {
    std::string result(tarvocat::modifiedUtf8Capacity(text.size()) + 1, '\0');
    result.resize(tarvocat::toModifiedUtf8(text, result.data()));
    return result;
}

class ModifiedUtf8 : public ::testing::TestWithParam<Case> {};

TEST_P(ModifiedUtf8, ConvertsAsTheTableSays) {
    const Case &c = GetParam();
    const std::string output = converted(c.input);
    EXPECT_EQ(output, c.expected);
    EXPECT_TRUE(fakejni::isValidModifiedUtf8(output));
    EXPECT_LE(output.size(), tarvocat::modifiedUtf8Capacity(c.input.size()));
    EXPECT_EQ(tarvocat::isModifiedUtf8(c.input), c.input == c.expected);
    EXPECT_EQ(fakejni::isValidModifiedUtf8(c.input), c.input == c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ModifiedUtf8, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

// Plain ASCII is passed over eight bytes at a time: a byte that ends the run
// must be found in any word and at any place of it, and in the bytes left
// over behind the last whole word.
TEST(ModifiedUtf8, ABreakInTheAsciiRunIsFoundAtEveryOffset) {
    struct Break {
        const char *what;
        std::string bytes;
        std::string expected;
    };
    const Break breaks[] = {
        {"a NUL", bytes({0x00}), bytes({0xC0, 0x80})},
        {"an ISO-8859-1 byte", bytes({0xE9}), bytes({0xC3, 0xA9})},
        {"a 7F then 80", bytes({0x7F, 0x80}), bytes({0x7F, 0xC2, 0x80})},
        {"a valid 2-byte sequence", bytes({0xC3, 0xA9}), bytes({0xC3, 0xA9})},
        {"a 4-byte sequence", bytes({0xF0, 0x9F, 0x98, 0x80}),
         bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
    };
    for (const Break &b : breaks) {
        for (std::size_t offset = 0; offset <= 25; ++offset) {
            SCOPED_TRACE(std::string(b.what) + " at offset " + std::to_string(offset));
            const std::string ascii(offset, 'a');
            const std::string input = ascii + b.bytes + "tail";
            const std::string expected = ascii + b.expected + "tail";
            EXPECT_EQ(converted(input), expected);
            EXPECT_EQ(tarvocat::isModifiedUtf8(input), input == expected);
        }
    }
}

TEST(ModifiedUtf8Capacity, TwiceTheInputIsEnough) {
    // Every byte taken as ISO-8859-1 is the worst case.
    const std::string input(511, '\xFF');
    EXPECT_EQ(converted(input).size(), 1022u);
}

// newJavaString hands valid text over as it is and converts the rest, also
// text longer than its stack buffer.
TEST(NewJavaString, HandsTheVirtualMachineOnlyValidText) {
    struct Example {
        std::string input;
        std::string expected;
    };
    const Example examples[] = {
        {"plain", "plain"},
        {bytes({'n', 0xE9}), bytes({'n', 0xC3, 0xA9})},
        {std::string(3000, '\xE9'), [] {
             std::string s;
             for (int i = 0; i < 3000; ++i) s += "\xC3\xA9";
             return s;
         }()},
    };
    for (const Example &example : examples) {
        fakejni::FakeJni jni;
        jstring made = tarvocat::newJavaString(jni.env(), example.input.c_str());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(jni.object(made)->text, example.expected);
        EXPECT_TRUE(jni.violations().empty());
    }
}

}  // namespace
