#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in servers with demo data
# and then the app; the servers stop when the app does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
bin=${NORVEL_BUILD_DIR:-build}/bin

# The stand-in IPTV provider on its demo port, account demo / demo.
"$bin/norvel-provider" --port 8471 > /dev/null &
provider=$!
trap 'kill $provider 2>/dev/null || true' EXIT

"$bin/norvel-iptv" "$@"
