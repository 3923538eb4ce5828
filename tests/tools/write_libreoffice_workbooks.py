#!/usr/bin/env python3
"""Writes the Excel import's LibreOffice workbooks (tests/data/import/excel/) through LibreOffice.

    write_libreoffice_workbooks.py <folder>

Not run by the tests: the workbooks are committed, so that they are truly what LibreOffice
writes. It needs LibreOffice Calc and its Python bridge (libreoffice-calc-nogui, python3-uno),
which no build or test installs. LibreOffice computes the formulas and saves the sheets with the
"MS Excel 97" filter (BIFF8).
"""
import os
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.lang import Locale
from com.sun.star.util import NumberFormat


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def formulas(desktop, path):
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    sheet = doc.Sheets.getByIndex(0)
    sheet.Name = "Formulas"
    rows = [("number", "=6*7"), ("fraction", "=1/4"), ("date", "=DATE(2009;7;6)"),
            ("text", '="Tar"&"visk"'), ("empty text", '=""'), ("greek", '="Ελληνικά"'),
            ("true", "=1<2"), ("false", "=1>2"), ("division by zero", "=1/0"), ("not available", "=NA()"),
            ("long text", '=REPT("ab";5000)'), ("long greek", '=REPT("Ελ";5000)'), ("reference", "=B2+1")]
    sheet.getCellByPosition(0, 0).setString("Kind")
    sheet.getCellByPosition(1, 0).setString("Result")
    for r, (label, formula) in enumerate(rows, start=1):
        sheet.getCellByPosition(0, r).setString(label)
        sheet.getCellByPosition(1, r).setFormula(formula)
    sheet.getCellByPosition(1, 3).NumberFormat = doc.NumberFormats.getStandardFormat(
        NumberFormat.DATE, Locale("en", "US", ""))
    save(doc, path)


def long_texts(desktop, path):
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    sheet = doc.Sheets.getByIndex(0)
    sheet.Name = "Texts"
    # LibreOffice cuts the 70,000 characters to the 32,767 a cell of the format holds.
    cells = [(("Tarvisk é " * 2000)[:20000], 20000), (("0123456789" * 7000)[:70000], 70000),
             (("Ελληνικά and Latin " * 500)[:9000], 9000), ("after", 5)]
    sheet.getCellByPosition(0, 0).setString("Title")
    sheet.getCellByPosition(1, 0).setString("Length")
    for r, (text, length) in enumerate(cells, start=1):
        sheet.getCellByPosition(0, r).setString(text)
        sheet.getCellByPosition(1, r).setValue(length)
    save(doc, path)


def save(doc, path):
    doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(path)), (prop("FilterName", "MS Excel 97"),))
    doc.close(True)


def main():
    folder = sys.argv[1]
    with tempfile.TemporaryDirectory() as profile:
        pipe = "tarvisk-workbooks-%d" % os.getpid()
        office = subprocess.Popen(["soffice", "--headless", "--norestore", "--nologo",
                                   "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
                                   "--accept=pipe,name=%s;urp;" % pipe], stderr=subprocess.DEVNULL)
        try:
            local = uno.getComponentContext()
            resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
            for _ in range(60):
                try:
                    context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                    break
                except Exception:
                    time.sleep(1)
            else:
                raise SystemExit("LibreOffice did not answer")
            desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
            formulas(desktop, os.path.join(folder, "libreoffice-formulas.xls"))
            long_texts(desktop, os.path.join(folder, "libreoffice-long-texts.xls"))
            try:
                desktop.terminate()
            except Exception:
                pass
        finally:
            office.wait(60)


if __name__ == "__main__":
    main()
