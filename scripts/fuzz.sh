#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang in a build folder of their own and runs them.
#   scripts/fuzz.sh [target|all] [executions] [seconds]
# target: recorddocument, maskfile, databasefile, varianttree, clipboard, amazonreply, searchreplies,
# deliciousreader, pediareader, bdgestreader, nativereader, excelmodel, websynchrolist, backuparchive,
# tsfile, versionlist, manualsource, xliff, phrasebook, csvexchange or all (default);
# executions: libFuzzer's -runs (default 10000); seconds: a time bound as well (default none).
# Inputs that reach new code are kept in <build>/corpus/<target>/, a crashing input is written to
# <build>/crashes/<target>/ and the script fails. TARVISK_FUZZ_SEED fixes the fuzzer's random seed (CI does); TARVISK_FUZZ_BUILD and
# TARVISK_JOBS as for scripts/test.sh (also the number of targets run at a time).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

which="${1:-all}"
runs="${2:-10000}"
seconds="${3:-0}"
build="${TARVISK_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${TARVISK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
targets=(recorddocument maskfile databasefile varianttree clipboard amazonreply searchreplies deliciousreader
         pediareader bdgestreader nativereader excelmodel websynchrolist backuparchive tsfile versionlist
         manualsource xliff phrasebook csvexchange)

# The fixtures each reader is seeded from; databasefile's come from fuzz_seeds.
seeds_of() {
    case "$1" in
    recorddocument) echo "tests/data/xmlmapping tests/data/recorddata tests/data/mask tests/data/query $build/seeds/record" ;;
    maskfile) echo "tests/data/mask tests/data/query" ;;
    databasefile) echo "$build/seeds/database" ;;
    varianttree) echo "tests/data/search_engine" ;;
    clipboard) echo "tests/fuzz/seeds/clipboard" ;;
    backuparchive) echo "tests/fuzz/seeds/backuparchive" ;;
    amazonreply) echo "tests/data/search_engine/amazon" ;;
    tsfile) echo "tests/data/localization datas/languages/references" ;;
    xliff) echo "tests/fuzz/seeds/xliff" ;;
    phrasebook) echo "tests/fuzz/seeds/phrasebook" ;;
    csvexchange) echo "tests/fuzz/seeds/csvexchange" ;;
    searchreplies) echo "tests/data/search_engine/bdgest tests/data/search_engine/allocine tests/data/search_engine/discogs" ;;
    deliciousreader) echo "tests/fuzz/seeds/deliciousreader" ;;
    pediareader) echo "tests/fuzz/seeds/pediareader" ;;
    bdgestreader) echo "$build/seeds/bdgest" ;;
    nativereader) echo "tests/fuzz/seeds/nativereader" ;;
    excelmodel) echo "$build/seeds/excel tests/fuzz/seeds/excelmodel" ;;
    websynchrolist) echo "tests/fuzz/seeds/websynchrolist" ;;
    versionlist) echo "tests/fuzz/seeds/versionlist" ;;
    manualsource) echo "tests/fuzz/seeds/manualsource" ;;
    esac
}

if [ "$which" != all ]; then
    case " ${targets[*]} " in
    *" $which "*) targets=("$which") ;;
    *) echo "unknown fuzz target: $which (one of: ${targets[*]}, all)" >&2; exit 2 ;;
    esac
fi

bash scripts/install-deps.sh

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g" \
    -DTARVISK_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_seeds tarvisk_access_rows tarvisk_xls_cells $(printf 'fuzz_%s ' "${targets[@]}")

rm -rf "$build/seeds"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/bin/fuzz_seeds" tests/data "$build/seeds"
# The Access database the BDGest reader starts from, written as the tests write theirs.
mkdir -p "$build/seeds/bdgest"
python3 tests/tools/write_jet4_mdb.py tests/fuzz/seeds/bdgestreader.json "$build/seeds/bdgest/collection.mdb"
# The workbook the Excel model starts from (xlwt is a package of the system's own Python).
mkdir -p "$build/seeds/excel"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" tests/tools/write_xls.py tests/fuzz/seeds/excelmodel.json "$build/seeds/excel/workbook.xls"

# Leaks are looked for after every input (libFuzzer's own check). Not at exit: by then Qt has torn
# down its SQL driver registry, and the driver creator it owned shows as lost.
export ASAN_OPTIONS="detect_leaks=1:leak_check_at_exit=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
# Up to TARVISK_JOBS targets at a time, each on one core; their lines come as they end.
fuzz_one() {
    local target="$1"
    local corpus="$build/corpus/$target"
    local crashes="$build/crashes/$target"
    local log="$build/fuzz-$target.log"
    mkdir -p "$corpus" "$crashes"
    local options=(-runs="$runs" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/")
    [ "$seconds" != 0 ] && options+=(-max_total_time="$seconds")
    [ -n "${TARVISK_FUZZ_SEED:-}" ] && options+=(-seed="$TARVISK_FUZZ_SEED")
    # shellcheck disable=SC2046
    if "$build/bin/fuzz_$target" "${options[@]}" "$corpus" $(seeds_of "$target") >"$log" 2>&1; then
        local done_runs coverage features
        done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
        coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
        features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
        echo "fuzz $target: $done_runs executions, coverage $coverage, features $features, no crash"
    else
        echo "fuzz $target: FAILED (log: $log)"
        tail -40 "$log"
        return 1
    fi
}

status="$build/fuzz-status"
rm -rf "$status"
mkdir -p "$status"
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    ( fuzz_one "$target" || touch "$status/$target" ) &
done
wait
failed=()
for target in "${targets[@]}"; do
    [ -e "$status/$target" ] && failed+=("$target")
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzzing failed: ${failed[*]}"; exit 1; }
