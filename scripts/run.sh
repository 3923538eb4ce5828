#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

build="${TARVISK_BUILD:-$root/build}"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVISK_BUILD_TESTS=OFF -DTARVISK_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
exec "$build/bin/tarvisk" "$@"
