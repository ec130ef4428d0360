# SPDX-FileCopyrightText: 2026 the tarvocat developers
# GNU General Public License v3.0+ (see COPYING or https://www.gnu.org/licenses/gpl-3.0.txt)
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the catalog tool for the modules of tarvocat.catalog.

Every read and change of the catalog goes through tarvocat-catalog and its
JSON results; nothing here reads the tool's text output. A change's result
is one JSON object (command, dry_run, changed, steps, warnings, failure),
which ``CatalogTool.change`` turns into Ansible's warnings and, on a failure,
into a failed task that says what was undone and whether the catalog is as
it was before.
"""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import copy
import json
import os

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
# A database as the plan's steps show it: with the node it is on ('' for the
# local system).
PLACED_DATABASE_FIELDS = (DATABASE_NAME, DATABASE_ALIAS, NODE_NAME, PATH, COMMENT)

EXPORT_FORMAT = 'tarvocat-catalog'
EXPORT_VERSION = 1


def tool_argument_spec():
    """The options every module of the collection takes."""
    return dict(
        catalog_dir=dict(type='path'),
        executable=dict(type='str', default='tarvocat-catalog'),
    )


def stored_text(text):
    """A comment or path as the catalog keeps it: the client pads its fields
    with blanks, so trailing blanks are never read back."""
    return None if text is None else text.rstrip(' ')


class CatalogTool:
    """tarvocat-catalog on the managed machine, pointed at one catalog."""

    def __init__(self, module):
        self.module = module
        self.executable = self._find_executable(module.params['executable'])
        self.catalog_dir = module.params['catalog_dir']

    def _find_executable(self, executable):
        if os.sep not in executable:
            return self.module.get_bin_path(executable, required=True)
        if not os.access(executable, os.X_OK):
            self.module.fail_json(msg='the catalog tool %s is not there or cannot be run' % executable)
        return executable

    def _command(self, arguments):
        command = [self.executable]
        if self.catalog_dir is not None:
            command += ['--catalog', self.catalog_dir]
        return command + list(arguments)

    def _run(self, arguments, data=None):
        return self.module.run_command(self._command(arguments), data=data)

    def _fail_without_result(self, arguments, rc, out, err, why):
        self.module.fail_json(
            msg='%s %s %s: %s' % (os.path.basename(self.executable), arguments[0], why,
                                  err.strip() or out.strip() or 'no output'),
            rc=rc, stdout=out, stderr=err)

    def _json_output(self, arguments, rc, out, err):
        try:
            return json.loads(out)
        except ValueError:
            self._fail_without_result(arguments, rc, out, err,
                                      'gave no JSON result (exit code %d)' % rc)
        return None

    def read_catalog(self):
        """The catalog as getCatalog lists it: the local system first."""
        arguments = ['list', '--format', 'json']
        rc, out, err = self._run(arguments)
        if rc != 0:
            self._fail_without_result(arguments, rc, out, err, 'failed (exit code %d)' % rc)
        return self._json_output(arguments, rc, out, err)

    def plan(self, arguments, data=None):
        """The steps that apply's dry run plans (arguments without
        --dry-run): a list, or on a failure the tool's change result, which
        fails the task."""
        arguments = ['apply', '--dry-run', '--format', 'json'] + list(arguments)
        rc, out, err = self._run(arguments, data)
        steps = self._json_output(arguments, rc, out, err)
        if rc != 0 or not isinstance(steps, list):
            self._report(arguments, rc, out, err, steps)
        for step in steps:
            if step['kind'] == 'change':
                self.module.warn(planned_reset_warning(step))
        return steps

    def change(self, arguments, data=None):
        """Runs a changing command with its JSON result and returns that
        result; its warnings become Ansible's. A failed run fails the task."""
        arguments = [arguments[0], '--format', 'json'] + list(arguments[1:])
        rc, out, err = self._run(arguments, data)
        return self._report(arguments, rc, out, err, self._json_output(arguments, rc, out, err))

    def _report(self, arguments, rc, out, err, result):
        if not isinstance(result, dict) or 'failure' not in result:
            self._fail_without_result(arguments, rc, out, err,
                                      'gave no change result (exit code %d)' % rc)
        for warning in result.get('warnings') or []:
            self.module.warn(warning)
        if result['failure'] is not None or rc != 0:
            self._fail_with(result, rc, err)
        return result

    def carry_out(self, command):
        """Runs a command that changes one entry and returns whether the
        catalog changed. In check mode it changes nothing: a change command
        (change-node, change-database) runs as its dry run, which warns of
        what cataloging the entry again resets; an add or a remove, which has
        no dry run, does not run."""
        if not self.module.check_mode:
            return self.change(command)['changed']
        if command[0].startswith('change-'):
            self.change(command[:1] + ['--dry-run'] + command[1:])
        return True

    def _fail_with(self, result, rc, err):
        failure = result['failure'] or {}
        self.module.fail_json(
            msg=failure_message(failure, err),
            changed=bool(result.get('changed')),
            steps=result.get('steps') or [],
            failure=failure,
            rc=rc)


def planned_reset_warning(step):
    """What a change step of a plan resets: an entry cataloged again gets the
    client's defaults for what the listing does not show of it."""
    if step['entry'] == 'node':
        return ("node %s is to be cataloged again: its protocol, which the listing does not show, "
                "will be the client's default, TCP/IP" % step['name'])
    return ("database alias %s is to be cataloged again: its authentication and principal, which the "
            "listing does not show, will be the client's defaults" % step['alias'])


def failure_message(failure, err):
    """The tool's error line and what became of the catalog."""
    message = failure.get('error') or err.strip() or 'the tool failed'
    undone = failure.get('undone') or []
    if undone:
        message += '; undone: %s' % ', '.join(
            undo['call'] if undo.get('undone') else '%s (failed: %s)' % (undo['call'], undo.get('error'))
            for undo in undone)
    state = failure.get('catalog_as_before')
    if state is True:
        message += '; the catalog is as it was before'
    elif state is False:
        message += '; the catalog is not as it was before: %s' % '; '.join(failure.get('differences') or [])
    return message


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
