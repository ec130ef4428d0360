#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

"""Writes the Java files that README.md shows whole: each ```java block whose
first line is a comment naming its path in a Maven project
("// src/main/java/..."), to that path under OUTDIR, without that line.

    readme-examples.py README.md OUTDIR
"""
import pathlib
import re
import sys

BLOCK = re.compile(r"^```java\n// (src/(?:main|test)/java/\S+\.java)\n(.*?)^```$", re.M | re.S)


def main(readme, outdir):
    found = BLOCK.findall(pathlib.Path(readme).read_text(encoding="utf-8"))
    if not found:
        sys.exit(f"readme-examples: {readme} shows no Java file whole")
    for path, text in found:
        target = pathlib.Path(outdir, path)
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            target.write_text(text, encoding="utf-8")
        print(target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: readme-examples.py README.md OUTDIR")
    main(*sys.argv[1:])
