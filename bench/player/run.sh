#!/usr/bin/env bash
# The movie player page against mpv, to the first frame of the same movie:
#   app: the whole norvel-iptv, driven by a journey: home, the movies page (as a person goes;
#        the player library starts loading there), then PlayerScreen is pushed; the app
#        reports pageToFirstFrameMs, from that push to its engine's first frame (steady clock).
#   mpv: an mpv that is already running (idle, window shown, same display) is told through its
#        JSON IPC to load the URL the app played; timed from that command to its first frame
#        (the "playback-restart" event, see mpv_ipc_first_frame.cpp).
# RUNS runs of each (default 7), alternating, after one of each that is not counted; one
# norvel-provider on 127.0.0.1 whose movie is made before any run; the script starts itself
# under its own Xvfb (xvfb-run, 1280x720), so both draw on one private display. Neither plays
# sound (NORVEL_AUDIO=null, --ao=null): the machines it runs on have no sound device.
# Prints every run, the medians with their spread and app/mpv (goal: at most 1.1x); it does
# not fail on the figures.
#
#   bench/player/run.sh [BUILD_DIR]     (default ./build; needs its bin/norvel-iptv,
#                                        norvel-provider, norvel-backend and mpv_ipc_first_frame)
#   RUNS=11 bench/player/run.sh build
#
# The servers, the app's data folders and its settings file live in a temporary folder; the
# media come from the provider's cache (NORVEL_PROVIDER_CACHE, else its default), as in tests.
# Each app run has fresh data folders, but all share one Mesa shader cache, filled by the
# first run, as a user's cache folder keeps it: without a GPU the picture is drawn by llvmpipe,
# which otherwise compiles every shader of the page again in each run, while the running mpv
# keeps what its own first load compiled. On such a display mpv refuses its GPU output and
# draws through SDL (the first line says which), as the app's video item uses libmpv's software
# renderer there.
set -Eeuo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
use_build "${1:-}"
runs=${RUNS:-7}

require_built norvel-iptv norvel-provider norvel-backend mpv_ipc_first_frame
require_commands mpv curl

under_own_display "$build"
start_work
start_stand_ins --live 6 --movies 6 --series 3

# The catalogue's first movie, made now so that no run waits for ffmpeg.
curl -sf -o "$work/playlist.m3u" "$provider/get.php?username=demo&password=demo&type=m3u_plus"
movie_path=$(grep -m1 -o '/movie/demo/demo/[0-9]*\.[a-z0-9]*' "$work/playlist.m3u")
movie_id=$(basename "${movie_path%.*}")
curl -sf -r 0-0 -o /dev/null "$provider$movie_path"

cat >"$work/player.journey" <<EOF
until HomeScreen 30
press Movies
until ContentScreen 30
open PlayerScreen contentType=movie id=$movie_id
until-playing 20
state
EOF

# One app run with fresh data folders: sets page_ms, engine_ms, url, width, height.
app_run() {
  local dir="$work/app$1"
  run_app "$dir" "$work/player.journey"
  page_ms=$(report_field player pageToFirstFrameMs "$dir/report.jsonl")
  engine_ms=$(report_field player firstFrameMs "$dir/report.jsonl")
  url=$(report_field player url "$dir/report.jsonl")
  width=$(report_field player width "$dir/report.jsonl")
  height=$(report_field player height "$dir/report.jsonl")
}

# One load in the running mpv: sets mpv_ms (empty when it did not play) and vo.
mpv_run() {
  "$bin/mpv_ipc_first_frame" "$work/mpv.sock" "$url" 20000 >"$work/mpv_run.out" || true
  mpv_ms=$(sed -n 's/^firstFrameMs //p' "$work/mpv_run.out")
  vo=$(sed -n 's/^vo //p' "$work/mpv_run.out")
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
app_run 0
first_app_ms=$page_ms
echo "movie: $url (made before timing); app window ${width}x${height}"

start_idle_mpv "${width}x${height}"
mpv_run
[[ -n $mpv_ms ]] || { echo "run.sh: mpv did not play $url" >&2; exit 1; }
echo "first runs, not counted: app $first_app_ms ms, mpv $mpv_ms ms (its first load since it started, vo=$vo)"

app_times=()
mpv_times=()
printf '%4s %12s %12s %10s\n' run "app page ms" "(engine ms)" "mpv ms"
for ((r = 1; r <= runs; r++)); do
  app_run "$r"
  mpv_run
  [[ -n $mpv_ms ]] || { echo "run.sh: mpv run $r did not play" >&2; exit 1; }
  app_times+=("$page_ms")
  mpv_times+=("$mpv_ms")
  printf '%4d %12.1f %12.1f %10.1f\n' "$r" "$page_ms" "$engine_ms" "$mpv_ms"
done

read -r app_median app_min app_max < <(stats "${app_times[@]}")
read -r mpv_median mpv_min mpv_max < <(stats "${mpv_times[@]}")
echo "median ms (min-max): app $app_median ($app_min-$app_max), mpv $mpv_median ($mpv_min-$mpv_max)"
awk -v a="$app_median" -v m="$mpv_median" 'BEGIN { printf "app/mpv: %.2fx (goal: at most 1.1x)\n", a / m }'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
