#!/usr/bin/env bash
# Configures ./build and builds the targets named as arguments (every target when
# none is named).
set -euo pipefail
cd "$(dirname "$0")/.."
# With ccache installed, compiles are cached; paths are taken relative to this clone,
# so another clone or work tree of the same sources reuses the objects.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_WARNINGS_AS_ERRORS=ON \
  "${launcher[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
