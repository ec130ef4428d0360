// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// vemocat's help, written once: --help prints it as text, and the build
// makes the man page vemocat(1) from it (vemocat --man-page, which the help
// does not list), so that the two can never tell different stories.
#ifndef VEMO_STANDIN_VEMOCAT_HELP_H
#define VEMO_STANDIN_VEMOCAT_HELP_H

#include <string>

namespace vemocat_help {

// The help as --help prints it, in lines of at most 79 columns.
std::string text();

// The man page, in roff with the man macros.
std::string manPage(const std::string &version);

}  // namespace vemocat_help

#endif  // VEMO_STANDIN_VEMOCAT_HELP_H
