#!/usr/bin/env python3
"""Writes an Excel 97 workbook (BIFF8) from a JSON description, for the Excel import tests.

    write_xls.py <description.json> <workbook.xls>

The description: {"dates_1904": false, "sheets": [{"name": "...", "rows": [[cell, ...], ...]}]}.
A cell is null (left blank), a JSON number or text, or an object: {"v": value, "fmt": "0.00"}
(a number format), {"b": true} (a boolean), {"blank": true} (a blank cell carrying a format).
"""
import json
import sys

import xlwt


def main():
    with open(sys.argv[1], encoding="utf-8") as source:
        description = json.load(source)
    book = xlwt.Workbook(encoding="utf-8")
    book.dates_1904 = bool(description.get("dates_1904", False))
    styles = {}

    def style(fmt):
        if fmt not in styles:
            styles[fmt] = xlwt.easyxf(num_format_str=fmt)
        return styles[fmt]

    for sheet in description["sheets"]:
        target = book.add_sheet(sheet["name"], cell_overwrite_ok=True)
        for r, row in enumerate(sheet.get("rows", [])):
            for c, cell in enumerate(row):
                if cell is None:
                    continue
                if isinstance(cell, dict):
                    if "b" in cell:
                        target.write(r, c, bool(cell["b"]))
                    elif cell.get("blank"):
                        target.write(r, c, None, style(cell.get("fmt", "General")))
                    else:
                        target.write(r, c, cell["v"], style(cell.get("fmt", "General")))
                else:
                    target.write(r, c, cell)
    book.save(sys.argv[2])


if __name__ == "__main__":
    main()
