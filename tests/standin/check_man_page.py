#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

"""Checks vemocat's man page as the build made it: groff renders it without a
warning, and the rendered page tells every line of vemocat --help (a line
that roff took for a request, or an escape it read, would be missing).

    check_man_page.py VEMOCAT MAN_PAGE
"""
import os
import re
import subprocess
import sys


def words(text):
    """The text with roff's hyphens and minus signs as '-', its blanks and line
    breaks as one blank, in lower case."""
    text = re.sub("[\u2010\u2011\u2212]", "-", text)
    return re.sub(r"\s+", " ", text).strip().lower()


def main():
    vemocat, page = sys.argv[1:]
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    problems = []
    check = subprocess.run(["groff", "-ww", "-man", "-Tutf8", "-z", page],
                           capture_output=True, text=True, env=environment)
    if check.returncode != 0 or check.stderr:
        problems.append(f"groff -ww fails or warns (status {check.returncode}):\n{check.stderr}")
    rendered = subprocess.run(["groff", "-man", "-Tutf8", "-P-cbou", "-rLL=200n", page],
                              capture_output=True, text=True, env=environment, check=True).stdout
    shown = words(rendered)
    help_text = subprocess.run([vemocat, "--help"], capture_output=True, text=True,
                               check=True).stdout
    for line in help_text.splitlines():
        # The usage line is the synopsis; a heading is a section's name.
        wanted = words(line.removeprefix("Usage:").removesuffix(":"))
        if wanted and wanted not in shown:
            problems.append(f"the man page lacks the help's line: {line.strip()}")
    for problem in problems:
        print(f"check_man_page: {problem}", file=sys.stderr)
    if not problems:
        print(f"check_man_page: {page} renders without a warning and tells all of --help")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
