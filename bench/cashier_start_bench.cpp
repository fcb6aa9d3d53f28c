// The till's cold start to its log-in panel on the headless screen (skin,
// the twenty managers, the database check, the first-sync check, the main
// window shown) beside a bare program that opens the same SQLite file and
// loads the same skin packages: what the managers and the main window cost
// over the files the till needs anyway.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "cashier/shell/cashier_app.h"
#include "cashier/tests/support/till_env.h"
#include "data/data_manager.h"
#include "foundation/framework/config_manager.h"
#include "platform/ui/windows_ui.h"
#include "skin/api/engine_exports.h"
#include "testing/ui/ui_testing.h"

namespace {

using cashier::tilltest::TillEnv;
using cashier::tilltest::TillOptions;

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
    double seconds = 0;
    bool shown = false;
    pelk::testing::SetIdleStep([&] {
      CWnd* main = app.m_pMainWnd;
      if (shown || main == nullptr || !::IsWindowVisible(main->GetSafeHwnd())) return false;
      shown = true;
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_TillColdStartToLoginPanel)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BareOpenDatabaseAndSkin(benchmark::State& state) {
  Workstation();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto config = std::make_unique<CConfigManager>();
    config->Initialize();
    auto data = std::make_unique<CDataManager>();
    const DWORD opened = data->Initialize();
    void* skin = nullptr;
    const BOOL loaded = LoadCashierSkin(&skin);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_BareOpenDatabaseAndSkin)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
