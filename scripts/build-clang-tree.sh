#!/usr/bin/env bash
# Builds a tree that clang compiles (the test build, the fuzz build):
#   scripts/build-clang-tree.sh <build folder> [cmake --build arguments...]
# clang refuses a precompiled header once a header it read has changed since, and ninja makes the
# header again only when the changed header is newer than it: an upgraded package's headers keep
# the package's older time stamps, so every compile that reaches one would fail, run after run. A
# header whose time stamp alone changed passes (-fpch-validate-input-files-content, in
# cmake/TarviskHelpers.cmake); where its content changed, the precompiled headers clang refuses are
# made again here and the build goes on.
set -euo pipefail
build="$1"
shift

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# The precompiled headers clang refused in the last build, as it names them.
refused() {
    sed -n "s/.*has been modified since the precompiled header '\([^']*\)' was built.*/\1/p" "$log" | sort -u
}

status=0
cmake --build "$build" "$@" 2>&1 | tee "$log" || status=$?
made=()
# Each round makes again those refused; a build stopped by its first failures may name more next time.
while [ "$status" != 0 ]; do
    mapfile -t pchs < <(refused)
    [ ${#pchs[@]} -gt 0 ] || exit "$status"
    for pch in "${pchs[@]}"; do
        case " ${made[*]} " in
        *" $pch "*)
            echo "build: clang still refuses $pch: delete $build and run again." >&2
            exit "$status"
            ;;
        esac
        made+=("$pch")
        echo "build: a header that $pch read has changed since it was made (an upgraded package?): it is made"
        echo "again, and what was compiled with it."
        (cd "$build" && rm -f "$pch")
    done
    status=0
    cmake --build "$build" "$@" 2>&1 | tee "$log" || status=$?
done
exit "$status"
