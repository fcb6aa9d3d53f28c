// Log lines per second through both front ends at the default level, beside
// a buffered fwrite of lines of the same length and a raw write(2) per line
// (the floor of a log that loses nothing when the till crashes).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define QVLOG_NO_GLOBAL_METHOD_LOG
#include "foundation/framework/config_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/log/qvlog.h"
#include "pair_ratio.h"
#include "platform/win/module.h"

namespace {

struct TempFolder {
  std::string path = "/tmp/pelk-log-bench-XXXXXX";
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

// A typical line: "25/03/07 14:05:09.042,i,1a2c,00282,12345678,CSyncManager,CSyncManager::Run,step=12
// result=0"
const char kLine[] =
    "25/03/07 14:05:09.042,i,1a2c,00282,12345678,CSyncManager,CSyncManager::Run,step=12 result=0\n";

// A line through the log manager at the given level: 'i' is written at the
// default level, 'd' is below it.
void BM_LogManagerLine(benchmark::State& state, char level) {
  TempFolder dir;
  CConfigManager config;
  CLogManager log;
  config.Initialize();
  log.Initialize();
  int step = 0;
  for (auto _ : state) {
    __LogOutputA(level, L"CSyncManager", &log, "CSyncManager::Run", 282, L"step=%d result=%d", ++step, 0);
  }
  state.SetItemsProcessed(state.iterations());
  log.Cleanup();
}
BENCHMARK_CAPTURE(BM_LogManagerLine, InfoLine, 'i');
BENCHMARK_CAPTURE(BM_LogManagerLine, DebugLineBelowThreshold, 'd');

void BM_QVLogInfoLine(benchmark::State& state) {
  TempFolder dir;
  int step = 0;
  for (auto _ : state) {
    __LogOutputT('i', L"bench", L"CDBQuery", nullptr, "CDBQuery::Execute", 282, L"step=%d result=%d", ++step,
                 0);
  }
  state.SetItemsProcessed(state.iterations());
  IQVLogManager::DeleteInstance(L"bench");
}
BENCHMARK(BM_QVLogInfoLine);

void BM_BufferedFwriteSameLine(benchmark::State& state) {
  TempFolder dir;
  FILE* file = std::fopen((dir.path + "/fwrite.log").c_str(), "a");
  if (!file) {
    state.SkipWithError("cannot open");
    return;
  }
  for (auto _ : state) std::fwrite(kLine, 1, sizeof(kLine) - 1, file);
  std::fclose(file);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BufferedFwriteSameLine);

void BM_RawWriteSameLine(benchmark::State& state) {
  TempFolder dir;
  const int fd = ::open((dir.path + "/write.log").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    state.SkipWithError("cannot open");
    return;
  }
  for (auto _ : state) {
    if (::write(fd, kLine, sizeof(kLine) - 1) != static_cast<ssize_t>(sizeof(kLine) - 1)) {
      state.SkipWithError("write failed");
      break;
    }
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawWriteSameLine);

}  // namespace

int main(int argc, char** argv) {
  return bench_ratio::RunPairs(argc, argv,
                               {{"BM_LogManagerLine/InfoLine", "BM_RawWriteSameLine", 1.5},
                                {"BM_QVLogInfoLine", "BM_RawWriteSameLine", 1.5}});
}
