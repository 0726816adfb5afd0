#!/usr/bin/env bash
# Builds the .deb in BUILD_DIR, unpacks it into an empty root and checks it there: every library
# its programs load belongs to a package its Depends line brings in, and the installed command,
# man page and picture formats work.
set -euo pipefail
build=${1:?usage: package-check.sh BUILD_DIR}
build=$(cd "$build" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/mirevo_*.deb | head -n 1)
dpkg-deb -x "$deb" "$root"

# The packages Depends names, and everything they depend on in turn, as this machine has them
# installed (dpkg's own records: no package lists needed).
fields() { tr ',|' '\n\n' | sed 's/(.*)//; s/:any//; s/ //g' | grep . || true; }
closure=$(dpkg-deb -f "$deb" Depends | fields | sort -u)
todo=$closure
while [ -n "$todo" ]; do
  next=$(for p in $todo; do
           dpkg-query -W -f '${Depends},${Pre-Depends}\n' "$p" 2>/dev/null | fields
         done | sort -u | comm -23 - <(printf '%s\n' "$closure"))
  closure=$(printf '%s\n%s\n' "$closure" "$next" | grep . | sort -u)
  todo=$next
done

status=0
for program in "$root/usr/bin/mirevo" "$root/usr/libexec/mirevo/mirevo-desktop" \
               "$root/usr/libexec/mirevo/mirevo-imaging.so"; do
  while read -r lib; do
    [ -n "$lib" ] || continue
    owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null | head -n 1 | cut -d: -f1) ||
      owner=$(dpkg -S "$lib" 2>/dev/null | head -n 1 | cut -d: -f1) || owner=""
    if [ -z "$owner" ]; then
      echo "FAIL: $(basename "$program") loads $lib, which no package holds" >&2; status=1
    elif ! grep -qx "$owner" <<<"$closure"; then
      echo "FAIL: $(basename "$program") loads $lib from $owner, which Depends does not bring" >&2
      status=1
    fi
  done < <(ldd "$program" | awk '/=>/ && $3 ~ /^\// {print $3}')
  if ldd "$program" | grep -q "not found"; then
    echo "FAIL: $(basename "$program") has libraries not found" >&2; status=1
  fi
done

export XDG_CONFIG_HOME="$root/config"
"$root/usr/bin/mirevo" --version | grep -q . || { echo "FAIL: mirevo --version" >&2; status=1; }
code=$("$root/usr/bin/mirevo" code --random 7)
for picture in p.png p.webp p.tiff; do
  "$root/usr/bin/mirevo" render --random 7 --size 2cmx2cm --dpi 150 -o "$root/$picture"
  [ "$("$root/usr/bin/mirevo" code --from-image "$root/$picture")" = "$code" ] ||
    { echo "FAIL: $picture does not give back its code" >&2; status=1; }
done
man -l "$root/usr/share/man/man1/mirevo.1.gz" 2>/dev/null | grep -q -- "--region" ||
  { echo "FAIL: man -l does not show the page" >&2; status=1; }

[ $status -eq 0 ] && echo "package check passed: $(basename "$deb")"
exit $status
