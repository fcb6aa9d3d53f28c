// Points added to and taken off a member: checked before any request, sent
// unsigned to the address of the direction, and the reply written only to the
// member of the task's business, in the keys it carries.
#include <gtest/gtest.h>

#include <string>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/customer.h"
#include "sync/calls/service_call.h"
#include "sync/members/customer_sync_manager.h"
#include "sync/members/points_tasks.h"
#include "sync/tests/master_env.h"
#include "sync/tests/order_fixture.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// The shop is built on the environment, so env_ must stay declared before shop_: members are
// constructed in that order and destroyed in reverse.
class PointsTest : public ::testing::Test {
 protected:
  PointsTest() : shop_(env_) {}

  // Waits for the reply and returns the call's result; the error text is handed out only when the
  // caller passes a place for it.
  DWORD Reduce(LONG points, const wchar_t* number = L"M001", CString* error = nullptr) {
    CString text;
    const DWORD ret = CCustomerSyncManager::ReducePoint(shop_.stationId, shop_.cashierId, shop_.uid, number,
                                                        points, 1, text, nullptr);
    if (error) *error = text;
    return ret;
  }
  // A member of another business with the fixture member's number.
  UINT AddNamesake() {
    CCustomer member;
    // Any id other than the shop's own will do; the number below is deliberately the same as the
    // fixture member's.
    member.bcBusinessId = shop_.bid + 1;
    member.bcNumber = L"M001";
    member.bcGuid = L"CU-OTHER";
    member.bcPoint = 7;
    member.bcAmount = 70;
    // The mask names the columns to be written, so a field set above but left out here would not
    // be stored.
    member.m_ullMask = CustomerCol::bcBusinessId | CustomerCol::bcNumber | CustomerCol::bcGuid |
                       CustomerCol::bcPoint | CustomerCol::bcAmount;
    EXPECT_EQ(env_.Data().AddCustomer(member), 0u);
    return member.id;
  }
  // Looks up by row id because the number alone fits two members once the namesake exists.
  CCustomer MemberById(UINT id) {
    CCustomer member;
    member.id = id;
    member.m_ullMask = CustomerCol::bcPoint | CustomerCol::bcAmount;
    member.m_ullWhere = CustomerCol::id;
    EXPECT_EQ(env_.Data().GetCustomer(member), 0u);
    return member;
  }

  SyncEnv env_;
  OrderFixture shop_;
};

// Zero is refused like a negative value, and a missing number is refused even with valid points.
TEST_F(PointsTest, RefusedLocallyWithoutRequest) {
  const struct {
    LONG points;
    const wchar_t* number;
    const wchar_t* error;
  } cases[] = {
      {-5, L"M001", L"录入积分值必须大于0"},
      {0, L"M001", L"录入积分值必须大于0"},
      {5, L"", L"无效的会员卡号"},
  };
  for (const auto& c : cases) {
    CString error;
    EXPECT_EQ(Reduce(c.points, c.number, &error), 6u) << c.points;
    EXPECT_EQ(error, CString(c.error)) << c.points;
  }
  // Checked once after the loop, so it covers all the cases together.
  EXPECT_EQ(env_.Cloud().RequestCount(), 0u);
}

TEST_F(PointsTest, TakingOffSendsThePointsToItsAddress) {
  // Created before the call: a write that matched on the number alone would also turn the
  // namesake's 7 points into 45.
  const UINT namesake = AddNamesake();
  env_.Cloud().Queue("POST", "/pt/reduce",
                     ScriptedReply::Ok("{\"errCode\":0,\"errMsg\":\"ok\",\"customer\":{\"point\":45}}"));
  CString error;
  EXPECT_EQ(Reduce(5, L"M001", &error), 0u);
  // The text is filled on success as well, with the reply's code in brackets before its message.
  EXPECT_EQ(error, CString(L"[0]ok"));
  const auto request = env_.Cloud().Requests().at(0);
  EXPECT_EQ(request.path, "/pt/reduce");
  EXPECT_EQ(FieldValue(request, "cnumber"), "M001");
  EXPECT_EQ(FieldValue(request, "stationGuid"), "S-1");
  EXPECT_EQ(FieldValue(request, "cashierGuid"), "C-1");
  EXPECT_EQ(FieldValue(request, "point"), "5");
  const CCustomer member = shop_.Member();
  // The stored value is the cloud's answer, here the same as 50 less the 5 taken off.
  EXPECT_EQ(member.bcPoint, 45);
  EXPECT_EQ(member.bcAmount, 10000);  // "amount" absent: kept
  const CCustomer other = MemberById(namesake);
  EXPECT_EQ(other.bcPoint, 7);
  EXPECT_EQ(other.bcAmount, 70);
}

// The cases share one fixture and run in order, so points carry over: 50 after the unknown member,
// 60 after the error reply, and still 60 after the unreadable one. Reordering them changes the
// expected values.
TEST_F(PointsTest, ReplyOutcomes) {
  const struct {
    const char* name;
    std::string reply;
    const wchar_t* number;
    DWORD result;
    int point;  // the fixture member's points afterwards (50 before)
  } cases[] = {
      {"unknown member", "{\"errCode\":0,\"customer\":{\"point\":9,\"amount\":1}}", L"M404", 5, 50},
      {"server error still writes", "{\"errCode\":40001,\"errMsg\":\"no\",\"customer\":{\"point\":60}}",
       L"M001", 0, 60},
      {"not json", "<html>", L"M001", 6, 60},
  };
  for (const auto& c : cases) {
    env_.Cloud().Queue("POST", "/pt/add", ScriptedReply::Ok(c.reply));
    CString error;
    const DWORD ret = CCustomerSyncManager::AddPoint(shop_.stationId, shop_.cashierId, shop_.uid, c.number,
                                                     10, 1, error, nullptr);
    // A result of 0 in this table does not mean success; it asks for any nonzero code.
    if (c.result == 0) {
      EXPECT_NE(ret, 0u) << c.name;  // the server's code, whatever it maps to
    } else {
      EXPECT_EQ(ret, c.result) << c.name;
    }
    // An error reply still updates the member when it carries a customer object, hence 60 after
    // code 40001.
    EXPECT_EQ(shop_.Member().bcPoint, c.point) << c.name;
  }
}

// Covers a task that is stored and later rebuilt from its transfer data before it is sent.
TEST_F(PointsTest, QueuedTaskKeepsItsParameters) {
  CReducePointTask task(shop_.bid, shop_.stationId, shop_.cashierId, shop_.uid, L"M001", 5);
  ASSERT_EQ(task.SaveTaskData(), 0u);
  // The cast picks the constructor that takes a transfer instead of the copy constructor. Number
  // and points therefore have to come back through LoadTaskData, not by copying the task's own
  // fields.
  CReducePointTask restored(static_cast<const CTransfer&>(task));
  ASSERT_EQ(restored.LoadTaskData(), 0u);
  EXPECT_EQ(restored.GetCustomer().bcNumber, CString(L"M001"));
  EXPECT_EQ(restored.GetPoints(), 5);
  env_.Cloud().Queue("POST", "/pt/reduce", ScriptedReply::Ok("{\"errCode\":0,\"customer\":{\"point\":45}}"));
  CString error;
  EXPECT_EQ(PelkRunSyncCall(restored, 1, error, nullptr, L"test"), 0u);
  // The restored task still knows its station, which was given only to the first task.
  EXPECT_EQ(FieldValue(env_.Cloud().Requests().at(0), "stationGuid"), "S-1");
}

}  // namespace
}  // namespace pelk::synctest
