// A program folder with a new SQLite database, opened through the data
// manager, for the data model's benchmarks.
#pragma once

#include <memory>

#include "data/data_manager.h"
#include "foundation/utils/config_manager.h"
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
