// The reply envelope: result, error text and the caller's user row for each
// kind of reply, and the lookups in the server code table.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "foundation/framework/result_codes.h"
#include "sync/calls/reply_envelope.h"
#include "sync/manager/sync_manager.h"
#include "sync/tests/sync_test_env.h"

namespace pelk::synctest {
namespace {

struct EnvelopeCase {
  const char* reply;
  DWORD result;
  const wchar_t* error;  // ftError text; "" for success
  bool tokenCleared;
};

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {
 protected:
  SyncEnv env_;
};

TEST_P(EnvelopeTest, JudgesReplyAndToken) {
  const EnvelopeCase& c = GetParam();
  const UINT uid = env_.AddUser(L"boss", L"pw", L"tok-old", 0);
  Json::Value root;
  tagREPLY_VERDICT verdict = PelkJudgeReply(c.reply, std::strlen(c.reply), uid, 7, root);
  EXPECT_EQ(verdict.dwResult, c.result) << c.reply;
  EXPECT_EQ(verdict.strError, CString(c.error)) << c.reply;
  const CUser user = env_.User(uid);
  EXPECT_EQ(user.uAccessToken, CString(c.tokenCleared ? L"" : L"tok-old")) << c.reply;
  EXPECT_EQ(user.uIsExpired, c.tokenCleared ? 1 : 0) << c.reply;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, EnvelopeTest,
    ::testing::Values(
        EnvelopeCase{R"({"errCode":10013,"errMsg":"访问句柄已经过期"})", 8, L"[10013]访问句柄已经过期", true},
        EnvelopeCase{R"({"errCode":10012,"errMsg":"无效的身份"})", 26, L"[10012]无效的身份", true},
        EnvelopeCase{R"({"errCode":10014,"errMsg":"net"})", 15, L"[10014]net", false},
        EnvelopeCase{R"({"errCode":30009,"errMsg":"closed"})", 50, L"[30009]closed", false},
        EnvelopeCase{R"({"errCode":99999,"errMsg":"?"})", 1, L"[99999]?", false},
        EnvelopeCase{R"({"errCode":-1,"errMsg":"neg"})", 1, L"[4294967295]neg", false},
        EnvelopeCase{"null", 0, L"", false}, EnvelopeCase{R"({"data":{"errCode":10013}})", 0, L"", false},
        EnvelopeCase{R"({"errCode":0,"errMsg":"ignored"})", 0, L"", false},
        EnvelopeCase{"<html>busy</html>", 6, L"(6)无效的应答格式", false},
        EnvelopeCase{"", 6, L"(6)无效的应答格式", false},
        // Members of the wrong type or size: a code that is not a 32-bit
        // integer is no envelope at all, a message that is no text is empty.
        EnvelopeCase{R"({"errCode":"10013","errMsg":"text code"})", 6, L"(6)无效的应答格式", false},
        EnvelopeCase{R"({"errCode":10013.5})", 6, L"(6)无效的应答格式", false},
        EnvelopeCase{R"({"errCode":4294967296})", 6, L"(6)无效的应答格式", false},
        EnvelopeCase{R"({"errCode":true})", 6, L"(6)无效的应答格式", false},
        EnvelopeCase{R"({"errCode":10014,"errMsg":-3})", 15, L"[10014]", false},
        EnvelopeCase{R"([10013])", 6, L"(6)无效的应答格式", false}));

TEST(EnvelopeEdgeTest, DeepNestingFailsWithoutEndingTheProcess) {
  SyncEnv env;
  const std::string deep(100000, '[');
  Json::Value root;
  tagREPLY_VERDICT verdict = PelkJudgeReply(deep.data(), deep.size(), 0, 1, root);
  EXPECT_EQ(verdict.dwResult, 6u);
}

TEST(EnvelopeEdgeTest, PlainFormatTextAndReplyLength) {
  SyncEnv env;
  Json::Value root;
  EXPECT_EQ(PelkJudgeReply("{", 1, 0, 1, root, REPLY_TEXT_PLAIN).strError, CString(L"无效的应答格式"));
  // Only the reply's own bytes count: what stands behind them in the buffer does not.
  const char buffer[] = "{\"errCode\":0}garbage-from-an-earlier-reply";
  EXPECT_EQ(PelkJudgeReply(buffer, 13, 0, 1, root).dwResult, 0u);
}

TEST(ServerCodeTableTest, Lookups) {
  CString text = L"unchanged";
  EXPECT_STREQ(CSyncManager::GetErrorCodeMessage(30009, text), L"订单已撤销");
  EXPECT_STREQ(CSyncManager::GetResultMessage(49, text), L"订单已关闭");
  EXPECT_STREQ(CSyncManager::GetResultMessage(50, text), L"订单已撤销");
  text = L"kept";
  EXPECT_STREQ(CSyncManager::GetErrorCodeMessage(99999, text), L"kept");
  EXPECT_STREQ(CSyncManager::GetResultMessage(999, text), L"kept");
  EXPECT_EQ(CSyncManager::ConvertResponse(0, 0), 0u);
  EXPECT_EQ(CSyncManager::ConvertResponse(0, 30026), 58u);
}

}  // namespace
}  // namespace pelk::synctest
