# -*- coding: utf-8 -*-
# Copyright (C) 2026 the tarvocat developers.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
module: database
short_description: Catalog, change or uncatalog a database of the Vemo client
version_added: 0.1.0
description:
  - Keeps one database of the Vemo client's system database directory, by its alias, on the
    local system or cataloged on a node.
  - A database that is there with another name, node, path or comment is changed to match;
    the tool uncatalogs it and catalogs it again under the same alias. What the task leaves
    out stays as it is.
author:
  - the tarvocat developers (!UNKNOWN)
options:
  alias:
    description:
      - The database's alias, 1 to 8 bytes without a blank; letter case counts.
    type: raw
    required: true
  name:
    description:
      - The database's name, 1 to 8 bytes without a blank.
      - Left as it is when not given; the alias for a new database.
    type: raw
  node:
    description:
      - The node the database is cataloged on, at most 8 bytes without a blank; C('') (or blanks
        alone) for the local system.
      - Left as it is when not given; the local system for a new database.
      - The node must be in the catalog (M(tarvocat.catalog.node)), since a database on a node that
        the catalog does not hold is not listed, so no later run could see it. This holds in check
        mode too, as the tool's dry run refuses it; M(tarvocat.catalog.catalog) plans a node and the
        databases on it in one run.
    type: raw
  path:
    description:
      - The database's path, at most 12 bytes without a blank; trailing blanks are not kept.
      - Left as it is when not given; empty for a new database. C('') empties it.
    type: raw
  comment:
    description:
      - The database's comment, at most 30 bytes; trailing blanks are not kept.
      - Left as it is when not given; empty for a new database. C('') empties it.
    type: raw
  state:
    description:
      - Whether the database is in the catalog.
    type: str
    choices: [present, absent]
    default: present
extends_documentation_fragment:
  - tarvocat.catalog.tool
  - ansible.builtin.action_common_attributes
  - ansible.builtin.action_common_attributes.actiongroups
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
    details: The database before and after, with the node it is on.
seealso:
  - module: tarvocat.catalog.node
  - module: tarvocat.catalog.catalog
'''

EXAMPLES = r'''
- name: Catalog the database SALESDB as SALES on the node SALES
  tarvocat.catalog.database:
    alias: SALES
    name: SALESDB
    node: SALES
    comment: Orders and invoices

- name: Catalog a local database under its own name
  tarvocat.catalog.database:
    alias: LOCALDB
    path: /data/vemo

- name: Change the comment of SALES alone, keeping its name, node and path
  tarvocat.catalog.database:
    alias: SALES
    comment: Orders and credit notes

- name: Move SALES to the local system, which takes naming the node as empty
  tarvocat.catalog.database:
    alias: SALES
    node: ''

- name: Uncatalog several databases
  tarvocat.catalog.database:
    alias: "{{ item }}"
    state: absent
  loop: [OLD1, OLD2]
'''

RETURN = r'''
database:
  description:
    - The database after the task (in check mode, as it would be), with C(DATABASE NAME),
      C(DATABASE ALIAS), C(NODE NAME) (empty for the local system), C(PATH) and C(COMMENT).
    - C(null) when the database is not in the catalog.
  returned: success
  type: dict
  sample:
    DATABASE NAME: SALESDB
    DATABASE ALIAS: SALES
    NODE NAME: SALES
    PATH: ''
    COMMENT: Orders and invoices
steps:
  description:
    - When a change failed, the steps carried out before the failure, which the tool then undid;
      each as a step of the tool's plan.
  returned: failure
  type: list
  elements: dict
failure:
  description:
    - The tool's account of a failed change, as M(tarvocat.catalog.node) returns it.
  returned: failure
  type: dict
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tarvocat.catalog.plugins.module_utils.catalog_tool import (
    CatalogTool,
    tool_argument_spec,
)
from ansible_collections.tarvocat.catalog.plugins.module_utils.listing import (
    COMMENT,
    DATABASE_ALIAS,
    DATABASE_NAME,
    NODE_NAME,
    PATH,
    find_database,
    find_node,
    stored_text,
)
from ansible_collections.tarvocat.catalog.plugins.module_utils.texts import DATABASE_NODE, FIELDS, option_text


def local_when_blank(node):
    """A node name of blanks alone is the local system, as the library takes it."""
    return '' if node.strip(' ') == '' else node


def task_texts(module):
    """The task's texts, each judged for the field that keeps it; None for
    an option not given."""
    return {
        DATABASE_ALIAS: option_text(module, 'alias', FIELDS[DATABASE_ALIAS]),
        DATABASE_NAME: option_text(module, 'name', FIELDS[DATABASE_NAME]),
        NODE_NAME: option_text(module, 'node', DATABASE_NODE, local_when_blank),
        PATH: option_text(module, 'path', FIELDS[PATH], stored_text),
        COMMENT: option_text(module, 'comment', FIELDS[COMMENT], stored_text),
    }


def wanted_database(module, texts, before):
    """The database as the task asks for it, or None for absent: what the
    task leaves out stays as it is, and a new database is local, under its
    alias, with an empty path and comment."""
    if module.params['state'] == 'absent':
        return None
    alias = texts[DATABASE_ALIAS]
    kept = before or {DATABASE_NAME: alias, NODE_NAME: '', PATH: '', COMMENT: ''}
    wanted = {DATABASE_ALIAS: alias}
    for key in (DATABASE_NAME, NODE_NAME, PATH, COMMENT):
        wanted[key] = kept[key] if texts[key] is None else texts[key]
    return wanted


def refuse_unlisted_node(module, catalog, wanted):
    node = wanted[NODE_NAME] if wanted is not None else ''
    if node == '' or find_node(catalog, node) is not None:
        return
    module.fail_json(msg='node %s is not in the catalog: database alias %s would not be listed until it is; '
                         'catalog the node first' % (node, wanted[DATABASE_ALIAS]))


def command_for(alias, before, wanted):
    """The tool's command that takes the database from before to wanted."""
    if wanted is None:
        return ['remove-database', '--', alias]
    if before is None:
        options = ['--path', wanted[PATH], '--comment', wanted[COMMENT]]
        if wanted[NODE_NAME]:
            options += ['--node', wanted[NODE_NAME]]
        return ['add-database'] + options + ['--', wanted[DATABASE_NAME], alias]
    options = []
    for key, option in ((DATABASE_NAME, '--name'), (PATH, '--path'), (COMMENT, '--comment')):
        if wanted[key] != before[key]:
            options += [option, wanted[key]]
    if wanted[NODE_NAME] != before[NODE_NAME]:
        options += ['--node', wanted[NODE_NAME]] if wanted[NODE_NAME] else ['--local']
    return ['change-database'] + options + ['--', alias]


def main():
    argument_spec = tool_argument_spec()
    argument_spec.update(
        alias=dict(type='raw', required=True),
        name=dict(type='raw'),
        node=dict(type='raw'),
        path=dict(type='raw'),
        comment=dict(type='raw'),
        state=dict(type='str', default='present', choices=['present', 'absent']),
    )
    module = AnsibleModule(argument_spec=argument_spec, supports_check_mode=True)
    texts = task_texts(module)
    tool = CatalogTool(module)

    catalog = tool.read_catalog()
    alias = texts[DATABASE_ALIAS]
    before = find_database(catalog, alias)
    wanted = wanted_database(module, texts, before)
    changed = False
    if wanted != before:
        refuse_unlisted_node(module, catalog, wanted)
        changed = tool.carry_out(command_for(alias, before, wanted))[0]

    result = dict(changed=changed, database=wanted)
    if module._diff:
        result['diff'] = dict(before=before, after=wanted)
    module.exit_json(**result)


if __name__ == '__main__':
    main()
