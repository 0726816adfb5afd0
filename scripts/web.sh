#!/usr/bin/env bash
# Builds the web app into web/dist/: the page, its scripts with the core compiled to
# WebAssembly inside, and mirevo-node.mjs, the command line's render --raw and code on the same
# core. Needs Debian's emscripten (scripts/setup.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds acorn among Debian's node modules; a node from elsewhere needs this.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIREVO_PLATFORM=OFF \
  -DMIREVO_TESTS=OFF -DMIREVO_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-web -j "${MIREVO_JOBS:-$(nproc)}"

rm -rf web/dist
mkdir -p web/dist
cp build-web/web/mirevo-core.js web/dist/
# CommonJS, whatever package.json stands above the folder it is copied to.
cp build-web/web/mirevo-core-node.js web/dist/mirevo-core-node.cjs
cp web/src/mirevo-node.mjs web/src/index.html web/src/app.js web/src/render-worker.js \
   web/src/png.js web/src/style.css web/dist/
# The page's own files, each compressed as a static host would serve it.
page=(index.html style.css mirevo-core.js render-worker.js png.js app.js)
total=0
for f in "${page[@]}"; do total=$((total + $(gzip -9c "web/dist/$f" | wc -c))); done
echo "web/dist: the page is $(cat "${page[@]/#/web/dist/}" | wc -c) bytes, $total compressed (gzip -9)"
