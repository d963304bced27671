#!/usr/bin/env bash
# The program as a user meets it once installed: `cmake --install` into a scratch root and
# the Debian package unpacked. From each, the installed harness plays a whole session from
# an empty directory with an empty home, gives the same dumps and log as the build tree,
# and leaves nothing there, nor its private directory; the package passes lintian, the
# desktop entry desktop-file-validate, the AppStream metadata appstreamcli.
# usage: scripts/package_test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
e2e=$PWD/tests/e2e
scripts/setup.sh lintian desktop-file-utils appstream dpkg-dev file
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# The reference: the same sessions in the build tree's run directory.
sessions=(sencilla_plana doble pila_cola)
for s in "${sessions[@]}"; do
  mkdir -p "$scratch/reference/$s"
  (cd "$build/run" && ./trivanta-headless --script "$e2e/$s.txt" \
    --out "$scratch/reference/$s" --log "$scratch/reference/$s/log.txt" >/dev/null)
done

# check_tree NAME ROOT: the installed commands, ROOT/usr/games/trivanta and
# ROOT/usr/bin/trivanta-headless.
check_tree() {
  local name=$1 root=$2 here=$scratch/$1
  mkdir -p "$here/empty" "$here/home" "$here/runtime"
  for s in "${sessions[@]}"; do
    mkdir -p "$here/out/$s"
    (cd "$here/empty" && env -i PATH=/usr/bin:/bin HOME="$here/home" \
      XDG_RUNTIME_DIR="$here/runtime" "$root/usr/bin/trivanta-headless" \
      --script "$e2e/$s.txt" --out "$here/out/$s" --log "$here/out/$s/log.txt" \
      --verbose >/dev/null 2>"$here/said.txt") || fail "$name: $s exit $?"
    if diff -r "$scratch/reference/$s" "$here/out/$s" >/dev/null; then
      ok "$name: $s gives the build tree's dumps, shots and log"
    else
      fail "$name: $s differs from the build tree"
    fi
  done
  grep -q "pictures from $root/usr/share/trivanta; screen pieces in $here/runtime/trivanta-" \
    "$here/said.txt" && ok "$name: pictures from the installation, pieces in a private directory" ||
    fail "$name: said $(cat "$here/said.txt")"
  # The window, from usr/games, finds the same pictures; without a display it stops there.
  (cd "$here/empty" && env -i PATH=/usr/bin:/bin HOME="$here/home" \
    XDG_RUNTIME_DIR="$here/runtime" "$root/usr/games/trivanta" --verbose \
    >/dev/null 2>"$here/said.txt") && fail "$name: trivanta ran without a display"
  grep -q "^trivanta: pictures from $root/usr/share/trivanta;" "$here/said.txt" &&
    ok "$name: trivanta in usr/games finds the pictures in usr/share/trivanta" ||
    fail "$name: trivanta said $(cat "$here/said.txt")"
  [[ -z $(ls -A "$here/empty") && -z $(ls -A "$here/home") && -z $(ls -A "$here/runtime") ]] &&
    ok "$name: nothing left in the current directory, the home or the runtime directory" ||
    fail "$name: left $(ls -A "$here/empty" "$here/home" "$here/runtime")"
  local command version code
  for command in usr/games/trivanta usr/bin/trivanta-headless; do
    version=$("$root/$command" --version | head -n 1)
    [[ $version == "$(basename "$command") $(project_version)" ]] &&
      ok "$name: $command --version says $version" || fail "$name: --version said '$version'"
    code=0
    "$root/$command" --no-such-option >/dev/null 2>"$here/usage.txt" || code=$?
    [[ $code -eq 2 ]] && grep -q "Try '$(basename "$command") --help'" "$here/usage.txt" &&
      ok "$name: $command refuses an unknown option with exit code 2" ||
      fail "$name: an unknown option gave $code: $(cat "$here/usage.txt")"
  done
}
project_version() { sed -n 's/^project(trivanta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt; }

# cmake --install into a scratch root, as a package build does.
DESTDIR=$scratch/installed cmake --install "$build" --prefix /usr >/dev/null
check_tree installed "$scratch/installed"
pages=(man6/trivanta.6.gz man1/trivanta-headless.1.gz es/man6/trivanta.6.gz
  es/man1/trivanta-headless.1.gz)
for f in usr/share/applications/trivanta.desktop usr/share/icons/hicolor/16x16/apps/trivanta.png \
  usr/share/icons/hicolor/256x256/apps/trivanta.png "${pages[@]/#/usr/share/man/}" \
  usr/share/metainfo/org.trivanta.trivanta.metainfo.xml; do
  [[ -f $scratch/installed/$f ]] || fail "installed: $f is missing"
done
desktop-file-validate "$scratch/installed/usr/share/applications/trivanta.desktop" &&
  ok "desktop-file-validate finds nothing" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic \
  "$scratch/installed/usr/share/metainfo/org.trivanta.trivanta.metainfo.xml" >"$scratch/as.txt" 2>&1 &&
  ok "appstreamcli validate passes" || { cat "$scratch/as.txt"; fail "appstreamcli validate"; }
for page in "${pages[@]}"; do
  warnings=$(zcat "$scratch/installed/usr/share/man/$page" | LC_ALL=C.UTF-8 MANROFFSEQ='' \
    groff -man -Tutf8 -ww -z 2>&1 || true)
  [[ -z $warnings ]] && ok "the manual page $page has no groff warning" ||
    fail "the manual page $page: $warnings"
done

# The Debian package.
(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch/package"/trivanta_*.deb)
ok "built $(basename "$deb"), depends on: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL"
dpkg-deb -x "$deb" "$scratch/unpacked"
check_tree unpacked "$scratch/unpacked"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>&1 &&
  ok "lintian finds no error and no warning" || { cat "$scratch/lintian.txt"; fail "lintian"; }

if [[ $failures -gt 0 ]]; then
  echo "package: $failures checks failed" >&2
  exit 1
fi
echo "package: installed and packaged program checked"
