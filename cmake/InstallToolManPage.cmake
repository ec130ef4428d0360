# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
#
# Installs the man page of tarvocat-catalog made for the prefix of this
# install, whose files its FILES section names: the build's own page names
# the prefix configured, and an install may go elsewhere. Included by the
# install code of java/tool/CMakeLists.txt, which sets
#   tool_man_page_java       the java that runs the tool's Documents
#   tool_man_page_classpath  the tool's class path
#   tool_man_page_folder     the page's folder, relative to the prefix or absolute
# The page is made in a scratch folder, not in the build tree, where an
# install as root would leave files that the tree's owner cannot replace;
# and compressed as the distribution's pages are, without a time stamp or a
# name in the gzip header, so that two installs agree.
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE tool_man_page_scratch
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(tool_man_page ${tool_man_page_scratch}/tarvocat-catalog.1)
execute_process(
  COMMAND ${tool_man_page_java} -cp ${tool_man_page_classpath} tarvocat.tool.docs.Documents
          ${tool_man_page} ${CMAKE_INSTALL_PREFIX}
  RESULT_VARIABLE tool_man_page_made)
if(tool_man_page_made EQUAL 0)
  execute_process(COMMAND gzip -9n ${tool_man_page} RESULT_VARIABLE tool_man_page_made)
endif()
if(NOT tool_man_page_made EQUAL 0)
  file(REMOVE_RECURSE ${tool_man_page_scratch})
  message(FATAL_ERROR "Could not make the man page of tarvocat-catalog for ${CMAKE_INSTALL_PREFIX}: "
    "${tool_man_page_made}")
endif()
if(IS_ABSOLUTE ${tool_man_page_folder})
  set(tool_man_page_destination ${tool_man_page_folder})
else()
  set(tool_man_page_destination ${CMAKE_INSTALL_PREFIX}/${tool_man_page_folder})
endif()
file(INSTALL DESTINATION ${tool_man_page_destination} TYPE FILE FILES ${tool_man_page}.gz
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(REMOVE_RECURSE ${tool_man_page_scratch})
