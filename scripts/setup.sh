#!/usr/bin/env bash
# Installs what is missing, and nothing when it is all there: the packages of the groups and
# the packages named on the command line. The groups:
#   @build      what building and the package's tests need (debian/control's Build-Depends,
#               read by scripts/build_deps.sh); the default
#   @developer  the developers' checks that ./test.sh runs (scripts/developer_packages.txt)
#   @web        the web version's tool chain: emscripten (with node-acorn for its optimizer),
#               the three browser engines the page is tested in (Chromium, Firefox ESR and
#               WebKitGTK's WebDriver), a virtual display for WebKitGTK, a sound server for
#               Firefox's null sink, Node.js where none is on the PATH
# On Debian it uses apt-get as root. Without root it prints one line, to run as root, that
# installs all that is missing for both ./run.sh and ./test.sh (every group, with what was
# asked for): the same packages and options as the root path, with the sudo of the system
# only where one is installed. Elsewhere it says what to install and stops.
# --print prints the packages of the groups and names given, one a line, and installs nothing.
# usage: scripts/setup.sh [--print] [@build|@developer|@web|PACKAGE...]
set -euo pipefail
here=$(dirname "$0")
print=0
if [[ ${1:-} == --print ]]; then print=1; shift; fi
[[ $# -gt 0 ]] || set -- @build

packages_of() {  # packages_of GROUP-OR-PACKAGE
  case $1 in
    @build) "$here/build_deps.sh" ;;
    @developer) sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/developer_packages.txt" ;;
    @web)
      echo emscripten node-acorn chromium firefox-esr webkit2gtk-driver xvfb xauth pulseaudio python3
      # A Node.js from elsewhere may already be on the PATH; Debian's is needed only without one.
      command -v node >/dev/null && command -v npm >/dev/null || echo nodejs npm
      ;;
    @*) echo "setup: no group $1" >&2; exit 2 ;;
    *) echo "$1" ;;
  esac
}
# missing_of ARGS...: the packages of ARGS that are not installed, each once.
missing_of() {
  local arg p status
  declare -A seen=()
  for arg in "$@"; do
    for p in $(packages_of "$arg"); do
      [[ -n ${seen[$p]:-} ]] && continue
      seen[$p]=1
      status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
      [[ "$status" == "install ok installed" ]] || echo "$p"
    done
  done
}

if [[ $print -eq 1 ]]; then
  for arg in "$@"; do packages_of "$arg"; done | awk '!seen[$0]++'
  exit 0
fi
if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "This set-up knows Debian's packages only. Install the equivalents of:" >&2
  for arg in "$@"; do packages_of "$arg"; done | sort -u | paste -sd' ' | sed 's/^/  /' >&2
  exit 1
fi
mapfile -t missing < <(missing_of "$@")
[[ ${#missing[@]} -eq 0 ]] && exit 0

install="apt-get install -y --no-install-recommends"
if [[ $(id -u) -ne 0 ]]; then
  mapfile -t missing < <(missing_of "$@" @build @developer @web)
  command="apt-get update && $install ${missing[*]}"
  if command -v sudo >/dev/null; then
    line="sudo apt-get update && sudo $install ${missing[*]}"
  else
    line="su -c '$command'"
  fi
  echo "Some packages are missing: ${missing[*]}" >&2
  echo "Install them (with what ./run.sh and ./test.sh need besides) as root with:" >&2
  echo "  $line" >&2
  exit 1
fi
echo "Installing ${#missing[@]} packages with apt-get: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$install -qq "${missing[@]}" >/dev/null
