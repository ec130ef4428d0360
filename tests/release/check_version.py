#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
"""Checks that everything that names the project's version names the one in
CMakeLists.txt: what the build made of it (the jars' manifests, the POMs,
the collection, the tool's --version, the man pages), the changelogs' newest
entries, and the versions that the README, the docs and the Maven test
project write out. The packages' own version is checked where they are made
(scripts/make-packages.sh, dpkg-deb -f).

    check_version.py SOURCE_DIR BUILD_DIR
"""
import json
import os
import pathlib
import re
import subprocess
import sys
import zipfile

import yaml

VERSION = r"\d+\.\d+\.\d+"
JARS = ("tarvocat-host", "tarvocat-catalog-api", "tarvocat-catalog-testing", "tarvocat-tool")
LIBRARIES = JARS[:3]
# Where a document writes the version out, the version being the group.
DOCUMENT_PATTERNS = (
    re.compile(r"\b(?:lib)?tarvocat[a-z0-9-]*_(" + VERSION + r")_[a-z0-9]+\.deb"),
    re.compile(r"\bansible-tarvocat-catalog_(" + VERSION + r")_all\.deb"),
    re.compile(r"\btarvocat-catalog-(" + VERSION + r")\.tar\.gz"),
    re.compile(r"\btarvocat-[a-z-]+-(" + VERSION + r")(?:-[a-z]+)?\.(?:jar|pom)"),
    re.compile(r"<artifactId>tarvocat-[a-z-]+</artifactId>\s*<version>(" + VERSION + r")</version>"),
    re.compile(r"\"tarvocat:tarvocat-[a-z-]+:(" + VERSION + r")\""),
    re.compile(r"\bversion `(" + VERSION + r")`"),
)


class Checker:
    def __init__(self, source, build):
        self.source = pathlib.Path(source)
        self.build = pathlib.Path(build)
        self.version = re.search(r"^project\(tarvocat VERSION (" + VERSION + r")\b",
                                 (self.source / "CMakeLists.txt").read_text(encoding="utf-8"), re.M).group(1)
        self.failures = []

    def expect(self, where, found):
        if found != self.version:
            self.failures.append(f"{where}: {found!r}, the project's version being {self.version}")

    def check_jars(self):
        for artifact in JARS:
            jar = self.build / "java" / f"{artifact}-{self.version}.jar"
            if not jar.exists():
                self.failures.append(f"{jar}: missing")
                continue
            manifest = zipfile.ZipFile(jar).read("META-INF/MANIFEST.MF").decode("utf-8")
            found = re.search(r"^Implementation-Version: (.*?)\r?$", manifest, re.M)
            self.expect(f"{jar.name}: Implementation-Version", found and found.group(1))

    def check_poms(self):
        for artifact in LIBRARIES:
            poms = [self.build / "java" / f"{artifact}-{self.version}.pom",
                    self.build / "maven-repo" / "tarvocat" / artifact / self.version / f"{artifact}-{self.version}.pom"]
            for pom in poms:
                text = pom.read_text(encoding="utf-8") if pom.exists() else ""
                found = re.search(r"^  <version>(.*?)</version>", text, re.M)
                self.expect(f"{pom}: <version>", found and found.group(1))
            debian = self.build / "maven-repo" / "tarvocat" / artifact / "debian" / f"{artifact}-debian.pom"
            text = debian.read_text(encoding="utf-8") if debian.exists() else ""
            found = re.search(r"<debian\.originalVersion>(.*?)</debian\.originalVersion>", text)
            self.expect(f"{debian}: debian.originalVersion", found and found.group(1))

    def check_collection(self):
        manifest = self.build / "ansible" / "collections" / "ansible_collections" / "tarvocat" / "catalog" / "MANIFEST.json"
        info = json.loads(manifest.read_text(encoding="utf-8"))["collection_info"]
        self.expect(f"{manifest}: version", info["version"])
        changelog = yaml.safe_load((self.source / "ansible" / "changelogs" / "changelog.yaml").read_text(encoding="utf-8"))
        releases = sorted(changelog["releases"], key=lambda v: tuple(int(p) for p in v.split(".")))
        self.expect("ansible/changelogs/changelog.yaml: the newest release", releases[-1])

    def check_programs(self):
        environment = {k: v for k, v in os.environ.items() if k not in ("JAVA_TOOL_OPTIONS", "JDK_JAVA_OPTIONS")}
        result = subprocess.run([str(self.build / "bin" / "tarvocat-catalog"), "--version"], capture_output=True,
                                text=True, env=environment, check=False)
        found = re.fullmatch(r"tarvocat-catalog (\S+)\n", result.stdout)
        self.expect(f"tarvocat-catalog --version (status {result.returncode}, {result.stderr.strip()!r})",
                    found and found.group(1))
        for page in ("tarvocat-catalog.1", "vemocat.1"):
            path = self.build / "share" / "man" / "man1" / page
            found = re.search(r'^\.TH .* "tarvocat (\S+)"', path.read_text(encoding="utf-8"), re.M)
            self.expect(f"{path}: .TH", found and found.group(1))

    def check_changelogs(self):
        debian = (self.source / "packaging" / "changelog").read_text(encoding="utf-8")
        found = re.match(r"tarvocat \((\S+)\)", debian)
        self.expect("packaging/changelog: the newest entry", found and found.group(1))
        project = (self.source / "CHANGELOG.md").read_text(encoding="utf-8")
        found = re.search(r"^## (\S+)", project, re.M)
        self.expect("CHANGELOG.md: the newest entry", found and found.group(1))

    def check_documents(self):
        names = ["README.md", "ansible/README.md", "standin/README.md", "tests/maven/pom.xml"]
        names += sorted(str(p.relative_to(self.source)) for p in (self.source / "docs").glob("*.md"))
        for name in names:
            text = (self.source / name).read_text(encoding="utf-8")
            for pattern in DOCUMENT_PATTERNS:
                for match in pattern.finditer(text):
                    line = text.count("\n", 0, match.start()) + 1
                    self.expect(f"{name}:{line}: {match.group(0)!r}", match.group(1))


def main(source, build):
    checker = Checker(source, build)
    for check in (checker.check_jars, checker.check_poms, checker.check_collection, checker.check_programs,
                  checker.check_changelogs, checker.check_documents):
        check()
    for failure in checker.failures:
        print(failure, file=sys.stderr)
    if checker.failures:
        sys.exit(1)
    print(f"version {checker.version}: the jars, POMs, collection, tool, man pages, changelogs and documents agree")


if __name__ == "__main__":
    main(*sys.argv[1:3])
