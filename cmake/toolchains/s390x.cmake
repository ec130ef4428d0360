# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# s390x: 64-bit, big-endian, char unsigned.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x.cmake -DTARVOCAT_SYSROOT=DIR ...
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TARVOCAT_TARGET_TRIPLET s390x-linux-gnu)
set(TARVOCAT_DEBIAN_ARCH s390x)
set(TARVOCAT_QEMU qemu-s390x-static)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
