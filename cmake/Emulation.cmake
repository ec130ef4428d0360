# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# The programs the tests start, and how. A native build starts them as they
# are. In a cross build they are the target's, which this machine's kernel
# cannot start by itself: the build tree gets wrappers that start them under
# the toolchain's emulator (CMAKE_CROSSCOMPILING_EMULATOR), which a test, the
# launcher or a process the virtual machine spawns can exec like any program.
#
# Sets
#   TARVOCAT_TEST_PROGRAM_DIR  the folder of vemocat and tarvocat-catalog for the tests
#   TARVOCAT_TEST_ENVIRONMENT  what the end-to-end runner needs in its environment
#   TARVOCAT_EMULATED_JDK      (cross builds) "major=home" of the target's JDK,
#                              its java wrapped
if(NOT CMAKE_CROSSCOMPILING)
  set(TARVOCAT_TEST_PROGRAM_DIR "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  set(TARVOCAT_TEST_ENVIRONMENT "")
  return()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/ShellWords.cmake")

set(emulated "${CMAKE_BINARY_DIR}/emulated")

# tarvocat_emulated_program(WRAPPER PROGRAM [ARGUMENT...]) writes WRAPPER,
# which runs the target's PROGRAM under the emulator with the ARGUMENTs and
# then those it is given.
function(tarvocat_emulated_program wrapper program)
  tarvocat_shell_words(command "${CMAKE_CROSSCOMPILING_EMULATOR}" "${program}" ${ARGN})
  file(CONFIGURE OUTPUT "${wrapper}" @ONLY CONTENT "#!/bin/sh
# A program of @CMAKE_SYSTEM_PROCESSOR@, under its emulator.
exec @command@ \"$@\"
")
  file(CHMOD "${wrapper}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

# The target's JDK as the tests and the launcher see it: bin/java runs the
# target's java; the release file tells its version. Under the emulator the
# optimizing compiler costs more than its code saves: the tests' virtual
# machines stop at the first compiler, which halves their time.
set(jdk "${emulated}/jdk-${TARVOCAT_DEBIAN_ARCH}")
tarvocat_emulated_program("${jdk}/bin/java" "${TARVOCAT_TARGET_JDK}/bin/java" -XX:TieredStopAtLevel=1)
file(CREATE_LINK "${TARVOCAT_TARGET_JDK}/release" "${jdk}/release" SYMBOLIC)
file(STRINGS "${TARVOCAT_TARGET_JDK}/release" version_line REGEX "^JAVA_VERSION=")
string(REGEX MATCH "\"([0-9]+)" _ "${version_line}")
set(TARVOCAT_EMULATED_JDK "${CMAKE_MATCH_1}=${jdk}")

set(TARVOCAT_TEST_PROGRAM_DIR "${emulated}/bin")
tarvocat_emulated_program("${TARVOCAT_TEST_PROGRAM_DIR}/vemocat" "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/vemocat")
# The launcher is a script: it runs as it is, and finds the build beside its
# real place.
file(CREATE_LINK "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tarvocat-catalog"
  "${TARVOCAT_TEST_PROGRAM_DIR}/tarvocat-catalog" SYMBOLIC)

# The virtual machine starts processes through its spawn helper, a target
# program started without the wrappers; vfork runs the wrapper directly.
set(TARVOCAT_TEST_ENVIRONMENT
  "TARVOCAT_E2E_BINDIR=${TARVOCAT_TEST_PROGRAM_DIR}"
  "TARVOCAT_E2E_JVM_OPTIONS=-Djdk.lang.Process.launchMechanism=VFORK")
