#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Installs the Debian packages the build and the tests need, when they are
# missing. Needs root (or sudo) only when something must be installed.
#
#   scripts/ensure-deps.sh [GROUP...]
# Each GROUP adds what a part needs besides the build: packaging, what makes
# and checks the Debian packages; install-test, what the install test uses
# besides (scripts/test-packages.sh); repository, what makes a signed APT
# repository; clean-root, what the test in a clean Debian root uses besides
# (scripts/test-clean-root.sh); cross:TRIPLET, the cross compiler for TRIPLET
# (e.g. s390x-linux-gnu) and qemu-user.
set -euo pipefail

required=(
  cmake g++ make
  googletest libgtest-dev libgmock-dev
  openjdk-17-jdk-headless junit5
  libpicocli-java libjackson2-core-java
  clang libclang-rt-dev llvm
  binutils patchelf
  groff-base jq python3
  # Every file's licence (the test release.reuse).
  reuse
  # The Ansible collection: its archive and its playbook tests; the tools that
  # ansible-test sanity and units would otherwise fetch from PyPI.
  ansible-core pylint python3-pycodestyle python3-voluptuous yamllint
  python3-pytest python3-pytest-xdist python3-pytest-forked
)
for group in "$@"; do
  case $group in
    packaging) required+=(lintian dpkg-dev) ;;
    # Maven and Debian's own plugins build the Maven test project offline.
    install-test) required+=(dpkg-repack unzip maven libmaven-clean-plugin-java libmaven-resources-plugin-java
      libmaven-compiler-plugin-java libsurefire-java libmaven-jar-plugin-java libexec-maven-plugin-java) ;;
    repository) required+=(apt-utils gpg) ;;
    clean-root) required+=(mmdebstrap apt-utils gpg) ;;
    cross:?*) required+=("g++-${group#cross:}" "binutils-${group#cross:}" qemu-user-static) ;;
    *)
      echo "ensure-deps: unknown group '$group' (packaging, install-test, repository, clean-root, cross:TRIPLET)" >&2
      exit 2
      ;;
  esac
done

missing=()
for pkg in "${required[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing ${#missing[@]} missing Debian packages and what they depend on: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These Debian packages are needed: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# apt's lines of what it fetches, and one for each tenth of the packages set
# up; its errors as they come.
progress() {
  local line upgraded installed total=0 done=0 shown=0
  while IFS= read -r line; do
    case $line in
      *" upgraded, "*" newly installed, "*)
        read -r upgraded _ installed _ <<<"${line//,/}"
        total=$((upgraded + installed))
        echo "  apt-get: $line"
        ;;
      "Need to get "* | "Fetched "*) echo "  apt-get: $line" ;;
      "Setting up "*)
        done=$((done + 1))
        if ((total > 0 && done * 10 / total > shown)); then
          shown=$((done * 10 / total))
          echo "  apt-get: set up $done of $total"
        fi
        ;;
    esac
  done
}
# Another apt or dpkg on the machine (the test command installs in the
# background while it builds) is waited for rather than failed on.
echo "  apt-get: updating the package lists"
"${as_root[@]}" apt-get update -qq -o DPkg::Lock::Timeout=600
"${as_root[@]}" apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0 \
  "${missing[@]}" | progress
