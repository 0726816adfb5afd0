#!/usr/bin/env bash
# Builds the fuzzers with clang (the libraries instrumented too, so coverage guides the search
# inside them) and runs each for SECONDS seconds (default 600), several at once.
#   scripts/fuzz.sh [SECONDS] [FUZZER...]      e.g. scripts/fuzz.sh 60 bookmarklist
# Inputs that reach new code are merged into fuzz/corpus/<name>; a crash, leak or out-of-memory
# leaves its input in build-fuzz/artifacts/<name>/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in fuzz/fuzz_*.cpp; do n=$(basename "$src" .cpp); names+=("${n#fuzz_}"); done
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMIREVO_FUZZ=ON -DMIREVO_GUI=OFF -DMIREVO_TESTS=OFF -DMIREVO_BENCH=OFF \
      -DMIREVO_SANITIZE=address,undefined
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

status=0
pids=()
for n in "${names[@]}"; do
  scratch=build-fuzz/found/$n
  artifacts=build-fuzz/artifacts/$n
  mkdir -p "$scratch" "$artifacts" "fuzz/corpus/$n"
  dict=()
  [ -f "fuzz/fuzz_$n.dict" ] && dict=(-dict="fuzz/fuzz_$n.dict")
  QT_QPA_PLATFORM=offscreen "build-fuzz/fuzz/fuzz_$n" -max_total_time="$seconds" \
      -rss_limit_mb=1024 -malloc_limit_mb=512 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "${dict[@]}" "$scratch" "fuzz/corpus/$n" \
      > "build-fuzz/fuzz_$n.log" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  n=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$n: no failure in ${seconds}s ($(grep -o 'cov: [0-9]*' "build-fuzz/fuzz_$n.log" | tail -1))"
  else
    echo "fuzz_$n: FAILED, see build-fuzz/fuzz_$n.log and build-fuzz/artifacts/$n/" >&2
    status=1
  fi
  # Keep only what adds coverage.
  QT_QPA_PLATFORM=offscreen "build-fuzz/fuzz/fuzz_$n" -merge=1 "fuzz/corpus/$n" "build-fuzz/found/$n" \
      > "build-fuzz/merge_$n.log" 2>&1 || true
done
exit $status
