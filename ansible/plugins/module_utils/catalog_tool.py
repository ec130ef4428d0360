# -*- coding: utf-8 -*-
# Copyright (C) 2026 the tarvocat developers.
"""Runs the catalog tool for the modules of tarvocat.catalog.

Every read and change of the catalog goes through tarvocat-catalog and its
JSON results; nothing here reads the tool's text output, but for the
warnings of a reading command, which the tool writes to standard error
alone. A change's result is one JSON object (command, dry_run, changed,
steps, warnings, failure), which ``CatalogTool.change`` checks and turns
into Ansible's warnings and, on a failure, into a failed task that says what
was undone and what became of the catalog. In check mode a module runs the
tool's dry run of the very command that the real run would run.

The tool runs in a session of its own, so that a tool that runs past the
task's timeout is stopped with everything it started.
"""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import os
import re
import signal
import subprocess

from ansible_collections.tarvocat.catalog.plugins.module_utils.tool_output import (
    listing_problem,
    result_problem,
)

DEFAULT_TIMEOUT = 120
# How long a tool that was asked to stop may take before it is killed.
STOP_GRACE_SECONDS = 5
WARNING_LINE = re.compile(r'^tarvocat-catalog: warning: (.*)$', re.MULTILINE)

# What a failure's catalog_state says, with the differences where it names them.
CATALOG_STATE_TEXTS = {
    'as_before': 'the catalog is as it was before',
    'same_entries': 'the catalog holds the same entries as before, but not as it was: %s',
    'not_as_before': 'the catalog is not as it was before: %s',
    'unreadable': 'the catalog could not be read back, so whether it is as it was before is not known',
}


def tool_argument_spec():
    """The options every module of the collection takes."""
    return dict(
        catalog_dir=dict(type='path'),
        executable=dict(type='str', default='tarvocat-catalog'),
        timeout=dict(type='int', default=DEFAULT_TIMEOUT),
    )


class CatalogTool:
    """tarvocat-catalog on the managed machine, pointed at one catalog.

    A module that changes the catalog needs a catalog folder that it can
    write, in check mode too, so that check mode fails where the real run
    would.
    """

    def __init__(self, module, changes=True):
        self.module = module
        self.timeout = self._checked_timeout(module.params['timeout'])
        self.executable = self._find_executable(module.params['executable'])
        self.name = os.path.basename(self.executable)
        self.catalog_dir = self._usable_catalog_dir(module.params['catalog_dir'], changes)

    def _checked_timeout(self, timeout):
        if timeout < 1:
            self.module.fail_json(msg='timeout must be at least 1 second, not %d' % timeout)
        return timeout

    def _find_executable(self, executable):
        if os.sep not in executable:
            found = self.module.get_bin_path(executable)
            if found is None:
                self.module.fail_json(
                    msg='the catalog tool %s is not on the PATH of the managed machine: install the package '
                        'tarvocat-catalog there, or name the tool by its path in executable' % executable)
            return found
        if not os.path.exists(executable):
            self.module.fail_json(msg='the catalog tool %s is not there' % executable)
        if os.path.isdir(executable):
            self.module.fail_json(msg='the catalog tool %s is a folder, not a program' % executable)
        if not os.access(executable, os.X_OK):
            self.module.fail_json(msg='the catalog tool %s cannot be run: the user the task runs as may not '
                                      'execute it' % executable)
        return executable

    def _usable_catalog_dir(self, folder, writable):
        if folder is None:
            return None
        if not os.path.exists(folder):
            self.module.fail_json(msg='catalog_dir %s does not exist: create the folder first (an empty folder '
                                      'is an empty catalog)' % folder)
        if not os.path.isdir(folder):
            self.module.fail_json(msg='catalog_dir %s is not a folder' % folder)
        if not os.access(folder, os.R_OK | os.X_OK):
            self.module.fail_json(msg='catalog_dir %s cannot be read by the user the task runs as' % folder)
        if writable and not os.access(folder, os.W_OK):
            self.module.fail_json(msg='catalog_dir %s cannot be written by the user the task runs as, and a '
                                      'change writes there' % folder)
        return folder

    def _command(self, arguments):
        command = [self.executable]
        if self.catalog_dir is not None:
            command += ['--catalog', self.catalog_dir]
        return command + list(arguments)

    def _run(self, arguments, data=None, changes=False):
        """The tool's exit code, standard output and standard error; a tool
        that cannot start, or runs past the timeout, fails the task."""
        try:
            process = subprocess.Popen(self._command(arguments), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, start_new_session=True)
        except OSError as error:
            self.module.fail_json(msg='the catalog tool %s could not be started: %s'
                                      % (self.executable, error.strerror))
        try:
            out, err = process.communicate(None if data is None else data.encode('utf-8'), timeout=self.timeout)
        except subprocess.TimeoutExpired:
            out, err = stop(process)
            self._fail_timed_out(arguments, changes, _decoded(out), _decoded(err))
        return process.returncode, _decoded(out), _decoded(err)

    def _fail_timed_out(self, arguments, changes, out, err):
        message = '%s %s did not finish within %d s (timeout) and was stopped' % (
            self.name, arguments[0], self.timeout)
        if changes:
            message += ('; it may have changed the catalog before it was stopped '
                        '(tarvocat.catalog.catalog_info reads it)')
        # Whether a stopped change changed anything is not known: so it counts as a change.
        self.module.fail_json(msg=message, changed=changes, stdout=out, stderr=err)

    def _fail_without_result(self, arguments, rc, out, err, why):
        message = '%s %s %s' % (self.name, arguments[0], why)
        if err.strip():
            message += ': %s' % err.strip()
        self.module.fail_json(msg=message, rc=rc, stdout=out, stderr=err)

    def _json_output(self, arguments, rc, out, err, problem_of):
        try:
            value = json.loads(out)
        except ValueError:
            self._fail_without_result(arguments, rc, out, err, 'gave no JSON result (exit code %d)' % rc)
        problem = problem_of(value)
        if problem:
            self._fail_without_result(arguments, rc, out, err,
                                      'gave a result of another shape than expected, %s (exit code %d)'
                                      % (problem, rc))
        return value

    def _pass_on_warnings(self, err):
        for warning in WARNING_LINE.findall(err):
            self.module.warn(warning)

    def read_catalog(self):
        """The catalog as getCatalog lists it: the local system first. The
        tool's warnings (a catalog folder that does not exist, say) become
        Ansible's."""
        arguments = ['list', '--format', 'json']
        rc, out, err = self._run(arguments)
        self._pass_on_warnings(err)
        if rc != 0:
            self._fail_without_result(arguments, rc, out, err, 'failed (exit code %d)' % rc)
        return self._json_output(arguments, rc, out, err, listing_problem)

    def change(self, command, data=None, dry_run=False):
        """Runs a changing command (with dry_run, one with --dry-run in it)
        with its JSON result and returns that result; its warnings become
        Ansible's. A failed run fails the task."""
        arguments = [command[0], '--format', 'json'] + list(command[1:])
        rc, out, err = self._run(arguments, data, changes=not dry_run)
        result = self._json_output(arguments, rc, out, err, result_problem)
        for warning in result['warnings']:
            self.module.warn(warning)
        if result['failure'] is not None or rc != 0:
            self._fail_with(result, rc, err)
        return result

    def carry_out(self, command, data=None):
        """Runs a changing command and returns whether it changed the catalog
        and its result. In check mode it runs the command's dry run, which
        makes the real run's checks and plans its steps, and returns whether
        the real run would change anything."""
        if self.module.check_mode:
            result = self.change(command[:1] + ['--dry-run'] + command[1:], data, dry_run=True)
            return bool(result['steps']), result
        result = self.change(command, data)
        return result['changed'], result

    def _fail_with(self, result, rc, err):
        failure = result['failure'] or {}
        self.module.fail_json(
            msg=failure_message(failure, err),
            changed=result['changed'],
            steps=result['steps'],
            failure=failure,
            rc=rc)


def stop(process):
    """Ends the process and everything it started in its session: asked
    first, then killed. Its output so far, or none if something it started
    outside its session still holds the pipes."""
    for stop_signal in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, stop_signal)
        except OSError:
            pass
        try:
            return process.communicate(timeout=STOP_GRACE_SECONDS)
        except subprocess.TimeoutExpired:
            pass
    return b'', b''


def _decoded(output):
    return output.decode('utf-8', errors='replace')


def catalog_state(failure):
    """The failure's catalog_state; from catalog_as_before for a tool that
    does not tell it."""
    state = failure.get('catalog_state')
    if state is None:
        state = {True: 'as_before', False: 'not_as_before'}.get(failure.get('catalog_as_before'), 'unreadable')
    return state


def failure_message(failure, err):
    """The tool's error line, what was undone, and what became of the
    catalog once a call was made."""
    message = failure.get('error') or err.strip() or 'the tool failed'
    undone = failure.get('undone') or []
    if undone:
        message += '; undone: %s' % ', '.join(
            undo['call'] if undo['undone'] else '%s (failed: %s)' % (undo['call'], undo['error'])
            for undo in undone)
    if 'catalog_as_before' not in failure:
        return message
    state = catalog_state(failure)
    if failure.get('failed_step') is not None or undone or state != 'as_before':
        text = CATALOG_STATE_TEXTS[state]
        message += '; ' + (text % '; '.join(failure['differences']) if '%s' in text else text)
    return message
