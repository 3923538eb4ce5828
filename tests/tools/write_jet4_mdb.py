#!/usr/bin/env python3
"""Writes a small Jet 4 (Access 2000) database file from a JSON description.

    write_jet4_mdb.py <description.json> <output.mdb>

The description: {"tables": [{"name": "ALBUMS", "columns": [{"name": "Titre", "type": "text"}, ...],
"rows": [[value, ...], ...]}, ...]}. Column types: "byte", "int" (16 bits), "long" (32 bits),
"double", "money" (a number), "datetime" ("yyyy-MM-ddThh:mm:ss" or "yyyy-MM-dd"), "text" (at most
255 characters) and "memo" (kept inside the row, so at most about 1000 characters). A value null
is NULL.

Only what a reader needs is written, after the format notes of libmdb's HACKING.md: the header
page, the catalog table MSysObjects on page 2, then per table its definition page, one usage
map and its data pages. There are no indexes, no free-space maps worth the name and no
properties. Texts are stored as uncompressed UCS-2.
"""
import datetime
import json
import struct
import sys

PAGE = 4096
DATA_HEADER = 14  # Jet 4 data page header before the row offsets

TYPES = {
    # name: (code, fixed length or None for variable columns)
    "bool": (0x01, 0),
    "byte": (0x02, 1),
    "int": (0x03, 2),
    "long": (0x04, 4),
    "money": (0x05, 8),
    "double": (0x07, 8),
    "datetime": (0x08, 8),
    "text": (0x0A, None),
    "memo": (0x0C, None),
    "ole": (0x0B, None),
}


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for byte in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


def header_page():
    page = bytearray(PAGE)
    page[0:4] = b"\x00\x01\x00\x00"
    page[4:20] = b"Standard Jet DB\x00"
    page[0x14] = 0x01  # Jet 4
    # Offsets 0x18 to 0x98 are masked with RC4 under the format's fixed key; zeros underneath
    # mean no database key, no password, code page 0 and the general sort order.
    clear = bytearray(128)
    struct.pack_into("<H", clear, 0x3C - 0x18, 1252)
    struct.pack_into("<I", clear, 0x6E - 0x18, 0x409)
    page[0x18:0x18 + 128] = rc4(bytes([0xC7, 0xDA, 0x39, 0x6B]), bytes(clear))
    return page


def ucs2(text):
    return text.encode("utf-16-le")


def days_since_1899(value):
    if "T" in value:
        moment = datetime.datetime.strptime(value, "%Y-%m-%dT%H:%M:%S")
    else:
        moment = datetime.datetime.strptime(value, "%Y-%m-%d")
    delta = moment - datetime.datetime(1899, 12, 30)
    return delta.days + delta.seconds / 86400.0


class Column:
    def __init__(self, number, name, kind):
        self.number = number
        self.name = name
        self.kind = kind
        self.code, self.length = TYPES[kind]
        self.fixed = self.length is not None
        self.offset_f = 0
        self.offset_v = 0


class Table:
    def __init__(self, name, columns, rows, system=False):
        self.name = name
        self.system = system
        self.columns = [Column(i, c["name"], c["type"]) for i, c in enumerate(columns)]
        self.rows = rows
        offset = 0
        var = 0
        for column in self.columns:
            if column.fixed:
                column.offset_f = offset
                offset += column.length
            else:
                column.offset_v = var
                var += 1
        self.fixed_length = offset
        self.var_count = var
        self.tdef_page = 0
        self.data_pages = []

    def row_bytes(self, values):
        count = len(self.columns)
        fixed = bytearray(self.fixed_length)
        null_mask = bytearray((count + 7) // 8)
        var_parts = []
        for column, value in zip(self.columns, values):
            present = value is not None
            if column.kind == "bool":
                # A boolean is its bit of the null mask.
                present = bool(value)
            if present:
                null_mask[column.number // 8] |= 1 << (column.number % 8)
            if column.fixed:
                if value is None or column.kind == "bool":
                    continue
                at = column.offset_f
                if column.kind == "byte":
                    struct.pack_into("<B", fixed, at, int(value))
                elif column.kind == "int":
                    struct.pack_into("<h", fixed, at, int(value))
                elif column.kind == "long":
                    struct.pack_into("<i", fixed, at, int(value))
                elif column.kind == "money":
                    struct.pack_into("<q", fixed, at, int(round(float(value) * 10000)))
                elif column.kind == "double":
                    struct.pack_into("<d", fixed, at, float(value))
                elif column.kind == "datetime":
                    struct.pack_into("<d", fixed, at, days_since_1899(value))
            else:
                if value is None:
                    var_parts.append(None)
                elif column.kind == "text":
                    var_parts.append(ucs2(str(value)))
                else:
                    text = ucs2(str(value))
                    # Memo kept in the row: its length with the "inline" flag, then 8 unused bytes.
                    var_parts.append(struct.pack("<I", len(text) | 0x80000000) + bytes(8) + text)
        row = bytearray(struct.pack("<H", count))
        row += fixed
        offsets = []
        for part in var_parts:
            offsets.append(len(row))
            if part is not None:
                row += part
        eod = len(row)
        row += struct.pack("<H", eod)
        for offset in reversed(offsets):
            row += struct.pack("<H", offset)
        row += struct.pack("<H", len(offsets))
        row += null_mask
        return bytes(row)

    def definition(self, used_pages, free_pages):
        block = bytearray()
        block += struct.pack("<I", 0)  # tdef_len, set below
        block += struct.pack("<I", 0)
        block += struct.pack("<I", len(self.rows))
        block += struct.pack("<I", 0)  # autonumber
        block += b"\x00\x00\x00\x00"
        block += struct.pack("<I", 0)
        block += bytes(8)
        block += b"\x53" if self.system else b"\x4e"
        block += struct.pack("<HHH", len(self.columns), self.var_count, len(self.columns))
        block += struct.pack("<II", 0, 0)  # no index
        block += struct.pack("<II", used_pages, free_pages)
        for column in self.columns:
            flags = 0x02
            if column.fixed:
                flags |= 0x01
            if column.kind == "text":
                length = 510
                misc = 0x409
            elif column.kind in ("memo", "ole"):
                length = 0
                misc = 0x409
            else:
                length = column.length
                misc = 0
            block += struct.pack("<B", column.code)
            block += struct.pack("<I", 0)
            block += struct.pack("<HHHHH", column.number, column.offset_v, column.number, misc, 0)
            block += struct.pack("<BB", flags, 0)
            block += struct.pack("<I", 0)
            block += struct.pack("<HH", column.offset_f, length)
        for column in self.columns:
            name = ucs2(column.name)
            block += struct.pack("<H", len(name)) + name
        block += struct.pack("<H", 0xFFFF)
        page = bytearray(PAGE)
        page[0:2] = b"\x02\x01"
        struct.pack_into("<I", page, 4, 0)
        page[8:8 + len(block)] = block
        struct.pack_into("<I", page, 8, len(block))
        struct.pack_into("<H", page, 2, PAGE - 8 - len(block) - 8)
        return page


def data_page(tdef_page, rows):
    page = bytearray(PAGE)
    page[0:2] = b"\x01\x01"
    struct.pack_into("<I", page, 4, tdef_page)
    struct.pack_into("<H", page, 12, len(rows))
    end = PAGE
    for i, row in enumerate(rows):
        start = end - len(row)
        page[start:end] = row
        struct.pack_into("<H", page, DATA_HEADER + 2 * i, start)
        end = start
    struct.pack_into("<H", page, 2, end - (DATA_HEADER + 2 * len(rows)))
    return page


def split_rows(row_list):
    """Groups the encoded rows into pages."""
    pages = [[]]
    room = PAGE - DATA_HEADER
    for row in row_list:
        need = len(row) + 2
        if need > room and pages[-1]:
            pages.append([])
            room = PAGE - DATA_HEADER
        if need > PAGE - DATA_HEADER:
            raise ValueError("a row longer than a page")
        pages[-1].append(row)
        room -= need
    return pages


def usage_map(pages):
    last = max(pages) if pages else 0
    bitmap = bytearray(last // 8 + 1)
    for page in pages:
        bitmap[page // 8] |= 1 << (page % 8)
    return b"\x00" + struct.pack("<I", 0) + bytes(bitmap)


def build(description):
    catalog_columns = [
        {"name": "Id", "type": "long"},
        {"name": "ParentId", "type": "long"},
        {"name": "Name", "type": "text"},
        {"name": "Type", "type": "int"},
        {"name": "Flags", "type": "long"},
        {"name": "LvProp", "type": "ole"},
    ]
    user_tables = [Table(t["name"], t["columns"], t["rows"]) for t in description["tables"]]
    catalog = Table("MSysObjects", catalog_columns, [], system=True)
    tables = [catalog] + user_tables

    # Pages: 0 header, 1 the usage maps, 2 the catalog's definition, then per table its
    # definition and its data pages; the catalog's own data last, once the numbers are known.
    encoded = {}
    for table in user_tables:
        encoded[table.name] = split_rows([table.row_bytes(row) for row in table.rows])
    catalog.tdef_page = 2
    next_page = 3
    for table in user_tables:
        table.tdef_page = next_page
        next_page += 1
        table.data_pages = list(range(next_page, next_page + len(encoded[table.name])))
        next_page += len(encoded[table.name])
    catalog.rows = [[2, 0, "MSysObjects", 1, 0x80000002 - (1 << 32), None]]
    for table in user_tables:
        catalog.rows.append([table.tdef_page, 0, table.name, 1, 0, None])
    encoded[catalog.name] = split_rows([catalog.row_bytes(row) for row in catalog.rows])
    catalog.data_pages = list(range(next_page, next_page + len(encoded[catalog.name])))
    next_page += len(encoded[catalog.name])

    # Two map rows per table on page 1: the pages it owns, then an empty free-space map.
    maps = []
    for table in tables:
        maps.append(usage_map(table.data_pages))
        maps.append(usage_map([]))
    if sum(len(m) + 2 for m in maps) > PAGE - DATA_HEADER:
        raise ValueError("too many pages for the usage maps")

    pages = [None] * next_page
    pages[0] = header_page()
    pages[1] = data_page(0, maps)
    for index, table in enumerate(tables):
        used = (1 << 8) | (2 * index)
        free = (1 << 8) | (2 * index + 1)
        pages[table.tdef_page] = table.definition(used, free)
        for number, rows in zip(table.data_pages, encoded[table.name]):
            pages[number] = data_page(table.tdef_page, rows)
    return b"".join(bytes(p) for p in pages)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(sys.argv[1], encoding="utf-8") as source:
        description = json.load(source)
    content = build(description)
    with open(sys.argv[2], "wb") as target:
        target.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
