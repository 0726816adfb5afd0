#!/usr/bin/env bash
# Runs Debian's package checker on the newest .deb in BUILD_DIR (package-check.sh builds it) and
# fails on any error or warning; the informational tags are shown but let pass.
set -euo pipefail
build=${1:?usage: package-lint.sh BUILD_DIR}
deb=$(ls -t "$build"/mirevo_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no mirevo_*.deb in $build (cpack -G DEB builds it)" >&2; exit 1; }
lintian --fail-on error,warning --tag-display-limit 0 --display-info "$deb"
echo "lintian passed: $(basename "$deb")"
