#!/usr/bin/env bash
# Writes one file of every kind Mirevo writes and hands each to the format's own checkers:
# exiftool's validation (nothing above [minor]), pngcheck, webpinfo, jpeginfo, tiffinfo and
# ffprobe. A checker that is not installed is skipped and said so.
#   scripts/format-check.sh path/to/mirevo [KEEP_DIR]
set -uo pipefail
mirevo=$1
work=${2:-$(mktemp -d)}
[ $# -ge 2 ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
export XDG_CONFIG_HOME=$work/config
pattern=(--code caep-adaa-dddf-aaaa-jxae-xhas-aaaa-aaaa-aaaa-aa)
status=0
fail() { echo "FAIL $*"; status=1; }
have() { command -v "$1" > /dev/null || { echo "skipped: $1 is not installed"; return 1; }; }

for f in picture.png picture.jpg picture.webp picture.tiff; do
  "$mirevo" render "${pattern[@]}" --size 48x32 -q -o "$work/$f" || fail "render $f"
done
for f in animation.png animation.webp animation.mp4 animation.webm; do
  "$mirevo" animate "${pattern[@]}" --size 32 --frames 4 -q -o "$work/$f" || fail "animate $f"
done

cd "$work" || exit 1
if have exiftool; then
  for f in picture.* animation.*; do
    out=$(exiftool -validate -warning -a "$f")
    echo "exiftool $f: $(echo "$out" | tr -s ' ' | tr '\n' ';')"
    # Every warning line is marked [minor] or it counts, and so does any error.
    if echo "$out" | grep -E '^(Warning|Error) ' | grep -qv '\[minor\]'; then fail "exiftool $f"; fi
  done
fi
if have pngcheck; then
  for f in picture.png animation.png; do
    pngcheck -v "$f" > pngcheck.log 2>&1 || { cat pngcheck.log; fail "pngcheck $f"; }
  done
fi
if have webpinfo; then
  for f in picture.webp animation.webp; do
    out=$(webpinfo "$f" 2>&1)
    echo "$out" | grep -q '^No error detected' || { echo "$out"; fail "webpinfo $f"; }
  done
fi
if have jpeginfo; then
  out=$(jpeginfo -c picture.jpg 2>&1)
  echo "$out" | grep -qE '(\[OK\]| OK)' || { echo "$out"; fail "jpeginfo picture.jpg"; }
fi
if have tiffinfo; then
  out=$(tiffinfo picture.tiff 2>&1 > /dev/null)
  [ -z "$out" ] || { echo "$out"; fail "tiffinfo picture.tiff"; }
fi
if have ffprobe; then
  for f in animation.mp4 animation.webm; do
    out=$(ffprobe -v warning "$f" 2>&1)
    [ -z "$out" ] || { echo "$out"; fail "ffprobe $f"; }
  done
fi
exit $status
