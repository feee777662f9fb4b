#!/usr/bin/env bash
# The account service under many devices (backend_load against norvel-backend on
# 127.0.0.1): a population of DEVICES devices (default 10,000) with 1 to 50 playlists
# each, made through the calls, then SECONDS (default 30) of a mix from 64 keep-alive
# connections: half authenticate, a quarter playlist saves, deletes and PIN updates.
# Three set-ups, each on a fresh store:
#   sqlite       one process on its SQLite file (the embedded default)
#   postgresql   one process on a private PostgreSQL server
#   postgresql×2 two processes on one PostgreSQL database, connections spread over both
# The per-address sign-in limit is off (every connection comes from 127.0.0.1, as from a
# load balancer); the per-device limits stay, so 429s are the deliberate ones.
#
#   bench/backend/run.sh [BUILD_DIR]     (default ./build; DEVICES=, SECONDS=, KEEP_WORK=DIR)
set -Eeuo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
use_build "${1:-}"
devices=${DEVICES:-10000}
seconds=${SECONDS_OF_MIX:-30}

require_built norvel-backend backend_load
start_work

alphabet=$(sed -n 's/^SCRAMBLE_ALPHABET=//p' "$root/.env")
printf 'SCRAMBLE_ALPHABET=%s\n' "$alphabet" >"$work/backend.env"

# A private PostgreSQL server, as the tests make one: the server refuses root, so it runs
# as the "postgres" user then. Durable as shipped (fsync on).
pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
as_server_user=()
[[ $(id -u) -eq 0 ]] && as_server_user=(runuser -u postgres --)
mkdir -p "$work/pg"
if [[ $(id -u) -eq 0 ]]; then
  chmod o+x "$work" # the server user must reach its folder
  chown postgres "$work/pg"
fi
"${as_server_user[@]}" "$pg_bin/initdb" -D "$work/pg/data" -A trust -U norvel -E UTF8 >/dev/null
pg_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"${as_server_user[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -l "$work/pg/log" -w \
  -o "-p $pg_port -k $work/pg -c listen_addresses=127.0.0.1 -c max_connections=200" start >/dev/null
trap '"${as_server_user[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -m fast stop >/dev/null 2>&1 || true; stop_work' EXIT

# norvel-backend NAME with a store argument; sets url.
start_backend() {
  local name=$1
  shift
  start_server "$name" "$bin/norvel-backend" --port 0 --env "$work/backend.env" --no-address-limits "$@"
  url=$(base_url "$name")
}

load() {
  local setup=$1 targets=$2
  echo "== $setup"
  "$bin/backend_load" --targets "$targets" --alphabet "$alphabet" --devices "$devices" --connections 64 \
    --seconds "$seconds" --prefix "$setup"
}

start_backend sqlite --data "$work/sqlite"
load sqlite "$url"

"$pg_bin/createdb" -h 127.0.0.1 -p "$pg_port" -U norvel one
start_backend pg-one --database "postgresql://norvel@127.0.0.1:$pg_port/one"
load postgresql "$url"

"$pg_bin/createdb" -h 127.0.0.1 -p "$pg_port" -U norvel two
start_backend pg-two-a --database "postgresql://norvel@127.0.0.1:$pg_port/two"
first=$url
start_backend pg-two-b --database "postgresql://norvel@127.0.0.1:$pg_port/two"
load "postgresql×2" "$first,$url"
