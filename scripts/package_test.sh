#!/usr/bin/env bash
# The program as a user meets it once installed: `cmake --install` into a scratch root and
# the Debian package built by dpkg-buildpackage and unpacked. From each, the installed
# harness plays a whole session from an empty directory with an empty home, gives the same
# dumps and log as the build tree, and leaves nothing there, nor its private directory; every
# installed executable is hardened (hardening-check). The package is built twice, from two
# copies of the source in different folders, and the two builds must give the same bytes; it
# passes lintian, the desktop entry desktop-file-validate, the AppStream metadata appstreamcli.
# The package is built without its tests (nocheck): they ran in the build tree already.
# usage: scripts/package_test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
e2e=$PWD/tests/e2e
scripts/setup.sh @build @developer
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
  chmod 700 "$here/runtime"  # a runtime directory of the user's own, or it is not used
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
  grep -q "imágenes de $root/usr/share/trivanta; pedazos de pantalla en $here/runtime/trivanta-" \
    "$here/said.txt" && ok "$name: pictures from the installation, pieces in a private directory" ||
    fail "$name: said $(cat "$here/said.txt")"
  # The window, from usr/games, finds the same pictures; without a display it stops there.
  (cd "$here/empty" && env -i PATH=/usr/bin:/bin HOME="$here/home" \
    XDG_RUNTIME_DIR="$here/runtime" "$root/usr/games/trivanta" --verbose \
    >/dev/null 2>"$here/said.txt") && fail "$name: trivanta ran without a display"
  grep -q "^trivanta: imágenes de $root/usr/share/trivanta;" "$here/said.txt" &&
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
    [[ $code -eq 2 ]] && grep -q "Pruebe '$(basename "$command") --help'" "$here/usage.txt" &&
      ok "$name: $command refuses an unknown option with exit code 2" ||
      fail "$name: an unknown option gave $code: $(cat "$here/usage.txt")"
  done
}
# check_hardening NAME ROOT: every executable under ROOT has each of dpkg-buildflags'
# hardening features, as hardening-check sees them.
check_hardening() {
  local name=$1 root=$2 exe feature report checked=() before=$failures
  while IFS= read -r exe; do
    [[ $(file -b "$exe") == ELF* ]] || continue
    report=$(hardening-check "$exe" || true)
    for feature in "Position Independent Executable" "Stack protected" \
      "Fortify Source functions" "Read-only relocations" "Immediate binding"; do
      grep -q "^ $feature: yes" <<<"$report" ||
        fail "$name: ${exe#"$root"/}:$(grep "^ $feature:" <<<"$report" || echo " no $feature line")"
    done
    checked+=("${exe#"$root"/}")
  done < <(find "$root" -type f -perm -u+x | sort)
  [[ ${#checked[@]} -ge 2 ]] || fail "$name: hardening-check found ${#checked[@]} executables"
  if [[ $failures -eq $before ]]; then ok "$name: hardening-check finds each feature in ${checked[*]}"; fi
}
project_version() { sed -n 's/^project(trivanta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt; }
release_date() { sed -n 's/^set(TRIVANTA_RELEASE_DATE \([0-9-]*\).*/\1/p' CMakeLists.txt; }

# cmake --install into a scratch root, as a package build does.
DESTDIR=$scratch/installed cmake --install "$build" --prefix /usr >/dev/null
check_tree installed "$scratch/installed"
check_hardening installed "$scratch/installed"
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

# The Debian package, built by dpkg-buildpackage in copies of the source: dpkg-buildpackage
# writes into the folder above. The time stamps are the last commit's (dpkg-buildpackage
# takes the changelog's without one).
if epoch=$(git log -1 --format=%ct 2>/dev/null); then export SOURCE_DATE_EPOCH=$epoch; fi
# copy_source DIR: the project's files (with git: the tracked ones and the new ones not
# ignored), without build folders.
copy_source() {
  mkdir -p "$1"
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
      tar -cf - --null -T -
  else
    tar -cf - --exclude-vcs --exclude='./build*' --exclude='./obj-*' --exclude=./web/node_modules .
  fi | tar -xf - -C "$1"
}
# build_package OPTIONS DIR ARGS...: dpkg-buildpackage in DIR with DEB_BUILD_OPTIONS,
# quiet unless it fails.
build_package() {
  local options=$1 dir=$2
  shift 2
  (cd "$dir" && DEB_BUILD_OPTIONS="$options parallel=$(nproc)" dpkg-buildpackage -us -uc "$@") \
    >"$dir.log" 2>&1 || { cat "$dir.log"; return 1; }
}
version=$(dpkg-parsechangelog -SVersion)
[[ $version == "$(project_version)" ]] && ok "debian/changelog is at the project's version $version" ||
  fail "debian/changelog says $version, CMakeLists.txt $(project_version)"
[[ $(date -u -d "$(dpkg-parsechangelog -SDate)" +%F) == "$(release_date)" ]] &&
  ok "debian/changelog is dated the release date $(release_date)" ||
  fail "debian/changelog is dated $(dpkg-parsechangelog -SDate), the release $(release_date)"
# The first build makes the source package too (without its tests, which ran in the build
# tree); the second, in a deeper folder, is the README's `dpkg-buildpackage -us -uc -b`,
# which runs the tests in the package's own build.
one=$scratch/one two=$scratch/two/elsewhere
copy_source "$one/trivanta-$version"
copy_source "$two/trivanta"
# One after the other, so that a time stamp that gets into a file shows as a difference.
build_package nocheck "$one/trivanta-$version" && build_package "" "$two/trivanta" -b ||
  { fail "dpkg-buildpackage"; exit 1; }
ok "dpkg-buildpackage built $(cd "$one" && echo *.dsc *.deb)"
tested=$(grep -E '^[0-9]+% tests passed' "$two/trivanta.log" || true)
[[ -n $tested ]] && ok "dpkg-buildpackage -b ran the tests in its own build: $tested" ||
  fail "dpkg-buildpackage -b ran no tests"
deb=$one/trivanta_${version}_$(dpkg --print-architecture).deb
ok "the package depends on: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL"
for built in "$one"/*.deb; do
  if cmp "$built" "$two/${built##*/}"; then
    ok "$(basename "$built") is the same, byte for byte, from a second folder"
  else
    fail "$(basename "$built") differs between the two builds"
  fi
done
dpkg-deb -x "$deb" "$scratch/unpacked"
check_tree unpacked "$scratch/unpacked"
check_hardening unpacked "$scratch/unpacked"
# lintian on everything the build made (the .changes names the source package, the .debs
# and the .buildinfo): no error and no warning; the informational tags are shown.
changes=$(ls "$one"/*.changes)
if lintian --pedantic --display-info --fail-on error,warning --tag-display-limit 0 "$changes" \
  >"$scratch/lintian.txt" 2>&1; then
  ok "lintian --pedantic finds no error and no warning"
  grep -E '^[IP]: ' "$scratch/lintian.txt" | sed 's/^/     /' || true
else
  cat "$scratch/lintian.txt"
  fail "lintian"
fi

if [[ $failures -gt 0 ]]; then
  echo "package: $failures checks failed" >&2
  exit 1
fi
echo "package: installed and packaged program checked"
