#!/usr/bin/env python3
"""Generates src/sqlite/unicodetables.cpp, the character mapping tables
of the SQLite Unicode extension, from the Unicode Character Database files.

Only code points assigned in Unicode 5.1 (by DerivedAge.txt) take part, and a
mapping whose target is newer than 5.1 is dropped, so a newer database gives the
5.1 tables.

    tools/gen_unicode_tables.py [--ucd /usr/share/unicode] [--out src/sqlite/unicodetables.cpp]
"""

import argparse
import os
import sys

MAX_AGE = (5, 1)
FOLD_BLOCK = 32
LOWER_BLOCK = 32
UPPER_BLOCK = 64
TITLE_BLOCK = 64
UNACCENT_BLOCK = 32
MAX_UNACCENT_UNITS = 18


def parse_ranges(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = [x.strip() for x in line.split(";")]
            first, _, last = fields[0].partition("..")
            yield int(first, 16), int(last or first, 16), fields[1:]


def read_assigned(ucd):
    assigned = set()
    for first, last, fields in parse_ranges(os.path.join(ucd, "DerivedAge.txt")):
        age = tuple(int(x) for x in fields[0].split("."))
        if age <= MAX_AGE:
            assigned.update(range(first, last + 1))
    return assigned


def read_unicode_data(ucd, assigned):
    chars = {}
    with open(os.path.join(ucd, "UnicodeData.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            cp = int(fields[0], 16)
            if cp in assigned:
                chars[cp] = fields
    return chars


def read_folding(ucd, assigned):
    fold = {}
    for first, _, fields in parse_ranges(os.path.join(ucd, "CaseFolding.txt")):
        if fields[0] in ("C", "S"):
            target = int(fields[1], 16)
            if first in assigned and target in assigned:
                fold[first] = target
    return fold


def mappable(cp):
    return 0 < cp < 0xFFFF and not 0xD800 <= cp <= 0xDFFF


def to_units(cps):
    units = []
    for cp in cps:
        if cp > 0xFFFF:
            cp -= 0x10000
            units += [0xD800 + (cp >> 10), 0xDC00 + (cp & 0x3FF)]
        else:
            units.append(cp)
    return units


def simple_case(chars, assigned, field, fallback=None):
    table = {}
    for cp, fields in chars.items():
        text = fields[field] or (fields[fallback] if fallback is not None else "")
        if text:
            target = int(text, 16)
            if target in assigned and target != cp:
                table[cp] = target
    return table


def unaccent_table(chars):
    names = {}
    for cp, fields in chars.items():
        if not fields[1].startswith("<"):
            names[fields[1]] = cp
    memo = {}

    def combining(cp):
        return cp in chars and chars[cp][2] in ("Mn", "Mc", "Me")

    def form(cp):
        if cp in memo:
            return memo[cp]
        memo[cp] = [cp]  # guards against cycles while the form is built
        result = [cp]
        fields = chars.get(cp)
        if fields is None or combining(cp) or 0xAC00 <= cp <= 0xD7A3:
            pass
        elif cp in (0x00C6, 0x00E6, 0x0152, 0x0153):
            result = [ord(x) for x in {0xC6: "AE", 0xE6: "ae", 0x152: "OE", 0x153: "oe"}[cp]]
        elif fields[5]:
            parts = [int(x, 16) for x in fields[5].split() if not x.startswith("<")]
            out = []
            for part in parts:
                if not combining(part):
                    out += form(part)
            if out:
                result = out
        else:
            words = fields[1].split(" ")
            if "WITH" in words:
                base = " ".join(words[: words.index("WITH")])
                if base in names:
                    result = form(names[base])
        memo[cp] = result
        return result

    table = {}
    for cp in chars:
        if mappable(cp):
            units = to_units(form(cp))
            if units != [cp]:
                if len(units) > MAX_UNACCENT_UNITS:
                    sys.exit("unaccented form of U+%04X is too long" % cp)
                table[cp] = units
    return table


def blocks_of(values, block_size):
    """Splits 65536 values into de-duplicated blocks: (index, flat blocks)."""
    index, blocks, seen = [], [], {}
    for start in range(0, 0x10000, block_size):
        block = tuple(values[start:start + block_size])
        if block not in seen:
            seen[block] = len(blocks)
            blocks.append(block)
        index.append(seen[block])
    return index, [v for b in blocks for v in b]


def emit_array(out, ctype, name, values, per_line=16):
    out.append("const %s %s[%d] = {" % (ctype, name, len(values)))
    for i in range(0, len(values), per_line):
        out.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    out.append("};")
    out.append("")


def emit_case_table(out, name, table, block_size):
    # Deltas (target - unit, modulo 2^16) de-duplicate far better than targets.
    values = [0] * 0x10000
    for cp, target in table.items():
        if mappable(cp):
            values[cp] = (target - cp) & 0xFFFF
    index, flat = blocks_of(values, block_size)
    emit_array(out, "quint16", name + "Index", index)
    emit_array(out, "quint16", name + "Blocks", flat)


def emit_unaccent(out, table):
    pool, offsets, values = [], {}, [0] * 0x10000
    for cp in sorted(table):
        units = tuple(table[cp])
        if units not in offsets:
            offsets[units] = len(pool)
            pool += units
        values[cp] = (offsets[units] << 5) | len(units)
    index, flat = blocks_of(values, UNACCENT_BLOCK)
    emit_array(out, "quint16", "unaccentIndex", index)
    emit_array(out, "quint32", "unaccentBlocks", flat, 8)
    emit_array(out, "quint16", "unaccentPool", pool)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ucd", default="/usr/share/unicode")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "src", "database", "sqlite", "unicodetables.cpp"))
    args = parser.parse_args()

    assigned = read_assigned(args.ucd)
    chars = read_unicode_data(args.ucd, assigned)
    fold = read_folding(args.ucd, assigned)
    lower = simple_case(chars, assigned, 13)
    upper = simple_case(chars, assigned, 12)
    title = simple_case(chars, assigned, 14, fallback=12)
    unaccent = unaccent_table(chars)

    out = [
        "// Generated by tools/gen_unicode_tables.py from the Unicode Character Database,",
        "// restricted to the code points assigned in Unicode 5.1. Do not edit.",
        "// clang-format off",
        "",
        '#include "unicodetables.h"',
        "",
        "namespace UnicodeTables {",
        "",
    ]
    emit_case_table(out, "fold", fold, FOLD_BLOCK)
    emit_case_table(out, "lower", lower, LOWER_BLOCK)
    emit_case_table(out, "upper", upper, UPPER_BLOCK)
    emit_case_table(out, "title", title, TITLE_BLOCK)
    emit_unaccent(out, unaccent)
    out.append("} // namespace UnicodeTables")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
