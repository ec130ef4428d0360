// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// clientGetMessageText: the text for a status area, always terminated within
// the buffer.
#include "support.h"

namespace standin_test {
namespace {

using Messages = CatalogTest;

// The buffer gets 8 bytes more than the call is told of, all filled with 'X', so a write past
// bufferSize shows up in them. The text is read with a bounded length: if the terminator were
// missing, a bufferSize of 20 would give 20 characters or more than the 19 that fit, and the
// comparison in the caller would fail.
std::string textFor(const ClientStatusArea &status, int bufferSize, int lineWidth = 512,
                    const char *file = vemo::kMessageFile, int *result = nullptr) {
    std::vector<char> buffer(static_cast<size_t>(bufferSize) + 8, 'X');
    // The call takes a pointer it could write through, so it gets a copy to compare with the
    // caller's area afterwards.
    ClientStatusArea copy = status;
    int got = clientGetMessageText(buffer.data(), bufferSize, lineWidth, file, &copy);
    if (result) *result = got;
    EXPECT_EQ(memcmp(&copy, &status, sizeof status), 0) << "the status area was changed";
    // Nothing beyond the buffer was written.
    for (size_t i = static_cast<size_t>(bufferSize); i < buffer.size(); ++i) {
        EXPECT_EQ(buffer[i], 'X');
    }
    return std::string(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(bufferSize)));
}

TEST_F(Messages, TheTextNamesTheErrorAndTheEntry) {
    ASSERT_EQ(catalogNode("SRV").code(), 0);
    // The second cataloging of the same name fails, which gives a status area that carries both an
    // error and the entry's name.
    Outcome duplicate = catalogNode("SRV");
    EXPECT_EQ(textFor(duplicate.status, 512),
              "[E-1016] The node directory already holds the node \"SRV\".");
    Outcome success = catalogNode("OTHER");
    EXPECT_EQ(textFor(success.status, 512), "[I-0000] The operation completed successfully.");
    // An area that no call has filled reads as success, since its error code is 0.
    ClientStatusArea zeroed{};
    EXPECT_EQ(textFor(zeroed, 512), "[I-0000] The operation completed successfully.");
    ClientStatusArea foreign{};
    vemo::setStatusErrorCode(foreign, -42);
    EXPECT_EQ(textFor(foreign, 512),
              "[E-9002] The error code is -42; the status area was not filled by this client.");
}

TEST_F(Messages, TheTextIsCutToTheBufferAndAlwaysTerminated) {
    Outcome failure = catalogNode("9BAD");
    std::string whole = textFor(failure.status, 512);
    // The text must be much longer than the small buffers below, or they would cut nothing.
    ASSERT_GT(whole.size(), 100u);
    // One byte has room for the terminator only. In the same way 20 bytes hold 19 characters, and
    // the length plus one holds the whole text.
    EXPECT_EQ(textFor(failure.status, 1), "");
    EXPECT_EQ(textFor(failure.status, 2), whole.substr(0, 1));
    EXPECT_EQ(textFor(failure.status, 20), whole.substr(0, 19));
    EXPECT_EQ(textFor(failure.status, static_cast<int>(whole.size()) + 1), whole);
    EXPECT_EQ(clientGetMessageText(nullptr, 512, 512, vemo::kMessageFile, &failure.status),
              codeOf(Error::kBadBuffer));
    // With a size of 0 or less not even a terminator may be written, so this single byte must keep
    // its value.
    char untouched = 'U';
    EXPECT_EQ(clientGetMessageText(&untouched, 0, 512, vemo::kMessageFile, &failure.status),
              codeOf(Error::kBadBuffer));
    EXPECT_EQ(clientGetMessageText(&untouched, -5, 512, vemo::kMessageFile, &failure.status),
              codeOf(Error::kBadBuffer));
    EXPECT_EQ(untouched, 'U');
}

TEST_F(Messages, OnlyTheClientsMessageFileIsKnown) {
    Outcome failure = catalogNode("9BAD");
    int result = 0;
    // The refusal is told twice: as the returned code and as the text in the buffer, in place of
    // the text for the status area.
    std::string text = textFor(failure.status, 512, 512, "other.mo", &result);
    EXPECT_EQ(result, codeOf(Error::kUnknownMessageFile));
    EXPECT_EQ(text,
              "[E-1060] The message file \"other.mo\" is not known; this client knows "
              "\"vemosql.mo\".");
    textFor(failure.status, 512, 512, nullptr, &result);
    EXPECT_EQ(result, codeOf(Error::kUnknownMessageFile));
    char buffer[64];
    EXPECT_EQ(clientGetMessageText(buffer, sizeof buffer, 512, vemo::kMessageFile, nullptr),
              codeOf(Error::kBadArgument));
    EXPECT_LT(strlen(buffer), sizeof buffer);
}

TEST_F(Messages, ANarrowLineWidthBreaksTheTextAtBlanks) {
    Outcome failure = catalogNode("9BAD");
    std::string text = textFor(failure.status, 512, 20);
    size_t lineStart = 0;
    // Each line is measured without its newline: a break at 18 gives a first line of 18
    // characters, and the next line starts at 19.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', lineStart)) {
        EXPECT_LE(at - lineStart, 20u);
        lineStart = at + 1;
    }
    // The last line ends without a newline, so the loop has not measured it.
    EXPECT_LE(text.size() - lineStart, 20u);
    std::string rejoined = text;
    // A break takes the place of one blank. Turning the breaks back into blanks must therefore
    // give the unbroken text, with nothing added or lost.
    std::replace(rejoined.begin(), rejoined.end(), '\n', ' ');
    EXPECT_EQ(rejoined, textFor(failure.status, 512));
}

}  // namespace
}  // namespace standin_test
