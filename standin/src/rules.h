// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The stand-in client's rules for the texts of its directories.
//
// Names (node names, database names, aliases): 1 to 8 characters from the
// letters A-Z and a-z, the digits and @ # $ _, the first not a digit. Letter
// case is kept and significant: "Sales" and "SALES" are two names.
// Host and service names: 1 to 255 and 1 to 14 bytes of printable ASCII
// other than the blank. Comments: 0 to 30 bytes, no control characters
// (blanks and bytes outside 7-bit ASCII are allowed). Paths: 0 to 12 bytes,
// no blanks and no control characters. Each limit is the width of the field
// that holds the text in a directory entry, so nothing is ever cut.
#ifndef VEMO_STANDIN_RULES_H
#define VEMO_STANDIN_RULES_H

#include <cstddef>
#include <string_view>

#include "client/vemo_client.h"

namespace standin::rules {

inline constexpr size_t kNameMax = vemo::node_entry::kNodeName.width;
inline constexpr size_t kHostNameMax = vemo::node_entry::kHostName.width;
inline constexpr size_t kServiceNameMax = vemo::node_entry::kServiceName.width;
inline constexpr size_t kCommentMax = vemo::node_entry::kComment.width;
inline constexpr size_t kPathMax = vemo::database_entry::kPath.width;

static_assert(vemo::database_entry::kAlias.width == kNameMax);
static_assert(vemo::database_entry::kDatabaseName.width == kNameMax);
static_assert(vemo::database_entry::kNodeName.width == kNameMax);
static_assert(vemo::database_entry::kComment.width == kCommentMax);

bool isName(std::string_view text);
bool isHostName(std::string_view text);
bool isServiceName(std::string_view text);
bool isComment(std::string_view text);
bool isPath(std::string_view text);

// True for a text that says "no node": empty or blanks only.
bool isBlank(std::string_view text);

}  // namespace standin::rules

#endif  // VEMO_STANDIN_RULES_H
