#!/usr/bin/env bash
# Fails when a C++ source of the project is not laid out as .clang-format says (Google
# style, 100 columns); `clang-format -i FILE` mends one. The layout is the one of the
# clang-format major version named here: other versions lay some lines out differently, so
# with another one the check is skipped (exit code 77), saying so. CLANG_FORMAT names the
# program to use (default: clang-format-VERSION, else clang-format).
# usage: scripts/check_format.sh [ROOT]
set -euo pipefail
wanted=14
scripts=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$scripts/..}"
program=${CLANG_FORMAT:-}
if [[ -z $program ]]; then
  program=clang-format
  command -v "clang-format-$wanted" >/dev/null && program=clang-format-$wanted
fi
if ! said=$("$program" --version 2>/dev/null); then
  echo "format: skipped: no $program (the layout is clang-format $wanted's)"
  exit 77
fi
if [[ ! $said =~ version\ ([0-9]+)\. || ${BASH_REMATCH[1]} != "$wanted" ]]; then
  echo "format: skipped: the layout is clang-format $wanted's, and $program is: $said"
  exit 77
fi
# Listed first, so that a failing listing or an empty tree fails the check.
sources=$("$scripts/list_sources.sh" .)
[[ -n $sources ]] || { echo "no C++ sources under $PWD" >&2; exit 1; }
bad=()
while IFS= read -r file; do
  "$program" --dry-run --Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done <<<"$sources"
if [[ ${#bad[@]} -gt 0 ]]; then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "format: ${#bad[@]} files differ from .clang-format (clang-format -i FILE mends them)" >&2
  exit 1
fi
echo "format: every source follows .clang-format (by $program, version $wanted)"
