// The direct payments' own order: stored only when the cashier pays, with the
// workstation and member on it; deleted or cancelled when the cashier gives
// up; a paid direct dialog stays open with only "关闭". And one pay view path
// end to end through the dialog the till runs for WeChat.
#include <gtest/gtest.h>
#include <json/value.h>

#include "cashier/main/view_table.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/paydlg/dlg_pay_base.h"
#include "cashier/paydlg/pay_call_relay.h"
#include "cashier/shell/cashier_app.h"
#include "cashier/skin_ids/dlg_cash_pay_ids.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/pay_orders.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "platform/win/codepage.h"
#include "skin/api/qvs_api.h"
#include "sync/payments/pay_sync_manager.h"
#include "transfer/transfer_task.h"

namespace cashier::tilltest {
namespace {

// The smallest direct dialog: a fixed amount paid as cash through the cloud.
class CTestDirectPay : public CDlgDirectPay {
 public:
  CTestDirectPay(const CCustomer* customer, CWnd* parent) : CDlgDirectPay(customer, parent) {
    m_order.oSubject = L"直接收款";
  }
  void InitOrder() override {
    CDlgDirectPay::InitOrder();
    m_order.oProductPrice = m_order.oPrice = 1000;
  }
  void DoPay() override {
    CString error;
    const CTransferNotify notify = MakeNotify();
    AfterPayCall(CPaySyncManager::CashPay(m_nStationId, m_nCashierId, m_nUserId, m_order.id, 1000, L"CASH", 0,
                                          0, error, &notify),
                 nullptr);
  }
  int OnTaskEnd(CTransferTask* task, DWORD result, int serverCode, LPCWSTR error) override {
    if (task->ftKind != L"CashPay") return 0;
    return EndPayTask(task, result, serverCode, error, nullptr);
  }

 protected:
  BOOL OnInitDialog() override {
    qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, cashier::skin_ids::dlg_cash_pay::kWindow, 0,
                  0);
    return CDlgDirectPay::OnInitDialog();
  }
};

class DirectPayTest : public PayDialogTest {
 protected:
  std::vector<COrder> OwnOrders() { return Till().OrdersOfType(L"ONLYPAY"); }
};

TEST_F(DirectPayTest, CancelBeforePayingStoresNothing) {
  const size_t before = OwnOrders().size();
  CTestDirectPay dlg(nullptr, &main_);
  Start().Show(dlg).Key(VK_ESCAPE).WaitClosed().End(main_).Run(main_);
  EXPECT_EQ(script_.Result(), IDCANCEL);
  EXPECT_EQ(OwnOrders().size(), before);
  EXPECT_EQ(cloud_.Count(kCashPayPath), 0u);
}

TEST_F(DirectPayTest, RefusedPaymentThenCancelDeletesTheNeverUploadedOrder) {
  cloud_.Script(kCashPayPath, {PayCloud::Failed("余额不足")});
  const CCustomer member = Till().LoadMember();
  CTestDirectPay dlg(&member, &main_);
  COrder stored;
  Start()
      .Show(dlg)
      .Click(IDOK)
      .WaitStatus(L"[10015]余额不足")
      .Then([&] {
        // Stored just before the payment, with the workstation and member on it.
        stored = Till().LoadOrder(dlg.GetOwnOrder().id);
        return true;
      })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDCANCEL);
  EXPECT_EQ(stored.oType, CString(L"ONLYPAY"));
  EXPECT_EQ(stored.oStatus, CString(L"WAIT_PAY"));
  EXPECT_EQ(stored.oPrice, 1000u);
  EXPECT_EQ(stored.oStationId, Till().Sale().Station().sid);
  EXPECT_EQ(stored.oSalerId, Till().Sale().Station().uid);
  EXPECT_EQ(stored.oCustomerNumber, CString(kMemberNumber));
  EXPECT_EQ(stored.oReceiver, member.bcDisplay);
  EXPECT_FALSE(stored.oNumber.IsEmpty());
  EXPECT_EQ(cloud_.Body(kCashPayPath)["order"]["guid"].asString(), win::ToUtf8(stored.oGuid.GetString()));
  // Gone again: never uploaded, no lines.
  COrder gone;
  gone.id = dlg.GetOwnOrder().id;
  gone.m_ullMask = OrderCol::id;
  gone.m_ullWhere = OrderCol::id;
  EXPECT_NE(Till().Data().GetOrder(gone), 0u);
}

TEST_F(DirectPayTest, CancelOfAnOrderTheCloudKnowsMarksItCancelledThere) {
  cloud_.Script(kCashPayPath, {PayCloud::Failed("余额不足")});
  CTestDirectPay dlg(nullptr, &main_);
  Start()
      .Show(dlg)
      .Click(IDOK)
      .WaitStatus(L"[10015]余额不足")
      .Then([&] {
        dlg.GetOwnOrder().oRid = 7001;  // as after an upload
        return true;
      })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .Until([&] { return cloud_.Count(kCancelOrderPath) == 1; })
      .End(main_)
      .Run(main_);
  const COrder stored = Till().LoadOrder(dlg.GetOwnOrder().id);
  EXPECT_EQ(stored.oIsCancel, 1);
  EXPECT_EQ(stored.oModify, 1);
  EXPECT_EQ(cloud_.Field(kCancelOrderPath, "order"), win::ToUtf8(stored.oGuid.GetString()));
}

TEST_F(DirectPayTest, ClosedDuringTheCallItsOrderStaysUntilFoundUnpaid) {
  cloud_.Script(kCashPayPath, {PayCloud::Late(PayCloud::Failed("支付超时"))});
  cloud_.Script(kPaidStatusPath, {PayCloud::PaidState(0, 0), PayCloud::PaidState(0, 0)});
  CTestDirectPay dlg(nullptr, &main_);
  auto stored = [&] {
    COrder row;
    row.id = dlg.GetOwnOrder().id;
    row.m_ullMask = OrderCol::id;
    row.m_ullWhere = OrderCol::id;
    return Till().Data().GetOrder(row) == 0;
  };
  Start()
      .Show(dlg)
      .Click(IDOK)
      .Until([&] { return cloud_.Held() == 1; })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .Then([&] {
        // The call may still be charged: its order is neither deleted nor cancelled yet.
        EXPECT_TRUE(stored());
        cloud_.Release();
        return true;
      })
      .Until([&] { return AskedAfterSyncRuns(cloud_, kPaidStatusPath, 2); })
      .Until([] { return CPayCallRelay::Following() == 0; })
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDCANCEL);
  // Unpaid after the next sync too: never uploaded and without lines, it is
  // deleted as a Cancel before paying deletes it.
  EXPECT_FALSE(stored());
}

TEST_F(DirectPayTest, PaidDialogStaysOpenWithOnlyClose) {
  cloud_.Script(kCashPayPath, {PayCloud::Accepted(1000)});
  CTestDirectPay dlg(nullptr, &main_);
  Start()
      .Show(dlg)
      .Click(IDOK)
      .WaitStatus(L"支付完成！")
      .Then([&] {
        HWND hwnd = script_.DialogWnd();
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, IDOK)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDCANCEL)));
        EXPECT_EQ(ControlText(hwnd, IDCANCEL), L"关闭");
        return true;
      })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(dlg.m_bPaid, 1);
  EXPECT_EQ(Till().Sale().ReadPayments(dlg.GetOwnOrder().id).size(), 1u);
  // Booked only: the cloud owns the direct payment's order from here.
  const COrder own = Till().LoadOrder(dlg.GetOwnOrder().id);
  EXPECT_EQ(own.oIsCancel, 0);
  EXPECT_EQ(own.oIsPaid, 1);
  EXPECT_EQ(own.oIsComplete, 0);
  EXPECT_EQ(std::wstring(own.oStatus), L"WAIT_DELIVERY");
}

// The view's dialog completes the order with the payment that pays it: a
// write to the order once paid, the view's own completion, would fail.
TEST_F(DirectPayTest, PayViewWeChatKindPaysTheOrderThroughItsDialog) {
  cloud_.Script(kWxMicroPayPath, {PayCloud::Accepted(8850)});
  CDlgOrderPay* view = nullptr;
  UINT oid = 0;
  Start([&] {
    oid = Till().SeedMemberOrder();
    view = ShowPayView(main_, oid);
    Till().Sale().PlantFailure(L"pelkOrder", L"UPDATE", L"OLD.oIsPaid=1");
  })
      .Post([&] { view->DoWeixinPay(); })
      .Then([&] {
        ::SetFocus(::GetDlgItem(script_.DialogWnd(), IDOK));
        return true;
      })
      .Scan(L"28476301")
      .WaitClosed()
      .Until([&] { return view->GetPayState() == CDlgOrderPay::PAY_DONE; })
      .End(main_)
      .Run(main_);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(cloud_.Field(kWxMicroPayPath, "authcode"), "28476301");
  EXPECT_EQ(view->GetOrder().oIsPaid, 1);
  EXPECT_EQ(view->IsChanged(), 1);
  Till().Sale().RemoveFailures();
  EXPECT_EQ(Till().Sale().ReadOrder(oid).oIsComplete, 1);
}

}  // namespace
}  // namespace cashier::tilltest
