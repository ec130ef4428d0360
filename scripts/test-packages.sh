#!/usr/bin/env bash
# The install test of the Debian packages, on this machine (as root):
#   1. builds them in build-deb/ (scripts/make-packages.sh: lintian clean);
#   2. installs the library and the host classes alone: ldd shows the
#      client's two modules as not found, and a Java program that uses
#      UtilityCollection fails with the virtual machine's UnsatisfiedLinkError
#      naming one of them, on every JDK 17 or later of the machine;
#   3. adds the stand-in and the tool (a build tree still binds to its own
#      stand-in): the same program, started with plain
#      java -cp APP:/usr/share/java/tarvocat-host.jar and no library path,
#      catalogs, lists and uncatalogs on every JDK; /usr/bin/tarvocat-catalog
#      lists the catalog, with the start-up archive that its postinst made
#      for every JDK, and its man page names the packaged files; the Java
#      libraries' Maven repository and a Maven project built offline
#      against it and run on every JDK
#      (scripts/test-maven.sh); the run-time dependencies the packages
#      declare cover what dpkg-shlibdeps finds;
#   4. adds the Ansible collection: ansible-doc shows each of its modules from
#      /usr/share/ansible/collections, and its modules read and change a
#      catalog through /usr/bin/tarvocat-catalog;
#   5. purges the packages, and checks that nothing of them is left.
# The machine is left as it was found, also when a step fails: the test sets
# aside the project's packages that are installed and puts them back after
# it, and purges what it installed on its way out. Two runs on one machine
# take turns.
#
#   scripts/test-packages.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-deb
packages=(libtarvocat-jni libtarvocat-host-java libtarvocat-catalog-java tarvocat-catalog ansible-tarvocat-catalog
  tarvocat-standin)

fail() {
  echo "test-packages: $*" >&2
  exit 1
}

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  fail "installing packages needs root (or sudo without a password)"
fi

# One run at a time on this machine: another would find the packages
# installed, or rebuild build-deb/ under it. The lock's place is the
# machine's, whatever TMPDIR says.
lock_folder=/run/lock
[[ -d "$lock_folder" && -w "$lock_folder" ]] || lock_folder=/tmp
exec {lock}>"$lock_folder/tarvocat-test-packages.lock"
flock -w 1200 "$lock" || fail "another package test has held the machine for 20 minutes"

scripts/ensure-deps.sh packaging
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DTARVOCAT_DEBIAN_BUILD_FLAGS=ON -DTARVOCAT_BUILD_TESTS=OFF -DTARVOCAT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
scripts/make-packages.sh "$build"

status_of() {
  dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null || true
}
# dpkg waits for no one: while another dpkg or apt holds its lock, try again.
dpkg_as_root() {
  local attempt output
  for attempt in $(seq 1 60); do
    if output=$("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive dpkg "$@" 2>&1); then
      return 0
    fi
    grep -q 'lock' <<<"$output" || { echo "$output" >&2; return 1; }
    sleep 5
  done
  echo "$output" >&2
  return 1
}

work=$(mktemp -d)
chmod 755 "$work"
installed=false
set_aside=()
clean_up() {
  if $installed; then
    dpkg_as_root --purge "${packages[@]}" >/dev/null || echo "test-packages: could not purge ${packages[*]}" >&2
  fi
  if [[ ${#set_aside[@]} -gt 0 ]]; then
    if dpkg_as_root -i "$work"/set-aside/*.deb >/dev/null; then
      echo "test-packages: put back ${set_aside[*]} as they were installed before"
    else
      echo "test-packages: could not put back ${set_aside[*]}; their packages are kept in $work/set-aside" >&2
      return
    fi
  fi
  rm -rf "$work"
}
trap clean_up EXIT

# A machine that uses the project's packages keeps them: the test sets aside
# those installed, as they are with their configuration (dpkg-repack), and
# puts them back after it, also when a step fails.
for package in "${packages[@]}"; do
  state=$(status_of "$package")
  [[ -z "$state" || "$state" == "un " ]] && continue
  [[ "$state" == "ii " ]] || fail "$package is half installed (dpkg state '$state'): mend it first"
  set_aside+=("$package")
done
if [[ ${#set_aside[@]} -gt 0 ]]; then
  mkdir "$work/set-aside"
  (cd "$work/set-aside" && "${as_root[@]}" dpkg-repack "${set_aside[@]}" >/dev/null)
  # Whatever depends on them is put back with them.
  dpkg_as_root --purge --force-depends "${set_aside[@]}" >/dev/null
  echo "test-packages: ${set_aside[*]} set aside for the test, to be put back after it"
fi

deb() {
  echo "$build"/packages/"$1"_*.deb
}

# Every JDK 17 or later under /usr/lib/jvm, one per major version.
jdks=()
declare -A seen_majors=()
for home in /usr/lib/jvm/*; do
  home=$(readlink -f "$home")
  [[ -x "$home/bin/java" && -r "$home/release" ]] || continue
  major=$(sed -n 's/^JAVA_VERSION="\([0-9]*\).*/\1/p' "$home/release")
  [[ -n "$major" && "$major" -ge 17 && -z "${seen_majors[$major]:-}" ]] || continue
  seen_majors[$major]=1
  jdks+=("$home")
done
[[ ${#jdks[@]} -gt 0 ]] || fail "no JDK 17 or later under /usr/lib/jvm"

mkdir "$work/app" "$work/catalog"
javac --release 17 -Xlint:all -Werror -d "$work/app" -cp "$build/java/tarvocat-host.jar" \
  tests/packages/PackagedCatalog.java

# Runs a command as a user would, with nothing of this shell that could point
# the loader or the virtual machine elsewhere.
plainly() {
  env -u LD_LIBRARY_PATH -u LD_PRELOAD -u JAVA_HOME -u JAVA_TOOL_OPTIONS -u JDK_JAVA_OPTIONS \
    -u TARVOCAT_BUILD_DIR VEMO_CATALOG_DIR="$work/catalog" "$@"
}
run_app() {
  plainly "$1/bin/java" -cp "$work/app:/usr/share/java/tarvocat-host.jar" PackagedCatalog
}

echo "== the library and the host classes, without a client"
installed=true
dpkg_as_root -i "$(deb libtarvocat-jni)" "$(deb libtarvocat-host-java)"
library=$(dpkg -L libtarvocat-jni | grep '/jni/libtarvocat\.so$')
linkage=$(ldd "$library" || true)
for module in libvemoclient.so libvemonode.so; do
  grep -q "$module => not found" <<<"$linkage" ||
    fail "ldd $library does not show $module as not found:"$'\n'"$linkage"
done
echo "ldd $library: libvemoclient.so and libvemonode.so not found"
for jdk in "${jdks[@]}"; do
  if output=$(run_app "$jdk" 2>&1); then
    fail "$jdk ran the program without a client:"$'\n'"$output"
  fi
  grep -qE 'UnsatisfiedLinkError: .*libtarvocat\.so: libvemo(client|node)\.so: cannot open shared object file' <<<"$output" ||
    fail "$jdk did not fail on the missing client modules:"$'\n'"$output"
  echo "$jdk: $(grep -oE 'UnsatisfiedLinkError: .*' <<<"$output" | head -n 1)"
done

echo "== with the stand-in client and the tool"
dpkg_as_root -i "$(deb tarvocat-standin)" "$(deb tarvocat-catalog)" "$(deb libtarvocat-catalog-java)"
# Builds on this machine keep binding to their own stand-in, not to this one.
build_linkage=$(ldd "$build/lib/libtarvocat.so")
grep -q "libvemoclient.so => $PWD/$build/lib/libvemoclient.so" <<<"$build_linkage" ||
  fail "with the stand-in package installed, $build/lib/libtarvocat.so binds elsewhere:"$'\n'"$build_linkage"
expected="cataloged: [] [localhost] [] [Local system]
cataloged: [PKGNODE] [db.example.com] [41000] [Package test] PKGALIAS=PKGDB
uncataloged: [] [localhost] [] [Local system]"
for jdk in "${jdks[@]}"; do
  output=$(run_app "$jdk" 2>"$work/stderr") || fail "$jdk: the program failed:"$'\n'"$(cat "$work/stderr")"
  [[ "$output" == "$expected" ]] ||
    fail "$jdk: the program printed"$'\n'"$output"$'\n'"instead of"$'\n'"$expected"
  echo "$jdk: cataloged, listed and uncataloged through /usr/share/java/tarvocat-host.jar"
done
# The tool's postinst made a start-up archive for every JDK, which the tool
# uses without a word on standard error.
archives=/var/cache/tarvocat-catalog
for jdk in "${jdks[@]}"; do
  compgen -G "$archives/${jdk##*/}_*.jsa" >/dev/null ||
    fail "the tool's postinst made no start-up archive for $jdk in $archives:"$'\n'"$(ls -la "$archives" 2>&1)"
  plainly JAVA_HOME="$jdk" /usr/bin/tarvocat-catalog add-node TOOLNODE tool.example 50001 >/dev/null
  listing=$(plainly JAVA_HOME="$jdk" /usr/bin/tarvocat-catalog list 2>"$work/stderr")
  [[ ! -s "$work/stderr" ]] ||
    fail "JAVA_HOME=$jdk /usr/bin/tarvocat-catalog list wrote to standard error:"$'\n'"$(cat "$work/stderr")"
  plainly JAVA_HOME="$jdk" /usr/bin/tarvocat-catalog remove-node TOOLNODE >/dev/null
  grep -q '^TOOLNODE  *tool\.example  *50001' <<<"$listing" ||
    fail "JAVA_HOME=$jdk /usr/bin/tarvocat-catalog list did not show the node:"$'\n'"$listing"
done
echo "the tool's postinst made a start-up archive for each of ${#jdks[@]} JDKs in $archives"
page=$(zcat /usr/share/man/man1/tarvocat-catalog.1.gz | groff -man -Tascii -P-cbou -rLL=300n)
[[ $page == *" /usr/share/java/tarvocat-tool.jar"* && $page == *" /var/cache/tarvocat-catalog/"* &&
  $page != *"/usr/local"* ]] || fail "the packaged man page does not name the packaged files:"$'\n'"$page"
echo "the packaged man page names /usr/share/java/tarvocat-tool.jar and /var/cache/tarvocat-catalog/"
plainly /usr/bin/tarvocat-catalog list
scripts/test-maven.sh "${jdks[@]}"

# The run-time dependencies the packages declare ask at least for what
# dpkg-shlibdeps finds the installed files need (the client's modules belong
# to no package it knows of, hence --ignore-missing-info).
mkdir -p "$work/shlibs/debian"
printf 'Source: tarvocat\n\nPackage: tarvocat\nArchitecture: any\n' >"$work/shlibs/debian/control"
# The version that a "name (>= version)" item of a Depends list asks for.
version_asked() {
  tr ',' '\n' <<<"$1" | sed -n "s/^ *$2 (>= \(.*\))\$/\1/p"
}
for package in libtarvocat-jni tarvocat-standin; do
  mapfile -t elf_files < <(dpkg -L "$package" | while read -r file; do
    [[ -f "$file" && ! -L "$file" ]] && readelf -h "$file" >/dev/null 2>&1 && echo "$file"
  done)
  found=$(cd "$work/shlibs" && dpkg-shlibdeps -O --ignore-missing-info "${elf_files[@]}" 2>/dev/null |
    sed -n 's/^shlibs:Depends=//p')
  declared=$(dpkg-query -W -f='${Depends}' "$package")
  while read -r name; do
    needed=$(version_asked "$found" "$name")
    asked=$(version_asked "$declared" "$name")
    [[ -n "$asked" ]] && dpkg --compare-versions "$asked" ge "$needed" ||
      fail "$package declares Depends: $declared, but its files need $found (cmake/Packaging.cmake)"
  done < <(tr ',' '\n' <<<"$found" | sed -n 's/^ *\([^ ]*\) (>=.*/\1/p')
done
echo "the declared run-time dependencies cover what dpkg-shlibdeps finds"

echo "== with the Ansible collection"
dpkg_as_root -i "$(deb ansible-tarvocat-catalog)"
# Ansible as a user runs it: its own configuration and collection paths,
# nothing of a build's.
ansibly() {
  plainly env -u ANSIBLE_CONFIG -u ANSIBLE_COLLECTIONS_PATH -u ANSIBLE_HOME HOME="$work/home" "$@"
}
mkdir "$work/home"
for module in node database catalog catalog_info; do
  doc=$(ansibly ansible-doc "tarvocat.catalog.$module" 2>&1) ||
    fail "ansible-doc tarvocat.catalog.$module failed:"$'\n'"$doc"
  grep -q "/usr/share/ansible/collections/ansible_collections/tarvocat/catalog/plugins/modules/$module.py" <<<"$doc" ||
    fail "ansible-doc tarvocat.catalog.$module did not show the installed module:"$'\n'"$doc"
  grep -q '^EXAMPLES:' <<<"$doc" && grep -q '^RETURN VALUES:' <<<"$doc" ||
    fail "ansible-doc tarvocat.catalog.$module shows no examples or return values:"$'\n'"$doc"
done
echo "ansible-doc shows node, database, catalog and catalog_info from /usr/share/ansible/collections"
# The ad hoc runs use the modules' default executable, the tool on PATH, and
# a catalog folder that exists, as the modules want it.
mkdir -p "$work/ansible-catalog"
ad_hoc() {
  ansibly ansible localhost -c local -e ansible_python_interpreter=/usr/bin/python3 -m "tarvocat.catalog.$1" \
    -a "catalog_dir=$work/ansible-catalog $2"
}
ad_hoc node "name=ANSIBLE host=ansible.example service=41000" >"$work/ansible.log" 2>&1 ||
  fail "tarvocat.catalog.node did not catalog a node:"$'\n'"$(cat "$work/ansible.log")"
ad_hoc catalog_info "" >"$work/ansible.log" 2>&1 ||
  fail "tarvocat.catalog.catalog_info did not read the catalog:"$'\n'"$(cat "$work/ansible.log")"
grep -q '"HOST NAME": "ansible.example"' "$work/ansible.log" ||
  fail "tarvocat.catalog.catalog_info did not show the node it cataloged:"$'\n'"$(cat "$work/ansible.log")"
echo "the installed modules cataloged and read a node through /usr/bin/tarvocat-catalog"

echo "== purged"
dpkg_as_root --purge "${packages[@]}" >/dev/null
installed=false
for package in "${packages[@]}"; do
  state=$(status_of "$package")
  [[ -z "$state" || "$state" == "un " ]] || fail "$package is still known to dpkg as '$state'"
done
for path in "$library" /usr/lib/libtarvocat.so /usr/bin/tarvocat-catalog /usr/bin/vemocat \
  /usr/share/java/tarvocat-host.jar /usr/share/java/tarvocat-tool.jar \
  /usr/share/java/tarvocat-catalog-api.jar /usr/share/maven-repo/tarvocat /var/cache/tarvocat-catalog \
  /usr/share/ansible/collections/ansible_collections/tarvocat; do
  [[ ! -e "$path" && ! -L "$path" ]] || fail "$path is left after the purge"
done
if grep -q 'libvemo' <<<"$(ldconfig -p)"; then
  fail "the loader's cache still lists the stand-in's modules"
fi
echo "test-packages: the packages installed, worked on ${#jdks[@]} JDKs and left nothing behind"
