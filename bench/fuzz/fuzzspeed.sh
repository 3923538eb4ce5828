#!/usr/bin/env bash
# Executions per second of fuzz targets, each beside a baseline build of the same target run
# in the same round (interleaved, one core each, the same random seed and seeds).
#   bench/fuzz/fuzzspeed.sh <baseline bin folder> <bin folder> <seconds> <target>[=<baseline target>]...
# The folders are the bin/ of two clang fuzz builds (scripts/fuzz.sh's build-fuzz, and the
# baseline's bin/ and lib/ copied aside together: its targets then load its own libraries);
# seeds come from <bin folder>/../seeds (scripts/fuzz.sh writes them).
# A target new in the build names the baseline's target it takes over from (excelcells=excelmodel).
# Prints a table: target, baseline exec/s, exec/s, ratio.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
baseline="$(cd "$1" && pwd)"
current="$(cd "$2" && pwd)"
seconds="$3"
shift 3
build="$(cd "$current/.." && pwd)"
export ASAN_OPTIONS="detect_leaks=1:leak_check_at_exit=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

seeds_of() {
    grep "^$1 " "$root/tests/fuzz/seedfolders.txt" | cut -d' ' -f2- | sed "s|{generated}|$build/seeds|g"
}

# exec/s of one run: <library folder> <binary> <seed folders>...
rate() {
    local libraries="$1"
    local binary="$2"
    shift 2
    rm -rf "$scratch/corpus" && mkdir -p "$scratch/corpus"
    # A build that crashes (on a seed a later build mended) has no rate.
    if (cd "$root" && LD_LIBRARY_PATH="$libraries" "$binary" -seed=1 -max_total_time="$seconds" -print_final_stats=1 \
        -print_funcs=0 -timeout=30 -artifact_prefix="$scratch/" "$scratch/corpus" "$@" >"$scratch/log" 2>&1); then
        sed -n 's/^stat::average_exec_per_sec: *//p' "$scratch/log" | tail -1
    else
        echo crashed
    fi
}

printf '%-16s %14s %10s %7s\n' target "baseline/s" "exec/s" ratio
for pair in "$@"; do
    target="${pair%%=*}"
    old="${pair#*=}"
    # shellcheck disable=SC2046
    before=$(rate "$baseline/../lib" "$baseline/fuzz_$old" $(seeds_of "$old"))
    # shellcheck disable=SC2046
    after=$(rate "$current/../lib" "$current/fuzz_$target" $(seeds_of "$target"))
    ratio=$(awk -v a="$after" -v b="$before" 'BEGIN { if (a ~ /^[0-9]+$/ && b ~ /^[0-9]+$/ && b > 0) printf "%.1f", a / b; else print "-" }')
    name="$target"
    [ "$old" != "$target" ] && name="$target ($old)"
    printf '%-16s %14s %10s %7s\n' "$name" "$before" "$after" "$ratio"
done
