#!/usr/bin/env bash
# Installs the .deb from BUILD_DIR with apt into a fresh minimal Debian 12 root (debootstrap,
# as root, with Debian's package registry reachable) and tries it there: only what its Depends
# line brings is installed, so a missing dependency shows as a failure here.
set -euo pipefail
build=${1:?usage: package-chroot-check.sh BUILD_DIR}
deb=$(ls -t "$build"/mirevo_*.deb | head -n 1)
root=$(mktemp -d)
cleanup() { umount "$root/proc" 2>/dev/null || true; rm -rf "$root"; }
trap cleanup EXIT

command -v debootstrap >/dev/null || apt-get install -y -qq --no-install-recommends debootstrap
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
cp "$deb" "$root/tmp/mirevo.deb"
mount -t proc proc "$root/proc"
chroot "$root" /bin/sh -eu -c '
  export DEBIAN_FRONTEND=noninteractive HOME=/tmp XDG_CONFIG_HOME=/tmp/config
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends /tmp/mirevo.deb man-db >/dev/null
  cd /tmp
  mirevo --version
  code=$(mirevo code --random 7)
  for picture in p.png p.jpg p.webp p.tiff; do
    mirevo render --random 7 --size 2cmx2cm --dpi 150 -o "$picture"
    test "$(mirevo code --from-image "$picture")" = "$code"
  done
  man -l /usr/share/man/man1/mirevo.1.gz | grep -q -- --region
  ! ldd /usr/libexec/mirevo/mirevo-desktop | grep "not found"
'
echo "chroot package check passed: $(basename "$deb")"
