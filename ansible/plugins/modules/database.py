# SPDX-FileCopyrightText: 2026 the tarvocat developers
# GNU General Public License v3.0+ (see COPYING or https://www.gnu.org/licenses/gpl-3.0.txt)
# SPDX-License-Identifier: GPL-3.0-or-later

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
    the tool uncatalogs it and catalogs it again under the same alias.
author:
  - the tarvocat developers (!UNKNOWN)
options:
  alias:
    description:
      - The database's alias, 1 to 8 characters; letter case counts.
    type: str
    required: true
  name:
    description:
      - The database's name. When not given, the alias.
    type: str
  node:
    description:
      - The node the database is cataloged on. When not given (or empty), the local system.
      - The node must be in the catalog (M(tarvocat.catalog.node)), since a database on a node that
        the catalog does not hold is not listed, so no later run could see it. In check mode
        that is a warning, since an earlier task may be about to catalog the node.
    type: str
  path:
    description:
      - The database's path, at most 12 bytes.
      - Left as it is when not given; empty for a new database.
    type: str
  comment:
    description:
      - The database's comment; trailing blanks are not kept.
      - Left as it is when not given; empty for a new database.
    type: str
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
    COMMENT,
    DATABASE_ALIAS,
    DATABASE_NAME,
    NODE_NAME,
    PATH,
    CatalogTool,
    find_database,
    find_node,
    stored_text,
    tool_argument_spec,
)


def refuse_bad_arguments(module):
    for key in ('alias', 'name'):
        if module.params[key] is not None and module.params[key] == '':
            module.fail_json(msg='%s must not be empty' % key)


def wanted_database(module, before):
    """The database as the task asks for it, or None for absent."""
    params = module.params
    if params['state'] == 'absent':
        return None
    wanted = {
        DATABASE_ALIAS: params['alias'],
        DATABASE_NAME: params['name'] or params['alias'],
        # The tool, as the library, takes a blank node name for the local system.
        NODE_NAME: (params['node'] or '').strip(' '),
    }
    for key, param in ((PATH, 'path'), (COMMENT, 'comment')):
        kept = before[key] if before is not None else ''
        wanted[key] = kept if params[param] is None else stored_text(params[param])
    return wanted


def refuse_unlisted_node(module, catalog, wanted):
    node = wanted[NODE_NAME] if wanted is not None else ''
    if node == '' or find_node(catalog, node) is not None:
        return
    message = ('node %s is not in the catalog: database alias %s would not be listed until it is'
               % (node, wanted[DATABASE_ALIAS]))
    if module.check_mode:
        module.warn(message)
    else:
        module.fail_json(msg=message + '; catalog the node first')


def command_for(module, before, wanted):
    """The tool's command that takes the database from before to wanted."""
    alias = module.params['alias']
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
        alias=dict(type='str', required=True),
        name=dict(type='str'),
        node=dict(type='str'),
        path=dict(type='str'),
        comment=dict(type='str'),
        state=dict(type='str', default='present', choices=['present', 'absent']),
    )
    module = AnsibleModule(argument_spec=argument_spec, supports_check_mode=True)
    refuse_bad_arguments(module)
    tool = CatalogTool(module)

    catalog = tool.read_catalog()
    before = find_database(catalog, module.params['alias'])
    wanted = wanted_database(module, before)
    changed = False
    if wanted != before:
        refuse_unlisted_node(module, catalog, wanted)
        changed = tool.carry_out(command_for(module, before, wanted))

    result = dict(changed=changed, database=wanted)
    if module._diff:
        result['diff'] = dict(before=before, after=wanted)
    module.exit_json(**result)


if __name__ == '__main__':
    main()
