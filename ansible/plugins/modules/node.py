# -*- coding: utf-8 -*-
# Copyright (C) 2026 the tarvocat developers.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
module: node
short_description: Catalog, change or uncatalog a node of the Vemo client
version_added: 0.1.0
description:
  - Keeps one node of the Vemo client's node directory, a remote database server that the
    client reaches over TCP/IP, with its host name, service and comment.
  - A node that is there with other fields is changed to match; the tool uncatalogs it and
    catalogs it again under the same name, and its databases stay with it.
author:
  - the tarvocat developers (!UNKNOWN)
options:
  name:
    description:
      - The node's name, 1 to 8 bytes without a blank; letter case counts.
    type: raw
    required: true
  host:
    description:
      - The node's host name, at most 255 bytes without a blank.
      - Needed to catalog a node that is not there; left as it is when not given.
    type: raw
  service:
    description:
      - The node's service (a port number or a service name), at most 14 bytes without a blank.
      - Needed to catalog a node that is not there; left as it is when not given.
    type: raw
  comment:
    description:
      - The node's comment, at most 30 bytes; trailing blanks are not kept.
      - Left as it is when not given; empty for a new node. C('') empties it.
    type: raw
  state:
    description:
      - Whether the node is in the catalog.
    type: str
    choices: [present, absent]
    default: present
  with_databases:
    description:
      - With I(state=absent), uncatalog the node's databases first.
      - Without it, the databases stay in the system database directory but are no longer
        listed, and the tool warns how many.
    type: bool
    default: false
extends_documentation_fragment:
  - tarvocat.catalog.tool
  - ansible.builtin.action_common_attributes
  - ansible.builtin.action_common_attributes.actiongroups
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
    details: The node's map before and after, with its databases.
seealso:
  - module: tarvocat.catalog.database
  - module: tarvocat.catalog.catalog
'''

EXAMPLES = r'''
- name: Catalog the node SALES
  tarvocat.catalog.node:
    name: SALES
    host: sales.example.com
    service: '41000'
    comment: Sales server

- name: Move SALES to another host, keeping its service and comment
  tarvocat.catalog.node:
    name: SALES
    host: sales2.example.com

- name: Uncatalog the node OLD and its databases, in a catalog folder of the stand-in
  tarvocat.catalog.node:
    name: OLD
    state: absent
    with_databases: true
    catalog_dir: /srv/vemo/catalog

- name: See what would change
  tarvocat.catalog.node:
    name: SALES
    host: sales3.example.com
  check_mode: true
  diff: true
  register: planned
'''

RETURN = r'''
node:
  description:
    - The node as the catalog lists it after the task (in check mode, as it would), with
      C(NODE NAME), C(HOST NAME), C(SERVICE), C(COMMENT) and C(DATABASES) when it has any.
    - C(null) when the node is not in the catalog.
  returned: success
  type: dict
  sample:
    NODE NAME: SALES
    HOST NAME: sales.example.com
    SERVICE: '41000'
    COMMENT: Sales server
steps:
  description:
    - When a change failed, the steps carried out before the failure, which the tool then undid;
      each as a step of the tool's plan (C(step), C(kind), C(entry), C(name) or C(alias),
      C(before), C(after)).
  returned: failure
  type: list
  elements: dict
failure:
  description:
    - The tool's account of a failed change.
    - C(exit_code), C(error) (the tool's error line), C(reason_code) (the client's, or C(null)),
      C(failed_step), C(landed) (a call the client reported failed but made), C(undone) (each call
      undone, with C(call), C(undone) and C(error)), C(catalog_as_before) (C(true) only when the
      catalog is exactly as it was, C(null) when it could not be read back), C(catalog_state) and
      C(differences).
    - C(catalog_state) is C(as_before); C(same_entries) (the same entries with the same fields, but
      some moved in their directory or cataloged again with the client's defaults for what a
      listing does not show, each named in C(differences)); C(not_as_before); or C(unreadable).
  returned: failure
  type: dict
  sample:
    exit_code: 4
    error: >-
      Could not catalog node SALES: the client refused to catalog the node, or failed (reason code 129):
      [E-1013] The host name "sales2.example.com\x09" is not valid: ...
    reason_code: 129
    failed_step:
      step: 1
      kind: change
      entry: node
      name: SALES
      before: {NODE NAME: SALES, HOST NAME: sales.example.com, SERVICE: '41000', COMMENT: Sales server}
      after: {NODE NAME: SALES, HOST NAME: "sales2.example.com\t", SERVICE: '41000', COMMENT: Sales server}
    landed: null
    undone:
      - call: uncatalog node SALES
        undone: true
        error: null
    catalog_as_before: false
    catalog_state: same_entries
    differences:
      - node SALES was cataloged again
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tarvocat.catalog.plugins.module_utils.catalog_tool import (
    CatalogTool,
    tool_argument_spec,
)
from ansible_collections.tarvocat.catalog.plugins.module_utils.listing import (
    COMMENT,
    DATABASES,
    HOST_NAME,
    NODE_NAME,
    SERVICE,
    find_node,
    node_fields,
    stored_text,
)
from ansible_collections.tarvocat.catalog.plugins.module_utils.texts import FIELDS, option_text


def task_texts(module):
    """The task's texts, each judged for the field that keeps it; None for
    an option not given."""
    return {
        NODE_NAME: option_text(module, 'name', FIELDS[NODE_NAME]),
        HOST_NAME: option_text(module, 'host', FIELDS[HOST_NAME]),
        SERVICE: option_text(module, 'service', FIELDS[SERVICE]),
        COMMENT: option_text(module, 'comment', FIELDS[COMMENT], stored_text),
    }


def wanted_node(module, texts, before):
    """The node's fields as the task asks for them, or None for absent: what
    the task leaves out stays as it is."""
    if module.params['state'] == 'absent':
        return None
    if before is None:
        missing = [option for option, key in (('host', HOST_NAME), ('service', SERVICE)) if texts[key] is None]
        if missing:
            module.fail_json(msg='node %s is not in the catalog: cataloging it needs %s'
                             % (texts[NODE_NAME], ' and '.join(missing)))
    kept = before or {COMMENT: ''}
    wanted = {NODE_NAME: texts[NODE_NAME]}
    for key in (HOST_NAME, SERVICE, COMMENT):
        wanted[key] = kept[key] if texts[key] is None else texts[key]
    return wanted


def command_for(module, name, before, wanted):
    """The tool's command that takes the node from before to wanted."""
    if wanted is None:
        return ['remove-node'] + (['--with-databases'] if module.params['with_databases'] else []) + ['--', name]
    if before is None:
        return ['add-node', '--comment', wanted[COMMENT], '--', name, wanted[HOST_NAME], wanted[SERVICE]]
    options = []
    for key, option in ((HOST_NAME, '--host'), (SERVICE, '--service'), (COMMENT, '--comment')):
        if wanted[key] != before[key]:
            options += [option, wanted[key]]
    return ['change-node'] + options + ['--', name]


def listed(node_before, wanted):
    """The node's map as the catalog lists it once it is as wanted."""
    if wanted is None:
        return None
    node = dict(wanted)
    if node_before is not None and node_before.get(DATABASES):
        node[DATABASES] = node_before[DATABASES]
    return node


def main():
    argument_spec = tool_argument_spec()
    argument_spec.update(
        name=dict(type='raw', required=True),
        host=dict(type='raw'),
        service=dict(type='raw'),
        comment=dict(type='raw'),
        state=dict(type='str', default='present', choices=['present', 'absent']),
        with_databases=dict(type='bool', default=False),
    )
    module = AnsibleModule(argument_spec=argument_spec, supports_check_mode=True)
    texts = task_texts(module)
    tool = CatalogTool(module)

    node_before = find_node(tool.read_catalog(), texts[NODE_NAME])
    before = node_fields(node_before)
    wanted = wanted_node(module, texts, before)
    changed = wanted != before and tool.carry_out(command_for(module, texts[NODE_NAME], before, wanted))[0]

    result = dict(changed=changed, node=listed(node_before, wanted))
    if module._diff:
        result['diff'] = dict(before=node_before, after=result['node'])
    module.exit_json(**result)


if __name__ == '__main__':
    main()
