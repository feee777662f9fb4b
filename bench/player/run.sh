#!/usr/bin/env bash
# The movie player page against mpv, to the first frame of the same movie:
#   app: the whole norvel-iptv, driven by a journey: home, then PlayerScreen is pushed; the app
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
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bin="$build/bin"
runs=${RUNS:-7}

for tool in norvel-iptv norvel-provider norvel-backend mpv_ipc_first_frame; do
  [[ -x $bin/$tool ]] || { echo "run.sh: $bin/$tool missing: cmake --build $build" >&2; exit 1; }
done
command -v mpv >/dev/null || { echo "run.sh: mpv missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
command -v curl >/dev/null || { echo "run.sh: curl missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

if [[ -z ${NORVEL_PLAYER_BENCH_DISPLAY:-} ]]; then
  command -v xvfb-run >/dev/null || { echo "run.sh: xvfb-run missing (apt-get install xvfb)" >&2; exit 1; }
  NORVEL_PLAYER_BENCH_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "run.sh: line $LINENO failed: $BASH_COMMAND" >&2' ERR

# Starts a server that prints its base URL as its first line.
start_server() {
  local name=$1
  shift
  "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pids+=($!)
}

# The base URL server NAME printed, once it did.
base_url() {
  for ((i = 0; i < 200; i++)); do
    if head -1 "$work/$1.out" | grep -q '^http'; then
      head -1 "$work/$1.out"
      return
    fi
    sleep 0.05
  done
  echo "run.sh: $1 did not start: $(cat "$work/$1.err")" >&2
  exit 1
}

cache_args=()
[[ -n ${NORVEL_PROVIDER_CACHE:-} ]] && cache_args=(--cache "$NORVEL_PROVIDER_CACHE")
start_server provider "$bin/norvel-provider" --port 0 --live 6 --movies 6 --series 3 "${cache_args[@]}"
provider=$(base_url provider)

alphabet=$(sed -n 's/^SCRAMBLE_ALPHABET=//p' "$root/.env")
printf 'SCRAMBLE_ALPHABET=%s\n' "$alphabet" >"$work/backend.env"
start_server backend "$bin/norvel-backend" --port 0 --data "$work/backend" --env "$work/backend.env" \
  --demo-provider "$provider"
backend=$(base_url backend)
cat >"$work/app.env" <<EOF
API_URL=${backend}api/
APP_VERSION=0.1.0
IS_BUILD_FOR_STORE=0
DEFAULT_LOCK_CODE=7391
PORTAL_URL=${backend}portal/
DOWNLOAD_URL=${backend}download
SCRAMBLE_ALPHABET=$alphabet
EOF

# The catalogue's first movie, made now so that no run waits for ffmpeg.
curl -sf -o "$work/playlist.m3u" "$provider/get.php?username=demo&password=demo&type=m3u_plus"
movie_path=$(grep -m1 -o '/movie/demo/demo/[0-9]*\.[a-z0-9]*' "$work/playlist.m3u")
movie_id=$(basename "${movie_path%.*}")
curl -sf -r 0-0 -o /dev/null "$provider$movie_path"

cat >"$work/player.journey" <<EOF
until HomeScreen 30
open PlayerScreen contentType=movie id=$movie_id
until-playing 20
state
EOF

# The first value of "KEY": in the report's "player" object (numbers and plain texts only).
field() { sed 's/.*"player":{//' "$2" | grep -o "\"$1\":[^,}]*" | head -1 | cut -d: -f2- | tr -d '"'; }

# One app run with fresh data folders: sets page_ms, engine_ms, url, width, height.
app_run() {
  local dir="$work/app$1"
  mkdir -p "$dir"
  if ! env NORVEL_ENV_FILE="$work/app.env" XDG_DATA_HOME="$dir" XDG_CONFIG_HOME="$dir/config" \
    XDG_CACHE_HOME="$dir/cache" MESA_SHADER_CACHE_DIR="$work/mesa-shader-cache" NORVEL_AUDIO=null timeout 120 "$bin/norvel-iptv" --journey "$work/player.journey" \
    --report "$dir/report.jsonl" >"$dir/out" 2>"$dir/err"; then
    echo "run.sh: app run $1 failed:" >&2
    tail -5 "$dir/err" >&2
    exit 1
  fi
  page_ms=$(field pageToFirstFrameMs "$dir/report.jsonl")
  engine_ms=$(field firstFrameMs "$dir/report.jsonl")
  url=$(field url "$dir/report.jsonl")
  width=$(field width "$dir/report.jsonl")
  height=$(field height "$dir/report.jsonl")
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

# mpv as the app sets up its engine (src/mpv/mpv_options.cpp), in a window of the app's size.
MESA_SHADER_CACHE_DIR="$work/mesa-shader-cache" mpv --idle=yes --force-window=yes --no-config --input-ipc-server="$work/mpv.sock" --geometry="${width}x${height}" \
  --ao=null --ytdl=no --load-scripts=no --osc=no --keep-open=yes --network-timeout=15 \
  --demuxer-max-bytes=32MiB --demuxer-max-back-bytes=32MiB --msg-level=all=error >"$work/mpv.log" 2>&1 &
pids+=($!)
for ((i = 0; i < 200; i++)); do
  [[ -S $work/mpv.sock ]] && break
  sleep 0.05
done
[[ -S $work/mpv.sock ]] || { echo "run.sh: mpv did not open its IPC socket: $(cat "$work/mpv.log")" >&2; exit 1; }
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

# "median min max" of the arguments.
stats() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f %.1f %.1f\n", m, v[1], v[NR] }'; }
read -r app_median app_min app_max < <(stats "${app_times[@]}")
read -r mpv_median mpv_min mpv_max < <(stats "${mpv_times[@]}")
echo "median ms (min-max): app $app_median ($app_min-$app_max), mpv $mpv_median ($mpv_min-$mpv_max)"
awk -v a="$app_median" -v m="$mpv_median" 'BEGIN { printf "app/mpv: %.2fx (goal: at most 1.1x)\n", a / m }'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
