#!/usr/bin/env bash
# Installs what is missing, builds the program, its helper programs and its data folder (nothing
# else: no test or benchmark can stop it) and starts it with the given arguments.
# TARVISK_BUILD (default <root>/build), TARVISK_JOBS as for scripts/test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The installation's and the build's messages go to standard output: the error output is the
# program's own.
exec 3>&2 2>&1
bash scripts/install-deps.sh

build="${TARVISK_BUILD:-$root/build}"
jobs="${TARVISK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
source scripts/compiler-cache.sh
# Line tables only (-g1, as scripts/bench.sh, whose tree shares the compiler cache): enough for a
# backtrace, and a quarter to a third less compile time than full debug information.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DTARVISK_BUILD_TESTS=OFF -DTARVISK_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs" --target tarvisk_program
exec 2>&3 3>&- "$build/bin/tarvisk" "$@"
