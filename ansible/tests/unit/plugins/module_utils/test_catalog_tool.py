# -*- coding: utf-8 -*-
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: GPL-3.0-or-later

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import os
import shutil
import time

import pytest

from ansible_collections.tarvocat.catalog.plugins.module_utils import catalog_tool
from ansible_collections.tarvocat.catalog.plugins.module_utils.catalog_tool import CatalogTool, failure_message

LISTING = [{'NODE NAME': '', 'HOST NAME': 'localhost', 'SERVICE': '', 'COMMENT': 'Local system'}]
STEP = {'step': 1, 'kind': 'remove', 'entry': 'node', 'name': 'SALES',
        'before': {'NODE NAME': 'SALES', 'HOST NAME': 'h1.example.org', 'SERVICE': '41000', 'COMMENT': ''},
        'after': None}


def result(**members):
    found = {'command': 'remove-node', 'dry_run': False, 'changed': True, 'steps': [STEP], 'warnings': [],
             'failure': None}
    found.update(members)
    return found


class FailedTask(Exception):
    """What fail_json was called with."""


class FakeModule:
    """The part of AnsibleModule that CatalogTool uses."""

    def __init__(self, check_mode=False, **params):
        self.params = dict(catalog_dir=None, executable='tarvocat-catalog', timeout=120)
        self.params.update(params)
        self.check_mode = check_mode
        self.warnings = []

    def warn(self, text):
        self.warnings.append(text)

    def fail_json(self, **failed):
        raise FailedTask(failed)

    @staticmethod
    def get_bin_path(name):
        return shutil.which(name)


def failed(call):
    with pytest.raises(FailedTask) as failure:
        call()
    return failure.value.args[0]


@pytest.fixture
def fake_tool(tmp_path):
    """Makes a shell script that stands in for the tool; it writes its
    arguments to ARGS beside it."""
    def make(body):
        path = tmp_path / 'tarvocat-catalog'
        path.write_text(u'#!/bin/sh\necho "$@" > "$0.args"\n' + body)
        path.chmod(0o755)
        return str(path)
    return make


def printing(out, err='', code=0):
    return "cat <<'END'\n%s\nEND\nprintf '%%s' '%s' >&2\nexit %d\n" % (out, err, code)


@pytest.mark.parametrize('make, message', [
    (lambda tmp: '/nonexistent/tarvocat-catalog', 'the catalog tool /nonexistent/tarvocat-catalog is not there'),
    (str, 'is a folder, not a program'),
    (lambda tmp: _file(tmp / 'tool', 0o644), 'cannot be run: the user the task runs as may not execute it'),
    (lambda tmp: 'no-such-catalog-tool', 'the catalog tool no-such-catalog-tool is not on the PATH'),
])
def test_an_executable_that_is_no_tool_is_named(tmp_path, make, message):
    found = failed(lambda: CatalogTool(FakeModule(executable=make(tmp_path))))
    assert message in found['msg']


def test_a_file_that_cannot_start_is_said_so(tmp_path):
    tool = _file(tmp_path / 'tool', 0o755, 'not a program')
    found = failed(lambda: CatalogTool(FakeModule(executable=tool)).read_catalog())
    assert found['msg'] == 'the catalog tool %s could not be started: Exec format error' % tool


def _file(path, mode, content=''):
    path.write_text(content)
    path.chmod(mode)
    return str(path)


@pytest.mark.parametrize('make, message', [
    (lambda tmp: str(tmp / 'missing'), 'does not exist: create the folder first (an empty folder is an empty catalog)'),
    (lambda tmp: str(tmp / 'missing' / 'catalog'), 'does not exist'),
    (lambda tmp: _file(tmp / 'file', 0o644), 'is not a folder'),
    (lambda tmp: _link(tmp, 'gone'), 'does not exist'),
])
def test_a_catalog_dir_that_cannot_be_used_is_named(tmp_path, fake_tool, make, message):
    folder = make(tmp_path)
    found = failed(lambda: CatalogTool(FakeModule(executable=fake_tool(''), catalog_dir=folder)))
    assert found['msg'].startswith('catalog_dir %s %s' % (folder, message))


def _link(tmp, to):
    os.symlink(str(tmp / to), str(tmp / 'link'))
    return str(tmp / 'link')


@pytest.mark.parametrize('denied, changes, message', [
    (os.R_OK, False, 'cannot be read by the user the task runs as'),
    (os.X_OK, True, 'cannot be read by the user the task runs as'),
    (os.W_OK, True, 'cannot be written by the user the task runs as, and a change writes there'),
    (os.W_OK, False, None),
])
def test_a_catalog_dir_the_user_may_not_use(tmp_path, fake_tool, monkeypatch, denied, changes, message):
    folder = tmp_path / 'catalog'
    folder.mkdir()
    tool = fake_tool('')
    real_access = os.access
    monkeypatch.setattr(catalog_tool.os, 'access',
                        lambda path, mode: real_access(path, mode) and not (path == str(folder) and mode & denied))
    module = FakeModule(executable=tool, catalog_dir=str(folder))
    if message is None:
        assert CatalogTool(module, changes=changes).catalog_dir == str(folder)
    else:
        assert failed(lambda: CatalogTool(module, changes=changes))['msg'] == 'catalog_dir %s %s' % (folder, message)


def test_a_timeout_below_one_second_is_refused(fake_tool):
    assert failed(lambda: CatalogTool(FakeModule(executable=fake_tool(''), timeout=0)))['msg'] == (
        'timeout must be at least 1 second, not 0')


HANGING = 'sleep 600 &\necho $! > "$0.child"\nwait\n'


@pytest.mark.parametrize('run, changed, says', [
    (lambda tool: tool.read_catalog(), False, 'tarvocat-catalog list did not finish within 1 s (timeout) and was '
                                              'stopped'),
    (lambda tool: tool.change(['remove-node', '--', 'SALES']), True, 'it may have changed the catalog'),
    (lambda tool: tool.change(['remove-node', '--dry-run', '--', 'SALES'], dry_run=True), False, 'was stopped'),
])
def test_a_tool_that_runs_past_the_timeout_is_stopped_with_what_it_started(fake_tool, run, changed, says):
    path = fake_tool(HANGING)
    started = time.time()
    found = failed(lambda: run(CatalogTool(FakeModule(executable=path, timeout=1))))
    assert time.time() - started < 1 + catalog_tool.STOP_GRACE_SECONDS
    assert says in found['msg']
    assert found['changed'] is changed
    with open(path + '.child') as child:
        assert not _running(int(child.read()))


def _running(pid):
    try:
        with open('/proc/%d/stat' % pid) as process:
            return process.read().split(') ')[1][0] != 'Z'
    except IOError:
        return False


def test_the_warnings_of_a_read_become_the_tasks(fake_tool):
    module = FakeModule(executable=fake_tool(printing(
        json.dumps(LISTING), 'tarvocat-catalog: warning: the catalog folder /x does not exist, so the catalog is empty\n'
                             'tarvocat-catalog: not a warning\n')))
    assert CatalogTool(module).read_catalog() == LISTING
    assert module.warnings == ['the catalog folder /x does not exist, so the catalog is empty']


@pytest.mark.parametrize('out, says', [
    ('{"a": 1}', 'tarvocat-catalog list gave a result of another shape than expected, the listing is not a list '
                 '(exit code 0)'),
    ('[{"NODE NAME": 1}]', 'the listing[0] has no "HOST NAME"'),
    ('Plan: nothing', 'tarvocat-catalog list gave no JSON result (exit code 0)'),
])
def test_a_listing_of_another_shape_fails_the_task(fake_tool, out, says):
    found = failed(lambda: CatalogTool(FakeModule(executable=fake_tool(printing(out)))).read_catalog())
    assert says in found['msg']
    assert found['stdout'].strip() == out


def test_a_failed_read_says_why(fake_tool):
    found = failed(lambda: CatalogTool(FakeModule(executable=fake_tool(printing('', 'tarvocat-catalog: no Java', 1))))
                   .read_catalog())
    assert found['msg'] == 'tarvocat-catalog list failed (exit code 1): tarvocat-catalog: no Java'


@pytest.mark.parametrize('check_mode, printed, arguments, returned', [
    (False, result(), 'remove-node --format json -- SALES', (True, [STEP])),
    (False, result(changed=False, steps=[]), 'remove-node --format json -- SALES', (False, [])),
    (True, result(dry_run=True, changed=False), 'remove-node --format json --dry-run -- SALES', (True, [STEP])),
    (True, result(dry_run=True, changed=False, steps=[]), 'remove-node --format json --dry-run -- SALES', (False, [])),
])
def test_check_mode_runs_the_dry_run_of_the_same_command(fake_tool, check_mode, printed, arguments, returned):
    path = fake_tool(printing(json.dumps(printed)))
    changed, done = CatalogTool(FakeModule(check_mode, executable=path)).carry_out(['remove-node', '--', 'SALES'])
    assert (changed, done['steps']) == returned
    with open(path + '.args') as args:
        assert args.read().strip() == arguments


def test_a_change_passes_on_its_warnings_from_its_result_alone(fake_tool):
    module = FakeModule(executable=fake_tool(printing(
        json.dumps(result(warnings=['2 databases on node SALES stay'])),
        'tarvocat-catalog: warning: 2 databases on node SALES stay\n')))
    CatalogTool(module).change(['remove-node', '--', 'SALES'])
    assert module.warnings == ['2 databases on node SALES stay']


def test_a_failed_change_fails_the_task_with_the_tools_account(fake_tool):
    failure = {'exit_code': 4, 'error': 'Could not catalog node SALES', 'reason_code': 129, 'failed_step': STEP,
               'landed': None, 'undone': [{'call': 'uncatalog node SALES', 'undone': True, 'error': None}],
               'catalog_as_before': False, 'catalog_state': 'same_entries', 'differences': ['node SALES moved']}
    module = FakeModule(executable=fake_tool(printing(json.dumps(result(failure=failure, warnings=['reset'])), '', 4)))
    found = failed(lambda: CatalogTool(module).change(['change-node', '--', 'SALES']))
    assert found['changed'] is True
    assert found['failure'] == failure
    assert found['rc'] == 4
    assert module.warnings == ['reset']


def test_a_change_result_of_another_shape_fails_the_task(fake_tool):
    found = failed(lambda: CatalogTool(FakeModule(executable=fake_tool(printing('{"changed": true}'))))
                   .change(['remove-node', '--', 'SALES']))
    assert 'tarvocat-catalog remove-node gave a result of another shape than expected, the result has no ' \
           '"command"' in found['msg']


FAILED_CALL = {'error': 'Could not catalog node SALES', 'failed_step': STEP,
               'undone': [{'call': 'uncatalog node SALES', 'undone': True, 'error': None}],
               'catalog_as_before': True, 'differences': []}


@pytest.mark.parametrize('members, message', [
    ({}, 'Could not catalog node SALES; undone: uncatalog node SALES; the catalog is as it was before'),
    ({'catalog_state': 'as_before'}, 'uncatalog node SALES; the catalog is as it was before'),
    ({'catalog_state': 'same_entries', 'catalog_as_before': False, 'differences': ['node SALES moved', 'reset']},
     'the catalog holds the same entries as before, but not as it was: node SALES moved; reset'),
    ({'catalog_as_before': False, 'differences': ['node SALES is missing']},
     'the catalog is not as it was before: node SALES is missing'),
    ({'catalog_as_before': None}, 'the catalog could not be read back, so whether it is as it was before is not known'),
    ({'undone': [{'call': 'uncatalog node SALES', 'undone': False, 'error': 'E-1016'}]},
     'undone: uncatalog node SALES (failed: E-1016)'),
    ({'failed_step': None, 'undone': [], 'error': 'argument error: NAME'}, 'argument error: NAME'),
])
def test_the_failure_message_tells_what_became_of_the_catalog(members, message):
    failure = dict(FAILED_CALL, **members)
    found = failure_message(failure, '')
    assert message in found
    if members.get('error'):
        assert found == message


def test_without_a_result_the_error_output_is_the_message():
    assert failure_message({}, 'tarvocat-catalog: Unknown option: --dry-run\n') == (
        'tarvocat-catalog: Unknown option: --dry-run')
