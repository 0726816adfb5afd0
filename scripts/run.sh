#!/usr/bin/env bash
# Sets everything up, builds, and starts Mirevo with the given arguments
# (`scripts/run.sh render --random 7 -o out.png` works headless).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" >&2
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build "$root/build" -j "$(nproc)" --target mirevo >&2
exec "$root/build/mirevo" "$@"
