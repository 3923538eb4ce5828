#!/usr/bin/env bash
# Checks that a built test tree gets over a header of its precompiled headers that changes under
# it with an older time stamp, as an upgraded package's headers do (scripts/build-clang-tree.sh):
#   scripts/check-pch-rebuild.sh [test build folder]
# The project's one header in a precompiled header, tests/support/testregistry.h, is given an
# older time stamp and one test source is compiled again by clang itself (not served from the
# compiler cache): the precompiled header is taken as it is. Then the header's content changes
# too, by a marker the object must hold: clang refuses the precompiled header, the build makes it
# again and compiles the source with it, through the compiler cache as any build does. The
# header, the precompiled header and the objects are then put back as they were, and a last
# build of the tree has nothing to do. CI runs it (scripts/test.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build="$(realpath "${1:-${TARVISK_TEST_BUILD:-$root/build-test}}")"
header=tests/support/testregistry.h
source=tests/utilities/tst_dialogseam.cpp
export root
source scripts/compiler-cache.sh

fail() {
    echo "precompiled header check: $*" >&2
    exit 1
}
object="$(ninja -C "$build" -t targets all | sed -n "s|^\([^:]*/$(basename "$source").o\): .*|\1|p" | head -1)"
[ -n "$object" ] || fail "$build builds no object of $source"
pch="$(ninja -C "$build" -t query "$object" | sed -n 's#^ *| *\([^ ]*\.pch\)$#\1#p' | head -1)"
[ -n "$pch" ] || fail "$object is compiled without a precompiled header"
grep -qx "#include [<\"]$(basename "$header")[>\"]" "$build/${pch%.pch}" || fail "$pch does not hold $header"

# What the check changes, kept aside: the header; the precompiled header, its target's objects
# and what they go into (the source's object needs that target built); the source's object.
owner="$(dirname "$pch")"
mapfile -t owned < <(cd "$build" && find "$owner" -name '*.o' -type f)
kept=("$pch" "$object" "${owned[@]}")
for file in "${owned[@]}"; do
    mapfile -t -O "${#kept[@]}" kept < <(ninja -C "$build" -t query "$file" | sed -n '/^  outputs:/,$s/^    //p')
done
saved="$(mktemp -d)"
log="$saved/build.log"
restored=0
restore() {
    [ "$restored" = 0 ] || return 0
    restored=1
    cp -p "$saved/header" "$header"
    (cd "$saved/tree" && cp -p --parents -t "$build" "${kept[@]}")
}
trap 'restore; rm -rf "$saved"' EXIT
cp -p "$header" "$saved/header"
mkdir "$saved/tree"
(cd "$build" && cp -p --parents -t "$saved/tree" "${kept[@]}")
touch "$saved/started"
older="2001-01-01 00:00:00"

# A time stamp older than the precompiled header's, the content the same.
touch -d "$older" "$header"
rm -f "$build/$object"
before="$(stat -c %Y "$build/$pch")"
CCACHE_RECACHE=1 bash scripts/build-clang-tree.sh "$build" --target "$object" >"$log" 2>&1 ||
    { cat "$log"; fail "$source did not compile once $header had an older time stamp"; }
! grep -q "has been modified since the precompiled header" "$log" ||
    { cat "$log"; fail "clang refused $pch over a time stamp alone"; }
[ "$(stat -c %Y "$build/$pch")" = "$before" ] || fail "$pch was made again over a time stamp alone"
echo "precompiled header check: $header with an older time stamp: $pch taken as it is"

# The content changed as well, the time stamp still older.
marker="tarvisk-pch-check"
printf '\n[[gnu::used]] static const char tarviskPchCheck[] = "%s";\n' "$marker" >>"$header"
touch -d "$older" "$header"
rm -f "$build/$object"
bash scripts/build-clang-tree.sh "$build" --target "$object" >"$log" 2>&1 ||
    { cat "$log"; fail "$source did not compile once $header had changed"; }
grep -q "has been modified since the precompiled header" "$log" ||
    { cat "$log"; fail "clang took $pch although $header had changed"; }
[ "$(stat -c %Y "$build/$pch")" != "$before" ] || fail "$pch was not made again"
grep -q "$marker" "$build/$object" || fail "$object was not compiled with the changed $header"
echo "precompiled header check: $header changed with an older time stamp: $pch made again, $source compiled with it"

# Every output the check's builds wrote is one put back.
changed="$(cd "$build" && find . -newer "$saved/started" -type f \( -name '*.o' -o -name '*.a' -o -name '*.so' -o -name '*.pch' \
    -o -perm -u+x \) | sed 's|^\./||')"
restore
for file in $changed; do
    case " ${kept[*]} " in
    *" $file "*) ;;
    *) fail "the check's build wrote $file, which it does not put back" ;;
    esac
done
# Nothing is left to do, as before the check.
cmake --build "$build" >"$log" 2>&1 || { cat "$log"; fail "the tree no longer builds"; }
if grep -E '^\[[0-9]+/[0-9]+\] (Building|Linking)' "$log"; then
    fail "the tree was not left as it was: the build above compiled again"
fi
echo "precompiled header check: the tree is as it was"
