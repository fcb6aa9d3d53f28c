// Getting and refreshing access tokens against the fake cloud's "oauth/pwd".
#include <gtest/gtest.h>

#include "sync/tests/sync_test_env.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;
using pelk::transfertest::Wide;

// True when text occurs anywhere inside one of the lines. An empty list gives false, so an
// EXPECT_FALSE on it proves something only beside an EXPECT_TRUE on the same lines.
bool AnyLineHas(const std::vector<std::wstring>& lines, const std::wstring& text) {
  for (const auto& line : lines)
    if (line.find(text) != std::wstring::npos) return true;
  return false;
}

// Follows one refresh from the posted form to the user row, a held transfer and the log. The
// password holds "&" and "=", which would split the form into wrong fields if it were sent
// unescaped.
TEST(AccessTokenTest, RefreshPostsTheGrantAndStoresTheToken) {
  SyncEnv env;
  env.Auth().AddAccount("收银员", "密码&x=1");
  const UINT uid = env.AddUser(L"收银员", L"密码&x=1", L"", 1);
  CTransfer held;
  held.ftBusinessId = 1;
  held.ftUserId = uid;
  held.ftKind = L"Held";
  held.ftStatus = L"CREDENTIAL";
  // Every column but the id is given; held.id is used after the add to find the row again.
  held.m_ullMask = TransferCol::kAll & ~TransferCol::id;
  ASSERT_EQ(env.Data().AddTransfer(held), 0u);
  // Drops the lines logged during setup, so the later checks see the refresh alone.
  env.TakeLog();

  CString token;
  ASSERT_EQ(env.Sync().UpdateAccessTokenNow(uid, token), 0u);
  EXPECT_EQ(token, CString(L"tok-1"));

  ASSERT_EQ(env.Cloud().RequestCount(), 1u);
  const auto request = env.Cloud().Requests()[0];
  EXPECT_EQ(request.path, "/oauth/pwd");
  // The first three fields and their order are fixed; further fields may follow them.
  ASSERT_GE(request.fields.size(), 3u);
  EXPECT_EQ(request.fields[0].name, "grant_type");
  EXPECT_EQ(request.fields[0].value, "password");
  EXPECT_EQ(request.fields[1].name, "username");
  EXPECT_EQ(request.fields[1].value, "收银员");
  EXPECT_EQ(request.fields[2].name, "password");
  EXPECT_EQ(request.fields[2].value, "密码&x=1");

  const CUser user = env.User(uid);
  EXPECT_EQ(user.uAccessToken, CString(L"tok-1"));
  EXPECT_EQ(user.uExpiresIn, 7200);
  EXPECT_EQ(user.uIsExpired, 0);
  // Tasks held for the credential are let go again.
  EXPECT_NE(env.Transfer().Row(held.id).ftStatus, CString(L"CREDENTIAL"));

  // Taken once and kept, because all three checks must look at the same lines.
  const auto log = env.TakeLog();
  EXPECT_TRUE(AnyLineHas(log, L"update access token success:uid=" + std::to_wstring(uid) + L",token=***"));
  EXPECT_FALSE(AnyLineHas(log, L"tok-1"));
  EXPECT_FALSE(AnyLineHas(log, L"密码&x=1"));
}

struct RefreshFailure {
  const char* reply;
  DWORD result;
  const wchar_t* display;
  bool expires;  // the server's code marks the token expired
};

class RefreshFailureTest : public ::testing::TestWithParam<RefreshFailure> {};

// The token starts as "before" to show that a failed refresh leaves the caller's string alone. The
// row keeps "old" too, except for server code 10013: it maps to result 8, which also clears the
// stored token.
TEST_P(RefreshFailureTest, KeepsTheRowAndTellsTheUser) {
  const RefreshFailure& c = GetParam();
  SyncEnv env;
  const UINT uid = env.AddUser(L"boss", L"pw", L"old", 0);
  env.Cloud().Queue("POST", "/oauth/pwd", ScriptedReply::Ok(c.reply));
  env.TakeLog();
  CString token = L"before";
  EXPECT_EQ(env.Sync().UpdateAccessTokenNow(uid, token), c.result);
  EXPECT_EQ(token, CString(L"before"));
  const CUser user = env.User(uid);
  EXPECT_EQ(user.uAccessToken, CString(c.expires ? L"" : L"old"));
  EXPECT_TRUE(AnyLineHas(env.TakeLog(), c.display));
}

INSTANTIATE_TEST_SUITE_P(Replies, RefreshFailureTest,
                         ::testing::Values(RefreshFailure{"", 27, L"访问服务器失败：无效格式", false},
                                           RefreshFailure{"<html>", 27, L"访问服务器失败：无效格式", false},
                                           RefreshFailure{R"({"errCode":10001,"errMsg":"没有权限"})", 7,
                                                          L"访问服务器失败：没有权限", false},
                                           RefreshFailure{R"({"errCode":10013,"errMsg":"过期"})", 8,
                                                          L"访问服务器失败：过期", true}));

// The row starts with a token but flagged expired. Without permission to refresh the call gives 26
// and sends nothing; with it, one grant is posted and the stored result serves the next call. An
// id with no user row gives 5.
TEST(AccessTokenTest, GetAccessTokenRefreshesOnlyWhenAsked) {
  SyncEnv env;
  env.Auth().AddAccount("boss", "pw");
  const UINT uid = env.AddUser(L"boss", L"pw", L"stale", 1);

  CString token;
  EXPECT_EQ(env.Sync().GetAccessToken(uid, token, 0), 26u);
  EXPECT_EQ(env.Cloud().RequestCount(), 0u);

  EXPECT_EQ(env.Sync().GetAccessToken(uid, token, 1), 0u);
  EXPECT_EQ(token, CString(L"tok-1"));
  EXPECT_EQ(env.Cloud().RequestCount(), 1u);

  // Now usable: no further grant.
  EXPECT_EQ(env.Sync().GetAccessToken(uid, token, 1), 0u);
  EXPECT_EQ(env.Cloud().RequestCount(), 1u);
  EXPECT_EQ(env.Sync().GetAccessToken(uid + 50, token, 1), 5u);
}

}  // namespace
}  // namespace pelk::synctest
