#!/usr/bin/env bash
# M3U playlists of 100,000 and 300,000 entries (LF and CRLF), each read by a whole
# process: our parser into the six lists (m3u_bench, and `norvel-inspect m3u` as users
# run it: launcher, Qt start-up, the printed summary), the floor (a bare pass that only
# finds the "#EXTINF:" entries) and the npm parser `iptv-playlist-parser`. Prints wall
# time and peak memory (/usr/bin/time -v) side by side, best of RUNS runs.
#
#   bench/m3u/run.sh [BUILD_DIR]        (default: ./build; needs its bin/m3u_bench)
#   RUNS=3 SIZES=100000,300000 GEN=../shared/tools/gen_catalogue.py bench/m3u/run.sh
#
# ours/floor compares the in-process times (the floor takes a few milliseconds).
# "ours" starts as the app does: with glibc's malloc on transparent huge pages (see
# src/core/runtime/malloc_tuning.h; m3u_bench re-executes itself for it, the tool has
# its launcher). The column "4K"
# runs it with NORVEL_NO_REEXEC=1, on the plain heap: where a page fault is dear, as
# in virtual machines, most of that time is the first touch of the records' memory.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
use_build "${1:-}"
bench="$bin/m3u_bench"
runs=${RUNS:-3}
sizes=${SIZES:-100000,300000}
gen=${GEN:-$root/../shared/tools/gen_catalogue.py}

[[ -x $bench ]] || { echo "run.sh: $bench missing: cmake --build $build --target m3u_bench" >&2; exit 1; }
tool="$bin/norvel-inspect"
[[ -x $tool ]] || { echo "run.sh: $tool missing: cmake --build $build --target norvel-inspect" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "run.sh: /usr/bin/time missing (apt-get install time)" >&2; exit 1; }
command -v node >/dev/null || { echo "run.sh: node missing" >&2; exit 1; }
if [[ ! -d $here/node_modules/iptv-playlist-parser ]]; then
  (cd "$here" && npm install --no-audit --no-fund --no-package-lock >/dev/null)
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 "$gen" --out "$data" --sizes "$sizes" --kinds m3u >/dev/null

# "WALL_SECONDS PEAK_MB MS" of the fastest of $runs runs; MS is the time the
# process itself reports after reading the file (its last "..._ms N" field).
measure() {
  local result
  result=$(best_of "$@")
  [[ $result == fail ]] && { echo "fail - -"; return; }
  echo "$result $(awk '{ for (j = 1; j < NF; j++) if ($j ~ /_ms$/) v = $(j + 1) } END { printf "%.1f", v }' "$data/best.txt")"
}

row='%-14s %7s | %6s %5s %5s | %6s %5s %6s | %6s %5s | %6s %5s | %6s %5s %6s | %8s %8s %8s %8s\n'
echo "whole processes: wall s, peak MB (RSS), and ms the process reports after reading the file"
printf "$row" file entries "floor" MB ms "ours" MB ms "4K" MB "tool" MB "npm" MB ms "npm/ours" "npm/4K" "npm/tool" \
  "ours/floor"
for file in "$data"/m3u_*.m3u; do
  name=$(basename "$file" .m3u)
  entries=$(grep -c '^#EXTINF:' "$file")
  read -r floor_s floor_mb floor_ms < <(measure "$bench" floor "$file")
  read -r ours_s ours_mb ours_ms < <(measure "$bench" parse "$file")
  read -r plain_s plain_mb _ < <(NORVEL_NO_REEXEC=1 measure "$bench" parse "$file")
  read -r tool_s tool_mb _ < <(measure "$tool" m3u "$file")
  read -r npm_s npm_mb npm_ms < <(measure node "$here/npm_parse.js" "$file")
  printf "$row" "${name#m3u_}" "$entries" "$floor_s" "$floor_mb" "$floor_ms" "$ours_s" "$ours_mb" "$ours_ms" \
    "$plain_s" "$plain_mb" "$tool_s" "$tool_mb" "$npm_s" "$npm_mb" "$npm_ms" \
    "$(ratio "$npm_s" "$ours_s")" "$(ratio "$npm_s" "$plain_s")" "$(ratio "$npm_s" "$tool_s")" \
    "$(ratio "$ours_ms" "$floor_ms")"
done
