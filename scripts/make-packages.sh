#!/usr/bin/env bash
# Makes the Debian packages of a build and checks them:
#   - cpack makes the six packages in BUILD_DIR/packages/;
#   - dpkg-deb -I shows each one's architecture: "all" for the host classes,
#     the API, the tool and the Ansible collection, the build's own (its
#     target in a cross build) for the library and the stand-in;
#   - the library is in the architecture's JNI folder, /usr/lib/<triplet>/jni;
#   - lintian reports neither an error nor a warning that no override explains,
#     nor, of what it tells only as information, that the distribution's
#     hardening is missing (hardening-no-bindnow, hardening-no-fortify-functions)
#     or that a binary keeps sections stripping removes
#     (binary-has-unneeded-section).
#
#   scripts/make-packages.sh BUILD_DIR
# BUILD_DIR must be configured with CMAKE_INSTALL_PREFIX=/usr and
# TARVOCAT_DEBIAN_BUILD_FLAGS=ON (cmake/DebianBuildFlags.cmake), and built.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/make-packages.sh BUILD_DIR}

fail() {
  echo "make-packages: $*" >&2
  exit 1
}

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[[ "$prefix" == /usr ]] ||
  fail "$build installs into '$prefix'; packages need a build configured with -DCMAKE_INSTALL_PREFIX=/usr"
grep -qx 'TARVOCAT_DEBIAN_BUILD_FLAGS:BOOL=ON' "$build/CMakeCache.txt" ||
  fail "$build is built without the distribution's hardening flags; packages need a build configured with -DTARVOCAT_DEBIAN_BUILD_FLAGS=ON"
arch=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=${arch:-$(dpkg --print-architecture)}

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
  actual=$(dpkg-deb -I "$deb" | sed -n 's/^ Architecture: //p')
  [[ -n "${expected[$name]:-}" ]] || fail "unexpected package $name"
  [[ "$actual" == "${expected[$name]}" ]] ||
    fail "$name has architecture '$actual', not '${expected[$name]}'"
  printf '%-24s %-8s %s\n' "$name" "$actual" "${deb##*/}"
done

# The library where the distribution's JDKs look for JNI modules.
multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
contents=$(dpkg-deb -c "$build"/packages/libtarvocat-jni_*.deb)
grep -q " ./usr/lib/$multiarch/jni/libtarvocat.so$" <<<"$contents" ||
  fail "libtarvocat-jni does not hold /usr/lib/$multiarch/jni/libtarvocat.so"

# lintian's remark on running as root is no finding. Its information lines
# are shown only where they tell of missing hardening or of binaries stripped
# short, which fail the check.
lintian_status=0
lintian --fail-on error,warning --display-info "${packages[@]}" >"$build/lintian.log" \
  2> >(grep -v 'running with root privileges' >&2) || lintian_status=$?
grep -v '^I: ' "$build/lintian.log" || true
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
echo "make-packages: ${#packages[@]} packages for $arch in $build/packages, lintian clean, hardened, stripped"
