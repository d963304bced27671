#!/usr/bin/env bash
# Fails when a C++ source of the project is not laid out as .clang-format says (Google
# style, 100 columns); `clang-format -i FILE` mends one.
# usage: scripts/check_format.sh [ROOT]
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$scripts/..}"
# Listed first, so that a failing listing or an empty tree fails the check.
sources=$("$scripts/list_sources.sh" .)
[[ -n $sources ]] || { echo "no C++ sources under $PWD" >&2; exit 1; }
bad=()
while IFS= read -r file; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done <<<"$sources"
if [[ ${#bad[@]} -gt 0 ]]; then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "format: ${#bad[@]} files differ from .clang-format (clang-format -i FILE mends them)" >&2
  exit 1
fi
echo "format: every source follows .clang-format"
