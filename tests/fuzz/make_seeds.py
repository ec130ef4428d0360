#!/usr/bin/env python3
"""Writes the seed corpus of catalog_fuzzer into tests/fuzz/corpus.

The format is the one catalog_fuzzer.cpp describes: a 7-byte header (flags,
failing get-next node call, failing get-next database call, reported node
count, reported database count, failing allocation, failing JNI call), then
tagged entries whose fields are each a length byte and its bytes.
"""
import pathlib

NODE, DATABASE, NUL_FILLED = 0, 1, 2
NAME_OF_A_NODE = 0xFF


def fields(*texts):
    out = b""
    for text in texts:
        data = text if isinstance(text, bytes) else text.encode()
        out += bytes([len(data)]) + data
    return out


def node(name, comment="", host="host", service="svc", tag=NODE):
    return bytes([tag]) + fields(name, comment, host, service)


def database(alias, name, path="", node_name="", comment="", tag=DATABASE):
    return bytes([tag]) + fields(alias, name, path, node_name, comment)


def database_on_node(alias, name, index, tag=DATABASE):
    return (bytes([tag]) + fields(alias, name, "") + bytes([NAME_OF_A_NODE, index]) +
            fields(""))


def header(flags=0, failing_node=0, failing_database=0, node_count=0, database_count=0,
           failing_allocation=0, failing_jni=0):
    return bytes([flags, failing_node, failing_database, node_count, database_count,
                  failing_allocation, failing_jni])


EXAMPLE = (node("NODE1", "Payroll server", "db1.example.org", "41000") +
           node("NODE2", "", "reports.example.org", "report") +
           database("PAY", "PAYDB", "/data", "NODE1", "Payroll") +
           database("LOC", "LOCDB", "/local") +
           database("ORPHAN", "ORPHDB", "", "NOSUCH") +
           database_on_node("HR", "HRDB", 0))

SEEDS = {
    "empty-directories": header(),
    "example": header(node_count=2, database_count=4) + EXAMPLE,
    "full-width-fields": header() + node("ABCDEFGH", "c" * 30, "h" * 255, "s" * 14) +
        database("ALIAS678", "NAME5678", "p" * 12, "ABCDEFGH", "x" * 30),
    "blanks-and-nuls": header() +
        node(" LEAD", "two words  ", "host name", "svc", tag=NODE | NUL_FILLED) +
        node("N\x00HIDDEN", "\x00gone", "h", "s") +
        database("A B", "D\x00B", "/a b  ", "   ", " lead", tag=DATABASE | NUL_FILLED),
    "bytes-outside-ascii": header() +
        node(b"N\xc3\xa9", b"caf\xe9", b"h\xf0\x9f\x98\x80.example", b"\xc0\x80") +
        database(b"\xed\xa0\x80", b"\xff\xfe", b"\xe0\x80\x80", b"N\xc3\xa9", b"\xf4\x90\x80\x80"),
    "same-names": header() + node("A") + node("a") + node("A", "second") +
        database("D1", "D1", "", "A") + database("D2", "D2", "", "a") + database("D3", "D3", "", "A"),
    "node-scan-fails": header(flags=1) + EXAMPLE,
    "database-scan-fails": header(flags=2) + EXAMPLE,
    "get-next-fails-by-status": header(flags=4, failing_node=2, failing_database=3) + EXAMPLE,
    "get-next-fails": header(failing_node=1, failing_database=1) + EXAMPLE,
    "counts-disagree": header(node_count=200, database_count=0) + EXAMPLE,
    "allocation-fails-once": header(failing_allocation=7) + EXAMPLE,
    "allocations-fail-from-then-on": header(flags=8, failing_allocation=12) + EXAMPLE,
    "first-allocation-fails": header(failing_allocation=1) + EXAMPLE,
    "jni-call-fails": header(failing_jni=40) + EXAMPLE,
    # The first node of a name lost to a failed allocation: its databases
    # join the next node of that name.
    "first-of-two-names-lost": header(failing_allocation=2) + node("TWIN", "first") +
        node("TWIN", "second") + database("D1", "D1", "", "TWIN"),
    # Enough records for the snapshot to take them from blocks of its memory.
    "many-entries": header() + b"".join(node("N%d" % n) for n in range(120)) +
        b"".join(database_on_node("D%d" % d, "D%d" % d, d % 120) for d in range(120)),
}



def write_seeds(folder_name, seeds):
    """Writes each seed under its name into tests/fuzz/FOLDER_NAME."""
    folder = pathlib.Path(__file__).resolve().parent / folder_name
    folder.mkdir(exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    write_seeds("corpus", SEEDS)
