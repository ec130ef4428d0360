# -*- coding: utf-8 -*-
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shapes of the tool's JSON that the modules read, checked before they
read it: a tool of another version, or a program that is not the tool, fails
the task with what it did not expect instead of a traceback.

Each check gives None for a value of the expected shape, otherwise a text
that says where the value differs. A listing's maps and a step's entries
hold the catalog's own keys and no other; a result object may hold members
that a later tool adds.
"""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.module_utils.six import integer_types, string_types

from ansible_collections.tarvocat.catalog.plugins.module_utils.listing import (
    DATABASE_FIELDS,
    DATABASES,
    NODE_FIELDS,
    NODE_NAME,
    PLACED_DATABASE_FIELDS,
)

CATALOG_STATES = ('as_before', 'same_entries', 'not_as_before', 'unreadable')


def _text(value, where):
    return None if isinstance(value, string_types) else '%s is not a text' % where


def _whole_number(value, where):
    if isinstance(value, integer_types) and not isinstance(value, bool):
        return None
    return '%s is not a whole number' % where


def _boolean(value, where):
    return None if isinstance(value, bool) else '%s is not true or false' % where


def _nullable(check):
    return lambda value, where: None if value is None else check(value, where)


def _one_of(*choices):
    return lambda value, where: None if value in choices else '%s is none of %s' % (where, ', '.join(choices))


def _list_of(check):
    def problem(value, where):
        if not isinstance(value, list):
            return '%s is not a list' % where
        for index, element in enumerate(value):
            found = check(element, '%s[%d]' % (where, index))
            if found:
                return found
        return None
    return problem


def _map(members, optional=None, exact=False):
    """A JSON object with those members (each a check), and the optional
    ones when they are there; with exact, no other."""
    optional = optional or {}

    def problem(value, where):
        if not isinstance(value, dict):
            return '%s is not an object' % where
        for key in members:
            if key not in value:
                return '%s has no "%s"' % (where, key)
        if exact:
            for key in value:
                if key not in members and key not in optional:
                    return '%s has "%s", which it should not' % (where, key)
        for key, check in list(members.items()) + list(optional.items()):
            if key in value:
                found = check(value[key], '%s["%s"]' % (where, key))
                if found:
                    return found
        return None
    return problem


def _texts(keys):
    return dict((key, _text) for key in keys)


_DATABASE = _map(_texts(DATABASE_FIELDS), exact=True)
_NODE = _map(_texts(NODE_FIELDS), optional={DATABASES: _list_of(_DATABASE)}, exact=True)
_NODE_ENTRY = _nullable(_map(_texts(NODE_FIELDS), exact=True))
_DATABASE_ENTRY = _nullable(_map(_texts(PLACED_DATABASE_FIELDS), exact=True))
_STEP_MEMBERS = {'step': _whole_number, 'kind': _one_of('add', 'change', 'remove'), 'entry': _one_of('node', 'database')}
_NODE_STEP = _map(dict(_STEP_MEMBERS, name=_text, before=_NODE_ENTRY, after=_NODE_ENTRY))
_DATABASE_STEP = _map(dict(_STEP_MEMBERS, alias=_text, before=_DATABASE_ENTRY, after=_DATABASE_ENTRY))


def _step(value, where):
    if isinstance(value, dict) and value.get('entry') == 'database':
        return _DATABASE_STEP(value, where)
    return _NODE_STEP(value, where)


_UNDONE = _map({'call': _text, 'undone': _boolean, 'error': _nullable(_text)})
_FAILURE = _map({
    'exit_code': _whole_number,
    'error': _text,
    'reason_code': _nullable(_whole_number),
    'failed_step': _nullable(_step),
    'landed': _nullable(_text),
    'undone': _list_of(_UNDONE),
    'catalog_as_before': _nullable(_boolean),
    'differences': _list_of(_text),
}, optional={'catalog_state': _one_of(*CATALOG_STATES)})
_RESULT = _map({
    'command': _text,
    'dry_run': _boolean,
    'changed': _boolean,
    'steps': _list_of(_step),
    'warnings': _list_of(_text),
    'failure': _nullable(_FAILURE),
})


def listing_problem(listing):
    """What is amiss with a listing of list --format json, or None."""
    found = _list_of(_NODE)(listing, 'the listing')
    if found:
        return found
    if not listing or listing[0][NODE_NAME] != '':
        return 'the listing does not begin with the local system'
    return None


def result_problem(result):
    """What is amiss with the result object of a changing command, or None."""
    return _RESULT(result, 'the result')
