#!/usr/bin/env bash
# The guide grid's data on a big guide: a generated XMLTV guide of 1,000,000 programmes
# imported into a playlist's guide store (time, file size), then, against a playlist of
# 50,000 channels, windows of 20 rows x 3 hours, day jumps and a search typed a letter at
# a time, each from the question to its answer (p50/p99). See bench/guide_grid_bench.cpp.
#
#   bench/guide/grid.sh [BUILD_DIR]          (default: ./build; needs its bin/guide_grid_bench)
#   PROGRAMMES=300000 CHANNELS=20000 GEN=../shared/tools/gen_catalogue.py bench/guide/grid.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
use_build "${1:-}"
require_built guide_grid_bench
programmes=${PROGRAMMES:-1000000}
channels=${CHANNELS:-50000}
gen=${GEN:-$root/../shared/tools/gen_catalogue.py}

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 "$gen" --out "$data" --sizes "$programmes" --kinds xmltv >/dev/null
"$bin/guide_grid_bench" "$(ls "$data"/xmltv_*.xml.gz)" "$channels"
