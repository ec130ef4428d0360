# -*- coding: utf-8 -*-
# Copyright (C) 2026 the tarvocat developers.

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment:
    """What every module of tarvocat.catalog takes and has."""

    DOCUMENTATION = r'''
options:
  catalog_dir:
    description:
      - The catalog folder of the stand-in client, passed to the tool as C(--catalog).
      - It must be a folder that the user the task runs as can read, and write for a module that
        changes the catalog (in check mode too); an empty folder is an empty catalog. A folder that
        does not exist fails the task rather than stand for an empty catalog, so that a mistyped
        one is told at once; create it first (M(ansible.builtin.file) with C(state=directory)).
      - When not set, the tool works on the client's own catalog (the stand-in's
        C($VEMO_CATALOG_DIR), else C(~/.vemo/catalog) of the remote user).
    type: path
  executable:
    description:
      - The catalog tool, C(tarvocat-catalog), by name on the remote C(PATH) or by its path.
    type: str
    default: tarvocat-catalog
  timeout:
    description:
      - Seconds that each run of the tool may take. A tool that runs longer (one waiting for a
        catalog that another program holds locked, say) is stopped, with everything it started,
        and the task fails; a change stopped midway counts as changed, since it may have changed
        the catalog.
    type: int
    default: 120
attributes:
  action_group:
    support: full
    membership:
      - tarvocat.catalog.all
  platform:
    platforms: posix
requirements:
  - The package C(tarvocat-catalog) (or the tool from a build) on the managed machine, and Python 3.6
    or later there.
notes:
  - Every read and change goes through the tool and its JSON results, which are checked against
    the shape the module expects; anything else fails the task with what was not as expected.
    Every warning of the tool becomes a warning of the task, in check mode as in a real run.
  - Check mode runs the tool's dry run of the very command that the real run would run, which
    makes the same checks and fails where the real run would, but for the client's own
    refusals. C(changed) then tells whether the real run would change anything.
  - A text option takes a text. An unquoted whole number, such as 41000 for a service, is taken
    as its digits; any other value that is not a text (C(1.10), C(yes), a list) is refused, since it
    would be stored as other characters than were typed. Each limit counts bytes of UTF-8 (a
    character outside ASCII takes two or three); a character outside the Basic Multilingual
    Plane, such as an emoji, is refused, since the library would hand it to the client as other
    bytes than UTF-8's.
  - A change of several calls that fails is undone by the tool. The failed task says what was
    undone and what became of the catalog (as it was before; the same entries, but some moved
    in their directory or cataloged again with the client's defaults for what a listing does
    not show, each named; or not as before). C(changed) is true unless the catalog is exactly as
    it was before.
  - The catalog has no call that changes an entry in place, so a change uncatalogs the entry and
    catalogs it again. What the listing does not show of it (a node's protocol, a database's
    authentication and principal) then has the client's defaults; the tool's warning about that
    reaches Ansible as a warning.
'''
