#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are
# missing. Needs root (or sudo) only when something must be installed.
#
#   scripts/ensure-deps.sh [packaging] [cross:TRIPLET...]
# packaging adds what makes and checks the Debian packages; cross:TRIPLET the
# cross compiler for TRIPLET (e.g. s390x-linux-gnu) and qemu-user.
set -euo pipefail

required=(
  cmake g++ make
  googletest libgtest-dev libgmock-dev
  openjdk-17-jdk-headless junit5
  libpicocli-java libjackson2-core-java
  clang libclang-rt-dev llvm
  binutils patchelf
  groff-base jq python3
  # The Ansible collection: its archive and its playbook tests; the tools that
  # ansible-test sanity and units would otherwise fetch from PyPI.
  ansible-core pylint python3-pycodestyle python3-voluptuous yamllint
  python3-pytest python3-pytest-xdist python3-pytest-forked
)
for group in "$@"; do
  case $group in
    # Maven and Debian's own plugins build the Maven test project offline.
    packaging) required+=(lintian dpkg-dev dpkg-repack unzip maven libmaven-clean-plugin-java libmaven-resources-plugin-java
      libmaven-compiler-plugin-java libsurefire-java libmaven-jar-plugin-java libexec-maven-plugin-java) ;;
    cross:?*) required+=("g++-${group#cross:}" "binutils-${group#cross:}" qemu-user-static) ;;
    *)
      echo "ensure-deps: unknown group '$group' (packaging, cross:TRIPLET)" >&2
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

echo "Installing missing packages: ${missing[*]}"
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
# Another apt or dpkg on the machine (the test command installs in the
# background while it builds) is waited for rather than failed on.
"${as_root[@]}" apt-get update -qq -o DPkg::Lock::Timeout=600
"${as_root[@]}" apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 \
  "${missing[@]}" >/dev/null
