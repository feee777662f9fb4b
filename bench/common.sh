# Shared by the whole-process benchmarks: the checkout and build they run, their own
# display, a work folder, our stand-in servers on 127.0.0.1, the app run through a
# journey with fresh data folders, and the figures. Source it first.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Sets build (the folder given, else the checkout's build/) and bin, its programs.
use_build() {
  build=$(cd "${1:-$root/build}" && pwd)
  bin="$build/bin"
}

# Stops with a hint unless each program named is built in $bin.
require_built() {
  local tool
  for tool; do
    [[ -x $bin/$tool ]] || { echo "$(basename "$0"): $bin/$tool missing: cmake --build $build --target $tool" >&2; exit 1; }
  done
}

# Stops with a hint unless each command named is installed.
require_commands() {
  local command
  for command; do
    command -v "$command" >/dev/null ||
      { echo "$(basename "$0"): $command missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  done
}

# Runs the calling script again under its own Xvfb (1280x720) unless it already is one.
under_own_display() {
  [[ -n ${NORVEL_BENCH_DISPLAY:-} ]] && return
  command -v xvfb-run >/dev/null || { echo "bench: xvfb-run missing (apt-get install xvfb)" >&2; exit 1; }
  NORVEL_BENCH_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
}

# Makes $work, a temporary folder; on exit every process in pids stops and the folder
# goes (copied first to $KEEP_WORK when that is set, to look at the reports).
start_work() {
  work=$(mktemp -d)
  pids=()
  trap stop_work EXIT
  trap 'echo "bench: line $LINENO failed: $BASH_COMMAND" >&2' ERR
}
stop_work() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [[ -n ${KEEP_WORK:-} ]]; then cp -r "$work" "$KEEP_WORK"; fi
  rm -rf "$work"
}

# Starts a server that prints its base URL as its first line.
start_server() {
  local name=$1
  shift
  "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pids+=($!)
}

# The base URL server NAME printed, once it did.
base_url() {
  for ((i = 0; i < 1200; i++)); do
    if head -1 "$work/$1.out" 2>/dev/null | grep -q '^http'; then
      head -1 "$work/$1.out"
      return
    fi
    sleep 0.05
  done
  echo "bench: $1 did not start: $(cat "$work/$1.err")" >&2
  exit 1
}

# norvel-provider with these arguments, the account service with its demo playlists,
# and the app's settings file ($work/app.env) pointing at both. Sets provider, backend.
start_stand_ins() {
  local cache_args=()
  [[ -n ${NORVEL_PROVIDER_CACHE:-} ]] && cache_args=(--cache "$NORVEL_PROVIDER_CACHE")
  start_server provider "$bin/norvel-provider" --port 0 "$@" "${cache_args[@]}"
  provider=$(base_url provider)
  local alphabet
  alphabet=$(sed -n 's/^SCRAMBLE_ALPHABET=//p' "$root/.env")
  printf 'SCRAMBLE_ALPHABET=%s\n' "$alphabet" >"$work/backend.env"
  start_server backend "$bin/norvel-backend" --port 0 --data "$work/backend" --env "$work/backend.env" \
    --demo-provider "$provider"
  backend=$(base_url backend)
  cat >"$work/app.env" <<ENV
API_URL=${backend}api/
APP_VERSION=0.1.0
IS_BUILD_FOR_STORE=0
DEFAULT_LOCK_CODE=7391
PORTAL_URL=${backend}portal/
DOWNLOAD_URL=${backend}download
SCRAMBLE_ALPHABET=$alphabet
ENV
}

# Runs norvel-iptv through JOURNEY with fresh data folders in DIR; its report is
# DIR/report.jsonl. All runs share one Mesa shader cache, as a user's cache folder
# keeps it. No sound: the machines these run on have no sound device.
run_app() {
  local dir=$1 journey=$2
  mkdir -p "$dir"
  if ! env NORVEL_ENV_FILE="$work/app.env" XDG_DATA_HOME="$dir" XDG_CONFIG_HOME="$dir/config" \
    XDG_CACHE_HOME="$dir/cache" MESA_SHADER_CACHE_DIR="$work/mesa-shader-cache" NORVEL_AUDIO=null \
    timeout 300 "$bin/norvel-iptv" --journey "$journey" --report "$dir/report.jsonl" >"$dir/out" 2>"$dir/err"; then
    echo "bench: app run in $dir failed:" >&2
    tail -5 "$dir/err" >&2
    exit 1
  fi
}

# The value of "KEY" in OBJECT ("player" or "screen") of line N (default: the last) of a
# report; numbers and plain texts only.
report_field() {
  local object=$1 key=$2 file=$3 line=${4:-\$}
  sed -n "${line}p" "$file" | sed "s/.*\"$object\":{//" | grep -o "\"$key\":[^,}]*" | head -1 | cut -d: -f2- | tr -d '"'
}

# An mpv set up as the app sets up its engine (src/mpv/mpv_options.cpp), idle in a window
# of WIDTHxHEIGHT, listening on $work/NAME.sock (NAME: mpv unless given), with any further
# options after NAME: start_idle_mpv WIDTHxHEIGHT [NAME [OPTION...]].
start_idle_mpv() {
  local geometry=$1 name=${2:-mpv}
  shift $(($# < 2 ? $# : 2))
  MESA_SHADER_CACHE_DIR="$work/mesa-shader-cache" mpv --idle=yes --force-window=yes --no-config \
    --input-ipc-server="$work/$name.sock" --geometry="$geometry" --ao=null --ytdl=no --load-scripts=no --osc=no \
    --keep-open=yes --network-timeout=15 --demuxer-max-bytes=32MiB --demuxer-max-back-bytes=32MiB \
    --msg-level=all=error "$@" >"$work/$name.log" 2>&1 &
  pids+=($!)
  for ((i = 0; i < 200; i++)); do
    [[ -S $work/$name.sock ]] && return
    sleep 0.05
  done
  echo "bench: mpv did not open its IPC socket: $(cat "$work/$name.log")" >&2
  exit 1
}

# Sends one command (its words) to the mpv listening on SOCKET: mpv_command SOCKET stop.
mpv_command() {
  python3 -c 'import json, socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
s.sendall((json.dumps({"command": sys.argv[2:]}) + "\n").encode())
s.recv(4096)' "$@"
}

# "median min max" of the arguments.
stats() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f %.2f %.2f\n", m, v[1], v[NR] }'; }

# Runs a command $runs times under /usr/bin/time -v: "WALL_SECONDS PEAK_MB" of the fastest
# run, whose standard output is left in $data/best.txt; "fail" (and the error on standard
# error) when a run does not exit with 0.
best_of() {
  local best="" out="$data/time.txt" log="$data/out.txt"
  for ((i = 0; i < runs; i++)); do
    if ! /usr/bin/time -v -o "$out" "$@" >"$log" 2>"$data/err.txt"; then
      echo "bench: $* failed: $(tail -3 "$data/err.txt" "$log" | tr '\n' ' ')" >&2
      echo fail
      return
    fi
    local wall mb
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (j = 1; j <= n; j++) s = s * 60 + p[j]; printf "%.2f", s }' "$out")
    mb=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$out")
    if [[ -z $best ]] || awk -v a="$wall" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
      best="$wall $mb"
      cp "$log" "$data/best.txt"
    fi
  done
  echo "$best"
}

# A / B, to DIGITS decimals (default 1); "-" unless both are above zero.
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-1}" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.*fx", d, a / b; else print "-" }'; }
