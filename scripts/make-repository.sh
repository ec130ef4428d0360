#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
# Makes an APT repository of the Debian packages, signed with the caller's
# key, for hosts to install from with the signature checked (signed-by).
#
#   scripts/make-repository.sh --key KEY [--suite SUITE] [--output DIR] [PACKAGES...]
#
# KEY names a secret key of the caller's gpg (GNUPGHOME, else ~/.gnupg), by
# fingerprint, id or address; it must name one key, usable without a prompt
# (a passphrase unlocked in the agent beforehand). PACKAGES are .deb files
# or folders of them; without any, those of the project's version that every
# packaging or cross build made (build-deb*/packages, build-cross-*/packages),
# which is every architecture built. A package of the architecture "all" made
# by several builds is taken from the first. DIR (build-repository/ unless
# given) is made anew:
#
#   DIR/pool/main/t/tarvocat/*.deb
#   DIR/dists/SUITE/main/binary-ARCH/Packages, Packages.gz   for each ARCH
#   DIR/dists/SUITE/Release, InRelease, Release.gpg          SUITE: stable
#   DIR/tarvocat-archive-keyring.asc, .gpg                   the public key
#
# Publish DIR as it is on a web server; docs/packaging.md tells how a host
# adds it.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/make-repository.sh --key KEY [--suite SUITE] [--output DIR] [PACKAGES...]"

fail() {
  echo "make-repository: $*" >&2
  exit 1
}

key="" suite=stable output=$PWD/build-repository inputs=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --key | --suite | --output)
      [[ $# -ge 2 && -n "$2" ]] || { echo "$usage" >&2; exit 2; }
      case $1 in
        --key) key=$2 ;;
        --suite) suite=$2 ;;
        --output) output=$(realpath -m -- "$2") ;;
      esac
      shift 2
      ;;
    -h | --help) echo "$usage"; exit 0 ;;
    -*) echo "make-repository: unknown option '$1'"$'\n'"$usage" >&2; exit 2 ;;
    *) inputs+=("$1"); shift ;;
  esac
done
[[ -n "$key" ]] || { echo "make-repository: --key names the signing key"$'\n'"$usage" >&2; exit 2; }
[[ "$suite" =~ ^[A-Za-z0-9][A-Za-z0-9._-]*$ ]] || fail "'$suite' is no suite name (letters, digits, '.', '_', '-')"
for tool in gpg gpgv apt-ftparchive dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is not installed: run scripts/ensure-deps.sh repository (as root)"
done

# The one secret key KEY names, by its fingerprint.
fingerprints=$({ gpg --batch --with-colons --list-secret-keys -- "$key" 2>/dev/null || true; } |
  awk -F: '$1 == "sec" {primary = 1; next} primary && $1 == "fpr" {print $10; primary = 0}')
[[ -n "$fingerprints" ]] || fail "gpg has no secret key '$key' (gpg --list-secret-keys)"
[[ $(wc -l <<<"$fingerprints") -eq 1 ]] ||
  fail "'$key' names $(wc -l <<<"$fingerprints") secret keys; name one by its fingerprint:"$'\n'"$fingerprints"
fingerprint=$fingerprints

version=$(sed -n 's/^project(tarvocat VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
debs=()
if [[ ${#inputs[@]} -eq 0 ]]; then
  for deb in build-deb*/packages/*.deb build-cross-*/packages/*.deb; do
    [[ -f "$deb" && "$(dpkg-deb -f "$deb" Version)" == "$version" ]] && debs+=("$deb")
  done
  [[ ${#debs[@]} -gt 0 ]] || fail "no packages of version $version built: run scripts/make-packages.sh first"
else
  for input in "${inputs[@]}"; do
    if [[ -d "$input" ]]; then
      found=("$input"/*.deb)
      [[ -f "${found[0]}" ]] || fail "$input holds no .deb"
      debs+=("${found[@]}")
    else
      [[ -f "$input" && "$input" == *.deb ]] || fail "$input is neither a .deb nor a folder"
      debs+=("$input")
    fi
  done
fi

mkdir -p "$(dirname "$output")"
work=$(mktemp -d "$(dirname "$output")/.make-repository.XXXXXX")
trap 'rm -rf "$work"' EXIT
pool=pool/main/t/tarvocat
mkdir -p "$work/$pool"
declare -A taken=() architectures=()
for deb in "${debs[@]}"; do
  fields=$(dpkg-deb -f "$deb" Package Version Architecture) || fail "$deb is no Debian package"
  package=$(sed -n 's/^Package: //p' <<<"$fields")
  arch=$(sed -n 's/^Architecture: //p' <<<"$fields")
  file=${package}_$(sed -n 's/^Version: //p' <<<"$fields")_$arch.deb
  if [[ -n "${taken[$file]:-}" ]]; then
    [[ "$arch" == all ]] || cmp -s "$deb" "${taken[$file]}" ||
      fail "$deb and ${taken[$file]} are two different builds of $file"
    continue
  fi
  taken[$file]=$deb
  cp "$deb" "$work/$pool/$file"
  [[ "$arch" == all ]] || architectures[$arch]=1
done
[[ ${#architectures[@]} -gt 0 ]] || fail "no package of an architecture other than 'all' among: ${debs[*]}"
mapfile -t archs < <(printf '%s\n' "${!architectures[@]}" | sort)

# The indexes of each architecture (its own packages and those of "all"),
# then the Release file over them, signed both ways apt reads.
dists=dists/$suite
for arch in "${archs[@]}"; do
  index=$dists/main/binary-$arch
  mkdir -p "$work/$index"
  (cd "$work" && apt-ftparchive --arch "$arch" packages pool >"$index/Packages")
  gzip -9n <"$work/$index/Packages" >"$work/$index/Packages.gz"
done
(cd "$work" && apt-ftparchive \
  -o APT::FTPArchive::Release::Origin=tarvocat -o APT::FTPArchive::Release::Label=tarvocat \
  -o APT::FTPArchive::Release::Suite="$suite" -o APT::FTPArchive::Release::Codename="$suite" \
  -o APT::FTPArchive::Release::Architectures="${archs[*]}" -o APT::FTPArchive::Release::Components=main \
  -o APT::FTPArchive::Release::Description="tarvocat packages" \
  release "$dists" >"$work/Release")
mv "$work/Release" "$work/$dists/Release"
sign() {
  gpg --batch --yes --no-tty --local-user "$fingerprint" --digest-algo SHA512 "$@" ||
    fail "gpg could not sign with $fingerprint (a passphrase must be unlocked in the agent beforehand)"
}
sign --clearsign --output "$work/$dists/InRelease" "$work/$dists/Release"
sign --armor --detach-sign --output "$work/$dists/Release.gpg" "$work/$dists/Release"
gpg --batch --export-options export-minimal --export "$fingerprint" >"$work/tarvocat-archive-keyring.gpg"
gpg --batch --export-options export-minimal --armor --export "$fingerprint" >"$work/tarvocat-archive-keyring.asc"
# The signatures verify with the key published beside them, as apt checks them.
keyring=$work/tarvocat-archive-keyring.gpg
gpgv --quiet --keyring "$keyring" "$work/$dists/InRelease" 2>/dev/null &&
  gpgv --quiet --keyring "$keyring" "$work/$dists/Release.gpg" "$work/$dists/Release" 2>/dev/null ||
  fail "the signatures of $dists/Release do not verify with the exported key $fingerprint"
# Readable by the web server that publishes it.
chmod -R u=rwX,go=rX "$work"

# DIR is replaced whole, once it is known to be a repository or empty.
if [[ -e "$output" ]]; then
  [[ -d "$output/dists" || -z "$(ls -A "$output" 2>/dev/null)" ]] ||
    fail "$output exists and is no repository; name another --output"
  mv "$output" "$work/previous"
fi
mv "$work" "$output"
rm -rf "$output/previous"
trap - EXIT
echo "make-repository: ${#taken[@]} packages for ${archs[*]} in $output, suite $suite, signed by $fingerprint"
