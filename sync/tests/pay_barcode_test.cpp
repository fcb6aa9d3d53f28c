// Bar-code payments with their state queries and revocation, the refusal to
// only queue a payment, the secrets a payment never leaves behind, and the
// native prepay address.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "sync/calls/service_call.h"
#include "sync/payments/pay_sync_manager.h"
#include "sync/payments/pay_tasks.h"
#include "sync/payments/prepay_task.h"
#include "sync/tests/order_fixture.h"

namespace pelk::synctest {
namespace {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

const char* const kUndecided = "{\"errCode\":30011,\"errMsg\":\"请输入支付密码\"}";
const char* const kPaid = "{\"errCode\":0,\"payment\":{\"totalFee\":3000}}";

// replies is both the script and the expectation: the paths asked must be exactly these, in this
// order, with nothing left over or added.
struct BarcodeCase {
  const char* name;
  bool alipay;
  int mode;
  const wchar_t* authCode;
  std::vector<std::pair<const char*, const char*>> replies;  // path, body, in the order asked
  DWORD result;
  const wchar_t* error;
  const wchar_t* method;  // the stored payment's, null for none
};

// One payment and six queries make the seven undecided answers after which the task gives up and
// revokes; only the reply to the revocation differs. The pointer is stored, not the text, so
// reverse must outlive the case, as a literal does.
std::vector<std::pair<const char*, const char*>> GivenUp(const char* reverse) {
  std::vector<std::pair<const char*, const char*>> replies{{"/wxpay/mpay", kUndecided}};
  for (int i = 0; i < 6; ++i) replies.emplace_back("/wxpay/query", kUndecided);
  replies.emplace_back("/wxpay/reverse", reverse);
  return replies;
}

class BarcodePayTest : public ::testing::TestWithParam<BarcodeCase> {
 protected:
  // The pause is static and so shared by the bar-code payments of the whole process. TearDown puts
  // 5000 back, or later tests would run with the short one.
  void SetUp() override { CBarcodePayTask::SetQueryPause(5); }
  void TearDown() override { CBarcodePayTask::SetQueryPause(5000); }
};

TEST_P(BarcodePayTest, RunsUntilDecided) {
  const BarcodeCase& c = GetParam();
  SyncEnv env;
  OrderFixture shop(env);
  std::string expectedPaths;
  for (const auto& [path, body] : c.replies) {
    env.Cloud().Queue("POST", path, ScriptedReply::Ok(body));
    expectedPaths += std::string(expectedPaths.empty() ? "" : " ") + path;
  }
  CString error;
  const DWORD result =
      c.alipay ? CPaySyncManager::AlipayBarPay(shop.stationId, shop.cashierId, shop.uid, shop.orderId,
                                               c.authCode, 3000, 0, c.mode, 1, error, nullptr)
               : CPaySyncManager::WxMicroPay(shop.stationId, shop.cashierId, shop.uid, shop.orderId,
                                             c.authCode, 3000, 0, c.mode, 1, error, nullptr);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(error, CString(c.error));
  std::string paths;
  for (const RecordedRequest& r : env.Cloud().Requests()) paths += (paths.empty() ? "" : " ") + r.path;
  EXPECT_EQ(paths, expectedPaths);
  const auto pays = shop.Payments(shop.orderId);
  ASSERT_EQ(pays.size(), c.method ? 1u : 0u);
  if (c.method) {
    EXPECT_EQ(pays[0].pMethod, CString(c.method));
    EXPECT_EQ(shop.Order(shop.orderId).oIsPaid, 1);
  }
}

// Seven undecided answers end in a revocation: 52 when the cloud accepts it, 37 with the cloud's
// own text when it refuses. 30009 on a query and 30003 on the payment are final, so nothing more
// is asked and nothing revoked. Mode 1 begins with the query and, finding the order paid, books
// the payment without a call to /wxpay/mpay. Alipay goes the same way on its own paths. An empty
// auth code fails with 6 before any request.
INSTANTIATE_TEST_SUITE_P(
    Sequences, BarcodePayTest,
    ::testing::Values(
        BarcodeCase{"undecided seven times", false, 0, L"AUTH", GivenUp("{\"errCode\":0}"), 52,
                    L"付款超时已撤销，请重新扫码支付！", nullptr},
        BarcodeCase{"reverse refused", false, 0, L"AUTH",
                    GivenUp("{\"errCode\":10015,\"errMsg\":\"操作失败\"}"), 37, L"[10015]操作失败", nullptr},
        BarcodeCase{
            "undecided, then closed",
            false,
            0,
            L"AUTH",
            {{"/wxpay/mpay", kUndecided}, {"/wxpay/query", "{\"errCode\":30009,\"errMsg\":\"订单已撤销\"}"}},
            50,
            L"[30009]订单已撤销",
            nullptr},
        BarcodeCase{"already paid",
                    false,
                    0,
                    L"AUTH",
                    {{"/wxpay/mpay", "{\"errCode\":30003,\"errMsg\":\"订单已支付\"}"}},
                    31,
                    L"该订单已经使用过微信支付，不可再次使用！",
                    nullptr},
        BarcodeCase{"mode 1 asks first", false, 1, L"AUTH", {{"/wxpay/query", kPaid}}, 0, L"", L"WEIXIN"},
        BarcodeCase{"undecided, then paid",
                    true,
                    0,
                    L"AUTH",
                    {{"/alipay/barpay", kUndecided}, {"/alipay/query", kPaid}},
                    0,
                    L"",
                    L"ALIPAY"},
        BarcodeCase{"empty auth code", false, 0, L"", {}, 6, L"无效的付款码", nullptr}),
    [](const ::testing::TestParamInfo<BarcodeCase>& info) { return "case" + std::to_string(info.index); });

TEST(PayCallTest, EveryPaymentRefusesToBeOnlyQueued) {
  SyncEnv env;
  OrderFixture s(env);
  CString e;
  const UINT sid = s.stationId, csid = s.cashierId, uid = s.uid, oid = s.orderId;
  // The 0 before e asks for queueing only. The other arguments are filled in, because 6 is also
  // the answer to an empty auth code and would hide the reason.
  EXPECT_EQ(CPaySyncManager::CashPay(sid, csid, uid, oid, 1, L"CASH", 0, 0, e, nullptr), 6u);
  EXPECT_EQ(CPaySyncManager::CustomerPay(sid, csid, uid, oid, L"M001", 1, 0, L"pw", 0, e, nullptr), 6u);
  EXPECT_EQ(CPaySyncManager::PointPay(sid, csid, uid, oid, L"M001", 1, 0, 0, e, nullptr), 6u);
  EXPECT_EQ(CPaySyncManager::CashCardPay(sid, csid, uid, oid, L"V", 1, 0, 0, e, nullptr), 6u);
  EXPECT_EQ(CPaySyncManager::CardPay(sid, csid, uid, oid, L"CP-1", 1, 0, 0, e, nullptr), 6u);
  EXPECT_EQ(CPaySyncManager::WxMicroPay(sid, csid, uid, oid, L"A", 1, 0, 0, 0, e, nullptr), 6u);
  EXPECT_EQ(CPaySyncManager::AlipayBarPay(sid, csid, uid, oid, L"A", 1, 0, 0, 0, e, nullptr), 6u);
  // A row left behind could be run later, as a queued upload is after a restart, and charge the
  // customer after the call had reported a refusal.
  EXPECT_TRUE(env.Transfer().Rows().empty());
  EXPECT_TRUE(s.Payments(oid).empty());
  EXPECT_EQ(env.Cloud().RequestCount(), 0u);
}

TEST(PayCallTest, PasswordAndAuthCodeReachTheRequestOnly) {
  SyncEnv env;
  OrderFixture s(env);
  env.Cloud().Queue("POST", "/cpay", ScriptedReply::Ok(kPaid));
  env.Cloud().Queue("POST", "/wxpay/mpay", ScriptedReply::Ok("{\"errCode\":30001,\"errMsg\":\"x\"}"));
  CString e;
  // Takes out what was logged so far, so that the search at the end covers the two payments alone.
  env.TakeLog();
  EXPECT_EQ(CPaySyncManager::CustomerPay(s.stationId, s.cashierId, s.uid, s.orderId, L"M001", 100, 1,
                                         L"PW-S3CRET", 1, e, nullptr),
            0u);
  CBarcodePayTask::SetQueryPause(5);
  // 30001 does not settle the payment, so the task asks for its state; 30009 then ends it with 50.
  // The default reply serves however many queries come, which is why only a minimum of two
  // requests is checked.
  env.Cloud().SetDefault("POST", "/wxpay/query", ScriptedReply::Ok("{\"errCode\":30009,\"errMsg\":\"x\"}"));
  EXPECT_EQ(CPaySyncManager::WxMicroPay(s.stationId, s.cashierId, s.uid, s.orderId, L"AUTH-S3CRET", 100, 1, 0,
                                        1, e, nullptr),
            50u);
  // Put back by hand, as this test has no TearDown. An ASSERT that failed before this line would
  // return and leave the short pause to other tests.
  CBarcodePayTask::SetQueryPause(5000);

  const auto requests = env.Cloud().Requests();
  ASSERT_GE(requests.size(), 2u);
  // The requests stand in the order of the calls: 0 is /cpay with the password inside its JSON
  // body, 1 is /wxpay/mpay with the auth code in a field of its own.
  EXPECT_EQ(ParseJson(requests[0].body)["pay"]["pwd"].asString(), "PW-S3CRET");
  ASSERT_NE(requests[1].Field("authcode"), nullptr);
  EXPECT_EQ(requests[1].Field("authcode")->value, "AUTH-S3CRET");
  const auto rows = env.Transfer().Rows();
  ASSERT_EQ(rows.size(), 2u);
  for (const CTransfer& row : rows) {
    // Both secrets contain S3CRET, so one search finds either of them, here in the stored rows and
    // below in the log lines.
    for (const CString* text : {&row.ftTaskData, &row.ftError, &row.ftUrl}) {
      EXPECT_EQ(text->Find(L"S3CRET"), -1) << static_cast<LPCWSTR>(*text);
    }
  }
  for (const std::wstring& line : env.TakeLog()) EXPECT_EQ(line.find(L"S3CRET"), std::wstring::npos) << line;
}

TEST(PrepayTest, AsksForTheAddressOfTheWholePrice) {
  SyncEnv env;
  OrderFixture s(env);
  s.Exec(L"UPDATE pelkOrder SET oPaidAmount=1000");  // the fee is the whole price all the same
  // Two replies wait on one path: the first is for the queued task, the second for the expired
  // one, so the first task must be finished before the second call.
  env.Cloud().Queue("POST", "/wxpay/nativeprepay",
                    ScriptedReply::Ok("{\"errCode\":0,\"guid\":\"O-GUID-1\",\"url\":\"weixin://wxpay/p1\"}"));
  env.Cloud().Queue("POST", "/wxpay/nativeprepay",
                    ScriptedReply::Ok("{\"errCode\":30006,\"errMsg\":\"二维码已过期，请刷新重试\"}"));

  CWxNativePrepayTask task(s.bid, s.uid, s.orderId);
  CTransferNotify notify(env.Transfer().NoticeKind(), 6, 0, 0);
  CString error;
  ASSERT_EQ(PelkRunSyncCall(task, 0, error, &notify, L"native prepay"), 0u);
  // The call returned without waiting, so the outcome is awaited through the notices and then read
  // from the manager's task, found by its guid.
  ASSERT_TRUE(WaitFor([&] { return env.Transfer().Notices().Count() >= 2; }, 5000));
  auto* done = dynamic_cast<CWxNativePrepayTask*>(env.Transfer().Manager().GetTransferTask(task.ftGuid));
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->GetResult(), 0u);
  EXPECT_EQ(done->GetPrepayURL(), CString(L"weixin://wxpay/p1"));
  // A copy, so that the pointers Field returns stay valid for the checks below.
  const RecordedRequest sent = env.Cloud().Requests()[0];
  ASSERT_NE(sent.Field("order"), nullptr);
  EXPECT_EQ(sent.Field("order")->value, "O-GUID-1");
  EXPECT_EQ(sent.Field("fee")->value, "3000");
  EXPECT_EQ(sent.Field("subject")->value, "咖啡等");

  CWxNativePrepayTask expired(s.bid, s.uid, s.orderId);
  EXPECT_EQ(PelkRunSyncCall(expired, 1, error, nullptr, L"native prepay"), 55u);
  EXPECT_EQ(error, CString(L"[30006]二维码已过期，请刷新重试"));
}

}  // namespace
}  // namespace pelk::synctest
