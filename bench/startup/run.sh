#!/usr/bin/env bash
# The app's start-up, as whole processes: norvel-iptv against the stand-in provider on
# 127.0.0.1 with a catalogue of 230,000 items (50,000 live, 150,000 movies, 30,000
# series), driven by journeys. Times come from the app's journey report (`startUp`,
# `sinceExecMs`): milliseconds from the start of the process as the kernel keeps it, so the
# loading of the libraries before main counts (in 10 ms ticks: up to 10 ms high).
#   first start: RUNS starts with fresh data folders (no account, no catalogue), to the
#             splash screen's first frame, and resident memory there (what the app takes
#             without a catalogue);
#   cached:   one start fills the data folders (account, the catalogue cached by the app),
#             then RUNS starts with those folders, each to home, then on until the catalogue
#             has loaded from the cache: the window made (views loaded), the splash's first
#             frame, home's first frame, the catalogue loaded, resident memory at home
#             (VmRSS) and its peak so far (VmHWM). The provider's log shows that no list was
#             fetched again;
#   inspect:  norvel-inspect --help, wall time of 20 runs after one not counted.
# Goals beside the medians: splash at most 300 ms, home at most 1.2 s, at most 300 MB at
# home, norvel-inspect --help at most 60 ms. Does not fail on the figures.
# All runs share one Mesa shader cache, as a user's cache folder keeps it.
#
#   bench/startup/run.sh [BUILD_DIR]     (default ./build; RUNS=5; KEEP_WORK=DIR keeps the reports)
#   NORVEL_NO_REEXEC=1 bench/startup/run.sh build    (the app's malloc without huge pages)
set -Eeuo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
use_build "${1:-}"
runs=${RUNS:-5}
live=50000 movies=150000 series=30000
# Home, then long enough for the catalogue to come from the cache; checked below.
settle_seconds=${SETTLE_SECONDS:-4}

require_built norvel-iptv norvel-provider norvel-backend norvel-inspect
require_commands curl
under_own_display "$build"
start_work
start_stand_ins --live "$live" --movies "$movies" --series "$series"

# A figure of report line N: a top-level one, or one of an object.
top_level() { sed -n "${2}p" "$3" | grep -o "\"$1\":[^,}]*" | head -1 | cut -d: -f2-; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# Fills the data folder: home, then the movies page once the whole catalogue has loaded
# (and so has been cached). Not counted; it also fills Mesa's shader cache.
cat >"$work/fill.journey" <<EOF
until HomeScreen 300
press Movies
until ContentScreen 60
until-screen loading=false 300
state
EOF
run_app "$work/cached" "$work/fill.journey"
[[ $(report_field screen items "$work/cached/report.jsonl") == "$movies" ]] ||
  { echo "run.sh: the catalogue did not load $movies movies" >&2; exit 1; }

# The first start: a fresh data folder each time (no account, no catalogue, no Qt caches),
# the splash's first frame.
printf 'state\n' >"$work/splash.journey"
fresh=() fresh_rss=()
for ((r = 1; r <= runs; r++)); do
  run_app "$work/fresh$r" "$work/splash.journey"
  fresh+=("$(report_field startUp firstFrameMs "$work/fresh$r/report.jsonl")")
  fresh_rss+=("$(echo "$(report_field process rssKb "$work/fresh$r/report.jsonl") / 1024" | bc -l)")
done

# What the provider was asked so far; the cached starts must fetch no list.
seq_after_fill=$(curl -sf "$provider/_requests" | grep -o '"seq":[0-9]*' | tail -1 | cut -d: -f2)

cat >"$work/home.journey" <<EOF
until HomeScreen 60
wait $settle_seconds
state
EOF
window=() splash=() home=() catalogue=() rss=() peak=()
printf '%4s %10s %10s %10s %12s %8s %9s\n' run "window ms" "splash ms" "home ms" "catalogue ms" "RSS MB" "peak MB"
for ((r = 1; r <= runs; r++)); do
  run_app "$work/cached" "$work/home.journey"
  report="$work/cached/report$r.jsonl"
  mv "$work/cached/report.jsonl" "$report"
  [[ $(top_level page 1 "$report") == '"HomeScreen"' ]] || { echo "run.sh: run $r did not reach home" >&2; exit 1; }
  loaded=$(report_field startUp catalogueLoadedMs "$report" 1)
  [[ -n $loaded ]] || { echo "run.sh: run $r: the catalogue had not loaded ${settle_seconds} s after home (SETTLE_SECONDS)" >&2; exit 1; }
  window+=("$(report_field startUp windowMs "$report" 1)")
  splash+=("$(report_field startUp firstFrameMs "$report" 1)")
  home+=("$(report_field startUp homeFirstFrameMs "$report" 1)")
  [[ -n ${home[-1]} ]] || { echo "run.sh: run $r: no frame of home was reported" >&2; exit 1; }
  catalogue+=("$loaded")
  rss+=("$(echo "$(report_field process rssKb "$report" 1) / 1024" | bc -l)")
  peak+=("$(echo "$(report_field process peakRssKb "$report" 1) / 1024" | bc -l)")
  printf '%4d %10.1f %10.1f %10.1f %12.1f %8.0f %9.0f\n' "$r" "${window[-1]}" "${splash[-1]}" "${home[-1]}" \
    "${catalogue[-1]}" "${rss[-1]}" "${peak[-1]}"
done
refetched=$(curl -sf "$provider/_requests?since=$seq_after_fill" | { grep -o 'action=get_[a-z_]*' || true; } | sort | uniq -c)
[[ -z $refetched ]] || { echo "run.sh: the cached starts fetched lists again: $refetched" >&2; exit 1; }

# norvel-inspect --help: wall time from just before the fork to the exit.
"$bin/norvel-inspect" --help >/dev/null
inspect=()
for ((r = 1; r <= 20; r++)); do
  started=$EPOCHREALTIME
  "$bin/norvel-inspect" --help >/dev/null
  ended=$EPOCHREALTIME
  inspect+=("$(echo "($ended - $started) * 1000" | bc -l)")
done

row() {
  local name=$1 goal=$2
  shift 2
  read -r median min max < <(stats "$@")
  printf '%-44s %9s %9s %9s %8s\n' "$name" "$median" "$min" "$max" "$goal"
}
echo
echo "$((live + movies + series)) items cached ($live live, $movies movies, $series series); $runs runs; ms from exec"
printf '%-44s %9s %9s %9s %8s\n' figure median min max goal
row "first start: splash first frame, ms" "300" "${fresh[@]}"
row "first start: resident memory at splash, MB" "" "${fresh_rss[@]}"
row "cached: window made (views loaded), ms" "" "${window[@]}"
row "cached: splash first frame, ms" "300" "${splash[@]}"
row "cached: home first frame, ms" "1200" "${home[@]}"
row "cached: catalogue loaded, ms" "" "${catalogue[@]}"
row "cached: resident memory at home, MB" "300" "${rss[@]}"
row "cached: peak resident memory, MB" "" "${peak[@]}"
row "norvel-inspect --help, ms (20 runs)" "60" "${inspect[@]}"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
