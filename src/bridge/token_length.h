// The lengths that the length checks and the entry-type decision go by (a
// directory entry's fields are read by snapshot/entry_fields.h).
#ifndef TARVOCAT_BRIDGE_TOKEN_LENGTH_H
#define TARVOCAT_BRIDGE_TOKEN_LENGTH_H

#include <cstddef>

namespace tarvocat {

// The number of bytes of text before its first blank (0x20) or its end; 0 for
// no text (null). Only 0x20 ends the word: a tab counts like any other byte,
// and a character outside 7-bit ASCII counts as its bytes.
std::size_t tokenLength(const char *text) noexcept;

// The number of bytes of text up to and including its last byte that is not
// a blank (0x20); 0 for no text (null) and for blanks only. Leading and
// inner blanks count, trailing ones do not.
std::size_t lengthWithoutTrailingBlanks(const char *text) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_BRIDGE_TOKEN_LENGTH_H
