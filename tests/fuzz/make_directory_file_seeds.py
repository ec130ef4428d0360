#!/usr/bin/env python3
"""Writes the seed corpus of directory_file_fuzzer into tests/fuzz/directory-file-corpus.

The format is the one directory_file_fuzzer.cpp describes: a flags byte (1
the database directory, 2 the file keeps its own magic, 4 its own checksum,
8 a system call of the reader fails, 16 the path is a folder, with 32 a
FIFO), with flag 8 a fault byte, then the directory file's bytes. The harness seals the magic and the
checksum unless told otherwise, so the checksums here are left 0.
"""
import pathlib
import struct

DATABASE, OWN_MAGIC, OWN_CHECKSUM, CALL_FAILS, NOT_A_FILE, FIFO = 1, 2, 4, 8, 16, 32
OPEN, FSTAT, READ, READ_ENDS_EARLY, SECOND_READ = 0, 1, 2, 3, 4
EIO, EACCES, ENOENT, EMFILE = 0x00, 0x10, 0x20, 0x30
NODE_KIND, DATABASE_KIND = 1, 2
NODE_SIZE, DATABASE_SIZE = 360, 96


def header(kind, entry_size, count, magic=b"VEMOCDIR", version=1):
    return magic + struct.pack("<IIII", version, kind, entry_size, count) + bytes(8)


def field(text, width):
    return text.encode().ljust(width, b" ")[:width]


def node(name, comment, host, service):
    entry = bytearray(NODE_SIZE)
    entry[0:8] = field(name, 8)
    entry[8] = 3  # TCP/IP
    entry[32:62] = field(comment, 30)
    entry[86:341] = field(host, 255)
    entry[341:355] = field(service, 14)
    return bytes(entry)


def database(alias, name, path, node_name, comment, entry_type="1"):
    entry = bytearray(DATABASE_SIZE)
    entry[0:8] = field(alias, 8)
    entry[8:16] = field(name, 8)
    entry[16:28] = field(path, 12)
    entry[28] = ord(entry_type)
    entry[29:31] = struct.pack("<H", 255)
    entry[36:44] = field(node_name, 8)
    entry[64:94] = field(comment, 30)
    return bytes(entry)


NODES = [node("NODE1", "Payroll server", "db1.example.org", "41000"),
         node("NODE2", "", "reports.example.org", "report")]
DATABASES = [database("PAY", "PAYDB", "/data", "NODE1", "Payroll"),
             database("LOC", "LOCDB", "/local", "", "", entry_type="0"),
             database("HR", "HRDB", "", "NODE2", "")]


def node_file(entries=NODES, **fields):
    return header(NODE_KIND, NODE_SIZE, len(entries), **fields) + b"".join(entries)


def database_file(entries=DATABASES, **fields):
    return header(DATABASE_KIND, DATABASE_SIZE, len(entries), **fields) + b"".join(entries)


SEEDS = {
    "nodes": bytes([0]) + node_file(),
    "databases": bytes([DATABASE]) + database_file(),
    "no-nodes": bytes([0]) + node_file([]),
    "no-databases": bytes([DATABASE]) + database_file([]),
    "entries-of-any-bytes": bytes([0]) + node_file([bytes(range(256)) + bytes(104), b"\xff" * 360]),
    "empty-file": bytes([0]),
    "header-cut-short": bytes([DATABASE]) + database_file()[:20],
    "magic-cut-short": bytes([0]) + b"VEMO",
    "entry-cut-short": bytes([DATABASE]) + database_file()[:-10],
    "bytes-after-the-entries": bytes([0]) + node_file() + b"trailing",
    "foreign-magic": bytes([OWN_MAGIC]) + node_file(magic=b"NOTADIR!"),
    "foreign-short": bytes([OWN_MAGIC]) + b"#!/bin/sh\n",
    "other-version": bytes([DATABASE]) + database_file(version=2),
    "other-directory": bytes([0]) + database_file(),
    "other-entry-size": bytes([0]) + header(NODE_KIND, DATABASE_SIZE, 3) + b"".join(DATABASES),
    "count-disagrees": bytes([DATABASE]) + header(DATABASE_KIND, DATABASE_SIZE, 2) + b"".join(DATABASES),
    "count-too-large": bytes([0]) + header(NODE_KIND, NODE_SIZE, 0xFFFFFFFF),
    "checksum-wrong": bytes([OWN_CHECKSUM]) + node_file(),
    "open-fails": bytes([CALL_FAILS, OPEN | EACCES]) + node_file(),
    "open-finds-no-file": bytes([CALL_FAILS, OPEN | ENOENT]) + node_file(),
    "fstat-fails": bytes([DATABASE | CALL_FAILS, FSTAT | EIO]) + database_file(),
    "header-read-fails": bytes([CALL_FAILS, READ | EIO]) + node_file(),
    "entries-read-fails": bytes([DATABASE | CALL_FAILS, READ | SECOND_READ | EMFILE]) + database_file(),
    "file-ends-early": bytes([CALL_FAILS, READ_ENDS_EARLY | SECOND_READ]) + node_file(),
    "entries-read-fails-on-a-bad-checksum": bytes([CALL_FAILS | OWN_CHECKSUM, READ | SECOND_READ | EIO]) +
        node_file(),
    "a-folder": bytes([NOT_A_FILE]),
    "a-fifo": bytes([DATABASE | NOT_A_FILE | FIFO]),
}

folder = pathlib.Path(__file__).resolve().parent / "directory-file-corpus"
folder.mkdir(exist_ok=True)
for name, data in SEEDS.items():
    (folder / name).write_bytes(data)
