// The base address from the configuration or the settings, and the addresses
// the builders make with it.
#include <gtest/gtest.h>

#include "data/settings.h"
#include "foundation/framework/config_manager.h"
#include "sync/tests/sync_test_env.h"

namespace pelk::synctest {
namespace {

// One row of the table: the two places an address can come from, then the trimmed base and the
// order address expected from them.
struct BaseCase {
  const wchar_t* config;   // configuration row 26
  const wchar_t* setting;  // settings row 41
  const wchar_t* base;
  const wchar_t* addOrderUrl;
};

class BaseUrlTest : public ::testing::TestWithParam<BaseCase> {
 protected:
  SyncEnv env_;
};

TEST_P(BaseUrlTest, TrimsAndFallsBack) {
  const BaseCase& c = GetParam();
  env_.Transfer().DataEnv().Config().SetStr(INI_PELKUN_SYNC_BASEURL, c.config);
  // Stored without a business id, unlike the employee mark further down, which belongs to one
  // business.
  ASSERT_EQ(env_.Data().SetSettingStr(nullptr, SETTING_SYNC_BASEURL, c.setting), 0u);
  // Comes after both writes, so that the load sees this case's values and not those the
  // environment started with.
  env_.Sync().LoadApiBaseUrl();
  EXPECT_STREQ(env_.Sync().GetApiBaseUrl(), c.base);
  EXPECT_EQ(CString(env_.Sync().GetApiBaseUrl2()), CString(c.base) + L"/");

  const UINT uid = env_.AddUser(L"boss", L"pw", L"T", 0);
  CString url;
  ASSERT_EQ(env_.Sync().GetAddOrderUrl(1, uid, url), 0u);
  EXPECT_EQ(url, CString(c.addOrderUrl));
  CString grant;
  env_.Sync().GetUpdateAccessTokenUrl(grant);
  EXPECT_EQ(grant, CString(c.base) + L"/oauth/pwd");
}

INSTANTIATE_TEST_SUITE_P(Addresses, BaseUrlTest,
                         ::testing::Values(BaseCase{L"http://h/api/", L"http://other", L"http://h/api",
                                                    L"http://h/api/order/add?access_token=T"},
                                           BaseCase{L"http://h/api\\//", L"", L"http://h/api",
                                                    L"http://h/api/order/add?access_token=T"},
                                           BaseCase{L"", L"https://s/v2/", L"https://s/v2",
                                                    L"https://s/v2/order/add?access_token=T"},
                                           BaseCase{L"", L"", L"", L"/order/add?access_token=T"}));

// Without a stored mark the list asks from date 0; once the mark is stored for business 3, the
// same call carries it.
TEST(UrlBuilderTest, EmployeeListAndMissingUser) {
  SyncEnv env;
  env.Transfer().DataEnv().Config().SetStr(INI_PELKUN_SYNC_BASEURL, L"http://h");
  env.Sync().LoadApiBaseUrl();
  const UINT uid = env.AddUser(L"boss", L"pw", L"T", 0);
  const UINT bid = 3;
  CString url;
  ASSERT_EQ(env.Sync().GetListEmployeeUrl(bid, uid, 2, url), 0u);
  EXPECT_EQ(url, CString(L"http://h/employee/list?access_token=T&page=2&fromdate=0"));
  ASSERT_EQ(env.Data().SetSettingLong(&bid, SETTING_SYNC_EMPLOYEE_LAST_UPDATED, 1700000000), 0u);
  ASSERT_EQ(env.Sync().GetListEmployeeUrl(bid, uid, 2, url), 0u);
  EXPECT_EQ(url, CString(L"http://h/employee/list?access_token=T&page=2&fromdate=1700000000"));

  url = L"untouched";
  // No user row has this id, so the builder answers 5 and must leave the caller's string as it
  // was.
  EXPECT_EQ(env.Sync().GetListStationUrl(bid, uid + 100, url), 5u);
  EXPECT_EQ(url, CString(L"untouched"));
}

}  // namespace
}  // namespace pelk::synctest
