# -*- coding: utf-8 -*-
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: GPL-3.0-or-later

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import copy

import pytest

from ansible_collections.tarvocat.catalog.plugins.module_utils.tool_output import listing_problem, result_problem

LOCAL = {'NODE NAME': '', 'HOST NAME': 'localhost', 'SERVICE': '', 'COMMENT': 'Local system'}
NODE = {'NODE NAME': 'SALES', 'HOST NAME': 'h1.example.org', 'SERVICE': '41000', 'COMMENT': '',
        'DATABASES': [{'DATABASE NAME': 'D1', 'DATABASE ALIAS': 'A1', 'PATH': '', 'COMMENT': ''}]}
NODE_STEP = {'step': 1, 'kind': 'change', 'entry': 'node', 'name': 'SALES',
             'before': {'NODE NAME': 'SALES', 'HOST NAME': 'h1.example.org', 'SERVICE': '41000', 'COMMENT': ''},
             'after': {'NODE NAME': 'SALES', 'HOST NAME': 'h2.example.org', 'SERVICE': '41000', 'COMMENT': ''}}
DATABASE_STEP = {'step': 2, 'kind': 'add', 'entry': 'database', 'alias': 'A1', 'before': None,
                 'after': {'DATABASE NAME': 'D1', 'DATABASE ALIAS': 'A1', 'NODE NAME': 'SALES', 'PATH': '',
                           'COMMENT': ''}}
FAILURE = {'exit_code': 4, 'error': 'Could not catalog node SALES', 'reason_code': 129, 'failed_step': NODE_STEP,
           'landed': None, 'undone': [{'call': 'uncatalog node SALES', 'undone': True, 'error': None}],
           'catalog_as_before': False, 'catalog_state': 'same_entries', 'differences': ['node SALES moved']}
RESULT = {'command': 'apply', 'dry_run': False, 'changed': True, 'steps': [NODE_STEP, DATABASE_STEP],
          'warnings': ['node SALES was cataloged again'], 'failure': FAILURE}


def test_a_listing_of_the_expected_shape():
    assert listing_problem([LOCAL, NODE]) is None
    assert listing_problem([LOCAL]) is None


@pytest.mark.parametrize('listing, problem', [
    ({'a': 1}, 'the listing is not a list'),
    ([], 'the listing does not begin with the local system'),
    ([NODE], 'the listing does not begin with the local system'),
    ([LOCAL, 'SALES'], 'the listing[1] is not an object'),
    ([LOCAL, {'NODE NAME': 'SALES'}], 'the listing[1] has no "HOST NAME"'),
    ([LOCAL, dict(NODE, PORT='1')], 'the listing[1] has "PORT", which it should not'),
    ([LOCAL, dict(NODE, SERVICE=41000)], 'the listing[1]["SERVICE"] is not a text'),
    ([LOCAL, dict(NODE, DATABASES={'A1': {}})], 'the listing[1]["DATABASES"] is not a list'),
    ([LOCAL, dict(NODE, DATABASES=[{'DATABASE NAME': 'D1'}])], 'the listing[1]["DATABASES"][0] has no "DATABASE ALIAS"'),
])
def test_a_listing_of_another_shape_is_told_where(listing, problem):
    assert listing_problem(listing) == problem


def test_results_of_the_expected_shape():
    assert result_problem(RESULT) is None
    assert result_problem(dict(RESULT, failure=None, newer_member=[])) is None
    assert result_problem(dict(RESULT, failure=dict((k, v) for k, v in FAILURE.items() if k != 'catalog_state'))) is None


def _changed(path, value):
    """RESULT with the member at path (keys and indexes) set to value, or removed for Ellipsis."""
    result = copy.deepcopy(RESULT)
    place = result
    for key in path[:-1]:
        place = place[key]
    if value is Ellipsis:
        del place[path[-1]]
    else:
        place[path[-1]] = value
    return result


@pytest.mark.parametrize('path, value, problem', [
    (('changed',), Ellipsis, 'the result has no "changed"'),
    (('changed',), 'yes', 'the result["changed"] is not true or false'),
    (('steps',), {'1': NODE_STEP}, 'the result["steps"] is not a list'),
    (('steps', 0, 'kind'), 'move', 'the result["steps"][0]["kind"] is none of add, change, remove'),
    (('steps', 0, 'step'), True, 'the result["steps"][0]["step"] is not a whole number'),
    (('steps', 0, 'name'), Ellipsis, 'the result["steps"][0] has no "name"'),
    (('steps', 1, 'after', 'NODE NAME'), Ellipsis, 'the result["steps"][1]["after"] has no "NODE NAME"'),
    (('steps', 1, 'before'), [], 'the result["steps"][1]["before"] is not an object'),
    (('warnings',), 'one', 'the result["warnings"] is not a list'),
    (('failure',), 'failed', 'the result["failure"] is not an object'),
    (('failure', 'undone', 0, 'undone'), None, 'the result["failure"]["undone"][0]["undone"] is not true or false'),
    (('failure', 'catalog_state'), 'moved', 'the result["failure"]["catalog_state"] is none of as_before'),
    (('failure', 'differences'), [1], 'the result["failure"]["differences"][0] is not a text'),
])
def test_a_result_of_another_shape_is_told_where(path, value, problem):
    assert result_problem(_changed(path, value)).startswith(problem)


def test_a_result_that_is_no_object():
    assert result_problem([NODE_STEP]) == 'the result is not an object'
