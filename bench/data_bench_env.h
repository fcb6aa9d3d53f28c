// A program folder with a new SQLite database, opened through the data
// manager, for the data model's benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "data/data_manager.h"
#include "foundation/framework/config_manager.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

class DataBenchEnv {
 public:
  DataBenchEnv() {
    pelk::testing::WriteFile(folder_.NativePath("pelkdesk.ini"), "[database]\nmodule=sqlite\n");
    config_.Initialize();
    data_.Initialize();
    data_.CheckDatabase();
  }
  ~DataBenchEnv() { data_.Cleanup(); }
  CDataManager& Data() { return data_; }

 private:
  pelk::testing::TempProgramFolder folder_;
  CConfigManager config_;
  CDataManager data_;
};

// Runs the benchmarks, then `teardown` while still inside main: closing the
// database logs, which the exit handlers must not do (the thread's own
// text-conversion state is gone by then).
inline int PelkRunDataBenchmarks(int argc, char** argv, void (*teardown)()) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  teardown();
  return 0;
}
