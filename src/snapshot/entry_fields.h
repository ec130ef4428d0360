// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
//
// The two ways a text field of a directory entry is read.
//
// A field is width bytes that need not be terminated: its text ends at the
// first NUL or at the field's end, whichever comes first, and nothing behind
// the field is ever part of it. A snapshot reads hundreds of thousands of
// fields, so each is read eight bytes at a time, and whether its text is
// plain ASCII is found in the same pass.
#ifndef TARVOCAT_SNAPSHOT_ENTRY_FIELDS_H
#define TARVOCAT_SNAPSHOT_ENTRY_FIELDS_H

#include <cstddef>
#include <string_view>

namespace tarvocat {

// The text of a field, pointing into the field's bytes, and whether it is
// plain ASCII (bytes 01..7F alone: valid modified UTF-8 as it stands).
struct FieldText {
    std::string_view text;
    bool plainAscii;
};

// The bytes before the first blank (0x20) or NUL, at most width of them;
// empty when the field begins with either. Only 0x20 ends a word: a tab
// counts like any other byte. Names, host names and service names are read
// so, and the node name a database entry names. All width bytes of the field
// must be readable, whatever they hold.
FieldText readFirstWord(const char *bytes, std::size_t width) noexcept;

// The bytes up to the first NUL or the full width, trailing blanks removed;
// blanks inside and in front are kept, and a field of blanks or one that
// begins with a NUL is empty. Comments and paths are read so. All width
// bytes must be readable.
FieldText readWholeText(const char *bytes, std::size_t width) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_SNAPSHOT_ENTRY_FIELDS_H
