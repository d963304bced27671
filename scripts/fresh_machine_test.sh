#!/usr/bin/env bash
# The README's commands on a fresh Debian: makes a minimal system of RELEASE (bookworm,
# Debian 12, the default; trixie, Debian 13) with debootstrap in a scratch folder (from the
# Debian mirror this machine's own apt sources name), copies a clean clone of the
# repository's HEAD into it and, inside it, runs the set-up, build and tests of ./test.sh
# (without the web part unless --web is given) and the set-up and build of ./run.sh, which
# must then stop only for want of a display. With --user they run as a user who is not root
# (made there, without sudo): the first command must stop with one set-up line, which root
# runs as printed, and nothing else is done as root. Needs root; unmounts and removes
# everything however it ends.
# usage: scripts/fresh_machine_test.sh [RELEASE] [--web] [--user] [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
web=0 keep=0 as_user=0 release=bookworm
for arg in "$@"; do
  case $arg in
    --web) web=1 ;;
    --user) as_user=1 ;;
    --keep) keep=1 ;;  # leave the system in place (its path is printed) to look into it
    bookworm | trixie) release=$arg ;;
    *) echo "usage: $0 [bookworm|trixie] [--web] [--user] [--keep]" >&2; exit 2 ;;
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
# A Debian mirror serves every release: the one this machine's sources name for any release
# it knows (its own first) serves RELEASE too, and so does its security archive.
mirror= security=
for suite in "$release" bookworm trixie; do
  [[ -n $mirror ]] || mirror=$(uris_for "$suite")
  [[ -n $security ]] || security=$(uris_for "$suite-security")
done
if [[ -z $mirror ]]; then
  echo "fresh machine: no Debian mirror in this machine's apt sources" >&2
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
echo "fresh machine: debootstrap $release from $mirror into $root"
debootstrap --variant=minbase "$release" "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 ||
  { tail -20 "$scratch/debootstrap.log" >&2; exit 1; }
{
  echo "deb $mirror $release main"
  echo "deb $mirror $release-updates main"
  [[ -n $security ]] && echo "deb $security $release-security main"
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

# A clean clone of what is committed, owned by the newcomer: the new system's root, or a
# user of its own.
home=/root
if [[ $as_user -eq 1 ]]; then
  home=/home/newcomer
  chroot "$root" useradd --create-home --shell /bin/bash newcomer
fi
git clone --quiet --no-hardlinks "$repo" "$root$home/trivanta"
rm -rf "$root$home/trivanta/.git"  # a newcomer may have a tarball, not a clone
[[ $as_user -eq 0 ]] || chroot "$root" chown -R newcomer:newcomer "$home/trivanta"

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

# inside COMMAND: runs COMMAND in the new system as the newcomer's shell would (as root, or
# as the user with --user); as_root COMMAND: as its root, in the root's home.
run_in() {  # run_in USERSPEC HOME COMMAND
  chroot --userspec="$1" "$root" /usr/bin/env -i HOME="$2" TERM=dumb CI=true $extra_ca \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd $2 && $3"
}
inside() {
  if [[ $as_user -eq 1 ]]; then run_in newcomer:newcomer "$home" "cd trivanta && $1"
  else run_in root:root /root "cd trivanta && $1"; fi
}
as_root() { run_in root:root /root "$1"; }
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
if [[ $as_user -eq 1 ]]; then
  # As the user, the first command stops with the set-up line, to be run as root.
  from=$SECONDS code=0
  inside "./run.sh >$home/setup.txt 2>&1 </dev/null" || code=$?
  line=$(sed -n 's/^  //p' "$root$home/setup.txt" | tail -n 1)
  if [[ $code -ne 1 || -z $line ]]; then
    echo "fresh machine: ./run.sh as a user ended with $code and no set-up line:" >&2
    tail -20 "$root$home/setup.txt" >&2
    exit 1
  fi
  if [[ $(grep -c '^  ' "$root$home/setup.txt") -ne 1 ]]; then
    echo "fresh machine: more than one set-up line:" >&2
    cat "$root$home/setup.txt" >&2
    exit 1
  fi
  echo "fresh machine: as a user, ./run.sh said to run as root: $line"
  # Root runs the line as printed; there is no terminal here, so debconf is told not to ask,
  # as on any unattended system.
  from=$SECONDS
  as_root "DEBIAN_FRONTEND=noninteractive $line </dev/null >/root/setup-line.txt 2>&1" ||
    { tail -20 "$root/root/setup-line.txt" >&2; echo "fresh machine: the set-up line failed" >&2; exit 1; }
  echo "fresh machine: root ran the set-up line: $((SECONDS - from)) s"
fi
# The README's first command: set-up and build; the program itself then stops only because
# there is no display (its words name DISPLAY). On a first run it says what it does as it goes.
code=0
step "./run.sh (set-up and build)" "./run.sh >$home/run.txt 2>&1" expect-no-display || code=$?
said=$(tail -1 "$root$home/run.txt")
if [[ $code -ne 1 || $said != *DISPLAY* ]]; then
  echo "fresh machine: ./run.sh ended with $code:" >&2
  tail -20 "$root$home/run.txt" >&2
  exit 1
fi
if ! grep -q '^Building: 100 %$' "$root$home/run.txt"; then
  echo "fresh machine: ./run.sh built without saying how far it had come:" >&2
  cat "$root$home/run.txt" >&2
  exit 1
fi
echo "fresh machine: ./run.sh said $(grep -c . "$root$home/run.txt") lines, from: $(head -1 "$root$home/run.txt")"
echo "fresh machine: the program started and said: $said"
# A second time, with everything built, it says nothing before the program's own words.
inside "./run.sh >$home/again.txt 2>&1" || true
if grep -qE '^(Installing|Configuring|Building)' "$root$home/again.txt"; then
  echo "fresh machine: ./run.sh said more than the program the second time:" >&2
  cat "$root$home/again.txt" >&2
  exit 1
fi
if [[ $web -eq 1 ]]; then
  step "./test.sh" "./test.sh"
else
  step "./test.sh --no-web" "./test.sh --no-web"
fi
echo "fresh machine: $release$([[ $as_user -eq 1 ]] && echo ' as a user') passed in $(elapsed)"
