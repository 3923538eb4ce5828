#!/usr/bin/env bash
# Installs what is missing, builds the test build (sanitizers on) and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

# The lines this branch changed follow .clang-format; told at the end, after the tests.
format_status=0
bash scripts/check-format.sh || format_status=$?

build="${TARVISK_TEST_BUILD:-$root/build-test}"
jobs="${TARVISK_JOBS:-$(nproc 2>/dev/null || echo 2)}"

source scripts/compiler-cache.sh

# On fewer than 4 build jobs CI keeps to the tests, to stay within half an hour from a clean
# clone on two cores: the benchmarks, measured in their own optimised tree by scripts/bench.sh,
# are left out of the test build (TARVISK_CI_BENCH=ON|OFF decides when set), and the fuzz build
# gives way to the seed replays (below).
if [ "$jobs" -ge 4 ]; then small=0; else small=1; fi
if [ -n "${TARVISK_CI_BENCH:-}" ]; then
    bench="$TARVISK_CI_BENCH"
elif [ "$small" = 0 ]; then
    bench=ON
else
    bench=OFF
fi
if [ "$bench" != ON ]; then
    if [ -n "${TARVISK_CI_BENCH:-}" ]; then
        echo "benchmarks: not built in the test build (TARVISK_CI_BENCH=$bench)"
    else
        echo "benchmarks: not built in the test build (fewer than 4 build jobs)"
    fi
fi

# clang compiles the sanitized tree in about two thirds of GCC's time (the run command's tree stays
# GCC's, so the program is built by both); a tree GCC configured is made again from nothing.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
    echo "test build: $build was configured for another compiler; it is built again with clang"
    rm -rf "$build"
fi
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
    -DCMAKE_C_FLAGS_DEBUG="-O0 -g1" \
    -DTARVISK_SANITIZE=ON \
    -DTARVISK_BUILD_TESTS=ON \
    -DTARVISK_BUILD_BENCH="$bench"
bash scripts/build-clang-tree.sh "$build" -j "$jobs"

# CI shows that the tree gets over a header of its precompiled headers changed under it with an
# older time stamp, as a package upgrade leaves them; the tree is left as it was.
pch_status=0
if [ "${CI:-}" = true ]; then
    bash scripts/check-pch-rebuild.sh "$build" || pch_status=$?
fi

# The fuzz targets, each for a short bound from its seeds; scripts/fuzz.sh runs them longer.
# Their build is a second clang build of every library: on fewer than 4 build jobs it would
# take most of CI's time, and the test build's replays (fuzz/replay_*) feed every target its
# seeds instead. TARVISK_CI_FUZZ_RUNS decides when set (0 skips the fuzz run). Before ctest, so
# that ctest's summary closes the output.
fuzz_status=0
if [ -n "${TARVISK_CI_FUZZ_RUNS:-}" ]; then
    fuzz_runs="$TARVISK_CI_FUZZ_RUNS"
elif [ "$small" = 0 ]; then
    fuzz_runs=2000
else
    fuzz_runs=0
fi
if [ "$fuzz_runs" != 0 ]; then
    echo "fuzzing: $fuzz_runs executions per target"
    TARVISK_FUZZ_SEED=1 bash "$root/scripts/fuzz.sh" all "$fuzz_runs" 10 || fuzz_status=$?
elif [ -n "${TARVISK_CI_FUZZ_RUNS:-}" ]; then
    echo "fuzzing: seeds replayed in the test build (TARVISK_CI_FUZZ_RUNS=0)"
else
    echo "fuzzing: seeds replayed in the test build (fewer than 4 build jobs)"
fi

# Tests get a throw-away HOME and XDG folders; nothing of the user's is touched.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch"
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
export QT_QPA_PLATFORM=offscreen
# Everything the tests use was installed above: a test missing a program fails instead of skipping.
export TARVISK_TEST_TOOLS_REQUIRED=1

cd "$build"
ctest_status=0
# Tests spend much of their time waiting on timers, threads and child processes: two per core
# keep the cores busy, three on a small machine (two cores of a shared machine: 395 s with -j6).
if [ "$small" = 1 ]; then per_core=3; else per_core=2; fi
test_jobs="${TARVISK_TEST_JOBS:-$((jobs * per_core))}"
ctest --output-on-failure -j "$test_jobs" --timeout 600 || ctest_status=$?
[ "$fuzz_status" = 0 ] || echo "fuzzing failed (see above)"
[ "$pch_status" = 0 ] || echo "precompiled header check failed (see above)"
[ "$format_status" = 0 ] || echo "format check failed (see above)"
[ "$ctest_status" = 0 ] && [ "$fuzz_status" = 0 ] && [ "$pch_status" = 0 ] && [ "$format_status" = 0 ]
