// Taking and releasing the per-element lock from 1 to 8 threads on one shared element, beside
// std::shared_mutex doing the same; read rows take shared locks, write rows exclusive ones.
#include <benchmark/benchmark.h>

#include <mutex>
#include <shared_mutex>

#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/thread_block_elem.h"

namespace {
class Elem : public TElementoGPS {
 public:
  Elem() : TElementoGPS(7, nullptr) {}
};
Elem elemento;
std::shared_mutex peer;

void BM_Ours_Read(benchmark::State& st) {
  for (auto _ : st) {
    TThreadBlockElem l(elemento, false, "bench");
    benchmark::ClobberMemory();
  }
}
void BM_SharedMutex_Read(benchmark::State& st) {
  for (auto _ : st) {
    std::shared_lock<std::shared_mutex> l(peer);
    benchmark::ClobberMemory();
  }
}
void BM_Ours_Write(benchmark::State& st) {
  for (auto _ : st) {
    TThreadBlockElem l(elemento, true, "bench");
    benchmark::ClobberMemory();
  }
}
void BM_SharedMutex_Write(benchmark::State& st) {
  for (auto _ : st) {
    std::unique_lock<std::shared_mutex> l(peer);
    benchmark::ClobberMemory();
  }
}
}  // namespace

BENCHMARK(BM_Ours_Read)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_SharedMutex_Read)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_Ours_Write)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_SharedMutex_Write)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK_MAIN();
