#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang in a build folder of their own and runs them.
#   scripts/fuzz.sh [target|all] [executions] [seconds]
# target: one named in tests/fuzz/seedfolders.txt (with its seed folders; its dictionary, if any,
# in tests/fuzz/dictionaries.txt), or all (default);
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
# Every target of tests/fuzz/seedfolders.txt, in its order.
mapfile -t targets < <(grep -o '^[a-z][a-z0-9]*' tests/fuzz/seedfolders.txt)

# The folders each target is seeded from; the generated ones are written below.
seeds_of() {
    grep "^$1 " tests/fuzz/seedfolders.txt | cut -d' ' -f2- | sed "s|{generated}|$build/seeds|g"
}
# The dictionary of markup a target is given, if any (tests/fuzz/dictionaries.txt).
dictionary_of() {
    grep "^$1 " tests/fuzz/dictionaries.txt | cut -d' ' -f2 || true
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
bash scripts/build-clang-tree.sh "$build" -j "$jobs" --target fuzz_seeds tarvisk_access_rows tarvisk_xls_cells $(printf 'fuzz_%s ' "${targets[@]}")

bash tests/fuzz/write-seeds.sh "$build/bin" "$build/seeds"

# Leaks are looked for after every input (libFuzzer's own check). Not at exit: by then Qt has torn
# down its SQL driver registry, and the driver creator it owned shows as lost. The test build's
# replays of the seeds (tests/fuzz/CMakeLists.txt) check them the same way.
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
    local dictionary
    dictionary="$(dictionary_of "$target")"
    [ -n "$dictionary" ] && options+=(-dict="$root/$dictionary")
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
