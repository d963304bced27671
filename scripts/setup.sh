#!/usr/bin/env bash
# Installs what is missing, and nothing when it is all there: the packages the build and the
# tests need (debian/control's Build-Depends, read by scripts/build_deps.sh), or the packages
# named on the command line. On Debian it uses apt-get (as root);
# elsewhere, or without root, it says exactly what to install and stops.
# usage: scripts/setup.sh [PACKAGE...]
set -euo pipefail

packages=("$@")
if [[ ${#packages[@]} -eq 0 ]]; then
  mapfile -t packages < <("$(dirname "$0")/build_deps.sh")
fi

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "This set-up knows Debian's packages only. Install the equivalents of:" >&2
  echo "  ${packages[*]}" >&2
  exit 1
fi
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
