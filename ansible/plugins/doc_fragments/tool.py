# SPDX-FileCopyrightText: 2026 the tarvocat developers
# GNU General Public License v3.0+ (see COPYING or https://www.gnu.org/licenses/gpl-3.0.txt)
# SPDX-License-Identifier: GPL-3.0-or-later

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment:
    """What every module of tarvocat.catalog takes and has."""

    DOCUMENTATION = r'''
options:
  catalog_dir:
    description:
      - The catalog folder of the stand-in client, passed to the tool as C(--catalog).
      - When not set, the tool works on the client's own catalog (the stand-in's
        C($VEMO_CATALOG_DIR), else C(~/.vemo/catalog) of the remote user).
    type: path
  executable:
    description:
      - The catalog tool, C(tarvocat-catalog), by name on the remote C(PATH) or by its path.
    type: str
    default: tarvocat-catalog
attributes:
  action_group:
    support: full
    membership:
      - tarvocat.catalog.all
  platform:
    platforms: posix
requirements:
  - The package C(tarvocat-catalog) (or the tool from a build) on the managed machine.
notes:
  - Every read and change goes through the tool and its JSON results. A change of
    several calls that fails is undone by the tool; the failed task says what was
    undone and whether the catalog is as it was before.
  - The catalog has no call that changes an entry in place, so a change uncatalogs
    the entry and catalogs it again. What the listing does not show of it (a node's
    protocol, a database's authentication and principal) then has the client's
    defaults; the tool's warning about that reaches Ansible as a warning.
'''
