#!/usr/bin/env bash
# The live TV screen's lists with 50,000 channels, in the whole app, beside plain loops:
#   app: norvel-iptv against the stand-in provider (--live 50000), driven by a journey:
#        Live TV, then two keys down to the first provider category (a category change),
#        two keys up to "All", then one letter typed into the search. After each, the
#        screen reports listsMs: recomputing its lists (order, hidden categories, the
#        category's channels, search, sort, the rows' counts) and handing them to its list
#        models, which reset or refresh the rows on screen.
#   loop: live_titles_loop over the same 50,000 channels in QStrings: keep a category's
#        channels by id, keep the titles containing the letter (median of 21, and the
#        first run, which like the app's first search touches every string first).
# RUNS app runs (default 5); prints every figure, the medians, and each beside its loop
# (goal: at most 30 ms each). Does not fail on the figures. Starts itself under Xvfb.
#
#   bench/live/lists.sh [BUILD_DIR]     (default ./build)
set -Eeuo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
use_build "${1:-}"
runs=${RUNS:-5}
channels=50000
letter=${LETTERS:-e}

require_built norvel-iptv norvel-provider norvel-backend live_titles_loop
require_commands curl
under_own_display "$build"
start_work
start_stand_ins --live "$channels" --movies 6 --series 3
curl -sf -o "$work/streams.json" "$provider/player_api.php?username=demo&password=demo&action=get_live_streams"

cat >"$work/lists.journey" <<EOF
until HomeScreen 120
press Live TV
until ChannelsScreen 60
state
key Down x2
state
key Up x2
state
press Search
type $letter
wait 1
state
EOF

category_ms=()
all_ms=()
search_ms=()
printf '%4s %16s %12s %12s\n' run "category ms" "All ms" "search ms"
for ((r = 1; r <= runs; r++)); do
  dir="$work/app$r"
  run_app "$dir" "$work/lists.journey"
  report="$dir/report.jsonl"
  [[ $(report_field screen channels "$report" 3) == "$channels" ]] || { echo "lists.sh: \"All\" is not $channels channels" >&2; exit 1; }
  [[ $(report_field screen search "$report" 4) == "$letter" ]] || { echo "lists.sh: the search did not reach the screen" >&2; exit 1; }
  category=$(report_field screen category "$report" 2)
  category_ms+=("$(report_field screen listsMs "$report" 2)")
  all_ms+=("$(report_field screen listsMs "$report" 3)")
  search_ms+=("$(report_field screen listsMs "$report" 4)")
  printf '%4d %16.2f %12.2f %12.2f\n' "$r" "${category_ms[-1]}" "${all_ms[-1]}" "${search_ms[-1]}"
done
found=$(report_field screen channels "$report" 4)

"$bin/live_titles_loop" "$work/streams.json" "$category" "$letter" >"$work/loop.out"
loop_category=$(sed -n 's/^categoryMs //p' "$work/loop.out")
loop_search=$(sed -n 's/^searchMs //p' "$work/loop.out")
loop_first_category=$(sed -n 's/^firstCategoryMs //p' "$work/loop.out")
loop_first_search=$(sed -n 's/^firstSearchMs //p' "$work/loop.out")

read -r category_median _ _ < <(stats "${category_ms[@]}")
read -r all_median _ _ < <(stats "${all_ms[@]}")
read -r search_median _ _ < <(stats "${search_ms[@]}")
echo "$channels channels; category $category; \"$letter\" in \"All\" finds $found"
echo "category change: app $category_median ms, plain loop $loop_category ms (its first run $loop_first_category ms) (goal: app at most 30 ms)"
echo "back to \"All\":   app $all_median ms"
echo "one search key:  app $search_median ms, plain loop $loop_search ms (its first run $loop_first_search ms) (goal: app at most 30 ms)"
