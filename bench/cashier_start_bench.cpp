// The till's cold start to its log-in panel on the headless screen (skin,
// the twenty managers, the database check, the first-sync check, the main
// window shown) beside a bare program that opens the same SQLite file and
// loads the same skin packages: what the managers and the main window cost
// over the files the till needs anyway. Both are timed on the wall clock and
// in the process's CPU time: the aim is the CPU ratio, and the wall ratio
// shows any fixed wait on the way to the panel.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "cashier/shell/cashier_app.h"
#include "cashier/tests/support/till_env.h"
#include "data/data_manager.h"
#include "foundation/framework/config_manager.h"
#include "pair_ratio.h"
#include "platform/ui/windows_ui.h"
#include "skin/api/engine_exports.h"
#include "testing/ui/ui_testing.h"

namespace {

using cashier::tilltest::TillEnv;
using cashier::tilltest::TillOptions;

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// CPU seconds of each run of the two sides, and the till's threads when its panel shows.
std::vector<double> g_tillCpu, g_bareCpu, g_tillThreads;

double ThreadCount() {
  std::error_code error;
  double count = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error))
    ++count;
  return count;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A configured workstation in a program folder that outlives the runs; the
// cloud address names a port nothing listens on.
TillEnv& Workstation() {
  static TillEnv* env = [] {
    TillOptions options;
    options.withApp = false;
    options.cloudBase = "http://127.0.0.1:9";
    auto* made = new TillEnv(options);
    made->Start();
    made->AddWorkstation();
    made->Stop();
    return made;
  }();
  return *env;
}

// Takes the quit message the main window's modal loop posted again, so the
// next run's loop does not end at once.
void DrainQuit() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

void BM_TillColdStartToLoginPanel(benchmark::State& state) {
  Workstation();
  for (auto _ : state) {
    CPelkCashierApp app;
    auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    double seconds = 0, cpu = 0, threads = 0;
    bool shown = false;
    pelk::testing::SetIdleStep([&] {
      CWnd* main = app.m_pMainWnd;
      if (shown || main == nullptr || !::IsWindowVisible(main->GetSafeHwnd())) return false;
      shown = true;
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      cpu = CpuSeconds() - cpuStart;
      threads = ThreadCount();
      ::PostQuitMessage(0);
      return true;
    });
    app.InitInstance();
    pelk::testing::SetIdleStep(nullptr);
    state.PauseTiming();  // the start is measured, not the shut-down
    DrainQuit();
    app.ExitInstance();
    state.ResumeTiming();
    if (!shown) {
      state.SkipWithError("the main window did not show");
      break;
    }
    g_tillCpu.push_back(cpu);
    g_tillThreads.push_back(threads);
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_TillColdStartToLoginPanel)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BareOpenDatabaseAndSkin(benchmark::State& state) {
  Workstation();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    auto config = std::make_unique<CConfigManager>();
    config->Initialize();
    auto data = std::make_unique<CDataManager>();
    const DWORD opened = data->Initialize();
    void* skin = nullptr;
    const BOOL loaded = LoadCashierSkin(&skin);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    state.PauseTiming();
    if (skin != nullptr) qvsUnloadSkin(skin);
    qvsCleanup();
    data->Cleanup();
    config->Cleanup();
    state.ResumeTiming();
    if (opened != 0 || !loaded) {
      state.SkipWithError("the database or the skin did not open");
      break;
    }
    g_bareCpu.push_back(cpu);
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_BareOpenDatabaseAndSkin)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The wall clock: no fixed wait before the panel.
  const int ret = bench_ratio::RunPairs(argc, argv,
                                        {{"BM_TillColdStartToLoginPanel/iterations:5/manual_time",
                                          "BM_BareOpenDatabaseAndSkin/iterations:5/manual_time", 5}},
                                        3);
  const double till = Median(g_tillCpu), bare = Median(g_bareCpu);
  std::printf(
      "CPU to the log-in panel %.1f ms, bare database and skin %.1f ms (medians of %zu and %zu runs)\n",
      till * 1e3, bare * 1e3, g_tillCpu.size(), g_bareCpu.size());
  std::printf("threads when the panel shows: %.0f (median)\n", Median(g_tillThreads));
  if (bare > 0) std::printf("ratio: %.2f x (aim: within 5 x)\n", till / bare);
  return ret;
}
