#!/usr/bin/env bash
# Cross-builds the core, its tests and mirevo-render for 64-bit ARM (Debian's cross compiler, the
# render's serial loop, Highway's NEON kernel), runs the core tests under qemu-aarch64 with each
# kernel, and compares mirevo-render's bytes with the native `mirevo render --raw` on a table of
# patterns and odd sizes.  scripts/arm64-check.sh [NATIVE_BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
out=build-arm64
for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  command -v "$tool" >/dev/null || { echo "arm64-check: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -x "$native/mirevo" ] || { echo "arm64-check: no native $native/mirevo to compare with" >&2; exit 1; }

# Highway's headers are the same for every architecture; the cross compiler sees them alone.
mkdir -p "$out/hwy-include"
ln -sfn /usr/include/hwy "$out/hwy-include/hwy"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" "${launcher[@]}" \
      -DMIREVO_PLATFORM=OFF -DMIREVO_GUI=OFF -DMIREVO_BENCH=OFF -DMIREVO_TBB=OFF \
      -DMIREVO_VECTOR_KERNELS=ON -DMIREVO_HWY_INCLUDE_DIR="$PWD/$out/hwy-include" >/dev/null
cmake --build "$out" -j "${MIREVO_JOBS:-$(nproc)}" --target mirevo_core_tests mirevo-render \
  >"$out/build.log" || { cat "$out/build.log"; exit 1; }

run() { qemu-aarch64 -L /usr/aarch64-linux-gnu "$@"; }
if MIREVO_KERNEL=neon run "$out/mirevo-render" --random 1 --size 1 --raw -o - 2>&1 >/dev/null |
   grep -q 'not a kernel'; then
  echo "arm64-check: no NEON kernel in the arm64 build" >&2
  exit 1
fi
kernels="scalar neon"

# The core tests compare every kernel with the scalar walk themselves; each kernel also serves
# as the renderer's default once. Emulation is slow: each run is cut into shards that run at once.
shards=4
logs=$(mktemp -d)
pids=()
for k in $kernels; do
  for s in $(seq 0 $((shards - 1))); do
    MIREVO_KERNEL=$k GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$s \
      run "$out/tests/mirevo_core_tests" --gtest_brief=1 >"$logs/$k-$s.log" 2>&1 &
    pids+=($!)
  done
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
passed=0
for f in "$logs"/*.log; do
  n=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\./\1/p' "$f")
  passed=$((passed + ${n:-0}))
done
if [ "$failed" -ne 0 ]; then
  grep -h -B2 -A12 'Failure\|FAILED' "$logs"/*.log >&2 || true
  echo "arm64-check: core tests failed under qemu-aarch64" >&2
  exit 1
fi
echo "arm64-check: core tests passed under qemu-aarch64: $passed test runs (kernels: $kernels)"
rm -rf "$logs"

# Patterns: byte vectors (bytes beyond every range among them), random states and magic codes.
bytes=(
  0,0,0,0,0,0,0,127,0,128,178,0,0,0,0,0,0,0
  12,3,80,40,9,2,30,200,3,10,150,1,7,1,20,120,60,2
  50,7,128,64,20,5,0,127,5,60,90,2,6,2,0,200,100,1
  63,15,255,255,25,15,255,255,7,255,255,4,7,3,255,255,255,2
  255,255,255,255,255,255,255,255,255,255,255,255,255,255,255,255,255,255
  55,9,200,10,0,0,0,127,1,30,70,3,3,0,40,0,0,0
)
randoms=(1 7 42 1000 65535 4294967295 3141 27182)
sizes=(1x1 7x3 33x17 64x48 101x67 2x129 120x120 95x1)
cases=()
for b in "${bytes[@]}"; do cases+=("--bytes $b"); done
for r in "${randoms[@]}"; do cases+=("--random $r"); done
for r in 3 99 2027; do cases+=("--code $("$native/mirevo" code --random "$r")"); done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
matched=0 total=0 i=0
for c in "${cases[@]}"; do
  size=${sizes[$((i % ${#sizes[@]}))]}
  i=$((i + 1))
  # shellcheck disable=SC2086  # a case is an option and its value
  # Bytes beyond the named functions say so on standard error; that is not news here.
  XDG_CONFIG_HOME="$work" "$native/mirevo" render $c --size "$size" --raw -q -o "$work/native.raw" \
    2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  for k in $kernels; do
    # shellcheck disable=SC2086
    MIREVO_KERNEL=$k run "$out/mirevo-render" $c --size "$size" --raw -o "$work/arm64.raw" \
      2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    total=$((total + 1))
    if cmp -s "$work/native.raw" "$work/arm64.raw"; then
      matched=$((matched + 1))
    else
      echo "arm64-check: $c --size $size ($k) differs from the native render" >&2
    fi
  done
done
echo "arm64-check: $matched of $total renders match the native bytes (kernels: $kernels)"
[ "$matched" -eq "$total" ]
