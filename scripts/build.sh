#!/usr/bin/env bash
# Configures and builds into build/ (optimised, with debug info): the whole
# tree, or only the targets named.
#   scripts/build.sh [TARGET...]
# BUILD_JOBS limits the compile jobs run at once (default: one per core, no
# more than one per 2 GiB of memory).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout, so that another checkout of the same
  # sources (a fresh clone, a second work tree) reuses the compiled objects.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
fi
jobs=$(scripts/jobs.sh)
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j"$jobs" "${targets[@]}"
