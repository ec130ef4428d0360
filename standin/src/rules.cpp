// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "rules.h"

#include <algorithm>

namespace standin::rules {
namespace {

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Explicit ranges, unlike isalnum, give the same answer in every locale.
bool isNameCharacter(unsigned char c) {
    return isLetter(c) || isDigit(c) || c == '@' || c == '#' || c == '$' || c == '_';
}
bool isGraphicAscii(unsigned char c) { return c > 0x20 && c < 0x7f; }
// Bytes from 0x80 up do not count as control characters, so UTF-8 text passes in comments and
// paths.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

template <typename Predicate>
bool all(std::string_view text, Predicate predicate) {
    // Bytes are judged as unsigned values, 0xE4 as 228 and not as a negative number. An empty text
    // satisfies any predicate.
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return predicate(static_cast<unsigned char>(c)); });
}

bool sized(std::string_view text, size_t least, size_t most) {
    return text.size() >= least && text.size() <= most;
}

}  // namespace

bool isName(std::string_view text) {
    // The length check must stay first, since front() needs a non-empty text. "A9" passes, "9A"
    // does not.
    return sized(text, 1, kNameMax) && !isDigit(static_cast<unsigned char>(text.front())) &&
           all(text, isNameCharacter);
}

bool isHostName(std::string_view text) {
    return sized(text, 1, kHostNameMax) && all(text, isGraphicAscii);
}

bool isServiceName(std::string_view text) {
    return sized(text, 1, kServiceNameMax) && all(text, isGraphicAscii);
}

bool isComment(std::string_view text) {
    // The limit counts bytes, so a two-byte UTF-8 letter uses two of the 30.
    return sized(text, 0, kCommentMax) && !std::any_of(text.begin(), text.end(), [](char c) {
               return isControl(static_cast<unsigned char>(c));
           });
}

bool isPath(std::string_view text) {
    // Zero is allowed: an empty path is valid.
    return sized(text, 0, kPathMax) &&
           all(text, [](unsigned char c) { return c != ' ' && !isControl(c); });
}

bool isBlank(std::string_view text) {
    return all(text, [](unsigned char c) { return c == ' '; });
}

}  // namespace standin::rules
