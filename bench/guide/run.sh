#!/usr/bin/env bash
# XMLTV guides of 100,000 and 300,000 programmes, plain and .gz, each read by a whole
# process: ours (`norvel-inspect guide`: the app's import into a SQLite guide store,
# then one channel's day looked up) and the npm parsers `@iptv/xmltv` and `epg-parser`
# (into their objects in memory). Neither npm parser takes compressed input, so for
# .gz their script gunzips the whole file with node's zlib first. Prints wall time and
# peak memory (/usr/bin/time -v) side by side, best of RUNS runs, and the faster peer
# against ours.
#
#   bench/guide/run.sh [BUILD_DIR]        (default: ./build; needs its bin/norvel-inspect)
#   RUNS=3 SIZES=100000,300000 GEN=../shared/tools/gen_catalogue.py bench/guide/run.sh
#   HUGE=1 bench/guide/run.sh             1,000,000 programmes, ours only: the peers
#                                         cannot hold a guide that size
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
use_build "${1:-}"
inspect="$bin/norvel-inspect"
runs=${RUNS:-3}
huge=${HUGE:-}
if [[ -n $huge ]]; then sizes=1000000; else sizes=${SIZES:-100000,300000}; fi
gen=${GEN:-$root/../shared/tools/gen_catalogue.py}

[[ -x $inspect ]] || { echo "run.sh: $inspect missing: cmake --build $build --target norvel-inspect" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "run.sh: /usr/bin/time missing (apt-get install time)" >&2; exit 1; }
if [[ -z $huge ]]; then
  command -v node >/dev/null || { echo "run.sh: node missing" >&2; exit 1; }
  if [[ ! -d $here/node_modules/@iptv/xmltv || ! -d $here/node_modules/epg-parser ]]; then
    (cd "$here" && npm install --no-audit --no-fund --no-package-lock >/dev/null)
  fi
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 "$gen" --out "$data" --sizes "$sizes" --kinds xmltv >/dev/null

# From norvel-inspect's output: "PROGRAMMES IMPORT_MS DAY_MS".
ours_figures() {
  awk '/^programmes / { n = $2 } /^import / { imp = $NF } /^a channel.s day / { day = $NF }
       END { printf "%s %.1f %.1f\n", n, imp, day }' "$data/best.txt"
}
# From a peer's line "programmes N text_ms A parse_ms B total_ms C": "PROGRAMMES TOTAL_MS".
peer_figures() { awk '/^programmes / { printf "%s %.1f\n", $2, $NF }' "$data/best.txt"; }

files=()
for file in "$data"/xmltv_*.xml "$data"/xmltv_*.xml.gz; do files+=("$file"); done

if [[ -n $huge ]]; then
  row='%-16s %10s | %7s %6s %9s %7s\n'
  echo "ours only, whole process: wall s, peak MB (RSS); import ms and a channel's day ms as it reports them"
  printf "$row" file programmes "wall s" "MB" "import ms" "day ms"
  for file in "${files[@]}"; do
    result=$(best_of "$inspect" guide "$file")
    [[ $result == fail ]] && exit 1
    read -r s mb <<<"$result"
    read -r n imp day < <(ours_figures)
    printf "$row" "$(basename "$file")" "$n" "$s" "$mb" "$imp" "$day"
  done
  exit 0
fi

row='%-16s %10s | %6s %5s %8s %6s | %6s %5s %8s | %6s %5s %8s | %9s %9s %6s\n'
echo "whole processes, best of $runs: wall s, peak MB (RSS), and the ms each reports itself:"
echo "  ours: import (read, gunzip, parse, write the guide store) and one channel's day looked up;"
echo "  peers: file bytes to their objects (for .gz that includes node's zlib gunzip of the whole file)"
echo "  time = faster peer's wall / ours, MB = ours / faster peer's peak; count = every reader saw the same programmes"
printf "$row" file programmes "ours" MB import day "xmltv" MB ms "epg" MB ms "time" "MB" count
for file in "${files[@]}"; do
  result=$(best_of "$inspect" guide "$file")
  [[ $result == fail ]] && exit 1
  read -r ours_s ours_mb <<<"$result"
  read -r ours_n ours_imp ours_day < <(ours_figures)
  declare -A s=() mb=() ms=() n=()
  for peer in xmltv epg; do
    script=$here/iptv_xmltv_parse.js
    [[ $peer == epg ]] && script=$here/epg_parser_parse.js
    result=$(best_of node "$script" "$file")
    if [[ $result == fail ]]; then
      s[$peer]=fail mb[$peer]=- ms[$peer]=- n[$peer]=-
    else
      read -r "s[$peer]" "mb[$peer]" <<<"$result"
      read -r "n[$peer]" "ms[$peer]" < <(peer_figures)
    fi
  done
  faster=xmltv
  if [[ ${s[xmltv]} == fail ]] || { [[ ${s[epg]} != fail ]] && awk -v a="${s[epg]}" -v b="${s[xmltv]}" 'BEGIN { exit !(a < b) }'; }; then
    faster=epg
  fi
  count=same
  [[ ${n[xmltv]} == "$ours_n" && ${n[epg]} == "$ours_n" ]] || count="DIFFER(${n[xmltv]},${n[epg]})"
  printf "$row" "$(basename "$file")" "$ours_n" "$ours_s" "$ours_mb" "$ours_imp" "$ours_day" \
    "${s[xmltv]}" "${mb[xmltv]}" "${ms[xmltv]}" "${s[epg]}" "${mb[epg]}" "${ms[epg]}" \
    "$(ratio "${s[$faster]}" "$ours_s")" "$(ratio "$ours_mb" "${mb[$faster]}" 2)" "$count"
done
