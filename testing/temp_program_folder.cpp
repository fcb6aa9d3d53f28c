/*
 * Makes a uniquely named folder and registers it as the program folder; the destructor clears that
 * setting before it deletes the folder.
 */
#include "testing/temp_program_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "platform/win/files.h"
#include "platform/win/module.h"

namespace pelk::testing {

TempProgramFolder::TempProgramFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/pelk-test-XXXXXX";
  // mkdtemp fills in the X's in place, so tmpl then holds the real name.
  if (!mkdtemp(tmpl.data())) {
    ADD_FAILURE() << "cannot create a temporary program folder in " << tmpl;
    return;
  }
  native_ = tmpl;
  path_ = win::WidePath(native_);
  win::SetProgramFolder(path_);
}

TempProgramFolder::~TempProgramFolder() {
  win::SetProgramFolder(std::wstring());
  // An empty name means the constructor failed.
  if (native_.empty() || std::getenv("PELK_KEEP_TEMP")) return;
  std::error_code ec;
  std::filesystem::remove_all(native_, ec);
}

}  // namespace pelk::testing
