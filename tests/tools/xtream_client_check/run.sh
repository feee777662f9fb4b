#!/usr/bin/env bash
# Runs the third-party client check against a running provider, installing the
# client into this folder first when it is missing.
#   run.sh BASE_URL USER PASSWORD LIVE MOVIES SERIES
#   run.sh --install-only      (CI: install before the tests run)
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -d node_modules/@iptv/xtream-api ]; then
  npm ci --no-audit --no-fund --loglevel=error >&2
fi
if [ "${1:-}" = "--install-only" ]; then
  exit 0
fi
exec node check.mjs "$@"
