#!/usr/bin/env bash
# Builds the Release tree and runs the program's benchmarks, then prints one table of every figure
# beside its baseline measured in the same run: figure, records, value, baseline, ratio, target, met.
#   scripts/bench.sh [sizes...]     (default: 10000 100000 500000)
# The figures that grow with the collection run on generated collections of each size; the others
# on the sizes their users meet (10,000 records to import, export, publish and back up, 1,000 to
# print, the statistics page at every size). Each benchmark takes its medians over
# TARVISK_BENCH_ROUNDS interleaved rounds (default 3). TARVISK_BENCH_BUILD (default: the run
# command's tree, TARVISK_BUILD or <root>/build), TARVISK_JOBS as for scripts/test.sh; TARVISK_BENCH_NO_BUILD=1 runs what is
# built, TARVISK_BENCH_NO_RUN=1 builds and stops (CI on a small machine). The collections are
# kept in <build>/bench-collections between runs, each benchmark's own table in
# <build>/bench-logs/<benchmark>.log and the rows in <build>/bench-logs/figures.tsv.
# The benchmarks work in TMPDIR: where its disk is slow to create and sync files, that cost rules
# the export, import, site and backup figures; a TMPDIR (and TARVISK_BENCH_CACHE) on a tmpfs
# shows the program's own share. They run in the machine's time zone (TZ when set), as users'
# programs do; the table's header names it. Qt Quick's scene graph is the one the caller's
# environment gives, as for a user's command. Where Xvfb is installed, the program's launches
# and views run a second time on an X server it starts, their rows marked "(Xvfb)": a real
# display holds more than the offscreen platform (the windows' backing stores, the X connection).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The run command's tree: the benchmarks measure the program it builds, and its libraries are
# neither moc'ed nor looked up in the compiler cache a second time.
build="${TARVISK_BENCH_BUILD:-${TARVISK_BUILD:-$root/build}}"
source scripts/compiler-cache.sh
jobs="${TARVISK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 500000)
for size in "${sizes[@]}"; do
    [[ "$size" =~ ^[1-9][0-9]*$ ]] || { echo "not a number of records: $size" >&2; exit 2; }
done

# Every benchmark of the table, in the order it runs; those missing from the tree print "not built".
benches=(bench_process bench_application bench_maskdesigner bench_import bench_excelimport bench_export
         bench_publication_site bench_publication_publish bench_backup bench_printing bench_statistics)

if [ "${TARVISK_BENCH_NO_BUILD:-0}" != 1 ]; then
    # The run command's flags (scripts/run.sh): nothing it built is compiled again.
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DTARVISK_BUILD_TESTS=OFF -DTARVISK_BUILD_BENCH=ON >/dev/null
    known="$(cmake --build "$build" -- -t targets all 2>/dev/null | sed -n 's/^\(bench_[a-z_]*\): .*/\1/p')"
    wanted=(tarvisk_program tarvisk_generate)
    for bench in "${benches[@]}"; do
        grep -qx "$bench" <<<"$known" && wanted+=("$bench")
    done
    cmake --build "$build" -j "$jobs" --target "${wanted[@]}"
fi
[ "${TARVISK_BENCH_NO_RUN:-0}" != 1 ] || exit 0

logs="$build/bench-logs"
mkdir -p "$logs"
tsv="$logs/figures.tsv"
: >"$tsv"
export TARVISK_BENCH_TSV="$tsv"
export TARVISK_BENCH_ROUNDS="${TARVISK_BENCH_ROUNDS:-3}"
export TARVISK_BENCH_CACHE="${TARVISK_BENCH_CACHE:-$build/bench-collections}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export LANG="${LANG:-C.UTF-8}"
if [ -n "${TZ:-}" ]; then
    zone="$TZ"
elif [ -f /etc/timezone ]; then
    zone="$(cat /etc/timezone)"
else
    zone="$(readlink /etc/localtime 2>/dev/null | sed 's|.*/zoneinfo/||')"
fi
zone="${zone:-UTC} ($(date +%z))"
mkdir -p "$TARVISK_BENCH_CACHE"

# A row for the table when a benchmark gives none: it is not built, or it failed.
missing() { # figure records state
    printf '%s\t%s\t%s\t\t\t\n' "$1" "$2" "$3" >>"$tsv"
}

run() { # benchmark, its arguments...
    local bench="$1" log="$logs/$1.log" before after
    shift
    if [ ! -x "$build/bin/$bench" ]; then
        missing "$bench" "-" "not built"
        echo "$bench: not built"
        return
    fi
    before="$(wc -l <"$tsv")"
    echo "$bench $*: started $(date -u +%H:%M:%S)"
    # A benchmark ends with 1 when a target of its own table is missed: its rows still count.
    "$build/bin/$bench" "$@" >"$log" 2>&1 || echo "$bench: ended with status $? (see $log)"
    after="$(wc -l <"$tsv")"
    [ "$after" -gt "$before" ] || missing "$bench $*" "-" "failed (see $log)"
}

run bench_process "${sizes[@]}" --runs "$TARVISK_BENCH_ROUNDS"
run bench_application "${sizes[@]}"

# The same on an X server of its own, on the first free display.
xvfb_pid=""
stop_xvfb() { [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; }
trap stop_xvfb EXIT
if command -v Xvfb >/dev/null; then
    display=90
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$logs/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$display" ]; then
        (
            export QT_QPA_PLATFORM=xcb DISPLAY=":$display" TARVISK_BENCH_DISPLAY=Xvfb
            logs="$logs/xvfb"
            mkdir -p "$logs"
            run bench_process "${sizes[@]}" --runs "$TARVISK_BENCH_ROUNDS"
            run bench_application "${sizes[@]}"
        )
    else
        echo "Xvfb did not start (see $logs/xvfb.log): no rows on a real display"
    fi
    stop_xvfb
    xvfb_pid=""
fi
run bench_maskdesigner
run bench_import 10000
run bench_excelimport 10000
run bench_export 10000
run bench_publication_site 10000
if [ -x "$build/bin/bench_publication_publish" ]; then
    run bench_publication_publish 10000
else
    missing "incremental publish of 1% of the records" 10000 "not built"
fi
run bench_backup --records 10000 --rounds "$TARVISK_BENCH_ROUNDS"
run bench_printing 1000
for size in "${sizes[@]}"; do
    run bench_statistics "$size"
done

echo
echo "Medians of $TARVISK_BENCH_ROUNDS interleaved rounds, each figure beside its baseline in the same run" \
    "($(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg), time zone $zone, TMPDIR ${TMPDIR:-/tmp}" \
    "on $(df --output=fstype "${TMPDIR:-/tmp}" 2>/dev/null | tail -1)):"
echo
awk -F'\t' '
function met(value, baseline, target,    op, number, ratio) {
    if (target == "") return "-"
    split(target, part, " ")
    op = part[1]; number = part[2]
    if (number ~ /x$/) {
        if (baseline <= 0) return "-"
        sub(/x$/, "", number)
        value = value / baseline
    }
    if (op == "<") return value < number + 0 ? "met" : "MISSED"
    if (op == "<=") return value <= number + 0 ? "met" : "MISSED"
    if (op == ">") return value > number + 0 ? "met" : "MISSED"
    if (op == ">=") return value >= number + 0 ? "met" : "MISSED"
    return "?"
}
BEGIN {
    print "| figure | records | value | baseline | ratio | target | met |"
    print "|---|---:|---:|---:|---:|---|---|"
}
{
    if ($5 == "") {
        printf "| %s | %s | %s | | | | |\n", $1, $2, $3
        next
    }
    baseline = $4 > 0 ? sprintf("%.1f %s", $4, $5) : "-"
    ratio = $4 > 0 ? sprintf("%.2f", $3 / $4) : "-"
    printf "| %s | %s | %.1f %s | %s | %s | %s | %s |\n", $1, $2, $3, $5, baseline, ratio, ($6 == "" ? "-" : $6), met($3, $4, $6)
}' "$tsv"
