# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# aarch64: 64-bit, little-endian, char unsigned.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64.cmake -DTARVOCAT_SYSROOT=DIR ...
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TARVOCAT_TARGET_TRIPLET aarch64-linux-gnu)
set(TARVOCAT_DEBIAN_ARCH arm64)
set(TARVOCAT_QEMU qemu-aarch64-static)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
