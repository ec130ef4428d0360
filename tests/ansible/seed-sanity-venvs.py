# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

"""Lays down ansible-test's sanity environments from Debian's packages.

ansible-test sanity runs several of its tests (ansible-doc, changelog,
import, pep8, pylint, runtime-metadata, validate-modules, yamllint) in
virtual environments of its own, under ~/.ansible/test/venv, into which it installs
pinned versions of their tools from PyPI. This machine reaches no PyPI, so
each of those environments is made here, where ansible-test looks for it and
marked as complete: one that sees the system's packages, where Debian's
pylint, pycodestyle, yamllint, voluptuous, Jinja2 and PyYAML are; and for
the import test's modules an empty one, as ansible-test makes it, so that a
module importing anything outside the standard library and Ansible still
fails. ansible-test then runs the tests in them as it would in its own.

    /usr/bin/python3 seed-sanity-venvs.py
"""

import json
import os
import subprocess
import sys

from ansible_test._internal.commands.sanity import hash_pip_commands
from ansible_test._internal.host_configs import NativePythonConfig
from ansible_test._internal.python_requirements import collect_requirements

# name: (minimize, sees the system's packages); as ansible-test asks for them.
ENVIRONMENTS = {
    'ansible-doc': (False, True),
    # Its tool, antsibull-changelog, is not among Debian's packages; it runs
    # only on fragments, which this collection does not keep.
    'changelog': (False, True),
    'import': (False, True),
    'import.module': (True, False),
    'import.plugin': (True, True),
    'pep8': (False, True),
    'pylint': (False, True),
    'runtime-metadata': (False, True),
    'validate-modules': (False, True),
    'yamllint': (False, True),
}


def environment_path(python, name, minimize):
    """Where ansible-test looks for the environment of a sanity test."""
    commands = collect_requirements(
        python=python, controller=True, virtualenv=False, command=None, ansible=False,
        cryptography=False, coverage=False, minimize=minimize, sanity=name)
    label = 'sanity.%s' % name if commands else 'sanity'
    return os.path.join(os.path.expanduser('~/.ansible/test/venv'), label, python.version,
                        hash_pip_commands(commands))


def lay_down(path, system_site_packages):
    command = [sys.executable, '-m', 'venv', '--without-pip', '--clear']
    if system_site_packages:
        command.append('--system-site-packages')
    subprocess.run(command + [path], check=True)
    with open(os.path.join(path, 'meta.install.json'), 'w') as meta:
        json.dump([], meta)
    with open(os.path.join(path, 'meta.yaml.json'), 'w') as meta:
        # Whether PyYAML has libyaml there, which ansible-test asks before a test.
        json.dump(True if system_site_packages else None, meta)
    open(os.path.join(path, 'marker.txt'), 'w').close()


def main():
    python = NativePythonConfig(version='%d.%d' % sys.version_info[:2], path=sys.executable)
    for name, (minimize, system_site_packages) in sorted(ENVIRONMENTS.items()):
        lay_down(environment_path(python, name, minimize), system_site_packages)


if __name__ == '__main__':
    main()
