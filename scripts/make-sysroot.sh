#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Makes a sysroot of another architecture's Debian packages, for a cross
# build and its tests under qemu-user: that architecture's JDK 17
# (openjdk-17-jdk-headless), GoogleTest and GoogleMock, with everything they
# depend on, and its C library's C.UTF-8 locale (libc-bin): a program under
# qemu that finds no file in the sysroot reads the host's, and the host's
# locale files are in the host's byte order.
#
#   scripts/make-sysroot.sh ARCH DIR      ARCH: aarch64, ppc64le or s390x
#
# DIR/root is the sysroot. apt runs with a configuration of its own under
# DIR/apt (the target architecture, its own package lists, state and
# download cache), so the machine's dpkg and apt state stay as they are: no
# architecture is added to dpkg, nothing is installed. The sources are the
# Debian archives the machine's own apt uses (TARVOCAT_SYSROOT_SOURCES names
# another sources file in deb822 form). Each package is unpacked with
# dpkg-deb -x, no maintainer script runs, and the absolute links in the
# packages are pointed into the sysroot. The downloads stay in DIR/apt: a
# second run fetches nothing, and does nothing when DIR/root is complete.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:?usage: scripts/make-sysroot.sh ARCH DIR}
dir=${2:?usage: scripts/make-sysroot.sh ARCH DIR}
packages=(openjdk-17-jdk-headless libgtest-dev libgmock-dev libc-bin)

fail() {
  echo "make-sysroot: $*" >&2
  exit 1
}

toolchain=cmake/toolchains/$arch.cmake
[[ -r "$toolchain" ]] || fail "no toolchain for '$arch' (cmake/toolchains/ has: $(cd cmake/toolchains && ls -- *.cmake | grep -v debian-cross | sed 's/\.cmake$//' | tr '\n' ' '))"
debian_arch=$(sed -n 's/^set(TARVOCAT_DEBIAN_ARCH \(.*\))$/\1/p' "$toolchain")
[[ -n "$debian_arch" ]] || fail "$toolchain names no TARVOCAT_DEBIAN_ARCH"

mkdir -p "$dir"
dir=$(realpath "$dir")
apt_dir=$dir/apt
root=$dir/root
stamp=$root/.tarvocat-sysroot

# The machine's Debian archives (debian_sources), or TARVOCAT_SYSROOT_SOURCES.
source scripts/debian-sources.sh

configure_apt() {
  mkdir -p "$apt_dir"/{sources,preferences,lists/partial,archives/partial}
  touch "$apt_dir/status"
  debian_sources "${TARVOCAT_SYSROOT_SOURCES:-}" >"$apt_dir/sources/debian.sources"
  grep -q '^URIs:' "$apt_dir/sources/debian.sources" ||
    fail "the machine's apt sources name no Debian archive; set TARVOCAT_SYSROOT_SOURCES to a deb822 sources file"
  cat >"$apt_dir/apt.conf" <<EOF
APT::Architecture "$debian_arch";
APT::Architectures { "$debian_arch"; };
APT::Install-Recommends "false";
APT::Get::Assume-Yes "true";
Dir::State "$apt_dir";
Dir::State::Lists "$apt_dir/lists";
Dir::State::status "$apt_dir/status";
Dir::Cache "$apt_dir";
Dir::Cache::archives "$apt_dir/archives";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/sources";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$apt_dir/preferences";
APT::Sandbox::User "$(id -un)";
EOF
}

apt_get() {
  APT_CONFIG=$apt_dir/apt.conf apt-get -q "$@"
}

# The .deb files of the packages and all they depend on, as apt resolves them
# against an empty system.
closure_files() {
  apt_get install -s "${packages[@]}" | sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) [^[]*\[\([^]]*\)\]).*$/\1 \2 \3/p' |
    while read -r name version package_arch; do
      echo "$apt_dir/archives/${name}_${version//:/%3a}_${package_arch}.deb"
    done
}

# Turns each absolute link into a relative one inside the root.
repoint_absolute_links() {
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -s -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
  done < <(find "$root" -type l -lname '/*' -print0)
}

update_lists() {
  echo "make-sysroot: package lists for $debian_arch"
  apt_get update >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; fail "apt-get update failed"; }
}

configure_apt
if [[ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Packages*' -print -quit)" ]]; then
  update_lists
fi
mapfile -t debs < <(closure_files)
[[ ${#debs[@]} -gt 0 ]] || fail "apt resolves no packages for ${packages[*]} on $debian_arch"
wanted=$(printf '%s\n' "${debs[@]##*/}")
if [[ -r "$stamp" && "$(cat "$stamp")" == "$wanted" ]]; then
  echo "make-sysroot: $root is complete (${#debs[@]} packages)"
  exit 0
fi

missing=0
for deb in "${debs[@]}"; do
  [[ -r "$deb" ]] || missing=$((missing + 1))
done
if ((missing > 0)); then
  echo "make-sysroot: downloading $missing of ${#debs[@]} packages for $debian_arch"
  # Lists kept from an earlier run may name versions the archive has since
  # replaced: on a failure the lists are fetched again, once.
  if ! apt_get install -d "${packages[@]}" >"$apt_dir/download.log" 2>&1; then
    update_lists
    mapfile -t debs < <(closure_files)
    apt_get install -d "${packages[@]}" >"$apt_dir/download.log" 2>&1 ||
      { cat "$apt_dir/download.log" >&2; fail "downloading the packages failed"; }
  fi
fi

rm -rf "$root"
mkdir -p "$root"
for deb in "${debs[@]}"; do
  [[ -r "$deb" ]] || fail "apt did not download $deb"
  dpkg-deb -x "$deb" "$root"
done
repoint_absolute_links
echo "$wanted" >"$stamp"
echo "make-sysroot: $root holds ${#debs[@]} packages for $debian_arch"
