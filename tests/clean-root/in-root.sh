#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
# Runs inside a minimal Debian root (scripts/test-clean-root.sh), as root,
# with the project's repository at REPOSITORY_URL and this folder at
# /srv/clean-root, which also holds the repository's key, a stranger's key,
# the compiled ReadCatalog and a copy of the stand-in's module that plays a
# real client's:
#   1. an administrator without the stand-in: a repository whose signature
#      does not check is refused; with the key, apt-get installs the tool and
#      the collection; the tool, ReadCatalog and a play of the collection's
#      modules stop with the message that names the client's missing module;
#      the purge leaves nothing;
#   2. a fleet from nothing, with the stand-in: the administrator installs the
#      collection alone; the role tarvocat.catalog.install refuses an address
#      of two lines and the stand-in beside a real client, changes nothing in
#      check mode, installs the tool and the stand-in, then changes nothing;
#      a play of the modules, the tool's main job and ReadCatalog work on the
#      result; the purge leaves nothing.
#
#   in-root.sh REPOSITORY_URL
set -euo pipefail
repository=${1:?usage: in-root.sh REPOSITORY_URL}
here=/srv/clean-root
keyring=/etc/apt/keyrings/tarvocat.asc
sources=/etc/apt/sources.list.d/tarvocat.sources
export DEBIAN_FRONTEND=noninteractive VEMO_CATALOG_DIR=/tmp/catalog
ours=(libtarvocat-jni libtarvocat-host-java libtarvocat-catalog-java tarvocat-catalog ansible-tarvocat-catalog
  tarvocat-standin)

fail() {
  echo "in-root: $*" >&2
  exit 1
}
step() {
  echo "-- $*"
}
quietly() {
  local log=/tmp/step.log
  "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "failed: $*"; }
}
apt_get() {
  quietly apt-get -q -y -o Dpkg::Use-Pty=0 --no-install-recommends "$@"
}
installed() {
  [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" == "ii " ]]
}

# Every path of the root but the volatile ones: the package lists and
# downloads, dpkg's own records, logs, scratch folders and this folder.
file_list() {
  find / -xdev \( -path /tmp -o -path /var/tmp -o -path /var/log -o -path /var/cache/apt -o -path /var/lib/apt \
    -o -path /var/lib/dpkg -o -path /var/cache/debconf -o -path /var/cache/ldconfig -o -path /etc/ld.so.cache \
    -o -path /root -o -path /run -o -path "$here" \) -prune -o -print | sort
}

# The administrator's part: the key and the entry, as docs/packaging.md has them.
add_repository() {
  install -d -m 0755 /etc/apt/keyrings
  install -m 0644 "$1" "$keyring"
  printf 'Types: deb\nURIs: %s\nSuites: stable\nComponents: main\nSigned-By: %s\n' "$repository" "$keyring" >"$sources"
}

# The Debian packages that apt would install with PACKAGES, as their control
# files ask, installed beforehand and marked as dependencies; then the file
# list that a purge of the project's packages must give back.
install_dependencies_of() {
  local dependencies
  mapfile -t dependencies < <(apt-get -s -q --no-install-recommends install "$@" |
    sed -n 's/^Inst \([^ ]*\) .*/\1/p' | grep -vxF -f <(printf '%s\n' "${ours[@]}"))
  apt_get install "${dependencies[@]}"
  apt-mark auto "${dependencies[@]}" >/dev/null
  file_list >/tmp/before
  echo "Debian's packages that they depend on: ${#dependencies[@]}"
}

purge_and_compare() {
  step "purged: nothing of the packages is left"
  local present=() package
  for package in "${ours[@]}"; do
    if installed "$package"; then present+=("$package"); fi
  done
  apt_get purge "${present[@]}"
  for package in "${ours[@]}"; do
    [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null)" == @(|un ) ]] ||
      fail "dpkg still knows $package after the purge"
  done
  ! ldconfig -p | grep -q libvemo || fail "the loader's cache still lists the stand-in's modules"
  file_list >/tmp/after
  local left gone
  left=$(comm -13 /tmp/before /tmp/after)
  [[ -z "$left" ]] || fail "the purge left what was not there before:"$'\n'"$left"
  gone=$(comm -23 /tmp/before /tmp/after)
  [[ -z "$gone" ]] || fail "the purge took away what was there before:"$'\n'"$gone"
  echo "dpkg knows none of them, the loader's cache lists no client module, the file tree is as before them"
  # The repository, and their dependencies, also those a package of the root
  # recommends.
  rm -f "$keyring" "$sources"
  apt_get autoremove --purge -o APT::AutoRemove::RecommendsImportant=false \
    -o APT::AutoRemove::SuggestsImportant=false
}

read_catalog() {
  java -cp "$here/app:/usr/share/java/tarvocat-catalog-api.jar:/usr/share/java/tarvocat-host.jar" ReadCatalog
}

playbook() {
  env HOME=/tmp/ansible-home ANSIBLE_NOCOLOR=1 ANSIBLE_FORCE_COLOR=0 \
    ansible-playbook -i localhost, -c local -e ansible_python_interpreter=/usr/bin/python3 \
    -e "repository_url=$repository" -e "key_file=$here/tarvocat-archive-keyring.asc" "$@"
}
# The counts of the recap line: "ok=N changed=N ... failed=N".
recap() {
  sed -n 's/^localhost *: \(.*\)$/\1/p' "$1" | tr -s ' '
}

# stops_without_client WHAT COMMAND...: COMMAND fails and names a client module.
stops_without_client() {
  local what=$1 output
  shift
  if output=$("$@" 2>&1); then
    fail "$what worked without the client:"$'\n'"$output"
  fi
  grep -qE 'libvemo(client|node)\.so' <<<"$output" ||
    fail "$what did not name the client's missing module:"$'\n'"$output"
  echo "$what: $(grep -m 1 -E 'libvemo(client|node)\.so' <<<"$output" | cut -c 1-160)"
}

quietly apt-get -q update

echo "== an administrator, without the stand-in"
step "a repository signed by another key is refused"
add_repository "$here/stranger.asc"
if output=$(apt-get -q update 2>&1); then
  fail "apt-get update took the repository signed by a key it was not given:"$'\n'"$output"
fi
grep -q 'NO_PUBKEY' <<<"$output" || fail "apt-get update failed, but not for the signature:"$'\n'"$output"
echo "apt-get update: $(grep -o 'NO_PUBKEY [0-9A-F]*' <<<"$output" | head -n 1)"
step "apt-get installs the tool and the collection from the repository"
add_repository "$here/tarvocat-archive-keyring.asc"
quietly apt-get -q update
install_dependencies_of tarvocat-catalog ansible-tarvocat-catalog
apt_get install tarvocat-catalog ansible-tarvocat-catalog
echo "installed: $(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Version}\n' "${ours[@]}" 2>/dev/null |
  sed -n 's/^ii  //p' | paste -sd' ')"
step "without a client, each stops with the message that names its missing module"
stops_without_client "tarvocat-catalog list" tarvocat-catalog list
stops_without_client "ReadCatalog" read_catalog
playbook "$here/without-client.yml" >/tmp/play.log 2>&1 || { cat /tmp/play.log >&2; fail "the play without a client failed"; }
echo "ansible-playbook: the collection's catalog_info fails with the tool's message ($(recap /tmp/play.log))"
purge_and_compare

echo "== a fleet from nothing, with the stand-in"
step "the administrator installs the collection alone"
add_repository "$here/tarvocat-archive-keyring.asc"
quietly apt-get -q update
# With python3-apt, which Ansible's apt module needs.
install_dependencies_of ansible-tarvocat-catalog tarvocat-catalog tarvocat-standin python3-apt
apt_get install ansible-tarvocat-catalog
! installed tarvocat-catalog || fail "the collection's package brought the tool along"

step "the role refuses an address that would add a line to the repository's entry"
sources_before=$(sha256sum "$sources")
if playbook "$here/install.yml" -e '{"repository_url": "http://127.0.0.1:9/\nTrusted: yes"}' >/tmp/play.log 2>&1; then
  cat /tmp/play.log >&2
  fail "the role took an address of two lines"
fi
grep -q 'must be an http://, https:// or file: address without blanks' /tmp/play.log ||
  { cat /tmp/play.log >&2; fail "the role failed otherwise"; }
[[ "$(sha256sum "$sources")" == "$sources_before" ]] || fail "the role changed the entry before it refused"
echo "ansible-playbook: refused, the entry unchanged"

step "the role refuses the stand-in beside a real client"
mkdir -p /opt/vemo/lib
cp "$here/client/libvemoclient.so" /opt/vemo/lib/
echo /opt/vemo/lib >/etc/ld.so.conf.d/vemo.conf
ldconfig
if playbook "$here/install.yml" -e standin=true >/tmp/play.log 2>&1; then
  cat /tmp/play.log >&2
  fail "the role installed the stand-in beside a real client"
fi
grep -q 'modules /opt/vemo/lib/libvemoclient.so: the stand-in does not belong beside a real client' /tmp/play.log ||
  { cat /tmp/play.log >&2; fail "the role failed otherwise"; }
[[ "$(sha256sum "$sources")" == "$sources_before" ]] && ! installed tarvocat-catalog ||
  fail "the role changed the host before it refused"
echo "ansible-playbook: refused, naming /opt/vemo/lib/libvemoclient.so, nothing changed"
rm -rf /opt/vemo /etc/ld.so.conf.d/vemo.conf
ldconfig

step "the role in check mode changes nothing"
playbook "$here/install.yml" -e standin=true --check >/tmp/play.log 2>&1 || { cat /tmp/play.log >&2; fail "the check failed"; }
grep -q 'would install tarvocat-catalog, tarvocat-standin' /tmp/play.log || { cat /tmp/play.log >&2; fail "the check did not say what it would install"; }
[[ "$(sha256sum "$sources")" == "$sources_before" ]] && ! installed tarvocat-catalog ||
  fail "the role changed the host in check mode"
echo "ansible-playbook --check: would install tarvocat-catalog, tarvocat-standin ($(recap /tmp/play.log))"

step "the role installs the tool and the stand-in, then changes nothing"
for run in first second; do
  playbook "$here/install.yml" -e standin=true >/tmp/play.log 2>&1 || { cat /tmp/play.log >&2; fail "the role failed"; }
  counts=$(recap /tmp/play.log)
  case $run in
    first) [[ "$counts" != *"changed=0 "* ]] || fail "the role changed nothing on its first run: $counts" ;;
    second) [[ "$counts" == *"changed=0 "* ]] || { cat /tmp/play.log >&2; fail "the role changed the host again: $counts"; } ;;
  esac
  echo "ansible-playbook, $run run: $counts"
done
for package in tarvocat-catalog tarvocat-standin; do
  installed "$package" || fail "the role did not install $package"
done

step "the collection's modules on the result"
playbook "$here/with-standin.yml" >/tmp/play.log 2>&1 || { cat /tmp/play.log >&2; fail "the play of the modules failed"; }
echo "ansible-playbook: node, database and catalog_info ($(recap /tmp/play.log))"

step "the tool's main job"
tool() {
  tarvocat-catalog "$@" 2>/tmp/tool.err || { cat /tmp/tool.err >&2; fail "tarvocat-catalog $* failed"; }
}
tool add-node CLEAN clean.example.org 41000 --comment "Clean root" >/dev/null
tool add-database CLEANDB CLEANDB --node CLEAN >/dev/null
grep -q '^CLEAN  *clean\.example\.org  *41000' <<<"$(tool list)" || fail "tarvocat-catalog list does not show the node added"
tool export /tmp/export.json >/dev/null
tool remove-node CLEAN --with-databases >/dev/null
! grep -q '^CLEAN ' <<<"$(tool list)" || fail "tarvocat-catalog list still shows the node removed"
tool apply /tmp/export.json >/dev/null
grep -q '^ *CLEANDB  *CLEANDB' <<<"$(tool list)" || fail "tarvocat-catalog apply did not bring the database back"
echo "tarvocat-catalog: added, listed, exported, removed, applied"

step "ReadCatalog on the installed API"
output=$(read_catalog) || fail "ReadCatalog failed"
grep -qx 'node: CLEAN' <<<"$output" || fail "ReadCatalog printed"$'\n'"$output"
echo "ReadCatalog: $(tr '\n' ' ' <<<"$output")"
purge_and_compare
