#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
# The packages on a Debian machine that had nothing (as root): in a minimal
# root that mmdebstrap makes from Debian's packages, of this machine's
# release and architecture, they are installed from the project's signed
# repository over HTTP, with apt-get and with the role
# tarvocat.catalog.install, and used without a client and with the stand-in,
# then purged (tests/clean-root/in-root.sh tells each step). The repository
# (scripts/make-repository.sh) holds the packages of every architecture
# built, signed by a key made for the run and thrown away after it; it is
# served on 127.0.0.1 alone, and the root reaches Debian's archives as this
# machine's apt does.
#
#   scripts/test-clean-root.sh
#
# Nothing of the run stays in the root, which mmdebstrap makes anew each time
# and throws away. Cached between runs, in TARVOCAT_CLEAN_ROOT_CACHE
# (/var/cache/tarvocat-clean-root unless set), only what cannot hide a fault
# of the packages: the minimal root as a tarball, apt and its essential
# packages alone (made again after a week, or when the machine's Debian
# sources change), and the .deb files downloaded from Debian, which apt
# checks against the signed package lists before it uses one. The packages'
# dependencies are thus installed from Debian by every run.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=${TARVOCAT_CLEAN_ROOT_CACHE:-/var/cache/tarvocat-clean-root}
cache_days=7

fail() {
  echo "test-clean-root: $*" >&2
  exit 1
}

[[ $(id -u) -eq 0 ]] || fail "making a Debian root and installing into it needs root"
scripts/ensure-deps.sh clean-root repository
[[ -n "$(compgen -G 'build-deb/packages/*.deb')" ]] || scripts/make-packages.sh

# One run at a time: the cache is shared.
mkdir -p "$cache/archives"
exec {lock}>"$cache/lock"
flock -w 1200 "$lock" || fail "another run has held $cache for 20 minutes"

work=$(mktemp -d)
server=""
clean_up() {
  [[ -z "$server" ]] || kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap clean_up EXIT
chmod 755 "$work"

# The minimal root: the machine's release, its Debian sources, apt and the
# essential packages.
source scripts/debian-sources.sh
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
arch=$(dpkg --print-architecture)
debian_sources "${TARVOCAT_CLEAN_ROOT_SOURCES:-}" >"$work/debian.sources"
grep -q '^URIs:' "$work/debian.sources" ||
  fail "the machine's apt sources name no Debian archive; set TARVOCAT_CLEAN_ROOT_SOURCES to a deb822 sources file"
# The machine's settings of how apt checks the archives' dates go along.
apt_options=()
while read -r option; do
  apt_options+=(--aptopt="$option")
done < <(apt-config dump | grep -E '^Acquire::Check-(Valid-Until|Date) ' || true)
base=$cache/base-$codename-$arch-$(cat "$work/debian.sources" <(printf '%s\n' "${apt_options[@]}") |
  sha256sum | cut -c1-12).tar
find "$cache" -maxdepth 1 -name 'base-*.tar' \( -mtime +"$cache_days" -o ! -name "${base##*/}" \) -delete
if [[ ! -f "$base" ]]; then
  echo "test-clean-root: making the minimal root of $codename for $arch in $base"
  mmdebstrap --quiet --variant=apt --format=tar "${apt_options[@]}" "$codename" "$work/base.tar" \
    "$work/debian.sources" || fail "mmdebstrap could not make the minimal root"
  mv "$work/base.tar" "$base"
else
  echo "test-clean-root: the minimal root of $codename for $arch from $base"
fi

# The repository, signed by a key of the run's own; a stranger's key for
# the check that apt refuses what that key did not sign.
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
for name in repository stranger; do
  gpg --batch --quiet --passphrase '' --quick-gen-key "tarvocat clean-root $name <$name@example.org>" \
    ed25519 sign 1d 2>/dev/null
done
scripts/make-repository.sh --key repository@example.org --output "$work/repository"
in_root=$work/clean-root
mkdir -p "$in_root/app" "$in_root/client"
cp tests/clean-root/* "$in_root/"
cp "$work/repository/tarvocat-archive-keyring.asc" "$in_root/"
gpg --batch --armor --export stranger@example.org >"$in_root/stranger.asc"

# ReadCatalog is compiled against the API's jar as the package installs it;
# the stand-in's module, from its package, plays a real client's.
dpkg-deb -x build-deb/packages/libtarvocat-catalog-java_*.deb "$work/api"
dpkg-deb -x build-deb/packages/libtarvocat-host-java_*.deb "$work/api"
javac --release 17 -Xlint:all -Werror -d "$in_root/app" \
  -cp "$work/api/usr/share/java/tarvocat-catalog-api.jar:$work/api/usr/share/java/tarvocat-host.jar" \
  tests/clean-root/ReadCatalog.java
dpkg-deb -x build-deb/packages/tarvocat-standin_*.deb "$work/standin"
cp "$work"/standin/usr/lib/*/libvemoclient.so "$in_root/client/"

# The repository over HTTP on 127.0.0.1, at the port the system gives.
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/repository" 0 >"$work/http.log" 2>&1 &
server=$!
port=""
for _ in $(seq 1 50); do
  port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$work/http.log")
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || fail "the repository's HTTP server did not start:"$'\n'"$(cat "$work/http.log")"

# A root of its own each run, from the cached tarball. The downloads are
# kept, but the project's own packages and what Debian no longer has. The
# hooks run here, as root, on the root's folder ($1).
echo "test-clean-root: in a root of $codename, the repository at http://127.0.0.1:$port/"
archives=/var/cache/apt/archives
mmdebstrap --quiet --variant=custom --skip=update --skip=cleanup/apt/cache "${apt_options[@]}" \
  --setup-hook="tar -C \"\$1\" -xf '$base'" \
  --setup-hook="cp -a '$cache/archives/.' \"\$1$archives/\" && cp -a '$in_root' \"\$1/srv/clean-root\"" \
  --customize-hook="chroot \"\$1\" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    bash /srv/clean-root/in-root.sh http://127.0.0.1:$port/" \
  --customize-hook="rm -f \"\$1$archives/\"*tarvocat*.deb && chroot \"\$1\" apt-get -q autoclean >/dev/null" \
  --customize-hook="find '$cache/archives' -maxdepth 1 -name '*.deb' -delete &&
    find \"\$1$archives\" -maxdepth 1 -name '*.deb' -exec cp -p -t '$cache/archives/' {} +" \
  "$codename" /dev/null "$work/debian.sources" ||
  fail "the packages failed in the clean root (above)"
echo "test-clean-root: installed from the signed repository, used without a client and with the stand-in, purged"
