#!/usr/bin/env bash
# The movies browser with 150,000 movies, in the whole app (norvel-iptv against the
# stand-in provider on 127.0.0.1, driven by a journey), RUNS runs (default 3):
#   shown:    from Enter on the Movies tile to the first frame after the page's push
#             (the grid and its category list drawn; posters still loading), the second
#             time the page opens, once the catalogue has loaded;
#   lists:    the screen's listsMs (computing its lists and handing them to its models)
#             for a category change (All to the first provider category), back to All,
#             a sort change in All ("Order by A-Z") and one letter typed in the search;
#   memory:   resident memory of the app on the movies page with that catalogue, against
#             the same journey with a catalogue of one movie.
# Plain loops over the same 150,000 titles (live_titles_loop) stand beside the category
# and search figures. Goal: each list figure at most 30 ms. Does not fail on the figures.
#
#   bench/content/run.sh [BUILD_DIR]     (default ./build; KEEP_WORK=DIR keeps the reports)
set -Eeuo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
use_build "${1:-}"
runs=${RUNS:-3}
movies=150000
letter=e

require_built norvel-iptv norvel-provider norvel-backend live_titles_loop
require_commands curl
under_own_display "$build"
start_work

cat >"$work/movies.journey" <<EOF
until HomeScreen 300
key Down
key Right
key Return
until ContentScreen 60
until-screen loading=false 300
key Escape
until HomeScreen
wait 1
key Return
until ContentScreen
wait 1
state
key Down x2
state
key Up x2
state
press Order by added
press Order by A-Z
state
press Search
type $letter
wait 1
state
EOF

# The app on the movies page with a catalogue of this many movies: one run a report.
measure() {
  local count=$1 name=$2
  start_stand_ins --live 1 --movies "$count" --series 1
  for ((r = 1; r <= $3; r++)); do run_app "$work/$name$r" "$work/movies.journey"; done
  curl -sf -o "$work/$name.json" "$provider/player_api.php?username=demo&password=demo&action=get_vod_streams"
}
measure 1 empty 1
measure "$movies" full "$runs"

# The value of KEY in the report's top page (line N).
top_field() { sed -n "${3}p" "$2" | grep -o "\"top\":{.*" | grep -o "\"$1\":[^,}]*" | head -1 | cut -d: -f2-; }
process_rss() { sed -n "${2}p" "$1" | grep -o '"rssKb":[0-9]*' | cut -d: -f2; }

shown=() category=() all=() sort=() search=() rss=()
printf '%4s %9s %12s %9s %9s %10s %9s\n' run "shown ms" "category ms" "All ms" "sort ms" "search ms" "RSS MB"
for ((r = 1; r <= runs; r++)); do
  report="$work/full$r/report.jsonl"
  [[ $(report_field screen items "$report" 3) == "$movies" ]] || { echo "run.sh: \"All\" is not $movies movies" >&2; exit 1; }
  [[ $(report_field screen sort "$report" 4) == order_by_a_z || $(report_field screen sort "$report" 4) == sort_a_z ]] ||
    { echo "run.sh: the sort did not change" >&2; exit 1; }
  [[ $(report_field screen search "$report" 5) == "$letter" ]] || { echo "run.sh: the search did not reach the screen" >&2; exit 1; }
  shown+=("$(top_field keyToShownMs "$report" 1)")
  category+=("$(report_field screen listsMs "$report" 2)")
  all+=("$(report_field screen listsMs "$report" 3)")
  sort+=("$(report_field screen listsMs "$report" 4)")
  search+=("$(report_field screen listsMs "$report" 5)")
  rss+=("$(process_rss "$report" 1)")
  printf '%4d %9.1f %12.2f %9.2f %9.2f %10.2f %9.0f\n' "$r" "${shown[-1]}" "${category[-1]}" "${all[-1]}" \
    "${sort[-1]}" "${search[-1]}" "$(echo "${rss[-1]} / 1024" | bc -l)"
done
category_id=$(report_field screen category "$work/full1/report.jsonl" 2)
empty_rss=$(process_rss "$work/empty1/report.jsonl" 1)

"$bin/live_titles_loop" "$work/full.json" "$category_id" "$letter" >"$work/loop.out"
read -r shown_median _ _ < <(stats "${shown[@]}")
read -r category_median _ _ < <(stats "${category[@]}")
read -r all_median _ _ < <(stats "${all[@]}")
read -r sort_median _ _ < <(stats "${sort[@]}")
read -r search_median _ _ < <(stats "${search[@]}")
read -r rss_median _ _ < <(stats "${rss[@]}")
echo "$movies movies; medians of $runs runs (goal for the lists: at most 30 ms each)"
echo "Enter on Movies to the page's first frame: $shown_median ms"
echo "category change: $category_median ms (plain loop $(sed -n 's/^categoryMs //p' "$work/loop.out") ms)"
echo "back to All:     $all_median ms"
echo "sort A-Z in All: $sort_median ms"
echo "one search key:  $search_median ms (plain loop $(sed -n 's/^searchMs //p' "$work/loop.out") ms)"
awk -v f="$rss_median" -v e="$empty_rss" -v n="$movies" 'BEGIN {
  printf "resident memory on the movies page: %.0f MB, with one movie %.0f MB: %.0f bytes a movie\n", f / 1024, e / 1024, (f - e) * 1024 / n }'
