# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# ppc64le: 64-bit, little-endian, char unsigned.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/ppc64le.cmake -DTARVOCAT_SYSROOT=DIR ...
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(TARVOCAT_TARGET_TRIPLET powerpc64le-linux-gnu)
set(TARVOCAT_DEBIAN_ARCH ppc64el)
set(TARVOCAT_QEMU qemu-ppc64le-static)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
