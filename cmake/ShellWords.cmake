# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# tarvocat_shell_words(OUT WORD...) sets OUT to the WORDs written for a POSIX
# shell script, which reads each one back whole, blanks, quotes, dollar signs
# and all: each in single quotes, a single quote in it written '\''.
function(tarvocat_shell_words out)
  set(words "")
  foreach(word IN LISTS ARGN)
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND words " '${word}'")
  endforeach()
  string(SUBSTRING "${words}" 1 -1 words)
  set(${out} "${words}" PARENT_SCOPE)
endfunction()
