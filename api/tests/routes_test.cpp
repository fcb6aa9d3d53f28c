// The log-in, the API's tokens and the record pages over real HTTP.
#include <gtest/gtest.h>

#include <algorithm>

#include "api/tests/api_test_env.h"
#include "platform/win/codepage.h"

namespace pelk::apitest {
namespace {

// Drives the log-in, the token check and the paged lists through real requests, reading each
// answer as a JSON envelope with an error code and text. A log-in yields a token, and the guarded
// routes take that token in the query, the body or a header. Time matters to both the failure
// throttle and the tokens' idle limit, so tests move the clock with AdvanceClock instead of
// waiting. Several move it past the throttle's minute so that wrong passwords sent in one test do
// not count in another. The last test repeats the main page checks against MariaDB with an
// environment of its own.
class AuthTest : public ApiTest {};

TEST_F(AuthTest, RefusalTexts) {
  // The user is checked before the password, so an empty form complains only of the user. An
  // absent user and an empty one get different texts, while an unknown name and a wrong password
  // share one, so the reply does not tell which names exist.
  struct Case {
    const char* query;
    const char* msg;
  } cases[] = {
      {"", "用户名没有指定"},
      {"pwd=x", "用户名没有指定"},
      {"user=&pwd=x", "无效的账号"},
      {"user=clerk", "密码没有指定"},
      {"user=clerk&pwd=wrong", "用户名或密码错误"},
      {"user=nobody&pwd=hunter2", "用户名或密码错误"},
      {"user=' OR 1=1 --&pwd=x", "用户名或密码错误"},
      {"user=clerk' --&pwd=x", "用户名或密码错误"},
  };
  for (const Case& c : cases) {
    Request form;  // a form body: the texts may hold blanks and quotes
    form.method = "POST";
    form.body = c.query;
    form.sendBody = true;
    const Reply r = env_->Call("/auth", form);
    EXPECT_EQ(10006, r.ErrCode()) << c.query;
    EXPECT_EQ(c.msg, r.ErrMsg()) << c.query;
  }
  AdvanceClock(std::chrono::minutes(2));  // leave no failures for the throttle
}

TEST_F(AuthTest, LogInByNameOrNumberGivesOwnTokenAndNoSecret) {
  // Takes out earlier log lines, so the scan for secrets further down covers this test's own
  // requests.
  env_->Data().TakeLog();
  for (const char* user : {"clerk", "E001"}) {
    Request post;
    post.method = "POST";
    post.body = std::string("user=") + user + "&pwd=hunter2";
    const Reply r = env_->Call("/auth", post);
    ASSERT_EQ(0, r.ErrCode()) << r.body;
    EXPECT_EQ("SUCCESS", r.ErrMsg());
    EXPECT_EQ("小王", r.json["display"].asString());
    EXPECT_FALSE(r.json["opeguid"].asString().empty());
    const std::string token = r.json["access_token"].asString();
    EXPECT_EQ(32u, token.size()) << r.body;
    EXPECT_TRUE(std::all_of(token.begin(), token.end(), [](char c) {
      return isdigit(c) || (c >= 'a' && c <= 'f');
    })) << r.body;
    EXPECT_EQ(std::string::npos, r.body.find(kCloudToken));
    EXPECT_EQ(std::string::npos, r.body.find(kClerkPassword));
  }
  // Two log-ins of one user must give different tokens. Two failed log-ins returning the same
  // empty string would fail here too.
  EXPECT_NE(env_->Login("clerk", "hunter2"), env_->Login("clerk", "hunter2"));
  // The wrong password shares the stem "hunter" with the right one, so one search finds either. It
  // travels in the URL, which is what puts it in reach of the access log.
  env_->Call("/auth?user=clerk&pwd=hunter3");
  EXPECT_TRUE(env_->Data().LogContains(L"check password fail:user=clerk"));
  for (const std::wstring& line : env_->Data().TakeLog()) {
    EXPECT_EQ(std::wstring::npos, line.find(L"hunter")) << line;
    EXPECT_EQ(std::wstring::npos, line.find(L"CLOUDTOKEN")) << line;
  }
  const std::string access = env_->ReadFolderFile("mg_access.log");
  EXPECT_EQ(std::string::npos, access.find("hunter"));
  EXPECT_EQ(std::string::npos, env_->ReadFolderFile("mg_error.log").find("hunter"));
  AdvanceClock(std::chrono::minutes(2));
}

TEST_F(AuthTest, FiveFailuresInAMinuteThrottleTheAddress) {
  AdvanceClock(std::chrono::minutes(2));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(10006, env_->Call("/auth?user=clerk&pwd=bad").ErrCode());
  // The right password is refused as well, with the same text as a wrong one, so the reply does
  // not reveal the throttle.
  const Reply refused = env_->Call("/auth?user=clerk&pwd=hunter2");
  EXPECT_EQ(10006, refused.ErrCode());
  EXPECT_EQ("用户名或密码错误", refused.ErrMsg());
  // 61 seconds puts all five failures outside the one-minute window.
  AdvanceClock(std::chrono::seconds(61));
  EXPECT_EQ(0, env_->Call("/auth?user=clerk&pwd=hunter2").ErrCode());
}

TEST_F(AuthTest, TokenFormsAndRefusals) {
  const std::string token = env_->Login("clerk", "hunter2");
  ASSERT_FALSE(token.empty());
  // A Basic header counts as no token at all, hence "not specified" and not "invalid". A
  // well-formed token that was never issued gets the same text as garbage.
  struct Case {
    std::string query;
    std::string body;
    std::string header;
    int code;
    const char* msg;
  } cases[] = {
      {"", "", "", 10006, "访问令牌没有指定"},
      {"access_token=", "", "", 10006, "访问令牌没有指定"},
      {"access_token=garbage", "", "", 10006, "无效的访问令牌"},
      {"access_token=0123456789abcdef0123456789abcdef", "", "", 10006, "无效的访问令牌"},
      {"", "", "Authorization: Basic " + token, 10006, "访问令牌没有指定"},
      {"access_token=" + token, "", "", 0, nullptr},
      {"", "access_token=" + token, "", 0, nullptr},
      {"", "", "Authorization: Bearer " + token, 0, nullptr},
  };
  for (const Case& c : cases) {
    Request request;
    if (!c.body.empty()) request.method = "POST", request.body = c.body;
    if (!c.header.empty()) request.headers.push_back(c.header);
    const Reply r = env_->Call("/test/guarded?" + c.query, request);
    EXPECT_EQ(c.code, r.ErrCode()) << c.query << c.body << c.header << r.body;
    // A null msg marks the accepted forms; for these the route must also report an operator, which
    // shows that the token led to a user.
    if (c.msg) {
      EXPECT_EQ(c.msg, r.ErrMsg());
    } else {
      EXPECT_FALSE(r.json["operator"].asString().empty());
    }
  }
  // Unknown URIs are answered before the token is looked at.
  EXPECT_EQ(10008, env_->Call("/nothing").ErrCode());
}

TEST_F(AuthTest, TokenLapsesAfterTwelveIdleHours) {
  const std::string token = env_->Login("clerk", "hunter2");
  AdvanceClock(std::chrono::hours(11));
  EXPECT_EQ(0, env_->Call("/station/get?access_token=" + token).ErrCode());  // a use restarts the wait
  // By the next call 22 hours have passed since the log-in, so it succeeds only if the call at 11
  // hours restarted the wait.
  AdvanceClock(std::chrono::hours(11));
  EXPECT_EQ(0, env_->Call("/station/get?access_token=" + token).ErrCode());
  AdvanceClock(std::chrono::hours(12));
  const Reply r = env_->Call("/station/get?access_token=" + token);
  EXPECT_EQ(10006, r.ErrCode());
  EXPECT_EQ("无效的访问令牌", r.ErrMsg());
}

class RecordPageTest : public ApiTest {
 protected:
  Reply Page(const std::string& route, const std::string& query) {
    if (token_.empty()) token_ = env_->Login("clerk", "hunter2");
    return env_->Call(route + "?access_token=" + token_ + "&" + query);
  }
  // Filled by the first Page call and reused after that. GoogleTest builds a new fixture object
  // for each test, so each test logs in for itself.
  std::string token_;
};

TEST_F(RecordPageTest, PageAndSizeAreClamped) {
  // The numbers are the values expected after clamping, against 12 stations. Page 3 of size 5
  // skips 10 and returns 2. A size of 50 falls to 10 and a size of 0 rises to 1. The largest int
  // as page is echoed unchanged, yet its row offset would overflow 32 bits, so it must still give
  // no rows.
  struct Case {
    const char* query;
    int page, size, returned;
  } cases[] = {
      {"", 1, 10, 10},
      {"page=2", 2, 10, 2},
      {"page=0", 1, 10, 10},
      {"page=-3", 1, 10, 10},
      {"pagesize=50", 1, 10, 10},
      {"pagesize=0", 1, 1, 1},
      {"page=3&pagesize=5", 3, 5, 2},
      {"page=x&pagesize=4", 1, 4, 4},
      {"page=2147483647", 2147483647, 10, 0},
  };
  for (const Case& c : cases) {
    const Reply r = Page("/station/get", c.query);
    ASSERT_EQ(0, r.ErrCode()) << c.query << r.body;
    EXPECT_EQ(12, r.json["total"].asInt()) << c.query;
    EXPECT_EQ(c.page, r.json["page"].asInt()) << c.query;
    EXPECT_EQ(c.size, r.json["pageSize"].asInt()) << c.query;
    EXPECT_EQ(c.returned, r.json["return"].asInt()) << c.query;
    // Holds for an empty page too, because size() of a JSON null is 0.
    EXPECT_EQ(static_cast<unsigned>(c.returned), r.json["stations"].size()) << c.query;
  }
}

TEST_F(RecordPageTest, PagePastTheEndHasNullArray) {
  const Reply r = Page("/station/get", "page=9");
  EXPECT_EQ(0, r.json["return"].asInt());
  // Reading an absent member also gives null, so its presence is checked separately.
  EXPECT_TRUE(r.json.isMember("stations"));
  EXPECT_TRUE(r.json["stations"].isNull());
  EXPECT_NE(std::string::npos, r.body.find("\"stations\":null"));
}

TEST_F(RecordPageTest, EveryListRouteAndItsMembers) {
  const Reply stations = Page("/station/get", "pagesize=1");
  EXPECT_EQ("站点1", stations.json["stations"][0]["name"].asString());
  EXPECT_EQ("杭州", stations.json["stations"][0]["city"].asString());
  EXPECT_NE(std::string::npos, stations.body.find("站点1"));  // raw UTF-8, no \u escapes

  const Reply cashiers = Page("/cashier/get", "");
  EXPECT_EQ(3, cashiers.json["total"].asInt());
  EXPECT_EQ("cashier1", cashiers.json["cashiers"][0]["name"].asString());
  EXPECT_EQ(std::string::npos, cashiers.body.find("CASHIERSECRET"));

  const Reply businesses = Page("/business/queryinfo", "");
  EXPECT_EQ(2, businesses.json["total"].asInt());
  EXPECT_EQ("B-1", businesses.json["businesses"][0]["guid"].asString());

  const Reply users = Page("/user/get", "");
  ASSERT_EQ(2, users.json["return"].asInt()) << users.body;
  for (const Json::Value& user : users.json["users"]) {
    // asString() turns null into an empty string, so the type check is what proves that the member
    // is a blank string.
    EXPECT_TRUE(user["password"].isString());
    EXPECT_EQ("", user["password"].asString());
  }
  EXPECT_EQ("E001", users.json["users"][0]["employeenumber"].asString());
  EXPECT_EQ(std::string::npos, users.body.find("CLOUDTOKEN"));

  const Reply customers = Page("/customer/get", "");
  ASSERT_EQ(2, customers.json["return"].asInt()) << customers.body;
  const Json::Value& member = customers.json["customers"][0];
  // 4294967295 is the largest unsigned 32-bit value; searching the raw text catches a reply that
  // wrote it as -1 or in exponent form.
  EXPECT_NE(std::string::npos, customers.body.find("\"point\":4294967295"));
  EXPECT_EQ(4294967295u, member["amount"].asUInt());
  EXPECT_EQ("13800000000", member["contact"]["mobile"].asString());
  EXPECT_EQ(7u, customers.json["customers"][1]["point"].asUInt());
}

// The same pages once more on MariaDB.
TEST(RecordPageMysql, PagesOnMariaDb) {
  if (!pelk::datatest::HaveMysql()) GTEST_SKIP() << "no MariaDB test server";
  // Cleared before the start, so the totals below count only the rows seeded here.
  pelk::datatest::ClearMysqlDatabase();
  ApiEnv env;
  ASSERT_EQ(0u, env.Start(pelk::datatest::kMysql));
  SeedRecords(env);
  const std::string token = env.Login("E001", "hunter2");
  ASSERT_FALSE(token.empty());
  const Reply page = env.Call("/station/get?page=3&pagesize=5&access_token=" + token);
  EXPECT_EQ(12, page.json["total"].asInt()) << page.body;
  EXPECT_EQ(2, page.json["return"].asInt());
  // Only two customers are expected, so page 5 lies past the end and must give null here as well.
  const Reply past = env.Call("/customer/get?page=5&access_token=" + token);
  EXPECT_TRUE(past.json["customers"].isNull()) << past.body;
  const Reply members = env.Call("/customer/get?access_token=" + token);
  EXPECT_NE(std::string::npos, members.body.find("\"point\":4294967295")) << members.body;
  Request injection;
  injection.method = "POST";
  injection.body = "user=' OR 1=1 --&pwd=x";
  EXPECT_EQ("用户名或密码错误", env.Call("/auth", injection).ErrMsg());
}

}  // namespace
}  // namespace pelk::apitest
