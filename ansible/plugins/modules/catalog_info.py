# -*- coding: utf-8 -*-
# Copyright (C) 2026 the tarvocat developers.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
module: catalog_info
short_description: Read the Vemo client's catalog
version_added: 0.1.0
description:
  - Returns the node directory and the system database directory of the Vemo
    client's catalog as the C(catalog) list of an export file.
  - It changes nothing.
author:
  - the tarvocat developers (!UNKNOWN)
extends_documentation_fragment:
  - tarvocat.catalog.tool
  - ansible.builtin.action_common_attributes
  - ansible.builtin.action_common_attributes.actiongroups
attributes:
  check_mode:
    support: full
    details: It only reads.
  diff_mode:
    support: N/A
    details: It changes nothing.
seealso:
  - module: tarvocat.catalog.catalog
'''

EXAMPLES = r'''
- name: Read the catalog
  tarvocat.catalog.catalog_info:
  register: listed

- name: Show the host of every node
  ansible.builtin.debug:
    msg: "{{ item['NODE NAME'] }} is on {{ item['HOST NAME'] }}"
  loop: "{{ listed.catalog[1:] }}"

- name: Keep this machine's catalog as an export file on the controller
  ansible.builtin.copy:
    content: "{{ {'format': 'tarvocat-catalog', 'version': 1, 'catalog': listed.catalog} | to_nice_json }}"
    dest: "exports/{{ inventory_hostname }}.json"
    mode: '0644'
  delegate_to: localhost
'''

RETURN = r'''
catalog:
  description:
    - The catalog as the tool's C(list --format json) lists it, the C(catalog) list of an export file.
    - The local system first (its C(NODE NAME) and C(SERVICE) empty), then one map per node in the
      order of the node directory, each with C(NODE NAME), C(HOST NAME), C(SERVICE), C(COMMENT) and,
      when databases are cataloged on it, C(DATABASES), a list of maps with C(DATABASE NAME),
      C(DATABASE ALIAS), C(PATH) and C(COMMENT).
  returned: always
  type: list
  elements: dict
  sample:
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
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tarvocat.catalog.plugins.module_utils.catalog_tool import (
    CatalogTool,
    tool_argument_spec,
)


def main():
    module = AnsibleModule(argument_spec=tool_argument_spec(), supports_check_mode=True)
    module.exit_json(changed=False, catalog=CatalogTool(module, changes=False).read_catalog())


if __name__ == '__main__':
    main()
