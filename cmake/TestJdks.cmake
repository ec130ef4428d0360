# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Finds the JDKs the end-to-end tests run on: every JDK of version 17 or later
# under /usr/lib/jvm, one per major version, the build's own JDK included; in
# a cross build, the target's JDK under the emulator (cmake/Emulation.cmake).
# Sets TARVOCAT_TEST_JDKS to a list of "major=home" items.
function(tarvocat_find_test_jdks)
  if(CMAKE_CROSSCOMPILING)
    set(TARVOCAT_TEST_JDKS "${TARVOCAT_EMULATED_JDK}" PARENT_SCOPE)
    return()
  endif()
  get_filename_component(build_jdk "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(build_jdk "${build_jdk}" DIRECTORY)
  get_filename_component(build_jdk "${build_jdk}" DIRECTORY)
  file(GLOB candidates LIST_DIRECTORIES true /usr/lib/jvm/*)
  set(found "")
  set(majors "")
  foreach(home ${build_jdk} ${candidates})
    get_filename_component(home "${home}" REALPATH)
    if(NOT EXISTS "${home}/release" OR NOT EXISTS "${home}/bin/java")
      continue()
    endif()
    file(STRINGS "${home}/release" version_line REGEX "^JAVA_VERSION=")
    string(REGEX MATCH "\"([0-9]+)" _ "${version_line}")
    set(major "${CMAKE_MATCH_1}")
    if(major STREQUAL "" OR major LESS 17 OR major IN_LIST majors)
      continue()
    endif()
    list(APPEND majors ${major})
    list(APPEND found "${major}=${home}")
  endforeach()
  set(TARVOCAT_TEST_JDKS "${found}" PARENT_SCOPE)
endfunction()
