// The length that the length checks and the entry-type decision go by.
#ifndef TARVOCAT_BRIDGE_TOKEN_LENGTH_H
#define TARVOCAT_BRIDGE_TOKEN_LENGTH_H

#include <cstddef>

namespace tarvocat {

// The number of bytes of text before its first blank (0x20) or its end; 0 for
// no text (null). Only 0x20 ends the word: a tab counts like any other byte,
// and a character outside 7-bit ASCII counts as its bytes.
std::size_t tokenLength(const char *text) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_BRIDGE_TOKEN_LENGTH_H
