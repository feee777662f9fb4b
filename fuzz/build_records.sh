#!/usr/bin/env bash
# Builds the libFuzzer target for the record factories and the Xtream list and guide
# readers (clang: apt-get install clang; libFuzzer comes with it). Not part of the normal
# build or CI.
#
#   fuzz/build_records.sh [OUT_DIR]     (default /tmp/norvel-fuzz)
#   OUT_DIR/records_fuzz -max_total_time=600 -timeout=10 -rss_limit_mb=4096 \
#       -dict=OUT_DIR/records.dict OUT_DIR/corpus-records OUT_DIR/seeds-records
#
# Seeds: the first entries of each real panel answer in ../shared/testdata/xtream, when there.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/norvel-fuzz}
mkdir -p "$out/corpus-records" "$out/seeds-records"

cxx=${CXX_FUZZ:-clang++}
command -v "$cxx" >/dev/null || { echo "fuzz/build_records.sh: $cxx not found (apt-get install clang)" >&2; exit 1; }

flags=(-std=c++20 -fPIC -O1 -g -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root/src/core" -isystem /usr/include/qcoro6 -isystem /usr/include/qcoro6/qcoro -isystem /usr/include/qcoro6/QCoro)
# Qt's headers as system headers, so that their warnings stay out of the way.
for module in Qt6Core Qt6Network; do
  for dir in $(pkg-config --cflags-only-I "$module" | sed 's/-I//g'); do flags+=(-isystem "$dir"); done
done
libs=($(pkg-config --libs Qt6Core simdjson))

sources=("$root"/src/core/models/{json_fields,json_fields_overlay,json_text_decoder,simdjson_fields,qjson_object_fields,record_fields,record_type_error}.cpp
         "$root"/src/core/models/{cast_model,category_model,channel_model,content_model,episod_model,program_model,season_model}.cpp
         "$root"/src/core/repositories/{xtream_list_reader,program_guide_reader}.cpp)

echo "building $out/records_fuzz"
"$cxx" "${flags[@]}" -o "$out/records_fuzz" "$root/fuzz/records_fuzz.cpp" "${sources[@]}" "${libs[@]}"

# Every key the factories and readers look at.
: > "$out/records.dict"
for key in stream_id series_id category_id category_name name title id icon stream_icon cover rating rating5 \
           rating_5based extension container_extension added last_modified m3u_url trailer youtube_trailer liked \
           watched progress tmdb tv_archive stream_type epg_listings start end start_timestamp stop_timestamp \
           description has_archive channel_id season season_number movie_image overview releaseDate cover_big; do
  echo "\"\\\"$key\\\"\"" >> "$out/records.dict"
done

captures="$root/../shared/testdata/xtream/tellytv-go.xtream-codes"
if [ -d "$captures" ] && command -v python3 >/dev/null; then
  python3 - "$captures" "$out/seeds-records" <<'PY'
import json, os, sys
src, dst = sys.argv[1], sys.argv[2]
for panel in sorted(os.listdir(src)):
    folder = os.path.join(src, panel)
    if not os.path.isdir(folder):
        continue
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            data = json.load(f)
        if isinstance(data, list):
            data = data[:3]
        with open(os.path.join(dst, panel + "-" + name), "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False, separators=(",", ":"))
PY
fi
guide='{"epg_listings":[{"id":"1","title":"QQ==","start":"2024-05-01 09:00:00","end":"2024-05-01 10:00:00","description":"","has_archive":1}]}'
echo "$guide" > "$out/seeds-records/guide.json"
echo "done: $out/records_fuzz"
