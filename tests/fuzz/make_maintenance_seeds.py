#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

"""Writes the seed corpus of maintenance_fuzzer into tests/fuzz/maintenance-corpus.

The format is the one maintenance_fuzzer.cpp describes: a 6-byte header
(method, flags, failing client calls, how they fail as two bytes, failing JNI
call), the client's message text (a length byte, or 0xFE and a 2-byte length,
then its bytes), then one argument for each parameter: 0xFF for null, or a
text as the message is.
"""
import pathlib

CATALOG_NODE, UNCATALOG_NODE, CATALOG_DATABASE, UNCATALOG_DATABASE = range(4)
THREAD_HAS_CONTEXT = 1
NULL = None

# How a failing client call fails (two bits a call).
ERROR, WARNING, POSITIVE, RESULT_ONLY = range(4)

# The client calls of a call on a thread without a context, in order: the
# end comes after the change, or after the message of a failed change.
GET_CURRENT, BEGIN, CHANGE, MESSAGE = 1, 2, 3, 4
END_AFTER_CHANGE, END_AFTER_MESSAGE = 4, 5


def text(value):
    data = value if isinstance(value, bytes) else value.encode()
    if len(data) >= 0xFE:
        return b"\xfe" + len(data).to_bytes(2, "little") + data
    return bytes([len(data)]) + data


def argument(value):
    return b"\xff" if value is NULL else text(value)


def seed(method, *arguments, flags=0, failing=(), how=ERROR, jni=0,
         message=b"[E-1016] The node directory already holds the node."):
    mask = 0
    kinds = 0
    for call in failing:
        mask |= 1 << (call - 1)
        kinds |= how << (2 * (call - 1))
    return (bytes([method, flags, mask, kinds & 0xFF, kinds >> 8, jni]) + text(message) +
            b"".join(argument(a) for a in arguments))


NODE = ("NODE1", "Payroll server", "db1.example.org", "41000")
DATABASE = ("PAYDB", "PAY", "NODE1", "/data", "Payroll")
E = "\u00e9"          # 2 bytes
EURO = "\u20ac"       # 3 bytes
SMILEY = b"\xed\xa0\xbd\xed\xb8\x80"  # U+1F600 as two 3-byte halves

SEEDS = {
    "catalog-node": seed(CATALOG_NODE, *NODE),
    "catalog-node-no-comment": seed(CATALOG_NODE, "NODE1", NULL, "db1.example.org", "41000"),
    "catalog-node-full-widths": seed(CATALOG_NODE, "ABCDEFGH", "c" * 30, "h" * 255, "s" * 14),
    "catalog-node-over-long": seed(CATALOG_NODE, "ABCDEFGHI", "c" * 31, "h" * 256, "s" * 15),
    "catalog-node-host-over-long": seed(CATALOG_NODE, "N", NULL, "h" * 256, "s"),
    "catalog-node-blanks": seed(CATALOG_NODE, "AB  ", "two  words ", "db example", "41000   "),
    "catalog-node-comment-cut": seed(CATALOG_NODE, "N", "x " + E * 15, "h", "s"),
    "catalog-node-comment-cut-in-a-pair": seed(CATALOG_NODE, "N", b"x " + b"c" * 25 + SMILEY, "h", "s"),
    "catalog-node-three-byte-characters": seed(CATALOG_NODE, EURO * 2, "x " + EURO * 10, "h", "s"),
    "catalog-node-latin1-bytes": seed(CATALOG_NODE, b"N\xe9", b"caf\xe9\x00", b"h", b"s"),
    "catalog-node-null-host": seed(CATALOG_NODE, "N", "c", NULL, "s"),
    "uncatalog-node": seed(UNCATALOG_NODE, "NODE1"),
    "uncatalog-node-two-words": seed(UNCATALOG_NODE, "ab cdefghij"),
    "uncatalog-node-over-long": seed(UNCATALOG_NODE, "ABCDEFGHI"),
    "uncatalog-node-null": seed(UNCATALOG_NODE, NULL),
    "catalog-database": seed(CATALOG_DATABASE, *DATABASE),
    "catalog-database-local": seed(CATALOG_DATABASE, "LOCDB", "LOC", NULL, NULL, NULL),
    "catalog-database-blank-node": seed(CATALOG_DATABASE, " Sa les ", "s1 ", " NODE1", " /p ", ""),
    "catalog-database-null-alias": seed(CATALOG_DATABASE, "D", NULL, "N", "P", "C"),
    "uncatalog-database": seed(UNCATALOG_DATABASE, "PAY"),
    "uncatalog-database-null": seed(UNCATALOG_DATABASE, NULL),
    "thread-has-context": seed(CATALOG_DATABASE, *DATABASE, flags=THREAD_HAS_CONTEXT),
    "query-fails": seed(UNCATALOG_NODE, "NODE1", failing=[GET_CURRENT]),
    "query-gives-no-context": seed(UNCATALOG_NODE, "NODE1", flags=THREAD_HAS_CONTEXT,
                                   failing=[GET_CURRENT], how=WARNING),
    "begin-fails": seed(CATALOG_NODE, *NODE, failing=[BEGIN], how=POSITIVE),
    "change-fails": seed(CATALOG_NODE, *NODE, failing=[CHANGE]),
    "change-warns": seed(UNCATALOG_DATABASE, "PAY", failing=[CHANGE], how=WARNING),
    "change-result-only": seed(CATALOG_DATABASE, *DATABASE, failing=[CHANGE], how=RESULT_ONLY),
    "end-fails": seed(UNCATALOG_DATABASE, "PAY", failing=[END_AFTER_CHANGE]),
    "change-and-end-fail": seed(CATALOG_DATABASE, *DATABASE, failing=[CHANGE, END_AFTER_MESSAGE]),
    "message-511-bytes": seed(UNCATALOG_DATABASE, "PAY", failing=[CHANGE], message=b"m" * 511),
    "message-not-utf8": seed(UNCATALOG_NODE, "NODE1", failing=[CHANGE],
                             message=b"bad \xf0\x9f\x98\x80 \xe9 %s%n \x00 after"),
    "message-fails": seed(UNCATALOG_NODE, "NODE1", failing=[CHANGE, MESSAGE]),
    "conversion-fails": seed(CATALOG_NODE, *NODE, jni=3),
    "raising-fails": seed(CATALOG_DATABASE, *DATABASE, failing=[CHANGE], jni=8),
    "length-refusal-raising-fails": seed(CATALOG_NODE, "ABCDEFGHI", NULL, "h", "s", jni=5),
}

folder = pathlib.Path(__file__).resolve().parent / "maintenance-corpus"
folder.mkdir(exist_ok=True)
for name, data in SEEDS.items():
    (folder / name).write_bytes(data)
