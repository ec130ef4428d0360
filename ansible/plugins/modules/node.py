# SPDX-FileCopyrightText: 2026 the tarvocat developers
# GNU General Public License v3.0+ (see COPYING or https://www.gnu.org/licenses/gpl-3.0.txt)
# SPDX-License-Identifier: GPL-3.0-or-later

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
      - The node's name, 1 to 8 characters; letter case counts.
    type: str
    required: true
  host:
    description:
      - The node's host name.
      - Needed to catalog a node that is not there; left as it is when not given.
    type: str
  service:
    description:
      - The node's service (a port number or a service name).
      - Needed to catalog a node that is not there; left as it is when not given.
    type: str
  comment:
    description:
      - The node's comment, at most 30 bytes; trailing blanks are not kept.
      - Left as it is when not given; empty for a new node.
    type: str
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
      undone, with C(call), C(undone) and C(error)), C(catalog_as_before) (C(true), C(false), or
      C(null) when it could not be read) and C(differences).
  returned: failure
  type: dict
  sample:
    exit_code: 4
    error: >-
      tarvocat-catalog: HostConnectionException (reason code 129): Error cataloging node: [E-1013] The host name
      "bad host" is not valid: ...
    reason_code: 129
    failed_step: null
    landed: null
    undone:
      - call: uncatalog node SALES
        undone: true
        error: null
    catalog_as_before: true
    differences: []
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tarvocat.catalog.plugins.module_utils.catalog_tool import (
    COMMENT,
    DATABASES,
    HOST_NAME,
    NODE_NAME,
    SERVICE,
    CatalogTool,
    find_node,
    node_fields,
    stored_text,
    tool_argument_spec,
)

# The library stores a node's comment in 30 bytes of modified UTF-8 and cuts a
# longer one, which would then never match what the task asks for.
COMMENT_LIMIT = 30


def modified_utf8_length(text):
    """Bytes of the text in the virtual machine's modified UTF-8, which counts
    a character outside the Basic Multilingual Plane as two halves of three."""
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


def refuse_bad_arguments(module):
    params = module.params
    for key in ('name', 'host', 'service'):
        if params[key] is not None and params[key] == '':
            module.fail_json(msg='%s must not be empty' % key)
    comment = stored_text(params['comment'])
    if comment is not None and modified_utf8_length(comment) > COMMENT_LIMIT:
        module.fail_json(msg='comment has %d bytes; a node keeps at most %d'
                         % (modified_utf8_length(comment), COMMENT_LIMIT))


def wanted_node(module, before):
    """The node's fields as the task asks for them, or None for absent."""
    params = module.params
    if params['state'] == 'absent':
        return None
    wanted = node_fields(before) or {NODE_NAME: params['name'], COMMENT: ''}
    for key, param in ((HOST_NAME, 'host'), (SERVICE, 'service'), (COMMENT, 'comment')):
        if params[param] is not None:
            wanted[key] = stored_text(params[param])
    if before is None:
        missing = [param for param in ('host', 'service') if params[param] is None]
        if missing:
            module.fail_json(msg='node %s is not in the catalog: cataloging it needs %s'
                             % (params['name'], ' and '.join(missing)))
    return wanted


def command_for(module, before, wanted):
    """The tool's command that takes the node from before to wanted."""
    name = module.params['name']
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
        name=dict(type='str', required=True),
        host=dict(type='str'),
        service=dict(type='str'),
        comment=dict(type='str'),
        state=dict(type='str', default='present', choices=['present', 'absent']),
        with_databases=dict(type='bool', default=False),
    )
    module = AnsibleModule(argument_spec=argument_spec, supports_check_mode=True)
    refuse_bad_arguments(module)
    tool = CatalogTool(module)

    node_before = find_node(tool.read_catalog(), module.params['name'])
    before = node_fields(node_before)
    wanted = wanted_node(module, before)
    changed = wanted != before and tool.carry_out(command_for(module, before, wanted))

    result = dict(changed=changed, node=listed(node_before, wanted))
    if module._diff:
        result['diff'] = dict(before=node_before, after=result['node'])
    module.exit_json(**result)


if __name__ == '__main__':
    main()
