#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0
"""Writes the seed corpus of store_fuzzer into tests/fuzz/store-corpus.

The format is the one store_fuzzer.cpp describes: operations, each an
operation byte (the kind in bits 0-2, 8 when a fault byte follows, the name in
bits 4-7), a node byte for a database to catalog (16: a local one), then the
fault byte (the call in bits 0-2, its number less one in bits 3-4, the error
in bits 5-6).
"""
from make_seeds import write_seeds

CATALOG_NODE, UNCATALOG_NODE, CATALOG_DATABASE, UNCATALOG_DATABASE, SCAN_NODES, SCAN_DATABASES, LAY_DOWN_NODES = range(7)
HAS_FAULT, LOCAL = 8, 16
OPEN, FSTAT, READ, WRITEV, FSYNC, RENAME = range(6)
EIO, EACCES, ENOSPC, CRASH = 0x00, 0x20, 0x40, 0x60


def op(kind, name=0, node=None, fault=None):
    data = bytes([kind | name << 4 | (HAS_FAULT if fault is not None else 0)])
    if kind == CATALOG_DATABASE:
        data += bytes([node if node is not None else LOCAL])
    if fault is not None:
        call, number, error = fault
        data += bytes([call | (number - 1) << 3 | error])
    return data


def fault(call, number=1, error=EIO):
    return (call, number, error)


BUILD = (op(CATALOG_NODE, 1) + op(CATALOG_NODE, 2) + op(CATALOG_DATABASE, 1, node=1) +
         op(CATALOG_DATABASE, 2) + op(SCAN_NODES) + op(SCAN_DATABASES))

SEEDS = {
    "build-and-scan": BUILD,
    "refusals": BUILD + op(CATALOG_NODE, 1) + op(UNCATALOG_NODE, 9) + op(CATALOG_DATABASE, 1, node=3) +
        op(UNCATALOG_DATABASE, 9),
    "remove-all": BUILD + op(UNCATALOG_DATABASE, 1) + op(UNCATALOG_DATABASE, 2) + op(UNCATALOG_NODE, 2) +
        op(UNCATALOG_NODE, 1) + op(SCAN_NODES) + op(SCAN_DATABASES),
    "lock-open-fails": BUILD + op(CATALOG_NODE, 3, fault=fault(OPEN, 1, EACCES)),
    "read-fails-in-a-change": BUILD + op(UNCATALOG_NODE, 1, fault=fault(READ, 1)),
    "temporary-open-fails": BUILD + op(CATALOG_NODE, 3, fault=fault(OPEN, 3, ENOSPC)),
    "write-fails": BUILD + op(CATALOG_DATABASE, 3, node=2, fault=fault(WRITEV, 1, ENOSPC)),
    "file-flush-fails": BUILD + op(CATALOG_NODE, 3, fault=fault(FSYNC, 1)),
    "folder-flush-fails-after-rename": BUILD + op(CATALOG_NODE, 3, fault=fault(FSYNC, 2)),
    "rename-fails": BUILD + op(UNCATALOG_DATABASE, 1, fault=fault(RENAME, 1, EACCES)),
    "crash-in-the-write": BUILD + op(CATALOG_NODE, 3, fault=fault(WRITEV, 1, CRASH)) + op(SCAN_NODES) +
        op(CATALOG_NODE, 4),
    "crash-before-rename": BUILD + op(CATALOG_DATABASE, 3, fault=fault(RENAME, 1, CRASH)) +
        op(SCAN_DATABASES) + op(UNCATALOG_DATABASE, 1),
    "crash-after-rename": BUILD + op(UNCATALOG_NODE, 2, fault=fault(FSYNC, 2, CRASH)) + op(SCAN_NODES),
    "scan-read-fails": BUILD + op(SCAN_NODES, fault=fault(READ, 2)) + op(SCAN_DATABASES, fault=fault(FSTAT)),
    "lay-down-nodes": BUILD + op(LAY_DOWN_NODES) + op(SCAN_NODES) + op(CATALOG_NODE, 7),
    "lay-down-fails": BUILD + op(LAY_DOWN_NODES, fault=fault(WRITEV, 1, ENOSPC)) + op(SCAN_NODES),
    "first-change-crashes": op(CATALOG_NODE, 5, fault=fault(RENAME, 1, CRASH)) + op(CATALOG_NODE, 5),
}

if __name__ == "__main__":
    write_seeds("store-corpus", SEEDS)
