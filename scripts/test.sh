#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests need a
# display: without one, the tests run inside a private Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The fuzz targets too: each runs for a while as a test.
scripts/build.sh -DNORVEL_BUILD_FUZZ=ON
# The third-party Xtream client of the provider check comes from npm; the test
# itself then talks to 127.0.0.1 only.
if command -v npm >/dev/null; then
  tests/tools/xtream_client_check/run.sh --install-only || echo "xtream client check: npm install failed" >&2
fi
build_dir=${NORVEL_BUILD_DIR:-build}
cd "$build_dir"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j"$(nproc)" "$@"
fi
exec ctest --output-on-failure -j"$(nproc)" "$@"
