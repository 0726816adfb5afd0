#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the main build, then the core, platform, app
# and fault tests again under address and undefined-behaviour sanitizers, and the render paths
# under the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

# The web app first: the main build's tests hold it against the native command.
bash scripts/web.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
# Tests that start the real app (lifecycle, faults, the package) wait on it with time limits; on
# a loaded machine one may miss its limit once, so a failed test runs once more, and a test that
# fails twice fails the run.
(cd build && ctest --output-on-failure -j "$jobs" --repeat until-pass:2)

# The core for 64-bit ARM under emulation, where set-up found the cross tools.
if command -v aarch64-linux-gnu-g++ >/dev/null && command -v qemu-aarch64 >/dev/null; then
  MIREVO_JOBS=$jobs bash scripts/arm64-check.sh build
fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIREVO_SANITIZE=address,undefined \
      -DMIREVO_PLATFORM=OFF -DMIREVO_BENCH=OFF
cmake --build build-asan -j "$jobs" --target mirevo_core_tests
(cd build-asan && ctest --output-on-failure -j "$jobs" -L core)

# The platform, app and fault tests under the same sanitizers; leaks are reported except the
# ones Qt PDF's pdfium keeps for the process's life (the printing test reads its PDF with it).
cmake -S . -B build-asan-app -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIREVO_SANITIZE=address,undefined \
      -DMIREVO_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan-app -j "$jobs"
(cd build-asan-app && ASAN_OPTIONS=detect_leaks=1 \
   LSAN_OPTIONS="suppressions=$PWD/../tests/app/asan-qt.supp" \
   ctest --output-on-failure -j "$jobs" -L 'platform|app|faults' --repeat until-pass:2)

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIREVO_SANITIZE=thread \
      -DMIREVO_PLATFORM=OFF -DMIREVO_BENCH=OFF
cmake --build build-tsan -j "$jobs" --target mirevo_core_tests
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" -L core -R 'Render|ParallelLoop')

# The preview's background render, under the thread sanitizer. Debian's Qt is not instrumented:
# the suppressions ignore only what happens inside Qt's own libraries, and the build-time tools
# (sound and guide generators) run with reports off.
cmake -S . -B build-tsan-app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIREVO_SANITIZE=thread \
      -DMIREVO_BENCH=OFF
TSAN_OPTIONS=report_bugs=0 cmake --build build-tsan-app -j "$jobs" --target tst_previewwidget \
      tst_patternhistory mirevo_platform_tests tst_animationexport tst_saving tst_bookmarklibrary
(cd build-tsan-app && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$(mktemp -d)" \
   TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../tests/app/tsan-qt.supp" ./tests/tst_previewwidget)
# The variations grid renders on a worker and may be closed mid-render.
(cd build-tsan-app && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$(mktemp -d)" \
   TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../tests/app/tsan-qt.supp" \
   ./tests/tst_patternhistory adoptingAVariationIsOneStep closingTheVariationsWhileTheyRenderIsClean)
# Animation frames render on threads of their own and may be cancelled mid-export.
(cd build-tsan-app && QT_QPA_PLATFORM=offscreen \
   TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../tests/app/tsan-qt.supp" \
   ./tests/mirevo_platform_tests --gtest_filter='AnimationExporter.*')
# An animation export runs on a worker and may be cancelled or abandoned with the window.
(cd build-tsan-app && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$(mktemp -d)" \
   TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../tests/app/tsan-qt.supp" ./tests/tst_animationexport)
# Pictures are written and read on workers, and both may be cancelled.
(cd build-tsan-app && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$(mktemp -d)" LANGUAGE=en \
   TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../tests/app/tsan-qt.supp" ./tests/tst_saving)
# The bookmark library reads and writes its pictures on a worker, which a closing window stops.
(cd build-tsan-app && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$(mktemp -d)" LANGUAGE=en \
   TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../tests/app/tsan-qt.supp" ./tests/tst_bookmarklibrary)
