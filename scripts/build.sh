#!/usr/bin/env bash
# Configures (once) and builds everything into build/ ; quick when nothing changed.
# Options for CMake (-DNAME=VALUE) configure again when the build has another value.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${NORVEL_BUILD_DIR:-build}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
else
  for option in "$@"; do
    setting=${option#-D}
    if ! grep -q "^${setting%%=*}:[A-Z]*=${setting#*=}\$" "$build_dir/CMakeCache.txt"; then
      cmake -S . -B "$build_dir" "$@"
      break
    fi
  done
fi
cmake --build "$build_dir" -j"$(nproc)"
