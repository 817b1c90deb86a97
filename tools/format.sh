#!/usr/bin/env bash
# Formats the C++ sources as the project's .clang-format says; with --check it changes nothing
# and fails, naming each place, if a source is not formatted so (the tests run it that way).
# Usage: bash tools/format.sh [--check]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

# The files git tracks (and new ones it does not ignore); outside a git checkout, every source
# under the project's folders.
if listed=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' 2>/dev/null); then
    mapfile -t files < <(printf '%s\n' "$listed" | while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
    mapfile -t files < <(find app bench controls core editor fuzz tests tools -name '*.cpp' -o -name '*.h')
fi

if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${files[@]}"
else
    clang-format -i "${files[@]}"
fi
