#!/usr/bin/env bash
# Brings the catalogue sources in datas/languages/references/ up to date with the texts of src/:
# lupdate adds new texts (unfinished), keeps every translation, and marks texts gone from the
# sources as vanished. The build compiles the sources with lrelease.
#   scripts/update-translations.sh
# Texts looked up by keys made at run time, which lupdate cannot see in the code, are handed to
# it: the collection templates' names and descriptions (by template folder) and the names of
# the languages that have catalogue sources ("fr_language", context BwLocalizationCountries).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

lupdate="$(command -v lupdate || true)"
if [ -z "$lupdate" ] && [ -x /usr/lib/qt5/bin/lupdate ]; then lupdate=/usr/lib/qt5/bin/lupdate; fi
if [ -z "$lupdate" ]; then
    bash scripts/install-deps.sh
    lupdate="$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
{
    echo "// The collection templates' texts, by folder name."
    for folder in datas/collections/templates/*/; do
        name="$(basename "$folder")"
        echo "QT_TRANSLATE_NOOP(\"TarviskTemplate\", \"template_title#$name\")"
        echo "QT_TRANSLATE_NOOP(\"TarviskTemplate\", \"template_desc#$name\")"
    done
    echo "// The languages' names, in their own words."
    for ts in datas/languages/references/tarvisk_*.ts; do
        code="$(basename "$ts" .ts)"
        code="${code#tarvisk_}"
        case "$code" in dependencies_*) continue ;; esac
        echo "QT_TRANSLATE_NOOP(\"BwLocalizationCountries\", \"${code}_language\")"
    done
} > "$work/templates.cpp"

# The dependencies' catalogues ("tarvisk_dependencies_<code>.ts") hold no text of src/.
for ts in datas/languages/references/tarvisk_*.ts; do
    case "$(basename "$ts")" in tarvisk_dependencies_*) continue ;; esac
    "$lupdate" -silent -locations none src "$work/templates.cpp" -ts "$ts"
done
