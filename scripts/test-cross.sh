#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Builds everything for another architecture and runs its tests under
# qemu-user: the native tests, the stand-in's tests and the end-to-end tests
# in the target's own JDK 17 with -Xcheck:jni, failing on any warning line of
# the virtual machine as the native run does; then makes that architecture's
# Debian packages and checks them (scripts/make-packages.sh).
#
#   scripts/test-cross.sh [--quick] ARCH      ARCH: aarch64, ppc64le or s390x
#   scripts/test-cross.sh --prepare ARCH...
#
# It installs the cross compiler and qemu-user when they are missing, makes
# the sysroot (scripts/make-sysroot.sh) and builds in build-cross-ARCH/; the
# sysroot and its downloads stay in build-cross-ARCH/sysroot/ for the next
# run. --quick leaves out the 30-second stress run and the catalog tool's
# tests, which start a virtual machine per command and so take longest under
# emulation; the tool is Java alone, and its native part, tarvocat, is what the
# end-to-end tests check. The test counts are in
# build-cross-ARCH/ctest.log. --prepare does only the installs and the
# sysroots, for each ARCH, with one run of apt for all of them: the test
# command runs it while it builds natively.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/test-cross.sh [--quick] ARCH | --prepare ARCH..."

toolchain_of() {
  local toolchain=cmake/toolchains/$1.cmake
  if [[ ! -r "$toolchain" ]]; then
    echo "test-cross: no toolchain for '$1': aarch64, ppc64le or s390x" >&2
    exit 2
  fi
  echo "$toolchain"
}

triplet_of() {
  sed -n 's/^set(TARVOCAT_TARGET_TRIPLET \(.*\))$/\1/p' "$1"
}

# The packaging tools, each architecture's cross compiler and qemu-user, then
# each one's sysroot.
prepare() {
  local arch toolchain groups=(packaging)
  for arch in "$@"; do
    toolchain=$(toolchain_of "$arch")
    groups+=("cross:$(triplet_of "$toolchain")")
  done
  scripts/ensure-deps.sh "${groups[@]}"
  for arch in "$@"; do
    scripts/make-sysroot.sh "$arch" "build-cross-$arch/sysroot"
  done
}

if [[ ${1:-} == --prepare ]]; then
  shift
  [[ $# -gt 0 ]] || { echo "$usage" >&2; exit 2; }
  prepare "$@"
  exit 0
fi
left_out=()
if [[ ${1:-} == --quick ]]; then
  left_out=(--exclude-regex '^e2e\.(slow|tool)\.')
  shift
fi
arch=${1:?$usage}
[[ $# -eq 1 ]] || { echo "$usage" >&2; exit 2; }
toolchain=$(toolchain_of "$arch")
build=build-cross-$arch
jobs=$(nproc)

rm -f "$build/ctest.log"
prepare "$arch"

# Built as the packages ship, with the distribution's hardening flags for the
# target, and without the debugging information, which would only slow the
# build.
echo "test-cross: building for $arch in $build/"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DTARVOCAT_SYSROOT="$PWD/$build/sysroot/root" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DCMAKE_INSTALL_PREFIX=/usr -DTARVOCAT_DEBIAN_BUILD_FLAGS=ON -DTARVOCAT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$jobs" >"$build/build.log" 2>&1 || { cat "$build/build.log" >&2; exit 1; }

echo "test-cross: tests of $arch under $(basename "$(sed -n 's/^exec \([^ ]*\) .*/\1/p' "$build/run-"*)")"
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" "${left_out[@]}" | tee "$build/ctest.log" || status=1
grep -h '^stress:' "$build"/tests/java/work-slow-jdk*/output.log 2>/dev/null || true

scripts/make-packages.sh "$build" || status=1
exit $status
