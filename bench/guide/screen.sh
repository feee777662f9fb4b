#!/usr/bin/env bash
# The guide grid in the whole app at 50,000 channels and about a million programmes (the
# stand-in provider's guide of every channel: its archive hours and a day ahead), beside
# live TV's opening in the same run:
#   live TV:   from "Live TV" pressed on home to the first frame of its page (shownMs);
#   guide:     from G on live TV to the first frame of the grid (keyToShownMs), and to the
#              first rows' cells (the answer of their question, lastAnswerMs);
#   key step:  Right, and Down, each from the key to the first frame drawn after it
#              (keyToFrameMs);
#   page:      Page Down to its frame, and its rows' answer;
#   day:       Ctrl+Right to its frame, and its rows' answer;
#   memory:    resident memory with live TV open once the guide has arrived and with the
#              grid open over it; and what the guide's arrival added to live TV.
# The guide is read once it has arrived (GUIDE_WAIT seconds after live TV opened, 120 by
# default). RUNS app runs (default 3); prints every figure and the medians (aims: the
# guide opens no slower than live TV; a key step and a page under 30 ms to the frame;
# the guide open at most 60 MB above live TV). Does not fail on the figures. Starts
# itself under Xvfb.
#
#   bench/guide/screen.sh [BUILD_DIR]     (default ./build)
set -Eeuo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
use_build "${1:-}"
runs=${RUNS:-3}
channels=50000
guide_wait=${GUIDE_WAIT:-120}

require_built norvel-iptv norvel-provider norvel-backend
under_own_display "$build"
start_work
start_stand_ins --live "$channels" --movies 6 --series 3

cat >"$work/guide.journey" <<EOF
until HomeScreen 120
press Live TV
until ChannelsScreen 60
state
wait $guide_wait
state
key G
until GuideScreen 30
until-screen rowsPending=0 60
state
key Right
state
key Down
state
key PgDown
until-screen rowsPending=0 30
state
key Ctrl+Right
until-screen rowsPending=0 30
state
EOF

declare -a live_ms guide_ms cells_ms right_ms down_ms page_ms page_cells_ms day_ms day_cells_ms extra_mb import_mb
printf '%4s %9s %9s %9s %9s %9s %9s %11s %9s %10s %9s\n' run "live ms" "guide ms" "cells ms" "right ms" "down ms" \
  "page ms" "page cells" "day ms" "day cells" "+MB"
for ((r = 1; r <= runs; r++)); do
  dir="$work/app$r"
  run_app "$dir" "$work/guide.journey"
  report="$dir/report.jsonl"
  [[ $(report_field guide channels "$report" 3) -gt 0 ]] || { echo "screen.sh: the guide shows no channels" >&2; exit 1; }
  live_ms+=("$(report_field top shownMs "$report" 1)")
  guide_ms+=("$(report_field top keyToShownMs "$report" 3)")
  cells_ms+=("$(report_field guide lastAnswerMs "$report" 3)")
  right_ms+=("$(report_field top keyToFrameMs "$report" 4)")
  down_ms+=("$(report_field top keyToFrameMs "$report" 5)")
  page_ms+=("$(report_field top keyToFrameMs "$report" 6)")
  page_cells_ms+=("$(report_field guide lastAnswerMs "$report" 6)")
  day_ms+=("$(report_field top keyToFrameMs "$report" 7)")
  day_cells_ms+=("$(report_field guide lastAnswerMs "$report" 7)")
  # Live TV once the guide has arrived, as the guide then opens over it; and what that
  # arrival (the catalogue's whole guide imported) added to live TV as it opened.
  opened_kb=$(report_field process rssKb "$report" 1)
  live_kb=$(report_field process rssKb "$report" 2)
  guide_kb=$(report_field process rssKb "$report" 3)
  extra_mb+=("$(awk -v a="$guide_kb" -v b="$live_kb" 'BEGIN { printf "%.1f", (a - b) / 1024 }')")
  import_mb+=("$(awk -v a="$live_kb" -v b="$opened_kb" 'BEGIN { printf "%.1f", (a - b) / 1024 }')")
  printf '%4d %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %11.1f %9.1f %10.1f %9.1f\n' "$r" "${live_ms[-1]}" "${guide_ms[-1]}" \
    "${cells_ms[-1]}" "${right_ms[-1]}" "${down_ms[-1]}" "${page_ms[-1]}" "${page_cells_ms[-1]}" "${day_ms[-1]}" \
    "${day_cells_ms[-1]}" "${extra_mb[-1]}"
done

median() {
  local m
  read -r m _ _ < <(stats "$@")
  echo "$m"
}
echo "$channels channels, the stand-in's guide"
echo "opening: live TV $(median "${live_ms[@]}") ms, guide $(median "${guide_ms[@]}") ms to its frame, its first rows' cells $(median "${cells_ms[@]}") ms (aim: guide no slower than live TV)"
echo "key step: Right $(median "${right_ms[@]}") ms, Down $(median "${down_ms[@]}") ms to the frame (aim: under 30 ms)"
echo "Page Down: $(median "${page_ms[@]}") ms to the frame, its rows' cells $(median "${page_cells_ms[@]}") ms (aim: under 30 ms)"
echo "a day on: $(median "${day_ms[@]}") ms to the frame, its rows' cells $(median "${day_cells_ms[@]}") ms"
echo "memory: guide open $(median "${extra_mb[@]}") MB above live TV once the guide has arrived (aim: at most 60 MB);" \
  "the guide's arrival added $(median "${import_mb[@]}") MB to live TV"
