// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The lengths that the length checks, the entry-type decision and the reading
// of names from directory entries go by.
#ifndef TARVOCAT_BRIDGE_TOKEN_LENGTH_H
#define TARVOCAT_BRIDGE_TOKEN_LENGTH_H

#include <cstddef>

namespace tarvocat {

// The number of bytes of text before its first blank (0x20) or its end; 0 for
// no text (null). Only 0x20 ends the word: a tab counts like any other byte,
// and a character outside 7-bit ASCII counts as its bytes.
std::size_t tokenLength(const char *text) noexcept;

// The same for a field of width bytes that need not be terminated: the count
// stops at the first blank, the first NUL or the field's end.
std::size_t tokenLength(const char *text, std::size_t width) noexcept;

// The number of bytes of text up to and including its last byte that is not
// a blank (0x20); 0 for no text (null) and for blanks only. Leading and
// inner blanks count, trailing ones do not.
std::size_t lengthWithoutTrailingBlanks(const char *text) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_BRIDGE_TOKEN_LENGTH_H
