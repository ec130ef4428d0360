# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# The flags that Debian builds its own packages with, from dpkg-buildflags:
# the C library's checked functions (_FORTIFY_SOURCE), the stack protector,
# format checks, and relocations made read-only and bound at start (relro,
# bind now); in a cross build the target's (DEB_HOST_ARCH). The packages are
# built with them (scripts/test-packages.sh, scripts/test-cross.sh, and
# scripts/make-packages.sh refuses a build without them). The build type
# still chooses the optimisation and the debugging information, so that the
# flags' -O2 -g do not override it.
option(TARVOCAT_DEBIAN_BUILD_FLAGS "Build with dpkg-buildflags' hardening flags, as the packages are" OFF)
if(NOT TARVOCAT_DEBIAN_BUILD_FLAGS)
  return()
endif()

# _FORTIFY_SOURCE checks nothing without optimisation, and says so in a
# warning, which warnings as errors would make fatal.
if(NOT CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
  message(FATAL_ERROR "TARVOCAT_DEBIAN_BUILD_FLAGS needs an optimised build type "
    "(RelWithDebInfo, Release or MinSizeRel), not '${CMAKE_BUILD_TYPE}'")
endif()
find_program(TARVOCAT_DPKG_BUILDFLAGS dpkg-buildflags NO_CMAKE_FIND_ROOT_PATH REQUIRED
  DOC "dpkg-buildflags (Debian package dpkg-dev)")

if(TARVOCAT_DEBIAN_ARCH)
  set(host_architecture "DEB_HOST_ARCH=${TARVOCAT_DEBIAN_ARCH}")
  set(flags_of "${TARVOCAT_DEBIAN_ARCH}")
else()
  set(host_architecture --unset=DEB_HOST_ARCH)
  set(flags_of "this machine")
endif()
foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env ${host_architecture}
            DEB_BUILD_MAINT_OPTIONS=hardening=+all
            "DEB_CFLAGS_MAINT_STRIP=-g -O2" "DEB_CXXFLAGS_MAINT_STRIP=-g -O2"
            "${TARVOCAT_DPKG_BUILDFLAGS}" --get ${kind}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_C_FLAGS " ${debian_CPPFLAGS} ${debian_CFLAGS}")
string(APPEND CMAKE_CXX_FLAGS " ${debian_CPPFLAGS} ${debian_CXXFLAGS}")
foreach(type EXE SHARED MODULE)
  string(APPEND CMAKE_${type}_LINKER_FLAGS " ${debian_LDFLAGS}")
endforeach()
message(STATUS "Hardening flags for ${flags_of}: compile ${debian_CPPFLAGS} ${debian_CXXFLAGS}, "
  "link ${debian_LDFLAGS}")
