#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Makes the Debian packages and checks them.
#
#   scripts/make-packages.sh [--arch ARCH] [--output DIR] [BUILD_DIR]
#
# With no BUILD_DIR it installs the packaging tools it needs (through
# scripts/ensure-deps.sh), configures its own packaging build and builds it:
# build-deb/ for this machine's architecture, build-deb-ARCH/ for another one
# (--arch: aarch64, ppc64le or s390x, or their Debian names arm64, ppc64el;
# its cross compiler and sysroot as the cross tests have them). A BUILD_DIR
# given is packaged as it stands: it must be configured with
# CMAKE_INSTALL_PREFIX=/usr and TARVOCAT_DEBIAN_BUILD_FLAGS=ON
# (cmake/DebianBuildFlags.cmake), and built.
#
# Then:
#   - cpack makes the six packages in BUILD_DIR/packages/;
#   - dpkg-deb shows each one's version, the project's, and architecture:
#     "all" for the host classes, the API, the tool and the Ansible
#     collection, the build's own (its target in a cross build) for the
#     library and the stand-in;
#   - the library is in the architecture's JNI folder, /usr/lib/<triplet>/jni;
#   - lintian reports neither an error nor a warning that no override explains,
#     nor, of what it tells only as information, that the distribution's
#     hardening is missing (hardening-no-bindnow, hardening-no-fortify-functions)
#     or that a binary keeps sections stripping removes
#     (binary-has-unneeded-section).
# --output DIR copies the packages into DIR as well. The last line says where
# they are.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/make-packages.sh [--arch ARCH] [--output DIR] [BUILD_DIR]"

fail() {
  echo "make-packages: $*" >&2
  exit 1
}

arch="" output="" build=""
while [[ $# -gt 0 ]]; do
  case $1 in
    --arch) [[ $# -ge 2 ]] || { echo "$usage" >&2; exit 2; }; arch=$2; shift 2 ;;
    --output) [[ $# -ge 2 ]] || { echo "$usage" >&2; exit 2; }; output=$(realpath -m -- "$2"); shift 2 ;;
    -h | --help) echo "$usage"; exit 0 ;;
    -*) echo "make-packages: unknown option '$1'"$'\n'"$usage" >&2; exit 2 ;;
    *) [[ -z "$build" ]] || { echo "$usage" >&2; exit 2; }; build=$1; shift ;;
  esac
done
[[ -z "$build" || -z "$arch" ]] ||
  fail "--arch is for a build of its own; $build is packaged for the architecture it was configured for"
version=$(sed -n 's/^project(tarvocat VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The toolchain file of ARCH, named as the toolchains are or by its Debian name.
toolchain_of() {
  local file
  for file in cmake/toolchains/*.cmake; do
    if [[ "${file##*/}" == "$1.cmake" ]] || grep -qx "set(TARVOCAT_DEBIAN_ARCH $1)" "$file"; then
      echo "$file"
      return
    fi
  done
  fail "no architecture '$1': this machine's ($(dpkg --print-architecture)), aarch64 (arm64), ppc64le (ppc64el) or s390x"
}

# Configures and builds BUILD for this machine, or for the toolchain given.
build_for_packages() {
  local toolchain=$1 options=()
  if [[ -n "$toolchain" ]]; then
    scripts/make-sysroot.sh "$(basename "$toolchain" .cmake)" "$build/sysroot"
    options=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTARVOCAT_SYSROOT="$PWD/$build/sysroot/root")
  fi
  echo "make-packages: building in $build/ (log: $build/build.log)"
  mkdir -p "$build"
  { cmake -S . -B "$build" "${options[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
      -DTARVOCAT_DEBIAN_BUILD_FLAGS=ON -DTARVOCAT_BUILD_TESTS=OFF -DTARVOCAT_BUILD_BENCHMARKS=OFF &&
    cmake --build "$build" -j"$(nproc)"; } >"$build/build.log" 2>&1 ||
    { tail -n 40 "$build/build.log" >&2; fail "the build in $build/ failed (above, the end of $build/build.log)"; }
}

native=$(dpkg --print-architecture)
if [[ -z "$build" ]]; then
  groups=(packaging) toolchain=""
  build=build-deb
  if [[ -n "$arch" && "$arch" != "$native" && "$arch" != "$(uname -m)" ]]; then
    toolchain=$(toolchain_of "$arch")
    build=build-deb-$(basename "$toolchain" .cmake)
    groups+=("cross:$(sed -n 's/^set(TARVOCAT_TARGET_TRIPLET \(.*\))$/\1/p' "$toolchain")")
  fi
  scripts/ensure-deps.sh "${groups[@]}"
  build_for_packages "$toolchain"
fi
[[ -r "$build/CMakeCache.txt" ]] || fail "$build is no configured build (no CMakeCache.txt)"

# The tools, named when missing, so that no absent tool reads as a finding.
for tool in cpack dpkg-deb dpkg-architecture lintian; do
  command -v "$tool" >/dev/null ||
    fail "$tool is not installed: run scripts/ensure-deps.sh packaging (as root), or apt-get install lintian dpkg-dev"
done

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[[ "$prefix" == /usr ]] ||
  fail "$build installs into '$prefix'; packages need a build configured with -DCMAKE_INSTALL_PREFIX=/usr"
grep -qx 'TARVOCAT_DEBIAN_BUILD_FLAGS:BOOL=ON' "$build/CMakeCache.txt" ||
  fail "$build is built without the distribution's hardening flags; packages need a build configured with -DTARVOCAT_DEBIAN_BUILD_FLAGS=ON"
arch=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=${arch:-$native}

rm -rf "$build/packages"
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >cpack.log 2>&1) ||
  { cat "$build/cpack.log" >&2; fail "cpack failed"; }

declare -A expected=(
  [libtarvocat-jni]=$arch [tarvocat-standin]=$arch
  [libtarvocat-host-java]=all [tarvocat-catalog]=all [libtarvocat-catalog-java]=all
  [ansible-tarvocat-catalog]=all
)
packages=("$build"/packages/*.deb)
[[ ${#packages[@]} -eq ${#expected[@]} ]] ||
  fail "expected ${#expected[@]} packages, cpack made: ${packages[*]##*/}"
for deb in "${packages[@]}"; do
  name=$(dpkg-deb -f "$deb" Package)
  actual=$(dpkg-deb -f "$deb" Architecture)
  [[ -n "${expected[$name]:-}" ]] || fail "unexpected package $name"
  [[ "$actual" == "${expected[$name]}" ]] ||
    fail "$name has architecture '$actual', not '${expected[$name]}'"
  [[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] ||
    fail "$name has version '$(dpkg-deb -f "$deb" Version)', not the project's $version (CMakeLists.txt)"
  printf '%-24s %-8s %s\n' "$name" "$actual" "${deb##*/}"
done

# The library where the distribution's JDKs look for JNI modules.
multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
contents=$(dpkg-deb -c "$build"/packages/libtarvocat-jni_*.deb)
grep -q " ./usr/lib/$multiarch/jni/libtarvocat.so$" <<<"$contents" ||
  fail "libtarvocat-jni does not hold /usr/lib/$multiarch/jni/libtarvocat.so"

# lintian's remark on running as root is no finding. Its information lines
# are shown only where they tell of missing hardening or of binaries stripped
# short, which fail the check. Its status 2 is a finding; any other but 0 is
# lintian failing to run.
lintian_status=0
lintian --fail-on error,warning --display-info "${packages[@]}" >"$build/lintian.log" \
  2> >(grep -v 'running with root privileges' >&2) || lintian_status=$?
grep -v '^I: ' "$build/lintian.log" || true
[[ $lintian_status -eq 0 || $lintian_status -eq 2 ]] ||
  fail "lintian could not check the packages (status $lintian_status; its messages above)"
# fail_on_information TAGS WHAT WHERE: fails on lintian's information lines
# of the tags (an extended regular expression), which tell of WHAT, set
# right in WHERE.
fail_on_information() {
  local lines
  lines=$(grep -E "^I: .*: ($1)( |\$)" "$build/lintian.log" || true)
  [[ -z "$lines" ]] || fail "lintian finds $2 ($3):"$'\n'"$lines"
}
fail_on_information 'hardening-no-(bindnow|fortify-functions)' "the distribution's hardening missing" \
  cmake/DebianBuildFlags.cmake
fail_on_information 'binary-has-unneeded-section' "binaries that keep sections stripping removes" \
  cmake/StripPackageFiles.cmake
[[ $lintian_status -eq 0 ]] || fail "lintian found problems (above)"

where=$build/packages
if [[ -n "$output" ]]; then
  mkdir -p "$output"
  cp "${packages[@]}" "$output"/
  where=$output
fi
echo "make-packages: ${#packages[@]} packages $version for $arch in $where, lintian clean, hardened, stripped"
