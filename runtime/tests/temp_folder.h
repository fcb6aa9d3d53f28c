// A temporary program folder for one test, with the logger's module files
// pointed at it.
#pragma once

#include <string>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "runtime/zul_log.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace zul_test {

using pelk::testing::ReadFile;
using pelk::testing::ReadLines;

class TempProgramFolder {
 public:
  TempProgramFolder() { ResetLogger(); }
  ~TempProgramFolder() { zul_log_cleanup(); }
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  // Points the program folder (and so the logger's module files) at folder.
  static void Use(const std::string& folder) {
    win::SetProgramFolder(win::FromUtf8(folder));
    ResetLogger();
  }
  const std::string& path() const { return folder_.NativePath(); }
  std::string File(const std::string& name) const { return folder_.NativePath(name); }

 private:
  // Module files keep the folder they were made in: start afresh.
  static void ResetLogger() {
    zul_log_cleanup();
    zul_log_init("zullog");
  }

  pelk::testing::TempProgramFolder folder_;
};

}  // namespace zul_test
