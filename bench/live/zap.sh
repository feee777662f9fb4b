#!/usr/bin/env bash
# Zapping: from the key press in the full-screen live player to the next channel's first
# frame, against running mpvs told to switch to the same channel through their JSON IPC:
# a stock one, and one with the options the app adds for live streams (so that the gain
# of those options and the rest show apart).
#   app: the whole norvel-iptv, driven by a journey: Live TV, its first channel full
#        screen, then Arrow Down ZAPS times; after each, the report's keyToFirstFrameMs
#        (from the key press to the engine's first frame of the new channel, steady clock).
#   mpv: an mpv already playing the previous channel (set up as the app's engine, in a
#        window of the app's size) is told to load the next one; timed from the command to
#        its first frame ("playback-restart", see ../player/mpv_ipc_first_frame.cpp). Like
#        the journey, it watches each channel a second before the next switch.
#   mpv+live: the same with the app's live options (--demuxer-termination-timeout=0).
# RUNS app runs (default 5), each followed by the same channel switches in mpv; one
# norvel-provider on 127.0.0.1 whose channels are made before any run; no sound. Prints
# every switch, the medians with their spread and app/mpv (goal: at most 1.1x); does not
# fail on the figures. Starts itself under its own Xvfb (1280x720), like ../player/run.sh.
#
#   bench/live/zap.sh [BUILD_DIR]     (default ./build; KEEP_WORK=DIR keeps the reports there)
set -Eeuo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
use_build "${1:-}"
runs=${RUNS:-5}
zaps=4

require_built norvel-iptv norvel-provider norvel-backend mpv_ipc_first_frame
require_commands mpv curl
under_own_display "$build"
start_work
start_stand_ins --live $((zaps + 2)) --movies 1 --series 1

# Every channel's loop made now, so that no switch waits for ffmpeg.
curl -sf -o "$work/streams.json" "$provider/player_api.php?username=demo&password=demo&action=get_live_streams"
for id in $(grep -o '"stream_id":[0-9]*' "$work/streams.json" | cut -d: -f2); do
  curl -s -m 30 "$provider/live/demo/demo/$id.ts" | head -c 2000 >/dev/null || true
done

{
  printf 'until HomeScreen 30\npress Live TV\nuntil ChannelsScreen\nuntil-playing 20\nkey Right\nkey Return\nwait 1\nstate\n'
  for ((z = 1; z <= zaps; z++)); do printf 'key Down\nuntil-playing 20\nwait 1\nstate\n'; done
} >"$work/zap.journey"

app_times=()
mpv_times=()
live_times=()
mpv_started=
printf '%4s %5s %10s %10s %10s\n' run zap "app ms" "mpv ms" "mpv+live"
for ((r = 0; r <= runs; r++)); do
  dir="$work/app$r"
  run_app "$dir" "$work/zap.journey"
  report="$dir/report.jsonl"
  if [[ -z $mpv_started ]]; then
    size="$(report_field player width "$report" 1)x$(report_field player height "$report" 1)"
    start_idle_mpv "$size" mpv
    start_idle_mpv "$size" mpvlive --demuxer-termination-timeout=0
    mpv_started=1
  fi
  for ((z = 1; z <= zaps; z++)); do
    [[ $(report_field screen channelIndex "$report" $((z + 1))) == "$z" ]] || { echo "zap.sh: run $r did not reach channel $z" >&2; exit 1; }
  done
  # Each mpv in turn plays the channel the app started on, then switches as the app did,
  # and stops, so that it takes no processor from the next one.
  for name in mpv mpvlive; do
    "$bin/mpv_ipc_first_frame" "$work/$name.sock" "$(report_field player url "$report" 1)" 20000 keep >/dev/null
    sleep 1
    for ((z = 1; z <= zaps; z++)); do
      "$bin/mpv_ipc_first_frame" "$work/$name.sock" "$(report_field player url "$report" $((z + 1)))" 20000 keep \
        >"$work/$name$z.out" || true
      sleep 1
    done
    mpv_command "$work/$name.sock" stop
  done
  for ((z = 1; z <= zaps; z++)); do
    app_ms=$(report_field player keyToFirstFrameMs "$report" $((z + 1)))
    mpv_ms=$(sed -n 's/^firstFrameMs //p' "$work/mpv$z.out")
    live_ms=$(sed -n 's/^firstFrameMs //p' "$work/mpvlive$z.out")
    [[ -n $app_ms && -n $mpv_ms && -n $live_ms ]] || { echo "zap.sh: run $r switch $z has no first frame" >&2; exit 1; }
    # The first run of each warms caches and is not counted.
    if ((r > 0)); then
      app_times+=("$app_ms")
      mpv_times+=("$mpv_ms")
      live_times+=("$live_ms")
    fi
    printf '%4s %5d %10.1f %10.1f %10.1f\n' "$( ((r > 0)) && echo $r || echo "-")" "$z" "$app_ms" "$mpv_ms" "$live_ms"
  done
done

read -r app_median app_min app_max < <(stats "${app_times[@]}")
read -r mpv_median mpv_min mpv_max < <(stats "${mpv_times[@]}")
read -r live_median live_min live_max < <(stats "${live_times[@]}")
echo "median ms (min-max) of $((runs * zaps)) switches: app $app_median ($app_min-$app_max), mpv $mpv_median ($mpv_min-$mpv_max), mpv+live $live_median ($live_min-$live_max)"
awk -v a="$app_median" -v m="$mpv_median" -v l="$live_median" \
  'BEGIN { printf "app/mpv: %.2fx (goal: at most 1.0x), app/mpv+live: %.2fx, mpv+live/mpv: %.2fx\n", a / m, a / l, l / m }'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
