// The main configuration file and the language file: defaults without a
// file, write-back, bad rows, failed writes and the language texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/framework/config_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

using pelk::testing::IniValue;
using pelk::testing::TempProgramFolder;
using pelk::testing::WriteFile;

// Log callback: user is the vector given to AddLogCallback, and only lines of level 'e' go into
// it, so other log output cannot upset the comparison in a test.
int CollectErrors(void* user, char level, LPCWSTR, const void*, LPCWSTR, int, LPCWSTR text) {
  if (level == 'e') static_cast<std::vector<std::wstring>*>(user)->push_back(text);
  return 0;
}

// dir_ is declared before config_, so the temporary folder is there before the manager is
// constructed and is removed only after the manager is gone. Swapping the two members would break
// both.
class ConfigTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on a manager that did not initialise.
  void SetUp() override { ASSERT_EQ(config_.Initialize(), 0u); }
  std::string IniPath() const { return dir_.NativePath("pelkdesk.ini"); }
  TempProgramFolder dir_;
  CConfigManager config_;
};

TEST_F(ConfigTest, DefaultsWithoutAFile) {
  EXPECT_EQ(std::wstring(config_.GetConfigPath()), dir_.Path(L"pelkdesk.ini"));
  EXPECT_EQ(std::wstring(config_.GetLangPath()), dir_.Path(L"chinese.ini"));
  EXPECT_EQ(config_.GetEventKind(), 0u);  // takes no event kind
  // Defaults of text rows. The row number is printed on failure, since the loop's line number
  // alone would not tell which entry was wrong.
  const struct {
    int row;
    const wchar_t* text;
  } texts[] = {{INI_DATABASE_MODULE, L"sqlite"},      {INI_SQLITE_FILE, L"pelkdesk.db"},
               {INI_SYSTEM_LANGUAGE, L"chinese.ini"}, {INI_MYSQL_HOST, L"127.0.0.1"},
               {INI_ECIM_MAC, L"286562908345"},       {INI_FILE_TEMP_FOLDER, L"temp"},
               {INI_DATABASE_PWD, L"kiosk4863"},      {INI_STATION_NAME, L""}};
  for (const auto& t : texts) EXPECT_EQ(config_.GetStr(t.row), CString(t.text)) << t.row;
  const struct {
    int row;
    int value;
  } ints[] = {{INI_PELKAPI_PORT, 15566}, {INI_LOG_LEVEL, 30},        {INI_LOG_LOG_TO_DB, 1},
              {INI_ECIM_PORT, 9876},     {INI_NOTIFY_SHOW_STEP, 20}, {INI_PRINT_AUTO_PRINT_KITCHEN_BILL, 0}};
  for (const auto& t : ints) EXPECT_EQ(config_.GetInt(t.row), t.value) << t.row;
  EXPECT_TRUE(config_.GetBool(INI_SYSTEM_AUTO_HIDE));
  EXPECT_FALSE(std::filesystem::exists(IniPath()));  // reading creates nothing
}

TEST_F(ConfigTest, WritesGoStraightToTheFile) {
  // A boolean is normalised before it is written: 5 reaches the file as "1", not as "5".
  EXPECT_EQ(config_.SetBool(INI_PRINT_AUTO_PRINT_BILL, 5), 0u);
  EXPECT_EQ(IniValue(IniPath(), "print", "autoPrintBill"), "1");
  EXPECT_TRUE(config_.GetBool(INI_PRINT_AUTO_PRINT_BILL));
  // Integers are written with their sign and without a range check, even for a port.
  EXPECT_EQ(config_.SetInt(INI_PELKAPI_PORT, -8080), 0u);
  EXPECT_EQ(IniValue(IniPath(), "pelkapi", "port"), "-8080");
  EXPECT_EQ(config_.SetStr(INI_STATION_NAME, L"一号收银台"), 0u);
  EXPECT_EQ(config_.GetStr(INI_STATION_NAME), CString(L"一号收银台"));
  // The row holds text; GetFloat parses it on reading, so "2.5" comes back as 2.5.
  EXPECT_EQ(config_.SetStr(INI_PELKUN_SYNC_BASEURL, L"2.5"), 0u);
  EXPECT_FLOAT_EQ(config_.GetFloat(INI_PELKUN_SYNC_BASEURL), 2.5f);

  CArray<CString> sections;
  // Sections stand in the order of their first write: print, pelkapi, station, pelkun. The second
  // write to a section would not add another one.
  EXPECT_EQ(config_.GetConfig()->GetSections(sections), 4);
  EXPECT_EQ(sections[0], CString(L"print"));
  EXPECT_EQ(sections[2], CString(L"station"));
  EXPECT_EQ(sections[3], CString(L"pelkun"));
}

TEST_F(ConfigTest, BadRowsAreLoggedAndChangeNothing) {
  CLogManager log;  // not initialised: lines reach callbacks only
  std::vector<std::wstring> errors;
  log.AddLogCallback(CollectErrors, &errors);
  EXPECT_EQ(config_.GetInt(INI_COUNT), 0);
  EXPECT_TRUE(config_.GetStr(-1).IsEmpty());
  EXPECT_EQ(config_.SetStr(INI_COUNT, L"x"), RESULT_INVALID_PARAM);
  // One line per bad call, in call order: 37 (the value of INI_COUNT) from GetInt, -1 from GetStr,
  // 37 again from SetStr. The getters answer with a neutral value, while the setter also returns
  // an error code.
  EXPECT_EQ(errors, (std::vector<std::wstring>{L"invalid ini=37", L"invalid ini=-1", L"invalid ini=37"}));
  EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(ConfigTest, AFailedWriteIsReported) {
  // A folder bearing the file's name stops the write for any user, which a read-only flag would
  // not do for a privileged one.
  std::filesystem::create_directory(IniPath());  // the file cannot be written
  EXPECT_EQ(config_.SetInt(INI_LOG_LEVEL, 40), RESULT_FILE_ERROR);
  EXPECT_EQ(config_.SetBool(INI_LOG_LOG_TO_DB, 0), RESULT_FILE_ERROR);
  EXPECT_EQ(config_.SetStr(INI_STATION_NAME, L"x"), RESULT_FILE_ERROR);
}

// A getter fills the caller's string and returns the same text. A code that its table does not
// know, the empty one included, gets that table's "other" text instead of an error.
TEST_F(ConfigTest, LanguageTexts) {
  CString text;
  EXPECT_STREQ(config_.GetPayMethod(L"ALIPAY", text), L"支付宝");
  EXPECT_STREQ(config_.GetPayMethod(L"BITCOIN", text), L"其他方式");
  EXPECT_STREQ(config_.GetCustomerCardStatus(L"GIVING", text), L"已领取");
  EXPECT_STREQ(config_.GetCustomerCardStatus(L"LOST", text), L"其他");
  EXPECT_STREQ(config_.GetCardType(L"GROUPON", text), L"团购券");
  EXPECT_STREQ(config_.GetCardType(L"", text), L"其他卡券");
  EXPECT_STREQ(config_.GetLang(L"cardtype", L"GIFT"), L"礼品券");

  // SetUp initialised the manager before this file existed, so LoadLangs has to read it now. The
  // file only replaces texts of known codes: ALIPAY changes, BITCOIN is ignored, and CASH, which
  // the file leaves out, keeps its built-in text.
  ASSERT_TRUE(WriteFile(dir_.NativePath("chinese.ini"), "[paymetod]\nALIPAY=Alipay\nBITCOIN=Bitcoin\n"));
  config_.LoadLangs();
  EXPECT_STREQ(config_.GetPayMethod(L"ALIPAY", text), L"Alipay");
  EXPECT_EQ(text, CString(L"Alipay"));
  EXPECT_STREQ(config_.GetPayMethod(L"BITCOIN", text), L"其他方式");  // not a code of the table
  EXPECT_STREQ(config_.GetPayMethod(L"CASH", text), L"现金");
}

// Does not use the fixture: both files must be in place before Initialize, which the fixture's
// SetUp has already called when a test body starts.
TEST(ConfigLanguageFile, NamedByTheMainFile) {
  TempProgramFolder dir;
  ASSERT_TRUE(WriteFile(dir.NativePath("pelkdesk.ini"), "[system]\nlanguage=english.ini\n"));
  ASSERT_TRUE(WriteFile(dir.NativePath("english.ini"), "[ccardstatus]\nCONSUME=Used\n"));
  CConfigManager config;
  ASSERT_EQ(config.Initialize(), 0u);
  EXPECT_EQ(std::wstring(config.GetLangPath()), dir.Path(L"english.ini"));
  CString text;
  EXPECT_STREQ(config.GetCustomerCardStatus(L"CONSUME", text), L"Used");
  // GetInstance finds the manager constructed in this test; it does not make another one.
  EXPECT_EQ(CConfigManager::GetInstance(), &config);
}

}  // namespace
