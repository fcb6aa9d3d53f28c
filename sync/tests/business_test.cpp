// The business row, its account user and its logo file; the employee list
// with the users' password hashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_manager.h"
#include "platform/win/codepage.h"
#include "sync/master/business_tasks.h"
#include "sync/tests/master_env.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;
namespace fs = std::filesystem;

// The line breaks and control bytes show whether the file is kept byte for byte. Users take
// sizeof(kPng) - 1 bytes, which leaves out the closing zero.
const char kPng[] = "\x89PNG\r\n\x1a\n-logo-bytes";

// An empty logo leaves the member out altogether instead of sending an empty string. The address
// is pasted in unescaped, so it must hold no quote or backslash.
std::string BusinessReply(const std::string& logo) {
  std::string body =
      "{\"errCode\":0,\"uid\":501,\"username\":\"boss\",\"firstName\":\"小店\",\"guid\":\"BG-1\"";
  if (!logo.empty()) body += ",\"logo\":\"" + logo + "\"";
  return body + "}";
}

// ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with an empty row.
CBusiness BusinessRow(MasterEnv& env, UINT id) {
  for (const CBusiness& row : env.Businesses())
    if (row.id == id) return row;
  ADD_FAILURE() << "no business " << id;
  return CBusiness();
}

// The task names business 42, which has no row, so the reply has to create one. The reply's uid
// 501 becomes rbid, and a user is added for the account.
TEST(BusinessTest, NewBusinessGetsEveryColumnAndItsUserWithoutALogoRequest) {
  MasterEnv env;
  env.Cloud().SetDefault("GET", "/business/queryinfo", ScriptedReply::Ok(BusinessReply("")));
  CGetBusinessTask task(42, env.uid);  // no row of its own yet
  ASSERT_EQ(env.Run(task), 0u);

  // The environment brings one business of its own, so the new one is the second.
  ASSERT_EQ(env.Businesses().size(), 2u);
  const CBusiness added = env.Businesses()[1];
  EXPECT_EQ(added.rbid, 501u);
  EXPECT_EQ(added.bName, CString(L"小店"));
  EXPECT_EQ(added.bGuid, CString(L"BG-1"));
  EXPECT_EQ(added.bUsername, CString(L"boss"));
  EXPECT_TRUE(added.bLogoUrl.IsEmpty());
  // Name, GUID and local business id must all match in the same user row; matches spread over
  // several rows do not count.
  bool userAdded = false;
  for (const CUser& user : env.Users())
    userAdded =
        userAdded || (user.uBusinessId == added.id && user.uUsername == L"boss" && user.uGuid == L"BG-1");
  EXPECT_TRUE(userAdded);
  EXPECT_EQ(env.Cloud().RequestCount(), 1u);  // the business only, no logo
  EXPECT_TRUE(env.Logged(L"商家信息更新完成。"));
}

struct LogoCase {
  const char* name;
  const char* disposition;  // Content-Disposition, null for none
  const char* address;      // the logo's address; "" for the fake cloud's
  const char* file;         // expected name in the logo folder ("*.png": a GUID's); "" for no download
};

class LogoTest : public ::testing::TestWithParam<LogoCase> {};

// The business reply carries the logo's address, the task fetches the image from there, and the
// row keeps only the file name. The test then opens that name in the folder of the business and
// compares the bytes.
TEST_P(LogoTest, FileEndsInTheLogoFolder) {
  const LogoCase& c = GetParam();
  MasterEnv env;
  ScriptedReply image = ScriptedReply::Ok(std::string(kPng, sizeof(kPng) - 1), "image/png");
  // Without this header the server proposes no name, and the task has to make one.
  if (c.disposition) image.headers.emplace_back("Content-Disposition", c.disposition);
  env.Cloud().SetDefault("GET", "/img/logo", image);
  // The fake cloud's address is known only at run time, so the table has "" in its place.
  const std::string address = *c.address ? c.address : env.Cloud().HttpBase() + "/img/logo";
  env.Cloud().SetDefault("GET", "/business/queryinfo", ScriptedReply::Ok(BusinessReply(address)));

  CGetBusinessTask task(env.bid, env.uid);
  ASSERT_EQ(env.Run(task), 0u) << c.name;
  const CBusiness row = BusinessRow(env, env.bid);
  const fs::path folder = env.Transfer().Folder().NativePath("images/" + std::to_string(env.bid) + "/logo");
  // When no download is expected there is neither a request nor a name in the row, and no file to
  // compare, so the case ends here.
  if (!*c.file) {
    EXPECT_TRUE(env.RequestsTo("/img/logo").empty()) << c.name;
    EXPECT_TRUE(row.bLogo.IsEmpty()) << c.name;
    return;
  }
  const std::string logo = win::ToUtf8(row.bLogo.GetString());
  if (std::string(c.file) == "*.png") {
    // A made name is 32 hex digits and ".png", 36 characters in all. The first character that is
    // no hex digit is therefore the dot at index 32.
    EXPECT_EQ(logo.size(), 36u) << c.name << ": " << logo;
    EXPECT_EQ(logo.find_first_not_of("0123456789ABCDEFabcdef"), 32u) << c.name << ": " << logo;
    EXPECT_EQ(logo.substr(32), ".png") << c.name;
  } else {
    EXPECT_EQ(logo, c.file) << c.name;
  }
  // A missing file reads as no bytes at all, so the comparison below also shows that the file
  // exists.
  std::ifstream in(folder / logo, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string(kPng, sizeof(kPng) - 1)) << c.name;
  // Nothing was written beside the folder.
  EXPECT_FALSE(fs::exists(env.Transfer().Folder().NativePath("images/x.png"))) << c.name;
}

// In the third case "../../x.png", taken from images/<bid>/logo, would lead to images/x.png. Only
// the last part of the name may be used, and the test checks that nothing appeared at that other
// place.
INSTANTIATE_TEST_SUITE_P(
    Served, LogoTest,
    ::testing::Values(LogoCase{"named", "attachment; filename=\"logo.png\"", "", "logo.png"},
                      LogoCase{"unnamed", nullptr, "", "*.png"},
                      LogoCase{"escaping name", "attachment; filename=\"../../x.png\"", "", "x.png"},
                      LogoCase{"not a web address", nullptr, "file:///etc/hostname", ""}),
    [](const ::testing::TestParamInfo<LogoCase>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "not a web
      // address" becomes "not_a_web_address".
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// When the row names a logo and that file is in the folder, the address in the reply is not
// followed and the name stays. Both the row and the file are prepared first, as the case needs the
// two together.
TEST(BusinessTest, ExistingLogoFileIsNotFetchedAgain) {
  MasterEnv env;
  CBusiness business;
  business.id = env.bid;
  business.bLogo = L"have.png";
  business.m_ullMask = 0x200;
  business.m_ullWhere = 0x1;
  ASSERT_EQ(env.Data().SetBusiness(business), 0u);
  const fs::path folder = env.Transfer().Folder().NativePath("images/" + std::to_string(env.bid) + "/logo");
  fs::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // task runs.
  std::ofstream(folder / "have.png") << "old";
  env.Cloud().SetDefault("GET", "/business/queryinfo",
                         ScriptedReply::Ok(BusinessReply(env.Cloud().HttpBase() + "/img/logo")));

  CGetBusinessTask task(env.bid, env.uid);
  ASSERT_EQ(env.Run(task), 0u);
  EXPECT_TRUE(env.RequestsTo("/img/logo").empty());
  EXPECT_EQ(BusinessRow(env, env.bid).bLogo, CString(L"have.png"));
}

// There is no last name in this reply; a test below relies on that to see the column written
// empty.
std::string Employee(const char* guid, const char* name) {
  return std::string("{\"guid\":\"") + guid + "\",\"username\":\"" + name +
         "\",\"number\":\"E1\",\"algorithm\":\"sha1\",\"salt\":\"s\",\"password\":\"hash\",\"firstName\":"
         "\"F\"}";
}

// The count goes into both "total" and "return" and is not derived from items, so a test can
// announce more employees than it sends.
std::string EmployeePage(int fromDate, const std::string& items, int count) {
  return "{\"errCode\":0,\"fromDate\":" + std::to_string(fromDate) + ",\"total\":" + std::to_string(count) +
         ",\"pageSize\":20,\"page\":1,\"return\":" + std::to_string(count) + ",\"employees\":[" + items +
         "]}";
}

// Leaves out the environment's own user, so that only employees added by the test or the task are
// counted.
std::vector<CUser> UsersOf(MasterEnv& env, UINT bid) {
  std::vector<CUser> rows;
  for (const CUser& user : env.Users())
    if (user.uBusinessId == bid && user.id != env.uid) rows.push_back(user);
  return rows;
}

// G1 exists under two businesses and only the row of the task's business may change. G2 is new,
// which makes two employees there.
TEST(EmployeeTest, GetAddressAndUpdateInPlaceByBusinessAndGuid) {
  MasterEnv env;
  // The stored mark 5 is sent as "fromdate", and the reply's 900 takes its place once the page is
  // stored.
  env.SetMark(SETTING_SYNC_EMPLOYEE_LAST_UPDATED, 5);
  // The same GUID under another business is another employee.
  const UINT other = env.AddUser(L"elsewhere", L"", L"", 1, 77, L"G1");
  const UINT mine = env.AddUser(L"old name", L"", L"", 1, env.bid, L"G1");
  env.Cloud().SetDefault(
      "GET", "/employee/list",
      ScriptedReply::Ok(EmployeePage(900, Employee("G1", "clerk") + "," + Employee("G2", "two"), 2)));

  CListEmployeeTask task(env.bid, env.uid);
  ASSERT_EQ(env.Run(task), 0u);
  const auto requests = env.RequestsTo("/employee/list");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(QueryParam(requests[0].query, "page"), "1");
  EXPECT_EQ(QueryParam(requests[0].query, "fromdate"), "5");

  const CUser updated = env.User(mine);
  EXPECT_EQ(updated.uUsername, CString(L"clerk"));
  EXPECT_EQ(updated.uPassword, CString(L"hash"));
  EXPECT_EQ(updated.uSalt, CString(L"s"));
  EXPECT_EQ(updated.uLastName, CString(L""));  // every column written, missing ones empty
  EXPECT_EQ(env.User(other).uUsername, CString(L"elsewhere"));
  EXPECT_EQ(UsersOf(env, env.bid).size(), 2u);
  EXPECT_EQ(env.Mark(SETTING_SYNC_EMPLOYEE_LAST_UPDATED), 900);
  EXPECT_TRUE(env.Logged(L"员工信息更新完成。"));
}

// The write of G3 is refused. G1 and G2, stored before it, stay; G4 and G5 are not reached. The
// mark stays at 5, so the next run asks for the same changes again.
TEST(EmployeeTest, FailingEmployeeEndsThePageAndKeepsTheMark) {
  MasterEnv env;
  env.SetMark(SETTING_SYNC_EMPLOYEE_LAST_UPDATED, 5);
  env.RefuseWrites("pelkUser", "uGuid", "G3");
  std::string items;
  // The comma goes before each item but the first, as JSON allows none at the end.
  for (const char* guid : {"G1", "G2", "G3", "G4", "G5"})
    items += (items.empty() ? "" : ",") + Employee(guid, guid);
  env.Cloud().SetDefault("GET", "/employee/list", ScriptedReply::Ok(EmployeePage(900, items, 5)));

  CListEmployeeTask task(env.bid, env.uid);
  EXPECT_NE(env.Run(task), 0u);
  std::vector<std::wstring> stored;
  for (const CUser& user : UsersOf(env, env.bid)) stored.push_back(user.uGuid.GetString());
  EXPECT_EQ(stored, (std::vector<std::wstring>{L"G1", L"G2"}));
  EXPECT_EQ(env.Mark(SETTING_SYNC_EMPLOYEE_LAST_UPDATED), 5);
}

// The reply announces 9 employees and holds one. Reading stops at the end of the array, the run
// still succeeds, and the mark moves on to 900.
TEST(EmployeeTest, ReturnCountAboveTheArrayReadsOnlyTheArray) {
  MasterEnv env;
  env.Cloud().SetDefault("GET", "/employee/list",
                         ScriptedReply::Ok(EmployeePage(900, Employee("G1", "one"), 9)));
  CListEmployeeTask task(env.bid, env.uid);
  EXPECT_EQ(env.Run(task), 0u);
  EXPECT_EQ(UsersOf(env, env.bid).size(), 1u);
  EXPECT_EQ(env.Mark(SETTING_SYNC_EMPLOYEE_LAST_UPDATED), 900);
}

}  // namespace
}  // namespace pelk::synctest
