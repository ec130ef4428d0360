# -*- coding: utf-8 -*-
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: GPL-3.0-or-later

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import pytest

from ansible_collections.tarvocat.catalog.plugins.module_utils.texts import (
    DATABASE_NODE,
    FIELDS,
    TextRefused,
    as_text,
    check_text,
    checked_catalog,
)

LOCAL = {'NODE NAME': '', 'HOST NAME': 'localhost', 'SERVICE': '', 'COMMENT': 'Local system'}


@pytest.mark.parametrize('value, text', [
    ('41000', '41000'),
    (41000, '41000'),
    (0, '0'),
    (-7, '-7'),
])
def test_a_text_or_a_whole_number_is_taken(value, text):
    assert as_text(value, 'service') == text


@pytest.mark.parametrize('value, kind', [
    (1.1, 'number with a fraction'),
    (True, 'boolean'),
    (False, 'boolean'),
    (['a'], 'list'),
    ({'a': 1}, 'mapping'),
    (None, 'null'),
])
def test_any_other_value_is_refused_naming_where_and_what(value, kind):
    with pytest.raises(TextRefused) as refused:
        as_text(value, 'catalog[1] (node SALES) SERVICE')
    assert str(refused.value).startswith('catalog[1] (node SALES) SERVICE: %r is a %s, not a text' % (value, kind))


@pytest.mark.parametrize('key, text', [
    ('NODE NAME', 'ABCDEFGH'),
    ('NODE NAME', u'ÄBC'),
    ('HOST NAME', 'h' * 255),
    ('SERVICE', 's' * 14),
    ('COMMENT', u'two words and €' + 'x' * 12),
    ('COMMENT', ''),
    ('PATH', '/' + 'p' * 11),
    ('PATH', ''),
    ('DATABASE ALIAS', 'A@#$_123'),
])
def test_texts_that_fit_their_field(key, text):
    check_text(text, FIELDS[key], key)


@pytest.mark.parametrize('key, text, message', [
    ('NODE NAME', 'NINEBYTES', 'NODE NAME has 9 bytes; the catalog keeps a node\'s name of at most 8'),
    ('NODE NAME', u'ÄÖÜÄÖ', 'NODE NAME has 10 bytes'),
    ('SERVICE', 's' * 15, 'SERVICE has 15 bytes; the catalog keeps a service of at most 14'),
    ('HOST NAME', 'h' * 256, 'HOST NAME has 256 bytes'),
    ('COMMENT', u'ÄÖÜäöüÄÖÜäöüÄÖÜä', 'COMMENT has 32 bytes'),
    ('COMMENT', u'a\u0000' * 10 + 'x', 'COMMENT has 31 bytes'),
    ('PATH', '/a/path/too/long', 'PATH has 16 bytes; the catalog keeps a path of at most 12'),
    ('DATABASE ALIAS', 'AB CD', "'AB CD' holds a blank, and the catalog reads an alias only up to its first blank"),
    ('NODE NAME', 'DEMO ', "'DEMO ' holds a blank"),
    ('HOST NAME', 'bad host', "'bad host' holds a blank"),
    ('PATH', '/a b', "'/a b' holds a blank"),
    ('NODE NAME', '', 'NODE NAME must not be empty'),
    ('SERVICE', '', 'SERVICE must not be empty'),
    ('COMMENT', u'smile \U0001F600', 'COMMENT: the character U+1F600 lies outside the Basic Multilingual Plane'),
    ('HOST NAME', u'\U00010000', 'the character U+10000 lies outside'),
])
def test_texts_the_field_cannot_hold_are_refused(key, text, message):
    with pytest.raises(TextRefused) as refused:
        check_text(text, FIELDS[key], key)
    assert message in str(refused.value)


def test_a_databases_node_may_be_empty_for_the_local_system_but_holds_no_blank():
    check_text('', DATABASE_NODE, 'node')
    with pytest.raises(TextRefused):
        check_text(' SALES', DATABASE_NODE, 'node')


def test_an_inline_catalog_takes_whole_numbers_as_their_digits():
    catalog = [dict(LOCAL), {'NODE NAME': 'SALES', 'HOST NAME': 'h1.example.org', 'SERVICE': 41000, 'COMMENT': '',
                             'DATABASES': [{'DATABASE NAME': 'D1', 'DATABASE ALIAS': 'A1', 'PATH': 12,
                                            'COMMENT': ''}]}]
    checked = checked_catalog(catalog, 'catalog', take_numbers=True)
    assert checked[1]['SERVICE'] == '41000'
    assert checked[1]['DATABASES'][0]['PATH'] == '12'
    assert catalog[1]['SERVICE'] == 41000


@pytest.mark.parametrize('node, message', [
    ({'SERVICE': 1.5}, "catalog[1] (node SALES) SERVICE: 1.5 is a number with a fraction"),
    ({'COMMENT': u'\U0001F600'}, 'catalog[1] (node SALES) COMMENT: the character U+1F600'),
    ({'NODE NAME': 'NINEBYTES'}, 'catalog[1] (node NINEBYTES) NODE NAME has 9 bytes'),
    ({'DATABASES': [{'DATABASE ALIAS': 'NINEBYTES'}]},
     'catalog[1].DATABASES[0] (database alias NINEBYTES) DATABASE ALIAS has 9 bytes'),
    ({'DATABASES': [{'DATABASE ALIAS': 'A1', 'PATH': '/a/path/too/long'}]},
     'catalog[1].DATABASES[0] (database alias A1) PATH has 16 bytes'),
])
def test_an_inline_catalog_refuses_as_the_modules_do_naming_entry_and_field(node, message):
    entry = {'NODE NAME': 'SALES', 'HOST NAME': 'h1.example.org', 'SERVICE': '41000', 'COMMENT': ''}
    entry.update(node)
    with pytest.raises(TextRefused) as refused:
        checked_catalog([LOCAL, entry], 'catalog', take_numbers=True)
    assert str(refused.value).startswith(message)


def test_the_local_systems_own_fields_are_only_taken_as_texts():
    local = dict(LOCAL, SERVICE=0, COMMENT='a comment that is longer than thirty bytes')
    assert checked_catalog([local], 'catalog', take_numbers=True)[0]['SERVICE'] == '0'


def test_an_export_files_numbers_and_shapes_are_left_for_the_tool():
    catalog = [LOCAL, {'NODE NAME': 'SALES', 'SERVICE': 41000, 'DATABASES': 'none'}, 'not a map']
    assert checked_catalog(catalog, 'src', take_numbers=False) == catalog
