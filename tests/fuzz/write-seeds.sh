#!/usr/bin/env bash
# Writes the seeds of the fuzz targets that the fixtures cannot hold as files, into <output>:
#   tests/fuzz/write-seeds.sh <folder of the build's executables> <output>
# record/ and database/ (fuzz_seeds: a dump of every record class, collection databases),
# bdgest/ (the Access database the BDGest reader starts from, written as the tests write
# theirs), excel/ (the Excel workbook), and bdgestrows/ and excelcells/: what the helper programs
# write of those two, which the targets that read the helpers' output start from.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="$(cd "$1" && pwd)"
output="$2"

# Leaks are the targets' business, not the writers'.
export ASAN_OPTIONS="detect_leaks=0"
rm -rf "$output"
mkdir -p "$output/bdgest" "$output/excel" "$output/bdgestrows" "$output/excelcells"
QT_QPA_PLATFORM=offscreen "$bin/fuzz_seeds" "$root/tests/data" "$output"
python3 "$root/tests/tools/write_jet4_mdb.py" "$root/tests/fuzz/seeds/bdgestreader.json" "$output/bdgest/collection.mdb"
# xlwt is a package of the system's own Python.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" "$root/tests/tools/write_xls.py" "$root/tests/fuzz/seeds/excelmodel.json" "$output/excel/workbook.xls"
# The tables the BDGest reader asks for; the first sheet, as the Excel model first asks.
"$bin/tarvisk-access-rows" "$output/bdgest/collection.mdb" ALBUMS AUTEURS SERIES >"$output/bdgestrows/collection.rows"
"$bin/tarvisk-xls-cells" "$output/excel/workbook.xls" 0 >"$output/excelcells/workbook.cells"
