// The WeChat and Alipay pay-code dialogs: a scanner's code reaches the cloud
// wherever the focus was, an empty code sends nothing, keys are swallowed
// while the wallet is charged, and a query of an earlier payment keeps OK
// from charging again; closed during the query, its late answer is booked once.
#include <gtest/gtest.h>

#include <memory>

#include "cashier/paydlg/dlg_bar_pay.h"
#include "cashier/paydlg/pay_call_relay.h"
#include "cashier/skin_ids/dlg_wxmicro_pay_ids.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/skin_probe.h"
#include "testing/ui/ui_input.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_wxmicro_pay;

// One row per wallet. Every test below reads its cloud paths and dialog type from here, so a test
// body names neither wallet.
struct Wallet {
  const char* name;
  const char* payPath;
  const char* queryPath;
  // A plain function pointer, so the lambdas in the table must capture nothing. It returns the
  // base class, which lets the fixture hold either dialog.
  std::unique_ptr<CDlgBarcodePay> (*make)(COrder*, CWnd*);
};

const Wallet kWallets[] = {
    {"wechat", kWxMicroPayPath, kWxQueryPath,
     [](COrder* o, CWnd* p) -> std::unique_ptr<CDlgBarcodePay> {
       return std::make_unique<CDlgWxmicroPay>(o, nullptr, p);
     }},
    {"alipay", kAlipayBarPayPath, kAlipayQueryPath,
     [](COrder* o, CWnd* p) -> std::unique_ptr<CDlgBarcodePay> {
       return std::make_unique<CDlgAlipayBarPay>(o, nullptr, p);
     }},
};

class BarPayTest : public PayDialogTest, public ::testing::WithParamInterface<Wallet> {
 protected:
  // Opens the wallet's dialog over a stored member order.
  CDlgBarcodePay& Open() {
    // The dialog gets the address of order_ while that is still empty. The step passed to Start
    // fills it, so it has to come before Show.
    dlg_ = GetParam().make(&order_, &main_);
    Start([this] {
      oid_ = Till().SeedMemberOrder();
      order_ = Till().LoadOrder(oid_);
    }).Show(*dlg_);
    return *dlg_;
  }
  std::wstring CodeText() const { return ControlText(script_.DialogWnd(), ids::kEditCode); }

  // Declared before dlg_ so that it is destroyed after the dialog that was given its address.
  COrder order_;
  UINT oid_ = 0;
  std::unique_ptr<CDlgBarcodePay> dlg_;
};

// Focus sits on Cancel, so keys that reached the button could close the dialog. IDOK and the full
// code in the request show that they went to the code instead.
TEST_P(BarPayTest, ScanWithTheFocusOnAButtonPaysWithThatCode) {
  const Wallet& w = GetParam();
  cloud_.Script(w.payPath, {PayCloud::Accepted(8850)});
  Open();
  script_
      .Then([this] {
        ::SetFocus(::GetDlgItem(script_.DialogWnd(), IDCANCEL));
        return true;
      })
      .Scan(L"28476301")
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(cloud_.Count(kAddOrderPath), 1u);
  // Asserted rather than expected, because the field checks below read a request that must exist.
  ASSERT_EQ(cloud_.Count(w.payPath), 1u);
  EXPECT_EQ(cloud_.Field(w.payPath, "authcode"), "28476301");
  EXPECT_EQ(cloud_.Field(w.payPath, "fee"), "8850");
  EXPECT_EQ(dlg_->m_bPaid, 1);
  EXPECT_EQ(Till().Sale().ReadOrder(oid_).oIsPaid, 1);
}

TEST_P(BarPayTest, EmptyCodeSendsNothing) {
  const Wallet& w = GetParam();
  Open();
  script_.Click(IDOK).AnswerBox().Key(VK_ESCAPE).WaitClosed().End(main_).Run(main_);
  EXPECT_TRUE(script_.BoxShown(L"无效的二维码"));
  EXPECT_EQ(script_.Result(), IDCANCEL);
  // The order is not uploaded either, so the empty code is caught before the first cloud call.
  EXPECT_EQ(cloud_.Count(kAddOrderPath), 0u);
  EXPECT_EQ(cloud_.Count(w.payPath), 0u);
}

TEST_P(BarPayTest, KeysWhileChargingAreSwallowedAndANewScanStartsEmpty) {
  const Wallet& w = GetParam();
  // Answers are used in turn: the first charge is held until Release and then fails, the second is
  // accepted.
  cloud_.Script(w.payPath, {PayCloud::Late(PayCloud::Failed("支付失败")), PayCloud::Accepted(8850)});
  Open();
  script_
      .Then([this] {
        ::SetFocus(::GetDlgItem(script_.DialogWnd(), ids::kEditCode));
        return true;
      })
      .Scan(L"1111")
      .Until([this] { return cloud_.Held() == 1; })
      .Key(VK_RETURN)
      .Scan(L"22", false)
      .Then([this] {
        // These checks must precede Release, since the failed answer ends the waiting state they
        // look at.
        EXPECT_EQ(dlg_->GetPayState(), CDlgPayBase::PAY_STATE_WAITING);
        EXPECT_EQ(CodeText(), L"1111");
        cloud_.Release();
        return true;
      })
      .WaitStatus(L"[10015]支付失败")
      .Scan(L"3333")
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  // Two charges, one per full scan. The Enter pressed during the wait would have made a third.
  ASSERT_EQ(cloud_.Count(w.payPath), 2u);
  EXPECT_EQ(cloud_.Field(w.payPath, "authcode", 0), "1111");
  // Not "11113333": the failed code is dropped before the new digits go in.
  EXPECT_EQ(cloud_.Field(w.payPath, "authcode", 1), "3333");
  EXPECT_EQ(cloud_.Count(kAddOrderPath), 1u);  // the order went up once
}

TEST_P(BarPayTest, CancelDuringAQueryLeavesItsAnswerToBeBookedOnce) {
  const Wallet& w = GetParam();
  cloud_.Script(w.queryPath, {PayCloud::Late(PayCloud::Accepted(8850))});
  Open();
  script_.Type(ids::kEditCode, L"55550000")
      .Then([this] {
        dlg_->SendMessage(WM_COMMAND, CDlgBarcodePay::CMD_QUERY, 0);
        return true;
      })
      .WaitStatus(L"正在查询，请稍后...")
      .Until([this] { return cloud_.Held() == 1; })
      .Click(IDOK)
      .Then([this] {
        // OK stays enabled during a query but starts no second charge.
        EXPECT_NE(script_.DialogWnd(), nullptr);
        EXPECT_EQ(cloud_.Count(kAddOrderPath), 0u);
        EXPECT_EQ(cloud_.Count(GetParam().payPath), 0u);
        return true;
      })
      .Click(IDCANCEL)
      .WaitClosed()
      .Then([this] {
        // Released only after the dialog has closed, so the relay has to take the answer. The wait
        // for Following() to reach 0 keeps the checks below from running before the booking.
        cloud_.Release();
        return true;
      })
      .Until([] { return CPayCallRelay::Following() == 0; })
      .End(main_)
      .Run(main_);
  // The dialog reports a cancel even though the payment is booked afterwards.
  EXPECT_EQ(script_.Result(), IDCANCEL);
  EXPECT_EQ(cloud_.Count(w.queryPath), 1u);
  EXPECT_EQ(cloud_.Count(w.payPath), 0u);
  // The paid state asked once the query ended finds nothing more to book.
  EXPECT_EQ(cloud_.Count(kPaidStatusPath), 1u);
  EXPECT_EQ(Till().Sale().ReadPayments(oid_).size(), 1u);
}

// Four tests over two rows give eight cases. The row's name becomes part of the test name, so it
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Wallets, BarPayTest, ::testing::ValuesIn(kWallets),
                         [](const ::testing::TestParamInfo<Wallet>& info) { return info.param.name; });

}  // namespace
}  // namespace cashier::tilltest
