#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

"""Checks the figures and lists of the README and docs/ that go stale when the
project changes: the packages (their names, their count, the lines that
install their files),
the test command's stages and the install components, each against the file
that defines it. The versions they write out are the test release.version's.

    check_docs.py SOURCE_DIR
"""
import pathlib
import re
import sys

NUMBERS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8,
           "nine": 9, "ten": 10, "eleven": 11, "twelve": 12}


class Checker:
    def __init__(self, root):
        self.root = pathlib.Path(root)
        self.failures = []

    def text(self, name):
        return (self.root / name).read_text(encoding="utf-8")

    def documents(self):
        return ["README.md"] + sorted(str(p.relative_to(self.root)) for p in (self.root / "docs").glob("*.md"))

    def fail(self, where, what):
        self.failures.append(f"{where}: {what}")

    def packages(self):
        """Name -> (architecture, the project's packages it depends on), from cmake/Packaging.cmake."""
        cmake = self.text("cmake/Packaging.cmake")
        found = {}
        for match in re.finditer(r'^tarvocat_package\((\S+) (\S+) \S+ (\S+)\s+("[^"]*"|\S+)', cmake, re.M):
            name, arch, depends = match.group(2), match.group(3), match.group(4)
            found[name] = (arch, depends)
        names = set(found)
        return {name: (arch, {d for d in re.findall(r"[a-z0-9.+-]+", depends) if d in names})
                for name, (arch, depends) in found.items()}

    def check_packages(self):
        packages = self.packages()
        for name in ("README.md", "docs/packaging.md"):
            listed = set(_first_column(self.text(name), "package"))
            if listed != set(packages):
                self.fail(name, f"its table of packages lists {sorted(listed)}, the build makes {sorted(packages)}")
        for name in self.documents():
            for match in re.finditer(r"\b(\w+) (?:Debian )?packages\b", self.text(name)):
                word = match.group(1).lower()
                count = NUMBERS.get(word, int(word) if word.isdigit() else None)
                if count is not None and count != len(packages):
                    self.fail(name, f'"{match.group(0)}", but the build makes {len(packages)} packages')

    def check_dpkg_lines(self):
        packages = self.packages()
        for name in self.documents():
            text = self.text(name).replace("\\\n", " ")
            for line in (l for l in text.splitlines() if ("dpkg -i " in l or "apt-get install ./" in l) and ".deb" in l):
                files = re.findall(r"([a-z0-9-]+)_([0-9.]+)_([a-z0-9]+)\.deb", line)
                named = {package for package, _, _ in files}
                for package, file_version, arch in files:
                    if package not in packages:
                        self.fail(name, f"{line.strip()!r} names {package}, which the build does not make")
                        continue
                    if (packages[package][0] == "all") != (arch == "all"):
                        self.fail(name, f"{package}_{file_version}_{arch}.deb: its architecture is "
                                        f"{packages[package][0]}")
                    missing = packages[package][1] - named
                    if missing:
                        self.fail(name, f"{line.strip()!r} installs {package} without {sorted(missing)}, "
                                        "which it depends on")

    def stages(self):
        """The headings scripts/test.sh prints, but the summary, up to their first '(' or ':'; a
        heading in a loop over an array's values counts once for each."""
        arrays, loop, titles = {}, None, []
        for line in self.text("scripts/test.sh").splitlines():
            array = re.match(r"^(\w+)=\(([^)]*)\)", line)
            if array:
                arrays[array.group(1)] = array.group(2).split()
            start = re.match(r'^for \w+ in "\$\{(\w+)\[@\]\}"; do', line)
            if start:
                loop = len(arrays.get(start.group(1), []))
            elif line.startswith("done"):
                loop = None
            heading = re.match(r'^\s*stage "([^"]+)"', line)
            if heading:
                title = re.split(r" \(|:", heading.group(1))[0]
                titles += [title] * (loop if loop is not None else 1)
        return [title for title in titles if title != "Summary"]

    def check_stages(self):
        listed = re.findall(r"^\d+\. \*\*([^*]+)\*\*", self.text("docs/testing.md"), re.M)
        if listed != self.stages():
            self.fail("docs/testing.md", f"its stages are {listed}, scripts/test.sh runs {self.stages()}")

    def check_components(self):
        components = re.search(r"^components=\(([^)]*)\)", self.text("scripts/check-install.sh"), re.M).group(1).split()
        listed = _first_column(self.text("docs/packaging.md"), "component")
        if listed != components:
            self.fail("docs/packaging.md", f"its install components are {listed}, the install has {components}")


def _first_column(text, heading):
    """The names in the first column of the table whose first heading is this one."""
    table = re.search(r"^\| " + heading + r" \|.*\n\|[-|]+\|\n((?:\|.*\n)+)", text, re.M)
    return re.findall(r"^\| `([a-z0-9-]+)` \|", table.group(1), re.M) if table else []


def main(root):
    checker = Checker(root)
    checker.check_packages()
    checker.check_dpkg_lines()
    checker.check_stages()
    checker.check_components()
    for failure in checker.failures:
        print(failure, file=sys.stderr)
    if checker.failures:
        sys.exit(1)
    print("README and docs/: packages, dpkg lines, stages and install components agree with the build")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
