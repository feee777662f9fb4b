#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (Debian: apt-get install clang; libFuzzer
# comes with it). Not part of the normal build or CI.
#
#   fuzz/build.sh [OUT_DIR]     builds OUT_DIR/m3u_parser_fuzz (default /tmp/norvel-fuzz)
#
# A 10-minute run, seeded with the real playlists (the corpus folder must exist):
#   mkdir -p /tmp/norvel-fuzz/corpus-m3u
#   /tmp/norvel-fuzz/m3u_parser_fuzz -max_total_time=600 -timeout=10 -rss_limit_mb=4096 -max_len=16384 \
#     -dict=fuzz/m3u.dict /tmp/norvel-fuzz/corpus-m3u ../shared/testdata/m3u
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/norvel-fuzz}
mkdir -p "$out"

cxx=${CXX_FUZZ:-clang++}
command -v "$cxx" >/dev/null || { echo "fuzz/build.sh: $cxx not found (apt-get install clang)" >&2; exit 1; }

flags=(-std=c++20 -fPIC -O1 -g -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root/src/core" -isystem /usr/include/qcoro6 -isystem /usr/include/qcoro6/qcoro -isystem /usr/include/qcoro6/QCoro)
# Qt's headers as system headers, so that their warnings stay out of the way.
for module in Qt6Core Qt6Network; do
  for dir in $(pkg-config --cflags-only-I "$module" | sed 's/-I//g'); do flags+=(-isystem "$dir"); done
done
libs=($(pkg-config --libs Qt6Core Qt6Network))

# The record factories the parser feeds.
models=(json_fields record_fields record_type_error
        category_model channel_model content_model episod_model season_model virtual_categories)
model_sources=()
for m in "${models[@]}"; do model_sources+=("$root/src/core/models/$m.cpp"); done

echo "building $out/m3u_parser_fuzz"
"$cxx" "${flags[@]}" -o "$out/m3u_parser_fuzz" \
  "$root/fuzz/m3u_parser_fuzz.cpp" "${model_sources[@]}" \
  "$root"/src/core/repositories/{m3u_parser,m3u_entry_ids,m3u_record_fields,m3u_series_id,m3u_stream_headers,m3u_url_classifier}.cpp "${libs[@]}"
