# -*- coding: utf-8 -*-
# Copyright (C) 2026 the tarvocat developers.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
module: catalog
short_description: Make the Vemo client's whole catalog match an export
version_added: 0.1.0
description:
  - Makes the catalog match an export of the catalog tool, all or nothing, through the tool's
    C(apply). Nodes are matched by name and databases by alias; nodes are added and changed
    first, then databases.
  - Entries that the export lacks stay, unless I(prune) is set.
  - The export's first entry stands for the local system, which is not a node; only its
    databases are applied, and the tool warns when its host, service or comment differ.
  - If a step fails, the tool undoes the steps done, the last first, and the task fails with
    the tool's message, the steps undone and what became of the catalog.
author:
  - the tarvocat developers (!UNKNOWN)
options:
  src:
    description:
      - An export file on the managed machine, as the tool's C(export) writes it.
      - The tool reads it strictly (UTF-8, the local system first, every key and no other,
        no node name or alias twice). Its texts are judged as those of I(catalog) are, but
        for numbers, which an export never holds.
    type: path
  catalog:
    description:
      - The export's C(catalog) list, inline, the local system's map first, then one map per
        node, as M(tarvocat.catalog.catalog_info) returns it.
      - Each text is judged as M(tarvocat.catalog.node) and M(tarvocat.catalog.database) judge
        theirs (its bytes, blanks, a character outside the Basic Multilingual Plane), and an
        unquoted whole number, such as 41000 for a C(SERVICE), is taken as its digits; what is refused is
        named by its place in the list, its entry and its field (C(catalog[1] (node SALES)
        SERVICE)). The local system's own fields are not applied, so they are only taken as
        texts.
    type: list
    elements: dict
  prune:
    description:
      - Also uncatalog the nodes and databases that the export lacks (databases before the
        nodes they are on).
    type: bool
    default: false
extends_documentation_fragment:
  - tarvocat.catalog.tool
  - ansible.builtin.action_common_attributes
  - ansible.builtin.action_common_attributes.actiongroups
attributes:
  check_mode:
    support: full
    details: The tool's dry run of the same apply, which makes the real run's checks and plans
      its steps.
  diff_mode:
    support: full
    details:
      - The catalog list before and after. In check mode the after is the catalog as the
        planned steps would leave it.
seealso:
  - module: tarvocat.catalog.catalog_info
  - module: tarvocat.catalog.node
  - module: tarvocat.catalog.database
'''

EXAMPLES = r'''
- name: Bring every machine to the catalog kept with the playbook
  tarvocat.catalog.catalog:
    catalog: "{{ (lookup('ansible.builtin.file', 'catalog.json') | from_json).catalog }}"
    prune: true

- name: Apply an export file that is on the managed machine
  tarvocat.catalog.catalog:
    src: /etc/vemo/catalog.json

- name: The same catalog inline, without removing what it lacks
  tarvocat.catalog.catalog:
    catalog:
      - NODE NAME: ''
        HOST NAME: localhost
        SERVICE: ''
        COMMENT: Local system
      - NODE NAME: SALES
        HOST NAME: sales.example.com
        SERVICE: '41000'
        COMMENT: Sales server
        DATABASES:
          - DATABASE NAME: SALESDB
            DATABASE ALIAS: SALES
            PATH: ''
            COMMENT: ''

- name: List what applying it would do
  tarvocat.catalog.catalog:
    src: /etc/vemo/catalog.json
    prune: true
  check_mode: true
  register: plan

- name: Show the plan
  ansible.builtin.debug:
    msg: "{{ item.kind }} {{ item.entry }} {{ item.name | default(item.alias) }}"
  loop: "{{ plan.steps }}"
'''

RETURN = r'''
steps:
  description:
    - The steps of the tool's plan. In check mode those planned, otherwise those carried out
      (after a failure, those carried out before it, which were then undone). Empty when the
      catalog already matches.
    - Each has C(step) (its number), C(kind) (C(add), C(change) or C(remove)), C(entry) (C(node)
      or C(database)), C(name) (a node's) or C(alias) (a database's), and the entry's fields
      C(before) and C(after) the step (C(null) where it is not there), under the keys of the
      catalog list; a database's node in C(NODE NAME), empty for the local system.
  returned: always
  type: list
  elements: dict
  sample:
    - step: 1
      kind: change
      entry: node
      name: SALES
      before:
        NODE NAME: SALES
        HOST NAME: sales.example.com
        SERVICE: '41000'
        COMMENT: Sales server
      after:
        NODE NAME: SALES
        HOST NAME: sales2.example.com
        SERVICE: '41000'
        COMMENT: Sales server
failure:
  description:
    - The tool's account of a failed apply, as M(tarvocat.catalog.node) returns it; C(failed_step)
      is the step that failed.
  returned: failure
  type: dict
'''

import json

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tarvocat.catalog.plugins.module_utils.catalog_tool import (
    CatalogTool,
    tool_argument_spec,
)
from ansible_collections.tarvocat.catalog.plugins.module_utils.listing import carried_out, export_document
from ansible_collections.tarvocat.catalog.plugins.module_utils.texts import TextRefused, checked_catalog


def inline_document(module):
    """The export around the inline catalog, its texts judged as the node and
    database modules judge theirs, a whole number taken as its digits."""
    try:
        return export_document(checked_catalog(module.params['catalog'], 'catalog', take_numbers=True))
    except TextRefused as refused:
        module.fail_json(msg=str(refused))
    return None


def check_export_file(module, src):
    """Judges the texts of the export file as those of an inline catalog,
    but for numbers, which an export never holds. A file that cannot be read
    or is no export is left for the tool to say so."""
    try:
        with open(src, 'rb') as export:
            catalog = json.loads(export.read().decode('utf-8')).get('catalog')
    except (IOError, OSError, ValueError, AttributeError):
        return
    if isinstance(catalog, list):
        try:
            checked_catalog(catalog, '%s: catalog' % src, take_numbers=False)
        except TextRefused as refused:
            module.fail_json(msg=str(refused))


def main():
    argument_spec = tool_argument_spec()
    argument_spec.update(
        src=dict(type='path'),
        catalog=dict(type='list', elements='dict'),
        prune=dict(type='bool', default=False),
    )
    module = AnsibleModule(
        argument_spec=argument_spec,
        mutually_exclusive=[('src', 'catalog')],
        required_one_of=[('src', 'catalog')],
        supports_check_mode=True,
    )
    if module.params['src'] is not None:
        check_export_file(module, module.params['src'])
        source, document = module.params['src'], None
    else:
        source, document = '-', inline_document(module)
    tool = CatalogTool(module)
    command = ['apply'] + (['--prune'] if module.params['prune'] else []) + ['--', source]

    before = tool.read_catalog() if module._diff else None
    changed, applied = tool.carry_out(command, document)
    result = dict(changed=changed, steps=applied['steps'])
    if module._diff:
        if module.check_mode:
            after = carried_out(before, applied['steps'])
        else:
            after = tool.read_catalog() if changed else before
        # Ansible shows a diff of maps, so the lists go under the export's key.
        result['diff'] = dict(before=dict(catalog=before), after=dict(catalog=after))
    module.exit_json(**result)


if __name__ == '__main__':
    main()
