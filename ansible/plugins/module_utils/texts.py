# -*- coding: utf-8 -*-
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The texts that a task gives for the catalog's fields, judged before the
tool runs, so that check mode refuses what the real run would fail on.

The catalog keeps each text in a field of fixed width, counted in bytes of
the modified UTF-8 that the virtual machine hands the library, and reads
names, hosts, services, aliases and paths back up to their first blank. A
character outside the Basic Multilingual Plane would reach the catalog as
six bytes that no UTF-8 reader takes for it. YAML makes a number of an
unquoted 41000: a whole number is taken as its digits, anything else that
is not a text (1.10, yes, a list) is refused rather than stored as other
characters than were typed.
"""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.module_utils.six import integer_types, string_types

from ansible_collections.tarvocat.catalog.plugins.module_utils.listing import (
    COMMENT,
    DATABASE_ALIAS,
    DATABASE_FIELDS,
    DATABASE_NAME,
    DATABASES,
    HOST_NAME,
    NODE_FIELDS,
    NODE_NAME,
    PATH,
    SERVICE,
)


class TextRefused(Exception):
    """A text the catalog cannot hold as given; the message names where it is."""


class Field:
    """What a field of the catalog holds: its width in bytes, whether a blank
    may stand in it, and whether it may be empty."""

    def __init__(self, what, limit, blanks=False, empty=False):
        self.what = what
        self.limit = limit
        self.blanks = blanks
        self.empty = empty


FIELDS = {
    NODE_NAME: Field("a node's name", 8),
    HOST_NAME: Field('a host name', 255),
    SERVICE: Field('a service', 14),
    COMMENT: Field('a comment', 30, blanks=True, empty=True),
    DATABASE_NAME: Field("a database's name", 8),
    DATABASE_ALIAS: Field('an alias', 8),
    PATH: Field('a path', 12, empty=True),
}
# The node that a database is on: a node's name, or empty for the local system.
DATABASE_NODE = Field("a node's name", 8, empty=True)

_YAML_KINDS = ((bool, 'boolean'), (float, 'number with a fraction'), (list, 'list'), (dict, 'mapping'))


def as_text(value, where):
    """The value as a text: a text as it is, a whole number as its digits."""
    if isinstance(value, string_types):
        return value
    if isinstance(value, integer_types) and not isinstance(value, bool):
        return str(value)
    kind = 'null'
    for python_type, name in _YAML_KINDS:
        if isinstance(value, python_type):
            kind = name
            break
    raise TextRefused('%s: %r is a %s, not a text; quote it so that it is taken as written' % (where, value, kind))


def modified_utf8_length(text):
    """Bytes of the text in the virtual machine's modified UTF-8, which takes
    two bytes for U+0000."""
    length = 0
    for character in text:
        code = ord(character)
        if code == 0:
            length += 2
        elif code < 0x80:
            length += 1
        elif code < 0x800:
            length += 2
        elif code < 0x10000:
            length += 3
        else:
            length += 6
    return length


def check_text(text, field, where):
    """Refuses a text that the field cannot hold as it is."""
    for character in text:
        if ord(character) > 0xFFFF:
            raise TextRefused(
                '%s: the character U+%X lies outside the Basic Multilingual Plane; the library would hand it '
                'to the client as six bytes of modified UTF-8, not as the four of UTF-8, so the catalog '
                'cannot hold it as typed' % (where, ord(character)))
    if text == '' and not field.empty:
        raise TextRefused('%s must not be empty' % where)
    if ' ' in text and not field.blanks:
        raise TextRefused('%s: %r holds a blank, and the catalog reads %s only up to its first blank'
                          % (where, text, field.what))
    length = modified_utf8_length(text)
    if length > field.limit:
        raise TextRefused('%s has %d bytes; the catalog keeps %s of at most %d'
                          % (where, length, field.what, field.limit))


def option_text(module, option, field, prepare=None):
    """The task's text of the option, prepared (trailing blanks dropped, say)
    and judged for the field; None when the option is not given. A text the
    field cannot hold fails the task."""
    value = module.params[option]
    if value is None:
        return None
    try:
        text = as_text(value, option)
        if prepare is not None:
            text = prepare(text)
        check_text(text, field, option)
    except TextRefused as refused:
        module.fail_json(msg=str(refused))
    return text


def checked_catalog(catalog, where, take_numbers):
    """The export's catalog list with every text checked as the node and
    database modules check theirs, and, when take_numbers, a whole number
    taken as its digits. The local system's own fields are not applied, so
    they are only taken as texts. Whatever else is amiss in the list (a key
    missing, a map where a list belongs) is for the tool to tell."""
    checked = []
    for index, entry in enumerate(catalog):
        entry_where = '%s[%d]' % (where, index)
        if not isinstance(entry, dict):
            checked.append(entry)
            continue
        label = '%s (node %s)' % (entry_where, entry.get(NODE_NAME)) if index > 0 else entry_where
        entry = _checked_fields(entry, NODE_FIELDS, label, take_numbers, apply=index > 0)
        databases = entry.get(DATABASES)
        if isinstance(databases, list):
            entry[DATABASES] = [
                _checked_fields(database, DATABASE_FIELDS, '%s.%s[%d] (database alias %s)'
                                % (entry_where, DATABASES, number, database.get(DATABASE_ALIAS)),
                                take_numbers, apply=True) if isinstance(database, dict) else database
                for number, database in enumerate(databases)]
        checked.append(entry)
    return checked


def _checked_fields(entry, keys, label, take_numbers, apply):
    entry = dict(entry)
    for key in keys:
        if key not in entry:
            continue
        where = '%s %s' % (label, key)
        value = entry[key]
        if take_numbers or isinstance(value, string_types):
            value = as_text(value, where)
            if apply:
                check_text(value, FIELDS[key], where)
        entry[key] = value
    return entry
