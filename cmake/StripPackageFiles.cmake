# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Run by cpack (CPACK_PRE_BUILD_SCRIPTS, cmake/Packaging.cmake) on the files
# it has installed for the packages, before it packs them: strips every ELF
# file as Debian's own packages are stripped, of its symbols and debugging
# information and of the sections that only tell how it was built (.comment,
# the compiler's version; .note). The build's strip, the target's own in a
# cross build, is CPACK_TARVOCAT_STRIP.
if(NOT CPACK_TARVOCAT_STRIP)
  message(FATAL_ERROR "CPACK_TARVOCAT_STRIP names no strip program")
endif()

file(GLOB_RECURSE staged_files LIST_DIRECTORIES FALSE "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged_files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(
    COMMAND "${CPACK_TARVOCAT_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
    RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CPACK_TARVOCAT_STRIP} failed on ${file}: ${error}")
  endif()
endforeach()
