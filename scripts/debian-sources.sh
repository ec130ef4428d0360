# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
# Sourced by the scripts that run apt for another root than the machine's.
#
# debian_sources [FILE]: the Debian archives of the machine's apt sources, as
# deb822 stanzas for any architecture: those signed by Debian's archive key;
# or FILE's contents, when a FILE is named.
debian_sources() {
  if [[ -n "${1:-}" ]]; then
    cat "$1"
    return
  fi
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -r "$file" ]] || continue
    awk -v RS= -v ORS='\n\n' '/debian-archive-keyring/' "$file" | grep -v '^Architectures:' || true
  done
  # One-line entries of the older form, for the Debian archives.
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -r "$file" ]] || continue
    sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\/debian\(-security\)\{0,1\}\/\{0,1\}\) \([^ ]*\) \(.*\)$/Types: deb\nURIs: \2\nSuites: \4\nComponents: \5\nSigned-By: \/usr\/share\/keyrings\/debian-archive-keyring.gpg\n/p' "$file"
  done
}
