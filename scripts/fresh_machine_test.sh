#!/usr/bin/env bash
# The README's commands on a fresh Debian 12: makes a minimal system with debootstrap in a
# scratch folder (from the mirror this machine's own apt sources name), copies a clean
# clone of the repository's HEAD into it and, inside it, runs the set-up, build and tests
# of ./test.sh (without the web part unless --web is given) and the set-up and build of
# ./run.sh, which must then stop only for want of a display. Needs root; unmounts and
# removes everything however it ends.
# usage: scripts/fresh_machine_test.sh [--web] [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
web=0 keep=0
for arg in "$@"; do
  case $arg in
    --web) web=1 ;;
    --keep) keep=1 ;;  # leave the system in place (its path is printed) to look into it
    *) echo "usage: $0 [--web] [--keep]" >&2; exit 2 ;;
  esac
done
if [[ $(id -u) -ne 0 ]]; then
  echo "fresh machine: needs root (debootstrap and chroot)" >&2
  exit 1
fi
scripts/setup.sh debootstrap git

# The Debian mirror and the security archive this machine installs from, in either
# format of apt's sources.
sources=$( { cat /etc/apt/sources.list 2>/dev/null || true
             for f in /etc/apt/sources.list.d/*.list; do [[ -f $f ]] && cat "$f"; done
             for f in /etc/apt/sources.list.d/*.sources; do [[ -f $f ]] && cat "$f"; done; } )
uris_for() {  # uris_for SUITE: the URIs that serve SUITE with the main component
  awk -v suite="$1" '
    /^deb / { for (i = 3; i <= NF; i++) if ($i == suite && $0 ~ / main/) { u = $2; if (u ~ /^\[/) u = $3; print u } }
    /^Types:/ { types = $0 } /^URIs:/ { uris = $2 } /^Suites:/ { suites = " " $0 " " }
    /^Components:/ { if (types ~ / deb( |$)/ && suites ~ " " suite " " && $0 ~ / main/) print uris }
    /^$/ { types = uris = suites = "" }
  ' <<<"$sources" | head -1
}
mirror=$(uris_for bookworm)
security=$(uris_for bookworm-security)
if [[ -z $mirror ]]; then
  echo "fresh machine: no Debian 12 (bookworm) mirror in this machine's apt sources" >&2
  exit 1
fi

scratch=$(mktemp -d /var/tmp/trivanta-fresh.XXXXXX)
root=$scratch/root
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  if grep -q " $scratch" /proc/mounts; then
    echo "fresh machine: something is still mounted under $scratch; left in place" >&2
  elif [[ $keep -eq 1 ]]; then
    echo "fresh machine: the system is left in $root"
  else
    rm -rf --one-file-system "$scratch"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

start=$(date +%s)
elapsed() { echo "$(( $(date +%s) - start )) s"; }
echo "fresh machine: debootstrap bookworm from $mirror into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 ||
  { tail -20 "$scratch/debootstrap.log" >&2; exit 1; }
{
  echo "deb $mirror bookworm main"
  echo "deb $mirror bookworm-updates main"
  [[ -n $security ]] && echo "deb $security bookworm-security main"
} >"$root/etc/apt/sources.list"
# The network as this machine reaches it: its name servers, and the certificates it trusts
# (a network that inspects TLS has an authority of its own there), for npm.
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
extra_ca=
if [[ -f /etc/ssl/certs/ca-certificates.crt ]]; then
  cp /etc/ssl/certs/ca-certificates.crt "$root/etc/host-certificates.crt"
  extra_ca=NODE_EXTRA_CA_CERTS=/etc/host-certificates.crt
fi
echo "fresh machine: minimal system made ($(elapsed))"

# A clean clone of what is committed, owned by the new system's root.
git clone --quiet --no-hardlinks "$repo" "$root/root/trivanta"
rm -rf "$root/root/trivanta/.git"  # a newcomer may have a tarball, not a clone

mount_in() {  # mount_in TARGET MOUNT-ARGS...: mount and remember for the clean-up
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}
mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs tmpfs

# inside COMMAND: runs COMMAND in the new system as a newcomer's root shell would.
inside() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb CI=true $extra_ca \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/trivanta && $1"
}
step() {  # step NAME COMMAND: runs COMMAND inside, says how long it took, fails the test if it fails
  local name=$1 from=$SECONDS code=0
  inside "$2" || code=$?
  if [[ $code -ne 0 && ${3:-} != expect-no-display ]]; then
    echo "fresh machine: $name failed (exit $code)" >&2
    exit 1
  fi
  echo "fresh machine: $name: $((SECONDS - from)) s"
  return "$code"
}
# The README's first command: set-up and build; the program itself then stops only because
# there is no display.
code=0
step "./run.sh (set-up and build)" "./run.sh >/root/run.txt 2>&1" expect-no-display || code=$?
said=$(tail -1 "$root/root/run.txt")
if [[ $code -ne 1 || $said != *display* ]]; then
  echo "fresh machine: ./run.sh ended with $code:" >&2
  tail -20 "$root/root/run.txt" >&2
  exit 1
fi
echo "fresh machine: the program started and said: $said"
if [[ $web -eq 1 ]]; then
  step "./test.sh" "./test.sh"
else
  step "./test.sh --no-web" "./test.sh --no-web"
fi
echo "fresh machine: passed in $(elapsed)"
