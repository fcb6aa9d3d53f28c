// Closing a pay dialog while its payment call waits for a silent cloud: Esc
// ends the dialog at once, and a charge the cloud may still make is not
// lost. The late reply, or the order's paid state asked when the call ends
// (and again after the next sync run), books it once, and the cashier is told;
// a till closed meanwhile asks when it starts again. Until then no other
// payment of the order is taken, neither by a dialog nor as cash in the pay view.
#include <gtest/gtest.h>

#include <functional>

#include "cashier/pay/dlg_order_pay.h"
#include "cashier/paydlg/dlg_cash_pay.h"
#include "cashier/paydlg/pay_call_relay.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/pay_orders.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/pay_follow_ups.h"
#include "foundation/framework/result_codes.h"
#include "testing/ui/ui_input.h"

namespace cashier::tilltest {
namespace {

const wchar_t* const kPaying = L"正在付款，请稍后...";
const wchar_t* const kCashUnsettled = L"云端正在确认此订单的付款（现金），请稍后再试";

// The payments the till still waits on the cloud for, as stored.
size_t StoredFollowUps() {
  std::vector<PELK_PAY_FOLLOW_UP> rows;
  EXPECT_EQ(PelkListPayFollowUps(rows), static_cast<DWORD>(RESULT_OK));
  return rows.size();
}

// The till closes: its relays go with the UI manager's event window, and
// what they followed stays stored.
void CloseTheTill() {
  HWND events = CMyUIManager::GetInstance()->GetEventWindow();
  while (HWND relay = ::FindWindowExW(events, nullptr, L"PELKCASHIER::PayCallRelay", nullptr))
    ::DestroyWindow(relay);
}

struct CancelCase {
  const char* name;
  CloudAnswer pay;                     // held until the dialog has closed
  std::vector<CloudAnswer> paidState;  // "/order/paidstat", in turn
  size_t paidQueries;                  // the first when the call ends, the next after a sync run
  size_t payments;                     // rows stored for the order
};

class FollowUpTest : public PayDialogTest {
 protected:
  // Opens the cash dialog over a stored member order, pays, and closes it
  // with Esc while the cloud holds the payment.
  // seed stores the order paid (a member's order of 88.50 when not given).
  PayScript& CloseWhilePaying(CDlgCashPay& dlg, std::function<UINT()> seed = {}) {
    return Start([this, seed] {
             oid_ = seed ? seed() : Till().SeedMemberOrder();
             order_ = Till().LoadOrder(oid_);
           })
        .Show(dlg)
        .Click(IDOK)
        .WaitStatus(kPaying)
        .Until([this] { return cloud_.Held() == 1; })
        .Key(VK_ESCAPE)
        .WaitClosed();
  }

  // What a follow-up leaves: the one pay call, the paid-state queries,
  // nothing waiting on the cloud any more, and `count` cash payments of 88.50
  // booked on the order (returned).
  std::vector<CPayment> ExpectSettled(size_t queries, size_t count) {
    EXPECT_EQ(cloud_.Count(kCashPayPath), 1u);
    EXPECT_EQ(cloud_.Count(kPaidStatusPath), queries);
    EXPECT_FALSE(CPayCallRelay::IsUnsettled(oid_));
    EXPECT_EQ(StoredFollowUps(), 0u);
    const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid_);
    EXPECT_EQ(payments.size(), count);
    const COrder stored = Till().Sale().ReadOrder(oid_);
    EXPECT_EQ(stored.oPaidAmount, count == 0 ? 0u : 8850u);
    EXPECT_EQ(stored.oIsPaid, count == 0 ? 0 : 1);
    if (!payments.empty()) {
      EXPECT_EQ(payments[0].pTotalFee, 8850u);
      EXPECT_EQ(payments[0].pMethod, CString(L"CASH"));
    }
    return payments;
  }

  UINT oid_ = 0;
  COrder order_;
};

class CancelFollowUpTest : public FollowUpTest, public ::testing::WithParamInterface<CancelCase> {};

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
  if (ExpectSettled(c.paidQueries, c.payments).empty()) return;
  const COrder stored = Till().Sale().ReadOrder(oid_);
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
      .WaitStatus(kCashUnsettled)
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

// A recharge whose reply was lost is booked as one answered in time once the
// follow-up finds it: the order paid and the member's balance raised.
TEST_F(CancelFollowUpTest, ARechargeFoundLaterRaisesTheBalance) {
  cloud_.Script(kCashPayPath, {PayCloud::Silent()});
  cloud_.Script(kPaidStatusPath, {PayCloud::PaidState(1, 5000)});
  CDlgCashPay dlg(&order_, nullptr, L"CASH", 0, &main_);
  dlg.m_nPart = 0;
  int before = 0;
  CloseWhilePaying(dlg,
                   [&] {
                     before = Till().LoadMember().bcAmount;
                     return Till().SeedRechargeOrder(5000);
                   })
      .Then([&] {
        cloud_.Release();
        return true;
      })
      .Until([] { return CPayCallRelay::Following() == 0; })
      .End(main_)
      .Run(main_);
  const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid_);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].pTotalFee, 5000u);
  EXPECT_EQ(Till().Sale().ReadOrder(oid_).oIsPaid, 1);
  EXPECT_EQ(Till().LoadMember().bcAmount, before + 5000);
  EXPECT_EQ(StoredFollowUps(), 0u);
}

// Cash in the pay view would charge the customer a second time as well: it
// is refused, saying why, until the follow-up has found the order unpaid.
TEST_F(CancelFollowUpTest, CashInThePayViewWaitsForTheUnsettledCall) {
  cloud_.Script(kCashPayPath, {PayCloud::Late(PayCloud::Failed("支付超时"))});
  cloud_.Script(kPaidStatusPath, {PayCloud::PaidState(0, 0), PayCloud::PaidState(0, 0)});
  CDlgCashPay dlg(&order_, nullptr, L"CASH", 0, &main_);
  CDlgOrderPay* view = nullptr;
  auto typeReceived = [&](const wchar_t* text) {
    namespace ids = cashier::skin_ids::dlg_order_pay;
    view->SetDlgItemText(ids::kEditReceived, text);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ids::kEditReceived, EN_CHANGE),
                      reinterpret_cast<LPARAM>(::GetDlgItem(view->GetSafeHwnd(), ids::kEditReceived)));
  };
  CloseWhilePaying(dlg)
      .Then([&] {
        view = ShowPayView(main_, oid_);
        if (view == nullptr) {
          ADD_FAILURE() << "no pay view";
          cloud_.Release();
          return true;
        }
        typeReceived(L"88.50");
        EXPECT_EQ(view->DoLocalCashPay(), static_cast<DWORD>(RESULT_CANCELLED));
        EXPECT_EQ(FloatMessage(), kCashUnsettled);
        EXPECT_EQ(view->GetPayState(), CDlgOrderPay::PAY_READY);
        EXPECT_TRUE(Till().Sale().ReadPayments(oid_).empty());
        cloud_.Release();
        return true;
      })
      .Until([&] { return AskedAfterSyncRuns(cloud_, kPaidStatusPath, 2); })
      .Until([] { return CPayCallRelay::Following() == 0; })
      .Then([&] {
        if (view != nullptr) {
          EXPECT_EQ(view->DoLocalCashPay(), 0u);
        }
        return true;
      })
      .End(main_)
      .Run(main_);
  const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid_);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].pTotalFee, 8850u);
  EXPECT_EQ(StoredFollowUps(), 0u);
}

struct RestartCase {
  const char* name;
  std::vector<CloudAnswer> paidState;  // asked at the start, then after each sync run
  size_t paidQueries;
  size_t payments;
  const wchar_t* number = nullptr;  // the cloud's number the payment takes
};

class RestartFollowUpTest : public FollowUpTest, public ::testing::WithParamInterface<RestartCase> {
 protected:
  // The cloud stays silent, the cashier cancels and the till is closed before
  // anything is known; started again, the till asks for the order's paid
  // state and books what the cloud took, once.
  void CloseAndStartAgain(const RestartCase& c) {
    cloud_.Script(kCashPayPath, {PayCloud::Silent()});
    cloud_.Script(kPaidStatusPath, c.paidState);
    CDlgCashPay dlg(&order_, nullptr, L"CASH", 0, &main_);
    CloseWhilePaying(dlg)
        .Then([&] {
          EXPECT_EQ(StoredFollowUps(), 1u);
          CloseTheTill();
          EXPECT_EQ(CPayCallRelay::Following(), 0);
          cloud_.Release();
          return true;
        })
        .Until([&] { return cloud_.Held() == 0; })
        .End(main_)
        .Run(main_);
    EXPECT_EQ(cloud_.Count(kPaidStatusPath), 0u);

    // Started again: the log-in follows the stored payment up.
    CPelkCashierDlg restarted;
    PayScript again;
    again.Login(restarted)
        .Then([&] {
          // Not known before a sync run: no second payment of the order meanwhile.
          if (c.paidQueries > 1) {
            EXPECT_EQ(CPayCallRelay::UnsettledText(oid_), kCashUnsettled);
          }
          return true;
        })
        .Until([&] { return AskedAfterSyncRuns(cloud_, kPaidStatusPath, c.paidQueries); })
        .Until([] { return CPayCallRelay::Following() == 0; })
        .End(restarted)
        .Run(restarted);

    const std::vector<CPayment> payments = ExpectSettled(c.paidQueries, c.payments);
    if (c.number != nullptr && !payments.empty()) {
      EXPECT_EQ(payments[0].pNum, CString(c.number));
    }
  }
};

TEST_P(RestartFollowUpTest, AStartAgainAsksAndBooksOnce) { CloseAndStartAgain(GetParam()); }

// The same on a till whose database is the MariaDB server.
class MariaDbRestartFollowUpTest : public OnMariaDb<RestartFollowUpTest> {};

TEST_P(MariaDbRestartFollowUpTest, AStartAgainAsksAndBooksOnce) { CloseAndStartAgain(GetParam()); }

const RestartCase kRestartCases[] = {
    {"paid_while_the_till_was_closed", {PayCloud::PaidWithPayment(8850, "P-CLOUD-1")}, 1, 1, L"P-CLOUD-1"},
    {"unknown_at_the_start_paid_after_a_sync", {PayCloud::Failed(), PayCloud::PaidState(1, 8850)}, 2, 1},
    {"never_paid", {PayCloud::PaidState(0, 0), PayCloud::PaidState(0, 0)}, 2, 0},
};

std::string RestartName(const ::testing::TestParamInfo<RestartCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Answers, RestartFollowUpTest, ::testing::ValuesIn(kRestartCases), RestartName);
INSTANTIATE_TEST_SUITE_P(Answers, MariaDbRestartFollowUpTest, ::testing::ValuesIn(kRestartCases),
                         RestartName);

}  // namespace
}  // namespace cashier::tilltest
