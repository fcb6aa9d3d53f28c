// 100,000 skin log lines at level 'I' beside fwrite and fflush of the same
// formatted bytes: the cost of the logger's prefix, conversion, lock and
// rotation check over the flush every line pays anyway.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/module.h"
#include "skin/toolkit/skin_log.h"

namespace {

constexpr int kLines = 100000;

struct TempFolder {
  std::string path = "/tmp/pelk-skin-log-bench-XXXXXX";
  bool ok;
  TempFolder() {
    ok = mkdtemp(path.data()) != nullptr;
    if (ok) win::SetProgramFolder(std::wstring(path.begin(), path.end()));
  }
  ~TempFolder() {
    win::SetProgramFolder(L"");
    if (ok) std::filesystem::remove_all(path);
  }
};

void WriteLine(CQVMlog* log, int step) {
  CQVMlog::Write(log, L'I', log, L"CQVSSet::OpenStorage", 519, L"IN:file=%s,step=%d\n", L"C:\\skins\\one.db",
                 step);
}

void BM_SkinLogInfoLines(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempFolder dir;
    CQVMlog* log = CQVMlog::Create();
    state.ResumeTiming();
    for (int i = 0; i < kLines; ++i) WriteLine(log, i);
    state.PauseTiming();
    CQVMlog::DestroyGlobal(log);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SkinLogInfoLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FwriteFflushSameBytes(benchmark::State& state) {
  TempFolder dir;
  // One line exactly as the logger writes it.
  std::string line;
  {
    CQVMlog* log = CQVMlog::Create();
    WriteLine(log, 12345);
    const std::wstring path = log->GetPath();
    CQVMlog::DestroyGlobal(log);
    std::ifstream in(dir.path + "/qvskin.log", std::ios::binary);
    std::getline(in, line);
    line += '\n';
  }
  for (auto _ : state) {
    FILE* f = std::fopen((dir.path + "/plain.log").c_str(), "a+");
    for (int i = 0; i < kLines; ++i) {
      std::fwrite(line.data(), 1, line.size(), f);
      std::fflush(f);
    }
    std::fclose(f);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_FwriteFflushSameBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
