#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in servers with demo data
# and then the app; the servers stop when the app does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
bin=${NORVEL_BUILD_DIR:-build}/bin
servers=()
trap 'for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT

# The stand-in IPTV provider on its demo port, account demo / demo.
"$bin/norvel-provider" --port 8471 > /dev/null &
servers+=($!)

# Our account service on the port the .env names, with the provider's demo playlists and messages.
"$bin/norvel-backend" --port 8470 --demo-provider http://127.0.0.1:8471 \
  --messages tools/norvel-backend/demo_messages.json > /dev/null &
servers+=($!)
sleep 0.5

"$bin/norvel-iptv" "$@"
