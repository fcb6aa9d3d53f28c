// Settings reads: on a thread that opens its connection first, and on a
// thread whose connection is open.
#include <benchmark/benchmark.h>

#include <thread>

#include "bench/data_bench_env.h"
#include "database/connection_manager.h"

namespace {

// Times reading LONG settings through the data manager, either three reads on a thread made for
// each pass or one read on the benchmark's own thread. Both share the environment that Env() makes
// on first use, and both store the sync interval before the timed loop.
std::unique_ptr<DataBenchEnv> g_env;

DataBenchEnv& Env() {
  if (!g_env) g_env = std::make_unique<DataBenchEnv>();
  return *g_env;
}

void BM_NewThreadConnectAndReadSettings(benchmark::State& state) {
  CDataManager& data = Env().Data();
  const UINT bid = 1;
  data.SetSettingLong(&bid, SETTING_SYNC_INTERVAL, 60);
  for (auto _ : state) {
    std::thread worker([&] {
      LONG sum = data.GetSettingLong(&bid, SETTING_SYNC_INTERVAL) +
                 data.GetSettingLong(&bid, SETTING_SYNC_RETRY_COUNT) +
                 data.GetSettingLong(nullptr, SETTING_DATABASE_VERSION);
      benchmark::DoNotOptimize(sum);
      IQVDataManager::GetInstance()->CloseThreadDB();
    });
    // The join keeps passes from overlapping and puts the thread's start, its reads and the
    // closing of its connection inside the measured time.
    worker.join();
  }
}
BENCHMARK(BM_NewThreadConnectAndReadSettings)->Unit(benchmark::kMicrosecond);

void BM_ReadSettingOpenConnection(benchmark::State& state) {
  CDataManager& data = Env().Data();
  const UINT bid = 1;
  data.SetSettingLong(&bid, SETTING_SYNC_INTERVAL, 60);
  for (auto _ : state) benchmark::DoNotOptimize(data.GetSettingLong(&bid, SETTING_SYNC_INTERVAL));
}
BENCHMARK(BM_ReadSettingOpenConnection)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return PelkRunDataBenchmarks(argc, argv, [] { g_env.reset(); });
}
