#!/usr/bin/env bash
# Checks that the C++ lines a branch changed follow .clang-format, and names the files whose
# changed lines do not: the changes since the merge base with main (main, else origin/main),
# uncommitted ones included. On main itself, or where no main is known (a CI clone of one
# branch), nothing is checked: main holds merged work, checked on its branch.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

if ! git rev-parse --git-dir >/dev/null 2>&1; then
    echo "format check: not a git checkout: nothing checked"
    exit 0
fi
main=""
for ref in main origin/main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
        main="$ref"
        break
    fi
done
base=""
if [ -n "$main" ] && [ "$(git rev-parse HEAD)" != "$(git rev-parse "$main")" ]; then
    base="$(git merge-base HEAD "$main" || true)"
fi
if [ -z "$base" ]; then
    echo "format check: on main, or no main to compare with: nothing checked"
    exit 0
fi

# Only C++: the translation sources (.ts) are not TypeScript.
extensions=c,cc,cpp,cxx,h,hh,hpp,hxx
# Its exit status does not tell (0 with differences too): the diff names the files.
diff="$(git clang-format --diff --extensions "$extensions" "$base" 2>&1)" || {
    echo "$diff"
    echo "format check: git clang-format failed"
    exit 1
}
files="$(printf '%s\n' "$diff" | sed -n 's|^+++ b/||p')"
if [ -z "$files" ]; then
    echo "format check: the lines changed since ${base:0:12} follow .clang-format"
    exit 0
fi
printf '%s\n' "$diff"
echo "format check: lines changed since ${base:0:12} do not follow .clang-format (git clang-format ${base:0:12}"
echo "formats them) in:"
printf '    %s\n' $files
exit 1
