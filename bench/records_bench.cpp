// Building the movie records of a provider-sized catalogue from a simdjson DOM,
// the hot path of every catalogue load.
#include "records/content_model.h"
#include "records/json_fields_overlay.h"
#include "records/simdjson_fields.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>
#include <vector>

namespace {

// A get_vod_streams-shaped list, already renamed to the record's keys.
std::string movieList(int count)
{
    std::string json = "[";
    // An entry with a five-digit index is about 300 bytes long, so 330 per entry holds the whole
    // text without regrowing.
    json.reserve(size_t(count) * 330);
    for (int i = 0; i < count; ++i) {
        if (i)
            json += ',';
        const std::string n = std::to_string(i);
        // Ids are bare numbers while rating, added and category_id are quoted, so both value types
        // get converted. For i = 41 the entry has rating "1.5", added "1600000041" and category_id
        // "1".
        json += R"({"num":)" + n + R"(,"title":"Movie number )" + n + R"( 2019","stream_type":"movie","id":)" + n
                + R"(,"icon":"http://img.example.net/posters/)" + n + R"(.jpg","rating":")" + std::to_string(i % 10)
                + R"(.5","rating5":"3.25","added":")" + std::to_string(1600000000 + i)
                + R"(","is_adult":0,"category_id":")" + std::to_string(i % 40)
                + R"(","extension":"mkv","custom_sid":null,"direct_source":"","trailer":"","tmdb":")" + n + R"("})";
    }
    json += ']';
    return json;
}

void BM_ContentModelsFromSimdjson(benchmark::State &state)
{
    const std::string json = movieList(int(state.range(0)));
    simdjson::dom::parser parser;
    simdjson::dom::array list;
    // Parsed once, outside the timed loop. The elements of list point into the parser's memory, so
    // parser must outlive every round and must not parse again.
    if (parser.parse(json).get_array().get(list) != simdjson::SUCCESS) {
        state.SkipWithError("parse failed");
        return;
    }
    std::vector<ContentModelPtr> records;
    for (auto _ : state) {
        state.PauseTiming(); // freeing the previous round is not what is measured
        records = {};
        // Room for all records is made while the clock is stopped, which keeps vector growth out
        // of the figure.
        records.reserve(size_t(state.range(0)));
        state.ResumeTiming();
        for (simdjson::dom::element element : list) {
            // The unchecked access holds only because movieList writes nothing but objects into
            // the array.
            const SimdjsonFields entry(element.get_object().value_unsafe());
            JsonFieldsOverlay map(entry);
            // The entry itself has none of these three keys; the overlay supplies them without
            // touching the DOM.
            map.set("liked", JsonField::fromBool(false))
                .set("watched", JsonField::fromBool(false))
                .set("progress", JsonField::fromDouble(0.0));
            records.push_back(ContentModel::fromJson(map));
        }
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ContentModelsFromSimdjson)->Arg(100000)->Unit(benchmark::kMillisecond);

// Parse and build together, as a load from the cache does.
void BM_ParseAndBuildContentModels(benchmark::State &state)
{
    const std::string json = movieList(int(state.range(0)));
    // Kept across rounds, so later parses can reuse its buffers.
    simdjson::dom::parser parser;
    std::vector<ContentModelPtr> records;
    for (auto _ : state) {
        state.PauseTiming();
        records = {};
        records.reserve(size_t(state.range(0)));
        state.ResumeTiming();
        simdjson::dom::array list;
        // Each parse overwrites the DOM of the round before, hence a fresh list per round.
        if (parser.parse(json).get_array().get(list) != simdjson::SUCCESS) {
            state.SkipWithError("parse failed");
            return;
        }
        // No overlay here, so the two benchmarks differ by more than the parse.
        for (simdjson::dom::element element : list)
            records.push_back(ContentModel::fromJson(SimdjsonFields(element.get_object().value_unsafe())));
        benchmark::DoNotOptimize(records.data());
    }
    // Throughput counts JSON bytes, though the time also includes building the records.
    state.SetBytesProcessed(state.iterations() * int64_t(json.size()));
}
BENCHMARK(BM_ParseAndBuildContentModels)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
