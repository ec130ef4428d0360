#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# The installed Java libraries, as a Java developer meets them (run by
# scripts/test-packages.sh with the packages installed):
#   - /usr/share/maven-repo holds tarvocat-host, tarvocat-catalog-api and
#     tarvocat-catalog-testing under their version and "debian", each with its
#     POM, jar, javadoc and sources jars; each jar is the module it is named
#     for, and the host jar keeps the parameter names of catalogTCPIPNode;
#   - the Maven project tests/maven, whose dependency lines and unit test are
#     the README's, cleans and builds offline (mvn -o clean package) against
#     /usr/share/maven-repo with Debian's own Maven plugins, its unit tests
#     passing on the in-memory catalog with no native library, and runs,
#     reading and changing a catalog in a temporary folder through the API,
#     on every JDK given; Maven writes nothing into the repository;
#   - the same project against the Maven repository of an install of BUILD
#     (build-deb unless TARVOCAT_MAVEN_BUILD says otherwise) into a prefix,
#     offline as docs/java-api.md tells it: its unit tests pass.
#
#   scripts/test-maven.sh JAVA_HOME...
set -euo pipefail
cd "$(dirname "$0")/.."
repo=/usr/share/maven-repo
version=$(sed -n 's/^project(tarvocat VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

fail() {
  echo "test-maven: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A modules=([tarvocat-host]=tarvocat.host [tarvocat-catalog-api]=tarvocat.catalog
  [tarvocat-catalog-testing]=tarvocat.catalog.testing)
for artifact in tarvocat-host tarvocat-catalog-api tarvocat-catalog-testing; do
  for repo_version in "$version" debian; do
    for file in .pom .jar -javadoc.jar -sources.jar; do
      path=$repo/tarvocat/$artifact/$repo_version/$artifact-$repo_version$file
      [[ -r "$path" ]] || fail "$path is not installed (or a broken link)"
    done
  done
  module=$(jar --describe-module --file "$repo/tarvocat/$artifact/$version/$artifact-$version.jar" | head -n 1)
  [[ "$module" == "${modules[$artifact]} jar:"* ]] ||
    fail "$artifact.jar is not the module ${modules[$artifact]}: $module"
done
# The names javap -v lists under MethodParameters of catalogTCPIPNode.
parameters=$(javap -v -cp /usr/share/java/tarvocat-host.jar com.orlix.tavrik.hostconnection.UtilityCollection |
  awk '/catalogTCPIPNode\(/ {found = 1} found && /MethodParameters:/ {params = 1; next}
       params && /Name +Flags/ {next} params && /^ +[A-Za-z]+$/ {printf "%s ", $1; next} params {exit}')
[[ "$parameters" == "nodeName comment hostName service " ]] ||
  fail "javap -v does not show the parameter names of catalogTCPIPNode: '$parameters'"
echo "$repo: tarvocat-host, tarvocat-catalog-api and tarvocat-catalog-testing with POMs, javadoc and sources jars, their modules; javap shows catalogTCPIPNode(nodeName, comment, hostName, service)"

expected="read: MVNNODE db.example.com 41000 [Maven test] MVNALIAS
refused: NODE_NOT_UNCATALOGED
nodes left: 0"
touch "$work/before"
for jdk in "$@"; do
  rm -rf "$work/project" "$work/catalog"
  cp -r tests/maven "$work/project"
  python3 tests/java/readme-examples.py README.md "$work/project" >/dev/null
  mkdir "$work/catalog"
  log=$work/maven.log
  if ! env -u LD_LIBRARY_PATH -u JAVA_TOOL_OPTIONS -u JDK_JAVA_OPTIONS -u MAVEN_OPTS JAVA_HOME="$jdk" \
    VEMO_CATALOG_DIR="$work/catalog" mvn -o -B -q -Dstyle.color=never -Dmaven.repo.local="$repo" -f "$work/project/pom.xml" \
    clean package exec:exec >"$log" 2>&1; then
    cat "$log" >&2
    fail "$jdk: the Maven project did not build or run offline"
  fi
  tests=$(cat "$work/project/target/surefire-reports/"*.txt 2>/dev/null | grep -E '^Tests run:' || true)
  [[ "$tests" == "Tests run: 2, Failures: 0, Errors: 0, Skipped: 0"* ]] ||
    fail "$jdk: the Maven project's unit tests did not run and pass:"$'\n'"$tests"$'\n'"$(cat "$log")"
  # Maven's log wraps the program's lines in colour codes, even in batch mode.
  output=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^(read|refused|nodes left):' || true)
  [[ "$output" == "$expected" ]] ||
    fail "$jdk: the Maven project printed"$'\n'"$(cat "$log")"$'\n'"instead of"$'\n'"$expected"
  echo "$jdk: the Maven project cleaned and built offline against $repo, passed its unit tests, read and changed the catalog"
done
written=$(find "$repo" -newer "$work/before" | head -n 5)
[[ -z "$written" ]] || fail "Maven wrote into $repo:"$'\n'"$written"

# An install into a prefix: its repository and Debian's as file:// repositories, read offline.
prefix=$work/prefix
for component in host api; do
  cmake --install "${TARVOCAT_MAVEN_BUILD:-build-deb}" --component "$component" --prefix "$prefix" >/dev/null
done
rm -rf "$work/project"
cp -r tests/maven "$work/project"
python3 tests/java/readme-examples.py README.md "$work/project" >/dev/null
log=$work/maven-prefix.log
if ! env -u LD_LIBRARY_PATH -u JAVA_TOOL_OPTIONS -u JDK_JAVA_OPTIONS -u MAVEN_OPTS JAVA_HOME="$1" \
  mvn -o -B -q -Dstyle.color=never -Daether.offline.protocols=file -Dmaven.repo.local="$work/local-repo" \
  -Dtarvocat.prefix="$prefix" -f "$work/project/pom.xml" clean package >"$log" 2>&1; then
  cat "$log" >&2
  fail "the Maven project did not build offline against the prefix $prefix"
fi
tests=$(cat "$work/project/target/surefire-reports/"*.txt 2>/dev/null | grep -E '^Tests run:' || true)
[[ "$tests" == "Tests run: 2, Failures: 0, Errors: 0, Skipped: 0"* ]] ||
  fail "against the prefix, the Maven project's unit tests did not run and pass:"$'\n'"$tests"$'\n'"$(cat "$log")"
echo "$1: the Maven project built offline against the repository of an install into a prefix and passed its unit tests"
