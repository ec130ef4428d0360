#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
"""Writes the seed corpus of getcatalog_fuzzer into tests/fuzz/getcatalog-corpus.

The format is the one getcatalog_fuzzer.cpp describes: a 6-byte header
(flags, failing context calls, failing get-next node call, failing get-next
database call, failing allocation, failing JNI call), then the directories'
entries as catalog_fuzzer's seeds have them.
"""
from make_seeds import EXAMPLE, database, database_on_node, node, write_seeds

THREAD_HAS_CONTEXT, NODE_SCAN_FAILS, DATABASE_SCAN_FAILS = 1, 2, 4
STATUS_ONLY, ALLOCATIONS_FROM_THEN_ON, CLOSES_FAIL = 8, 16, 32
QUERY_FAILS, BEGIN_FAILS, END_FAILS, QUERY_WARNS = 1, 2, 4, 8


def header(flags=0, context=0, failing_node=0, failing_database=0, failing_allocation=0,
           failing_jni=0):
    return bytes([flags, context, failing_node, failing_database, failing_allocation, failing_jni])


SEEDS = {
    "empty-directories": header(),
    "example": header() + EXAMPLE,
    "thread-has-context": header(flags=THREAD_HAS_CONTEXT) + EXAMPLE,
    "query-fails": header(context=QUERY_FAILS) + EXAMPLE,
    "query-warns": header(flags=THREAD_HAS_CONTEXT, context=QUERY_WARNS) + EXAMPLE,
    "begin-fails": header(context=BEGIN_FAILS) + EXAMPLE,
    "end-fails": header(context=END_FAILS) + EXAMPLE,
    "node-scan-fails": header(flags=NODE_SCAN_FAILS) + EXAMPLE,
    "node-scan-and-end-fail": header(flags=NODE_SCAN_FAILS, context=END_FAILS) + EXAMPLE,
    "database-scan-fails": header(flags=DATABASE_SCAN_FAILS) + EXAMPLE,
    "closes-fail": header(flags=CLOSES_FAIL) + EXAMPLE,
    "get-next-fails": header(failing_node=2, failing_database=2) + EXAMPLE,
    "get-next-fails-by-status": header(flags=STATUS_ONLY, failing_node=1, failing_database=3) + EXAMPLE,
    "first-allocation-fails": header(failing_allocation=1) + EXAMPLE,
    "allocation-fails-once": header(failing_allocation=3) + EXAMPLE,
    "allocations-fail-from-then-on": header(flags=ALLOCATIONS_FROM_THEN_ON, failing_allocation=4) + EXAMPLE,
    "jni-call-fails": header(failing_jni=30) + EXAMPLE,
    "raising-128-fails": header(flags=NODE_SCAN_FAILS, failing_jni=1),
    "raising-133-fails": header(context=END_FAILS, failing_jni=200) + node("N"),
    "many-entries": header() + b"".join(node("N%d" % n) for n in range(120)) +
        b"".join(database_on_node("D%d" % d, "D%d" % d, d % 120) for d in range(120)),
    "many-entries-allocation-fails": header(failing_allocation=90) +
        b"".join(node("N%d" % n) for n in range(120)),
    "bytes-outside-ascii": header() + node(b"N\xc3\xa9", b"caf\xe9", b"h\xf0\x9f\x98\x80") +
        database(b"D\xff", b"\xed\xa0\x80", b"", b"N\xc3\xa9", b"\xc0\x80"),
}

if __name__ == "__main__":
    write_seeds("getcatalog-corpus", SEEDS)
