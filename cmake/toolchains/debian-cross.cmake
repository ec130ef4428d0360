# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# What the cross toolchains share. The file of an architecture sets
# CMAKE_SYSTEM_PROCESSOR, TARVOCAT_TARGET_TRIPLET, TARVOCAT_DEBIAN_ARCH and
# TARVOCAT_QEMU, then includes this one, which takes
#   - Debian's cross compiler for the triplet (package g++-<triplet>);
#   - a sysroot of the target's own Debian packages (scripts/make-sysroot.sh):
#     TARVOCAT_SYSROOT, given to cmake or in the environment. Libraries, headers
#     and CMake packages (GoogleTest) are looked up there only; the C library
#     and the C++ runtime the compiler links against are its own, of the same
#     Debian release;
#   - the target's JDK 17 in the sysroot for the JNI headers, while javac and
#     the JUnit jar, which are the same on every architecture, are the host's;
#   - qemu-user (package qemu-user-static) to run the target's programs, with
#     the sysroot as the root for their loader and their absolute paths.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER "${TARVOCAT_TARGET_TRIPLET}-gcc")
set(CMAKE_CXX_COMPILER "${TARVOCAT_TARGET_TRIPLET}-g++")
set(CMAKE_LIBRARY_ARCHITECTURE "${TARVOCAT_TARGET_TRIPLET}")
# GNUInstallDirs gives the multiarch folder only to native builds.
set(CMAKE_INSTALL_LIBDIR "lib/${TARVOCAT_TARGET_TRIPLET}" CACHE STRING "Object code libraries (lib/<triplet>)")

if(NOT TARVOCAT_SYSROOT AND DEFINED ENV{TARVOCAT_SYSROOT})
  set(TARVOCAT_SYSROOT "$ENV{TARVOCAT_SYSROOT}")
endif()
if(NOT TARVOCAT_SYSROOT OR NOT IS_DIRECTORY "${TARVOCAT_SYSROOT}")
  message(FATAL_ERROR "TARVOCAT_SYSROOT ('${TARVOCAT_SYSROOT}') names no sysroot for "
    "${TARVOCAT_DEBIAN_ARCH}: make one with scripts/make-sysroot.sh")
endif()
set(TARVOCAT_SYSROOT "${TARVOCAT_SYSROOT}" CACHE PATH "Root of the target's Debian packages")
# The compiler checks read this file again in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVOCAT_SYSROOT)

set(CMAKE_FIND_ROOT_PATH "${TARVOCAT_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator is one program, a script in the build folder that hands the
# sysroot to qemu: gtest_discover_tests mangles an emulator given as a list.
find_program(TARVOCAT_QEMU_PROGRAM "${TARVOCAT_QEMU}" NO_CMAKE_FIND_ROOT_PATH REQUIRED)
include("${CMAKE_CURRENT_LIST_DIR}/../ShellWords.cmake")
set(emulator "${CMAKE_BINARY_DIR}/run-${TARVOCAT_DEBIAN_ARCH}")
tarvocat_shell_words(qemu_command "${TARVOCAT_QEMU_PROGRAM}" -L "${TARVOCAT_SYSROOT}")
file(CONFIGURE OUTPUT "${emulator}" @ONLY CONTENT "#!/bin/sh
# Runs a program of @TARVOCAT_DEBIAN_ARCH@ with its loader and its absolute paths in the sysroot.
exec @qemu_command@ \"$@\"
")
file(CHMOD "${emulator}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${emulator}")

# FindJNI searches the host's JDKs; the target's headers are named instead.
set(TARVOCAT_TARGET_JDK "${TARVOCAT_SYSROOT}/usr/lib/jvm/java-17-openjdk-${TARVOCAT_DEBIAN_ARCH}")
set(JAVA_INCLUDE_PATH "${TARVOCAT_TARGET_JDK}/include" CACHE PATH "The target JDK's jni.h")
set(JAVA_INCLUDE_PATH2 "${TARVOCAT_TARGET_JDK}/include/linux" CACHE PATH "The target JDK's jni_md.h")
set(JAVA_JVM_LIBRARY "${TARVOCAT_TARGET_JDK}/lib/server/libjvm.so" CACHE FILEPATH "The target JDK's libjvm.so")
