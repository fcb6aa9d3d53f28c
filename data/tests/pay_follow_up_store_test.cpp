// The payments waiting on the cloud: their table is made by every open (a
// database of before it gains it, and keeps its rows across opens), and the
// rows come back as written, oldest first, on both back ends.
#include <gtest/gtest.h>

#include <vector>

#include "data/pay_follow_ups.h"
#include "data/records/payment.h"
#include "data/tests/backend_test.h"
#include "foundation/framework/result_codes.h"

namespace {

class PayFollowUpStoreTest : public pelk::datatest::BackendTest {};

PELK_PAY_FOLLOW_UP Row(UINT oid, LPCWSTR params) {
  PELK_PAY_FOLLOW_UP row;
  row.orderId = oid;
  row.businessId = 3;
  row.userId = 4;
  row.callClass = L"CCustomerPayTask";
  row.callParams = params;
  row.askedAt = 1700000000LL + oid;
  return row;
}

TEST_P(PayFollowUpStoreTest, OlderDatabaseGainsTheTableAndRowsSurviveReopening) {
  CString drop;
  drop.Format(L"DROP TABLE %s", kPayFollowUpTable);
  ASSERT_EQ(0u, Data().ExecSQL(drop));
  ASSERT_EQ(0u, env_.Reopen());
  ASSERT_EQ(0u, Data().CheckDatabase());

  PELK_PAY_FOLLOW_UP first = Row(11, L"<xml><oid>11</oid><card>会员M1</card></xml>");
  PELK_PAY_FOLLOW_UP second = Row(12, L"");
  ASSERT_EQ(static_cast<DWORD>(RESULT_OK), PelkInsertPayFollowUp(first));
  ASSERT_EQ(static_cast<DWORD>(RESULT_OK), PelkInsertPayFollowUp(second));
  EXPECT_NE(first.id, 0u);
  EXPECT_NE(first.id, second.id);

  ASSERT_EQ(0u, env_.Reopen());
  ASSERT_EQ(0u, Data().CheckDatabase());
  std::vector<PELK_PAY_FOLLOW_UP> rows;
  ASSERT_EQ(static_cast<DWORD>(RESULT_OK), PelkListPayFollowUps(rows));
  ASSERT_EQ(rows.size(), 2u);
  const PELK_PAY_FOLLOW_UP& r = rows[0];
  EXPECT_EQ(r.id, first.id);
  EXPECT_EQ(r.orderId, 11u);
  EXPECT_EQ(r.businessId, 3u);
  EXPECT_EQ(r.userId, 4u);
  EXPECT_EQ(r.callClass, CString(L"CCustomerPayTask"));
  EXPECT_EQ(r.callParams, first.callParams);
  EXPECT_EQ(r.askedAt, 1700000011LL);
  EXPECT_EQ(rows[1].id, second.id);

  ASSERT_EQ(static_cast<DWORD>(RESULT_OK), PelkDeletePayFollowUp(first.id));
  ASSERT_EQ(static_cast<DWORD>(RESULT_OK), PelkDeletePayFollowUp(first.id));  // gone already
  ASSERT_EQ(static_cast<DWORD>(RESULT_OK), PelkListPayFollowUps(rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, second.id);
}

// A call's payment is in the books when a booking was recorded against the
// call, or when another payment of the order carries its cloud number or id.
TEST_P(PayFollowUpStoreTest, APaymentIsInTheBooksByItsCallOrItsCloudIdentity) {
  CPayment stored;
  stored.pUserId = 1;
  stored.pBusinessId = 1;
  stored.pOrderId = 7;
  stored.pType = L"PAY";
  stored.pMethod = L"CASH";
  stored.pNum = L"P-CLOUD-1";
  stored.pRid = 41;
  stored.pTotalFee = 3000;
  stored.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
  ASSERT_EQ(0u, Data().AddPayment(stored));
  ASSERT_EQ(static_cast<DWORD>(RESULT_OK), PelkInsertPayFollowUpBooked(5, stored.id));
  EXPECT_NE(static_cast<DWORD>(RESULT_OK), PelkInsertPayFollowUpBooked(5, stored.id));  // one per call

  const struct {
    const char* name;
    UINT followUp;
    UINT orderId;
    const wchar_t* number;
    UINT rid;
    UINT id;  // the payment's own row
    bool booked;
  } cases[] = {
      {"booked_against_the_call", 5, 7, L"", 0, 0, true},
      {"same_cloud_number", 6, 7, L"P-CLOUD-1", 0, 0, true},
      {"same_cloud_id", 6, 7, L"P-OTHER", 41, 0, true},
      {"only_itself", 6, 7, L"P-CLOUD-1", 41, stored.id, false},
      {"another_order", 6, 8, L"P-CLOUD-1", 41, 0, false},
      {"another_number", 6, 7, L"P-CLOUD-2", 42, 0, false},
      {"nothing_identifies_it", 6, 7, L"", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPayment payment;
    payment.id = c.id;
    payment.pOrderId = c.orderId;
    payment.pNum = c.number;
    payment.pRid = c.rid;
    bool booked = !c.booked;
    ASSERT_EQ(static_cast<DWORD>(RESULT_OK), PelkCloudPaymentBooked(c.followUp, payment, booked));
    EXPECT_EQ(booked, c.booked);
  }
}

PELK_BACKEND_TESTS(PayFollowUpStoreTest);

}  // namespace
