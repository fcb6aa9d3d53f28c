// The installation's identity: made once and kept beside the program, the
// same across restarts, another on every machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/framework/config_manager.h"
#include "foundation/framework/installation_id.h"
#include "foundation/framework/result_codes.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

using pelk::testing::IniValue;
using pelk::testing::TempProgramFolder;

// The identity a program started in the folder finds (each call a start of its own).
CString StartAndAsk(DWORD& result) {
  CConfigManager config;
  EXPECT_EQ(config.Initialize(), 0u);
  CString id;
  result = PelkInstallationId(id);
  return id;
}

TEST(InstallationIdTest, MadeOnceKeptAcrossRestartsAndOtherOnEveryMachine) {
  CString first, second;
  {
    TempProgramFolder machine;
    ASSERT_TRUE(pelk::testing::WriteFile(machine.NativePath("pelkdesk.ini"), "[cashier]\nguid=C-SHARED\n"));
    DWORD result = 1;
    first = StartAndAsk(result);
    EXPECT_EQ(result, static_cast<DWORD>(RESULT_OK));
    EXPECT_EQ(first.GetLength(), 32);
    EXPECT_EQ(StartAndAsk(result), first);  // restarted
    EXPECT_EQ(IniValue(machine.NativePath("pelkdesk.ini"), "installation", "id"),
              std::string(CStringA(first).GetString()));
    EXPECT_EQ(IniValue(machine.NativePath("pelkdesk.ini"), "cashier", "guid"), "C-SHARED");
  }
  {
    // Another machine bound to the same 收银台.
    TempProgramFolder machine;
    ASSERT_TRUE(pelk::testing::WriteFile(machine.NativePath("pelkdesk.ini"), "[cashier]\nguid=C-SHARED\n"));
    DWORD result = 1;
    second = StartAndAsk(result);
    EXPECT_EQ(result, static_cast<DWORD>(RESULT_OK));
  }
  EXPECT_FALSE(second.IsEmpty());
  EXPECT_NE(first, second);
}

TEST(InstallationIdTest, OneThatCannotBeKeptNamesNoInstallation) {
  TempProgramFolder machine;
  std::filesystem::create_directory(machine.NativePath("pelkdesk.ini"));  // cannot be written
  DWORD result = 0;
  EXPECT_TRUE(StartAndAsk(result).IsEmpty());
  EXPECT_EQ(result, static_cast<DWORD>(RESULT_FILE_ERROR));
}

}  // namespace
