#!/usr/bin/env bash
# The installed layout: `cmake --install` of the build into a scratch root, where each file
# must land, and the installed harness, started from an empty directory with an empty
# environment, finding its pictures in share/trivanta and running a session.
# usage: install_layout.sh BUILD_DIR DATA_FILE...
set -uo pipefail
build=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.txt" 2>&1 ||
  { cat "$scratch/install.txt"; exit 1; }

expected=(usr/bin/trivanta-headless usr/games/trivanta usr/share/applications/trivanta.desktop
  usr/share/doc/trivanta/changelog.gz usr/share/doc/trivanta/copyright
  usr/share/man/man1/trivanta-headless.1.gz usr/share/man/man6/trivanta.6.gz
  usr/share/man/es/man1/trivanta-headless.1.gz usr/share/man/es/man6/trivanta.6.gz
  usr/share/metainfo/org.trivanta.trivanta.metainfo.xml)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/trivanta.png")
done
for name in "$@"; do expected+=("usr/share/trivanta/$name"); done
(cd "$root" && find . -type f | sed 's|^\./||' | sort) >"$scratch/found.txt"
printf '%s\n' "${expected[@]}" | sort >"$scratch/expected.txt"
diff "$scratch/expected.txt" "$scratch/found.txt" || fail "the installed files differ (< expected, > found)"
for command in usr/bin/trivanta-headless usr/games/trivanta; do
  [[ -x $root/$command ]] || fail "$command is not executable"
done
# The Spanish pages are the Spanish ones, the English pages English.
zcat "$root/usr/share/man/es/man6/trivanta.6.gz" | grep -q "^\.SH NOMBRE" || fail "man/es/man6 is not Spanish"
zcat "$root/usr/share/man/man6/trivanta.6.gz" | grep -q "^\.SH NAME" || fail "man6 is not English"

mkdir -p "$scratch/empty" "$scratch/home" "$scratch/runtime" "$scratch/out"
printf 'wait 100\ndump d.bin\n' >"$scratch/s.txt"
(cd "$scratch/empty" && env -i PATH=/usr/bin:/bin HOME="$scratch/home" \
  XDG_RUNTIME_DIR="$scratch/runtime" "$root/usr/bin/trivanta-headless" --script "$scratch/s.txt" \
  --out "$scratch/out" --grace 0 --verbose >/dev/null 2>"$scratch/said.txt")
code=$?
[[ $code -eq 3 ]] || fail "the installed harness ended with $code: $(cat "$scratch/said.txt")"
grep -q "imágenes de $root/usr/share/trivanta;" "$scratch/said.txt" ||
  fail "the installed harness said: $(cat "$scratch/said.txt")"
[[ $(stat -c %s "$scratch/out/d.bin" 2>/dev/null) == 307200 ]] || fail "no dump of the screen"
[[ -z $(ls -A "$scratch/empty") ]] || fail "files left in the current directory"
exit $((failures > 0))
