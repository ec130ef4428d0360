# -*- coding: utf-8 -*-
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The catalog as the tool lists it, and as an export holds it.

A listing is getCatalog's list: the local system's map first (its NODE NAME
empty), then one map per node in the order of the node directory, each with
its DATABASES when it has any. The plan's steps show a database with the
NODE NAME it is on ('' for the local system).
"""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import copy
import json

# The keys of getCatalog's maps.
NODE_NAME = 'NODE NAME'
HOST_NAME = 'HOST NAME'
SERVICE = 'SERVICE'
COMMENT = 'COMMENT'
DATABASES = 'DATABASES'
DATABASE_NAME = 'DATABASE NAME'
DATABASE_ALIAS = 'DATABASE ALIAS'
PATH = 'PATH'

NODE_FIELDS = (NODE_NAME, HOST_NAME, SERVICE, COMMENT)
DATABASE_FIELDS = (DATABASE_NAME, DATABASE_ALIAS, PATH, COMMENT)
PLACED_DATABASE_FIELDS = (DATABASE_NAME, DATABASE_ALIAS, NODE_NAME, PATH, COMMENT)

EXPORT_FORMAT = 'tarvocat-catalog'
EXPORT_VERSION = 1


def stored_text(text):
    """A comment or path as the catalog keeps it: the client pads its fields
    with blanks, so trailing blanks are never read back."""
    return None if text is None else text.rstrip(' ')


def export_document(catalog):
    """An export file's content for apply, around the export's catalog list."""
    return json.dumps({'format': EXPORT_FORMAT, 'version': EXPORT_VERSION, 'catalog': catalog})


def nodes_of(catalog):
    """The node maps of a listing: every map but the local system's."""
    return catalog[1:]


def find_node(catalog, name):
    """The node map of that name, or None."""
    for node in nodes_of(catalog):
        if node[NODE_NAME] == name:
            return node
    return None


def node_fields(node):
    """A node map without its databases."""
    return None if node is None else dict((key, node[key]) for key in NODE_FIELDS)


def find_database(catalog, alias):
    """The database of that alias as the plan's steps show it (with the
    NODE NAME it is on), or None."""
    for node in catalog:
        for database in node.get(DATABASES) or []:
            if database[DATABASE_ALIAS] == alias:
                placed = dict((key, database[key]) for key in DATABASE_FIELDS)
                placed[NODE_NAME] = node[NODE_NAME]
                return placed
    return None


def carried_out(catalog, steps):
    """The catalog as listed after the steps, for the diff of a dry run.

    The client appends whatever it catalogs, also an entry cataloged again,
    and a node's databases stay with it; a database on a node that the
    catalog does not hold is not listed.
    """
    catalog = copy.deepcopy(catalog)
    for step in steps:
        if step['entry'] == 'node':
            _carry_out_node_step(catalog, step)
        else:
            _carry_out_database_step(catalog, step)
    return catalog


def _carry_out_node_step(catalog, step):
    databases = []
    for node in nodes_of(catalog):
        if node[NODE_NAME] == step['name']:
            databases = node.get(DATABASES) or []
            catalog.remove(node)
            break
    if step['after'] is not None:
        node = node_fields(step['after'])
        if databases:
            node[DATABASES] = databases
        catalog.append(node)


def _carry_out_database_step(catalog, step):
    for node in catalog:
        databases = node.get(DATABASES) or []
        for database in databases:
            if database[DATABASE_ALIAS] == step['alias']:
                databases.remove(database)
                if not databases:
                    del node[DATABASES]
                break
    after = step['after']
    if after is None:
        return
    on_node = after[NODE_NAME]
    target = catalog[0] if on_node == '' else find_node(catalog, on_node)
    if target is not None:
        target.setdefault(DATABASES, []).append(dict((key, after[key]) for key in DATABASE_FIELDS))
