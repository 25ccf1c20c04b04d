// Parsing JSON texts of 1, 10 and 100 MB into a tree with CJSON beside rapidjson's DOM
// (default flags, and full precision, which rounds numbers correctly as CJSON does) and
// simdjson's DOM, on the same bytes in the same run. Each iteration builds the tree and
// frees it. The text is a GeoJSON-like list of features: member names, short and escaped
// texts, integers, decimals, booleans and nested arrays.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "ModulosComunes/config/json.h"

#ifdef VARNO_HAVE_RAPIDJSON
#include <rapidjson/document.h>
#endif
#ifdef VARNO_HAVE_SIMDJSON
#include <simdjson.h>
#endif

namespace {

const std::string& Texto(long mb) {
  static std::map<long, std::string> m;
  auto it = m.find(mb);
  if (it != m.end()) return it->second;
  // Reserved at once: freed growth blocks would leave the heap in a state no parser meets.
  std::string& t = m[mb];
  t.reserve((size_t)mb * 1024 * 1024 + 1024);
  t = "{\"type\":\"FeatureCollection\",\"name\":\"bench\",\"features\":[\n";
  char b[512];
  for (long i = 0; t.size() < (size_t)mb * 1024 * 1024; i++) {
    std::snprintf(b, sizeof b,
                  "%s{\"type\":\"Feature\",\"id\":%ld,\"properties\":{\"name\":\"Point %ld "
                  "caf\\u00e9 \\\"%ld\\\"\",\"ele\":%.2f,\"visible\":%s,\"note\":null,"
                  "\"tags\":[\"peak\",\"summit\",%ld]},\"geometry\":{\"type\":\"Point\","
                  "\"coordinates\":[%.7f,%.7f,%.1f]}}\n",
                  i ? "," : "", i, i, i % 97, 100.0 + (i % 3000) * 0.37, i % 3 ? "true" : "false",
                  i % 1000, 2.0 + i * 1e-7, 41.0 - i * 1e-7, 500.0 + (i % 700));
    t += b;
  }
  t += "]}\n";
  return t;
}

const DString& TextoD(long mb) {
  static std::map<long, DString> m;
  auto it = m.find(mb);
  if (it != m.end()) return it->second;
  const std::string& t = Texto(mb);
  DString& d = m[mb];
  d.strncpy(t.c_str(), (int)t.size());
  return d;
}

void BM_JsonParse(benchmark::State& state) {
  const DString& t = TextoD(state.range(0));
  for (auto _ : state) {
    CJSON j;
    if (!j.Parse(t)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(j.child);
  }
  state.SetBytesProcessed((int64_t)Texto(state.range(0)).size() * state.iterations());
}
BENCHMARK(BM_JsonParse)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef VARNO_HAVE_RAPIDJSON
template <unsigned flags>
void BM_RapidJson(benchmark::State& state) {
  const std::string& t = Texto(state.range(0));
  for (auto _ : state) {
    rapidjson::Document d;
    d.Parse<flags>(t.c_str(), t.size());
    if (d.HasParseError()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(d.IsObject());
  }
  state.SetBytesProcessed((int64_t)t.size() * state.iterations());
}
BENCHMARK_TEMPLATE(BM_RapidJson, rapidjson::kParseDefaultFlags)
    ->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_RapidJson, rapidjson::kParseFullPrecisionFlag)
    ->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

#ifdef VARNO_HAVE_SIMDJSON
void BM_SimdJson(benchmark::State& state) {
  const std::string& t = Texto(state.range(0));
  simdjson::padded_string p(t);
  // One parser for the run, as simdjson is meant to be used: it keeps its buffers.
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element e;
    if (parser.parse(p).get(e)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(e);
  }
  state.SetBytesProcessed((int64_t)t.size() * state.iterations());
}
BENCHMARK(BM_SimdJson)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
