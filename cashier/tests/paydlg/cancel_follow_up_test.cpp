// Closing a pay dialog while its payment call waits for a silent cloud: Esc
// ends the dialog at once, and a charge the cloud may still make is not
// lost. The late reply, or the order's paid state asked when the call ends
// (and again after the next sync run), books it once, and the cashier is told.
#include <gtest/gtest.h>

#include "cashier/paydlg/dlg_cash_pay.h"
#include "cashier/paydlg/pay_call_relay.h"
#include "cashier/tests/support/pay_cloud.h"
#include "testing/ui/ui_input.h"

namespace cashier::tilltest {
namespace {

const wchar_t* const kPaying = L"正在付款，请稍后...";

struct CancelCase {
  const char* name;
  CloudAnswer pay;                     // held until the dialog has closed
  std::vector<CloudAnswer> paidState;  // "/order/paidstat", in turn
  size_t paidQueries;                  // the first when the call ends, the next after a sync run
  size_t payments;                     // rows stored for the order
};

class CancelFollowUpTest : public PayDialogTest, public ::testing::WithParamInterface<CancelCase> {
 protected:
  // Opens the cash dialog over a stored member order, pays, and closes it
  // with Esc while the cloud holds the payment.
  PayScript& CloseWhilePaying(CDlgCashPay& dlg) {
    return Start([this] {
             oid_ = Till().SeedMemberOrder();
             order_ = Till().LoadOrder(oid_);
           })
        .Show(dlg)
        .Click(IDOK)
        .WaitStatus(kPaying)
        .Until([this] { return cloud_.Held() == 1; })
        .Key(VK_ESCAPE)
        .WaitClosed();
  }

  UINT oid_ = 0;
  COrder order_;
};

TEST_P(CancelFollowUpTest, ClosesAtOnceAndBooksTheChargeOnce) {
  const CancelCase& c = GetParam();
  cloud_.Script(kCashPayPath, {c.pay});
  cloud_.Script(kPaidStatusPath, c.paidState);
  CDlgCashPay dlg(&order_, nullptr, L"CASH", 0, &main_);
  CloseWhilePaying(dlg)
      .Then([&] {
        EXPECT_TRUE(CPayCallRelay::IsUnsettled(oid_));
        // Nothing is asked while the call may still be answered.
        EXPECT_EQ(cloud_.Count(kPaidStatusPath), 0u);
        cloud_.Release();
        return true;
      })
      .Until([&] { return AskedAfterSyncRuns(cloud_, kPaidStatusPath, c.paidQueries); })
      .Until([] { return CPayCallRelay::Following() == 0; })
      .End(main_)
      .Run(main_);

  EXPECT_EQ(script_.Result(), IDCANCEL);
  EXPECT_EQ(cloud_.Count(kCashPayPath), 1u);
  EXPECT_EQ(cloud_.Count(kPaidStatusPath), c.paidQueries);
  const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid_);
  ASSERT_EQ(payments.size(), c.payments);
  const COrder stored = Till().Sale().ReadOrder(oid_);
  EXPECT_FALSE(CPayCallRelay::IsUnsettled(oid_));
  if (c.payments == 0) {
    EXPECT_EQ(stored.oPaidAmount, 0u);
    return;
  }
  EXPECT_EQ(payments[0].pTotalFee, 8850u);
  EXPECT_EQ(payments[0].pMethod, CString(L"CASH"));
  EXPECT_EQ(stored.oPaidAmount, 8850u);
  EXPECT_EQ(stored.oIsPaid, 1);
  EXPECT_EQ(FloatMessage(), L"订单" + std::wstring(stored.oNumber.GetString()) + L"的付款88.50元已到账");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CancelFollowUpTest,
    ::testing::Values(
        // The reply comes after all and books the payment; the paid state then
        // reports the same money, which is not booked again.
        CancelCase{"late_reply_and_paid_state_both_report_it",
                   PayCloud::Late(PayCloud::Accepted(8850)),
                   {PayCloud::PaidState(1, 8850)},
                   1,
                   1},
        // The cloud charged but its reply was lost: the paid state finds it.
        CancelCase{
            "lost_reply_found_by_the_paid_state", PayCloud::Silent(), {PayCloud::PaidState(1, 8850)}, 1, 1},
        // The cloud is still silent when the call ends: asked again after the next sync.
        CancelCase{"paid_state_unknown_until_the_next_sync",
                   PayCloud::Silent(),
                   {PayCloud::Failed(), PayCloud::PaidState(1, 8850)},
                   2,
                   1},
        // Refused, and unpaid when the call ends; the charge arrives later.
        CancelCase{"charge_made_after_the_call_ended",
                   PayCloud::Late(PayCloud::Failed("支付超时")),
                   {PayCloud::PaidState(0, 0), PayCloud::PaidState(1, 8850)},
                   2,
                   1},
        // Unpaid when the call ends and after the sync: nothing is booked, the follow-up ends.
        CancelCase{"never_paid",
                   PayCloud::Late(PayCloud::Failed("支付超时")),
                   {PayCloud::PaidState(0, 0), PayCloud::PaidState(0, 0)},
                   2,
                   0}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

// While the closed dialog's call may still be charged, a second payment of the
// order would charge the customer twice: it waits until the first is settled.
TEST_F(CancelFollowUpTest, PayingAgainWaitsForTheUnsettledCall) {
  cloud_.Script(kCashPayPath, {PayCloud::Late(PayCloud::Accepted(8850))});
  CDlgCashPay first(&order_, nullptr, L"CASH", 0, &main_);
  CDlgCashPay second(&order_, nullptr, L"CASH", 0, &main_);
  CloseWhilePaying(first)
      .Show(second)
      .Click(IDOK)
      .WaitStatus(L"上一笔付款尚未确认，请稍后再试")
      .Then([&] {
        EXPECT_EQ(cloud_.Count(kCashPayPath), 1u);
        cloud_.Release();
        return true;
      })
      .Until([] { return CPayCallRelay::Following() == 0; })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(cloud_.Count(kCashPayPath), 1u);
  EXPECT_EQ(Till().Sale().ReadPayments(oid_).size(), 1u);
}

}  // namespace
}  // namespace cashier::tilltest
