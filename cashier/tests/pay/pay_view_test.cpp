// The pay view: an order's amounts, the lowered price, cash with its change
// booked once (also after a failed write), the pay kinds' dialogs, the
// keypad, command states, the bill, and the way back to the order view.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/field_entry.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/pay_orders.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/sale_printing.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/records/cashier.h"
#include "data/records/payment.h"
#include "data/runtime_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"
#include "testing/file_helpers.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_order_pay;
namespace main_ids = cashier::skin_ids::main_window;

// What the registered pay dialogs saw and did.
struct DialogSpy {
  INT_PTR answer = IDCANCEL;
  bool markPaid = false;    // store the order as fully paid before answering
  UINT partlyPaid = 0;      // store this paid amount and report the order changed
  bool bookInFull = false;  // book the rest as the pay tasks do: paid and completed together
  std::vector<EPayDialogKind> kinds;
  PAY_DIALOG_REQUEST last{};
  std::wstring customerNumber;  // of the member handed to the dialog
  int stateWhileRunning = -1;
  DWORD secondCash = 0, secondKind = 0;  // payments started while the dialog ran
};
DialogSpy g_spy;

void StorePaid(UINT oid, UINT paid, UINT price) {
  COrder order;
  order.id = oid;
  order.oPaidAmount = paid;
  order.oIsPaid = paid >= price ? 1 : 0;
  order.m_ullMask = OrderCol::oPaidAmount | OrderCol::oIsPaid;
  order.m_ullWhere = OrderCol::id;
  EXPECT_EQ(CDataManager::GetInstance()->SetOrder(order), 0u);
}

void BookInFull(UINT oid) {
  COrder order;
  order.id = oid;
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::id;
  ASSERT_EQ(CDataManager::GetInstance()->GetOrderEx(order), 0u);
  CPayment payment;
  payment.InitCashPayment(order.oSalerId, &order, order.GetUnpaidAmount());
  EXPECT_EQ(IOrderBook::Get()->PayOrder(order, payment, {}), 0u);
}

template <EPayDialogKind kKind>
INT_PTR SpyDialog(PAY_DIALOG_REQUEST& request) {
  g_spy.kinds.push_back(kKind);
  g_spy.last = request;
  g_spy.customerNumber = request.customer != nullptr ? request.customer->bcNumber.GetString() : L"<none>";
  auto* view = static_cast<CDlgOrderPay*>(request.parent);
  g_spy.stateWhileRunning = view->GetPayState();
  g_spy.secondCash = view->DoLocalCashPay();
  g_spy.secondKind = view->DoWeixinPay();
  if (g_spy.markPaid) StorePaid(request.order->id, request.order->oPrice, request.order->oPrice);
  if (g_spy.bookInFull) BookInFull(request.order->id);
  if (g_spy.partlyPaid != 0) {
    StorePaid(request.order->id, g_spy.partlyPaid, request.order->oPrice);
    request.orderChanged = 1;
  }
  return g_spy.answer;
}

void RegisterSpies() {
  SetPayDialogRunner(PAY_DIALOG_CASH, SpyDialog<PAY_DIALOG_CASH>);
  SetPayDialogRunner(PAY_DIALOG_CUSTOMER, SpyDialog<PAY_DIALOG_CUSTOMER>);
  SetPayDialogRunner(PAY_DIALOG_POINT, SpyDialog<PAY_DIALOG_POINT>);
  SetPayDialogRunner(PAY_DIALOG_CARD, SpyDialog<PAY_DIALOG_CARD>);
  SetPayDialogRunner(PAY_DIALOG_WEIXIN, SpyDialog<PAY_DIALOG_WEIXIN>);
  SetPayDialogRunner(PAY_DIALOG_ALIPAY, SpyDialog<PAY_DIALOG_ALIPAY>);
}

class PayViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env_.Ready());
    ClearRunners();
    g_spy = DialogSpy();
  }
  void TearDown() override { ClearRunners(); }
  static void ClearRunners() {
    for (int k = 0; k < PAY_DIALOG_COUNT; ++k) SetPayDialogRunner(static_cast<EPayDialogKind>(k), nullptr);
  }

  // Logs in, stores the order and shows it in the pay view; the test's steps follow.
  MainScript& Open(const PayOrder& seed) {
    return script_.TypeLogin(dlg_, L"clerk", L"1234")
        .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
        .Then([this, seed] {
          oid_ = SeedPayOrder(seed);
          view_ = ShowPayView(dlg_, oid_);
          if (view_ == nullptr) dlg_.EndDialog(IDABORT);
          return true;
        });
  }
  // One line of 88.50.
  PayOrder Order8850() const { return PayOrder{{{env_.Catalogue().cola, 1, 8850}}}; }

  HWND View() const { return view_->GetSafeHwnd(); }
  std::wstring Text(const wchar_t* path) const { return ElementText(View(), path); }
  // The text as typed: the skin's edit tells its parent of a typed change
  // only (not of WM_SETTEXT), so the notice is sent as typing sends it.
  void TypeReceived(const wchar_t* text) {
    view_->SetDlgItemText(ids::kEditReceived, text);
    view_->SendMessage(WM_COMMAND, MAKEWPARAM(ids::kEditReceived, EN_CHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(View(), ids::kEditReceived)));
  }
  void SetCashierFlags(int on) {
    CCashier cashier;
    cashier.id = env_.Station().cid;
    cashier.cEnableCustomerPay = cashier.cEnableReducePoint = cashier.cEnableConsumeCard = on;
    cashier.cEnableWxpay = cashier.cEnableAlipay = on;
    cashier.m_ullMask = CashierCol::cEnableCustomerPay | CashierCol::cEnableReducePoint |
                        CashierCol::cEnableConsumeCard | CashierCol::cEnableWxpay | CashierCol::cEnableAlipay;
    cashier.m_ullWhere = CashierCol::id;
    EXPECT_EQ(env_.Data().SetCashier(cashier), 0u);
  }
  bool PrintedBill() {
    for (const LogLine& line : env_.Till().Log())
      if (line.function == L"CPrintManager::PrintBill") return true;
    return false;
  }

  SaleEnv env_;
  CPelkCashierDlg dlg_;
  MainScript script_;
  CDlgOrderPay* view_ = nullptr;
  UINT oid_ = 0;
};

TEST_F(PayViewTest, CashWithChangeIsBookedForTheOrderAndEnterGoesBack) {
  Open(Order8850())
      .Then([&] {
        EXPECT_EQ(Text(ids::kTotalText), L"￥88.50");
        EXPECT_EQ(Text(ids::kProductText), L"￥88.50");
        EXPECT_EQ(Text(ids::kRequireText), L"￥88.50");
        EXPECT_EQ(Text(ids::kPaidText), L"￥0.00");
        EXPECT_EQ(Text(ids::kSubjectText), L"测试订单");
        EXPECT_EQ(ControlText(View(), ids::kEditTotal), L"88.50");
        EXPECT_EQ(ControlText(View(), ids::kEditDiscount), L"100");
        EXPECT_EQ(Text(ids::kMsgText), L"请输入收取金额或选择其他付款方式");
        COrderProductGrid& grid = view_->GetGrid();
        EXPECT_EQ(grid.GetRowCount(), 2);
        const wchar_t* row[] = {L"001", L"可乐", L"88.50", L"", L"1", L"88.50"};
        for (int c = 0; c < 6; ++c) EXPECT_EQ(std::wstring(grid.GetItemText(1, c).GetString()), row[c]) << c;
        EXPECT_NE(grid.GetRowLine(1), nullptr);
        EXPECT_EQ(view_->IsPartial(), 1);
        EXPECT_FALSE(ProbeCommand(dlg_, ids::kCmdCashReceived).enabled);

        TypeReceived(L"100.00");
        EXPECT_EQ(view_->GetReceived(), 10000u);
        EXPECT_EQ(Text(ids::kChangeText), L"￥11.50");
        EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdCashReceived).enabled);
        pelk::testing::CaptureScreenImage().SaveShot("pay_view_change.png");
        ::SetFocus(::GetDlgItem(View(), ids::kEditReceived));
        pelk::testing::Key(VK_RETURN);
        return true;
      })
      .Until([&] { return view_->GetPayState() == CDlgOrderPay::PAY_DONE; })
      .Then([&] {
        EXPECT_TRUE(script_.BoxShown(L"已经找零给顾客11.50元？"));
        const std::vector<CPayment> payments = env_.ReadPayments(oid_);
        EXPECT_EQ(payments.size(), 1u);
        if (payments.size() == 1) {
          EXPECT_EQ(payments[0].pTotalFee, 8850u);
          EXPECT_STREQ(payments[0].pMethod, L"CASH");
          EXPECT_STREQ(payments[0].pType, L"PAY");
          EXPECT_STREQ(payments[0].pCurrency, L"CNY");
          EXPECT_EQ(payments[0].pUserId, env_.Station().uid);
        }
        const COrder stored = env_.ReadOrder(oid_);
        EXPECT_EQ(stored.oPaidAmount, 8850u);
        EXPECT_EQ(stored.oIsPaid, 1);
        EXPECT_EQ(stored.oIsComplete, 1);
        for (const COrderProduct& line : env_.ReadLines(oid_)) EXPECT_EQ(line.opIsPaid, 1);
        EXPECT_EQ(view_->IsChanged(), 1);
        // The paid order as a receipt: fixed price, received and change.
        EXPECT_FALSE(ElementVisible(View(), ids::kReceiveEdit));
        EXPECT_FALSE(ElementVisible(View(), ids::kPriceEdit));
        EXPECT_EQ(Text(ids::kPriceText), L"￥88.50");
        EXPECT_EQ(Text(ids::kReceiveText), L"￥100.00");
        EXPECT_EQ(Text(ids::kChangeText), L"￥11.50");
        EXPECT_EQ(Text(ids::kPaidText), L"￥88.50");
        EXPECT_FALSE(ProbeCommand(dlg_, ids::kCmdCash).enabled);
        // Printing the bill is on by default; the till has no bill template.
        EXPECT_EQ(view_->GetMessageText(), CString(L"小票打印失败：小票打印模板未配置！"));
        EXPECT_TRUE(PrintedBill());
        ::SetFocus(::GetDlgItem(View(), ids::kEditReceived));
        pelk::testing::Key(VK_RETURN);
        return true;
      })
      .Until([&] { return dlg_.GetCurrentViewType() == VIEW_ORDER; })
      .End(dlg_);
  script_.Run(dlg_);
}

// The bill's print ends in what became of it, in the view and the status bar:
// handed to the printer program (the default message follows), or refused,
// which stays, so the cashier knows no bill came out.
TEST_F(PayViewTest, BillPrintEndsWithWhatBecameOfIt) {
  SalePrinting printing(env_);
  ASSERT_TRUE(printing.Ready());
  const std::string program = env_.Till().Folder().NativePath("PelkPrinter");
  // A printer program that takes the file and prints nothing.
  std::filesystem::remove(program);
  ASSERT_TRUE(pelk::testing::WriteFile(program, "#!/bin/sh\nexit 0\n"));
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const std::wstring paidDefault = L"当前订单已付款，扫描商品自动进入新订单";
  struct Case {
    const char* name;
    std::function<void()> before;
    std::wstring shown, after;
  } const cases[] = {
      {"handed over", [] {}, L"小票已发送打印机。", paidDefault},
      {"no printer program", [&] { std::filesystem::remove(program); }, L"小票打印失败：打印程序未能启动！",
       L"小票打印失败：打印程序未能启动！"},
      {"no bill template",
       [&] {
         CCashier cashier;
         cashier.id = env_.Station().cid;
         cashier.cPrintBillTemplateId = 0;
         cashier.m_ullMask = CashierCol::cPrintBillTemplateId;
         cashier.m_ullWhere = CashierCol::id;
         EXPECT_EQ(env_.Data().SetCashier(cashier), 0u);
         EXPECT_EQ(CRuntimeManager::GetInstance()->SetCashierId(env_.Station().cid), 0u);
       },
       L"小票打印失败：小票打印模板未配置！", L"小票打印失败：小票打印模板未配置！"},
  };
  Open(Order8850())
      .Then([&] {
        const HWND main = dlg_.GetSafeHwnd();
        for (const Case& c : cases) {
          c.before();
          if (&c != &cases[0]) view_ = ShowPayView(dlg_, oid_ = SeedPayOrder(Order8850()));
          if (view_ == nullptr) return true;
          TypeReceived(L"88.50");
          EXPECT_EQ(view_->DoLocalCashPay(), 0u) << c.name;
          EXPECT_EQ(Text(ids::kMsgText), c.shown) << c.name;
          EXPECT_EQ(ElementText(main, main_ids::kStatusText), c.shown) << c.name;
          pelk::testing::Advance(CDlgOrderPay::TIMER_MS);
          EXPECT_EQ(Text(ids::kMsgText), c.after) << c.name;
          EXPECT_EQ(ElementText(main, main_ids::kStatusText), c.after) << c.name;
        }
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

TEST_F(PayViewTest, ShortfallAndUnreadableOrderBookNothing) {
  Open(Order8850())
      .Then([&] {
        TypeReceived(L"50.00");
        EXPECT_EQ(view_->DoLocalCashPay(), static_cast<DWORD>(RESULT_CANCELLED));
        EXPECT_EQ(FloatMessage(), L"付款金额不足，您还需支付38.50元");
        EXPECT_EQ(view_->GetPayState(), CDlgOrderPay::PAY_READY);
        EXPECT_TRUE(env_.ReadPayments(oid_).empty());
        EXPECT_EQ(env_.ReadOrder(oid_).oPaidAmount, 0u);

        // An order that cannot be read sends the cashier back and leaves nothing to pay.
        EXPECT_NE(view_->LoadOrder(987654), 0u);
        EXPECT_EQ(FloatMessage(), L"订单读取失败！");
        EXPECT_EQ(dlg_.GetCurrentViewType(), VIEW_ORDER);
        TypeReceived(L"100");
        EXPECT_EQ(view_->DoLocalCashPay(), static_cast<DWORD>(RESULT_INVALID_OPERATION));
        EXPECT_EQ(env_.CountRows(L"pelkPayment"), 0);
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

// An order stored past 21474836.47 before its total was bounded: what is
// due and what is still to pay show as stored, never wrapped through 32 bits.
TEST_F(PayViewTest, AStoredTotalPastTheBoundIsShownUnwrapped) {
  const UINT cola = env_.Catalogue().cola;
  Open(PayOrder{{{cola, 1, 2147483647}, {cola, 1, 1800}}})
      .Then([&] {
        EXPECT_EQ(Text(ids::kTotalText), L"￥21474854.47");
        EXPECT_EQ(Text(ids::kProductText), L"￥21474854.47");
        EXPECT_EQ(Text(ids::kRequireText), L"￥21474854.47");
        pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("pay-view-stored-past-bound.png");
        TypeReceived(L"50.00");
        EXPECT_EQ(view_->DoLocalCashPay(), static_cast<DWORD>(RESULT_CANCELLED));
        EXPECT_EQ(FloatMessage(), L"付款金额不足，您还需支付21474804.47元");
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

TEST_F(PayViewTest, LoweredPriceIsClampedRoundedAndStored) {
  // Product total 100.00 with 20.00 already paid.
  PayOrder order{{{env_.Catalogue().cola, 1, 10000}}};
  order.paid = 2000;
  struct Case {
    int kind;  // 0 total edit, 1 discount edit, 2 drop the fraction of the total edit
    const wchar_t* text;
    UINT price;
    const wchar_t* total;
    const wchar_t* discount;
  } const cases[] = {
      {0, L"120", 10000, L"100.00", L"100"},  // above the product total
      {0, L"10", 2000, L"20.00", L"20"},      // below what is paid
      {1, L"85", 8500, L"85.00", L"85"},
      {0, L"88.555", 8500, L"85.00", L"85"},  // a third decimal is refused, never rounded
      {2, L"88.50", 8800, L"88.00", L"88"},
      {1, L"85.5", 8550, L"85.50", L"86"},
      {1, L"150", 10000, L"100.00", L"100"},
  };
  Open(order)
      .Then([&] {
        for (const Case& c : cases) {
          const int edit = c.kind == 1 ? ids::kEditDiscount : ids::kEditTotal;
          ::SetFocus(::GetDlgItem(View(), edit));
          view_->SetDlgItemText(edit, c.text);
          if (c.kind == 2)
            view_->SendMessage(WM_COMMAND, ids::kCmdOffChange);
          else
            ::SetFocus(::GetDlgItem(View(), ids::kEditReceived));  // leaving the edit applies it
          const std::string at =
              "kind " + std::to_string(c.kind) + " text " + std::string(c.text, c.text + wcslen(c.text));
          EXPECT_EQ(view_->GetOrder().oPrice, c.price) << at;
          EXPECT_EQ(env_.ReadOrder(oid_).oPrice, c.price) << at;
          EXPECT_EQ(ControlText(View(), ids::kEditTotal), c.total) << at;
          EXPECT_EQ(ControlText(View(), ids::kEditDiscount), c.discount) << at;
          EXPECT_EQ(Text(ids::kTotalText), std::wstring(L"￥") + c.total) << at;
          CString require;
          require.Format(L"￥%u.%02u", (c.price - 2000) / 100, (c.price - 2000) % 100);
          EXPECT_EQ(Text(ids::kRequireText), std::wstring(require.GetString())) << at;
        }
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

TEST_F(PayViewTest, PriceThatCannotBeSavedIsRestoredAndCashCountsTheStoredOne) {
  Open(PayOrder{{{env_.Catalogue().cola, 1, 10000}}})
      .Then([&] {
        TypeReceived(L"100.00");
        env_.PlantFailure(L"pelkOrder", L"UPDATE");
        ::SetFocus(::GetDlgItem(View(), ids::kEditDiscount));
        view_->SetDlgItemText(ids::kEditDiscount, L"85");
        ::SetFocus(::GetDlgItem(View(), ids::kEditReceived));
        EXPECT_EQ(FloatMessage(), L"订单保存失败！");
        EXPECT_EQ(view_->GetOrder().oPrice, 10000u);
        EXPECT_EQ(ControlText(View(), ids::kEditTotal), L"100.00");
        EXPECT_EQ(ControlText(View(), ids::kEditDiscount), L"100");
        EXPECT_EQ(Text(ids::kTotalText), L"￥100.00");
        EXPECT_EQ(Text(ids::kRequireText), L"￥100.00");
        EXPECT_EQ(Text(ids::kChangeText), L"￥0.00");
        env_.RemoveFailures();
        // No change to give: no question, the stored price is paid.
        EXPECT_EQ(view_->DoLocalCashPay(), 0u);
        const std::vector<CPayment> payments = env_.ReadPayments(oid_);
        EXPECT_EQ(payments.size(), 1u);
        if (!payments.empty()) {
          EXPECT_EQ(payments[0].pTotalFee, 10000u);
        }
        EXPECT_EQ(script_.boxes, 0);
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

TEST_F(PayViewTest, CashThatCannotBeSavedLeavesNothingAndARetryBooksOnce) {
  CConfigManager::GetInstance()->SetInt(INI_PRINT_AUTO_PRINT_BILL, 0);
  Open(Order8850())
      .Then([&] {
        TypeReceived(L"88.50");
        // The payment, the paid amounts, and the completion of the order paid in full.
        const struct {
          const char* at;
          LPCWSTR table, op, when;
        } failures[] = {{"payment", L"pelkPayment", L"INSERT", L""},
                        {"order", L"pelkOrder", L"UPDATE", L""},
                        {"completion", L"pelkOrder", L"UPDATE", L"NEW.oIsComplete=1"}};
        for (const auto& failure : failures) {
          const std::string at = failure.at;
          env_.PlantFailure(failure.table, failure.op, failure.when);
          EXPECT_NE(view_->DoLocalCashPay(), 0u) << at;
          env_.RemoveFailures();
          EXPECT_EQ(FloatMessage(), L"订单保存失败！") << at;
          EXPECT_TRUE(env_.ReadPayments(oid_).empty()) << at;
          EXPECT_EQ(env_.ReadOrder(oid_).oPaidAmount, 0u) << at;
          const COrder& order = view_->GetOrder();
          EXPECT_EQ(order.oPaidAmount, 0u) << at;
          EXPECT_EQ(order.oCashPaidAmount, 0u) << at;
          EXPECT_EQ(order.oIsPaid, 0) << at;
          EXPECT_EQ(order.GetOrderProductList().GetHead()->opIsPaid, 0) << at;
          EXPECT_EQ(view_->GetPayState(), CDlgOrderPay::PAY_READY) << at;
          EXPECT_EQ(view_->GetReceived(), 8850u) << at;  // kept for the next try
        }
        EXPECT_EQ(view_->DoLocalCashPay(), 0u);
        const std::vector<CPayment> payments = env_.ReadPayments(oid_);
        EXPECT_EQ(payments.size(), 1u);
        if (!payments.empty()) {
          EXPECT_EQ(payments[0].pTotalFee, 8850u);
        }
        EXPECT_EQ(env_.ReadOrder(oid_).oPaidAmount, 8850u);
        EXPECT_EQ(env_.ReadOrder(oid_).oIsComplete, 1);
        // Printing is off: the order is done and nothing goes to the printer.
        EXPECT_EQ(view_->GetMessageText(), CString(L"当前订单已经付款完成！"));
        EXPECT_FALSE(PrintedBill());
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

TEST_F(PayViewTest, PayKindsRunTheirDialogAndFollowHowItEnded) {
  RegisterSpies();
  PayOrder order = Order8850();
  order.customer = env_.Catalogue().member;
  struct Case {
    const char* name;
    DWORD (CDlgOrderPay::*pay)();
    EPayDialogKind kind;
    const wchar_t* cancelled;
    const wchar_t* customer;  // the member number the dialog gets
    const wchar_t* method;
  } const cases[] = {
      {"cash dialog", &CDlgOrderPay::DoCashPay, PAY_DIALOG_CASH, L"已取消现金付款", L"M0001", L"CASH"},
      {"member card", &CDlgOrderPay::DoCustomerPay, PAY_DIALOG_CUSTOMER, L"已取消会员卡付款", L"M0001",
       nullptr},
      {"points", &CDlgOrderPay::DoPointPay, PAY_DIALOG_POINT, L"已取消积分付款", L"M0001", nullptr},
      {"coupon", &CDlgOrderPay::DoCardPay, PAY_DIALOG_CARD, L"已取消使用优惠券", L"<none>", nullptr},
      {"wechat", &CDlgOrderPay::DoWeixinPay, PAY_DIALOG_WEIXIN, L"已取消微信支付", L"M0001", nullptr},
      {"alipay", &CDlgOrderPay::DoAlipayBarPay, PAY_DIALOG_ALIPAY, L"已取消支付宝支付", L"M0001", nullptr},
  };
  Open(order)
      .Then([&] {
        TypeReceived(L"88.50");
        for (const Case& c : cases) {
          g_spy.kinds.clear();
          // The view is read apart from the call through the member pointer:
          // GCC 12's UBSan checks of that call in one expression read a
          // clobbered object pointer.
          CDlgOrderPay* view = view_;
          const DWORD paid = (view->*c.pay)();
          EXPECT_EQ(paid, 0u) << c.name;
          EXPECT_EQ(g_spy.kinds, std::vector<EPayDialogKind>{c.kind}) << c.name;
          EXPECT_EQ(g_spy.customerNumber, c.customer) << c.name;
          EXPECT_EQ(g_spy.last.part, 1) << c.name;
          EXPECT_EQ(g_spy.last.parent, view_) << c.name;
          EXPECT_EQ(g_spy.last.method == nullptr, c.method == nullptr) << c.name;
          // While the dialog runs no other payment starts.
          EXPECT_EQ(g_spy.stateWhileRunning, CDlgOrderPay::PAY_RUNNING) << c.name;
          EXPECT_EQ(g_spy.secondCash, static_cast<DWORD>(RESULT_INVALID_OPERATION)) << c.name;
          EXPECT_EQ(g_spy.secondKind, static_cast<DWORD>(RESULT_INVALID_OPERATION)) << c.name;
          EXPECT_EQ(view_->GetMessageText(), CString(c.cancelled)) << c.name;
          EXPECT_EQ(view_->GetPayState(), CDlgOrderPay::PAY_READY) << c.name;
        }
        // No dialog for the kind: it ends as cancelled.
        SetPayDialogRunner(PAY_DIALOG_POINT, nullptr);
        EXPECT_EQ(view_->DoPointPay(), 0u);
        EXPECT_EQ(view_->GetMessageText(), CString(L"已取消积分付款"));

        // A dialog that changed the order: the view reads it again.
        g_spy.partlyPaid = 1000;
        view_->DoCustomerPay();
        g_spy.partlyPaid = 0;
        EXPECT_EQ(view_->GetOrder().oPaidAmount, 1000u);
        EXPECT_EQ(Text(ids::kPaidText), L"￥10.00");
        EXPECT_EQ(view_->GetMessageText(), CString(L"已取消会员卡付款"));

        // Paid through the dialog: the paid state is read back and the order completed.
        g_spy.answer = IDOK;
        g_spy.markPaid = true;
        EXPECT_EQ(view_->DoWeixinPay(), 0u);
        EXPECT_EQ(view_->GetPayState(), CDlgOrderPay::PAY_DONE);
        EXPECT_EQ(view_->IsChanged(), 1);
        EXPECT_EQ(view_->GetOrder().oPaidAmount, 8850u);
        EXPECT_EQ(env_.ReadOrder(oid_).oIsComplete, 1);
        EXPECT_TRUE(env_.ReadPayments(oid_).empty());  // the dialog's own business
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

// A dialog whose payment paid the order in full completed it too: the view
// reads the completion back with the paid state and writes nothing more.
TEST_F(PayViewTest, OrderCompletedWithTheDialogsPaymentIsNotCompletedAgain) {
  RegisterSpies();
  CConfigManager::GetInstance()->SetInt(INI_PRINT_AUTO_PRINT_BILL, 0);
  Open(Order8850())
      .Then([&] {
        g_spy.answer = IDOK;
        g_spy.bookInFull = true;
        // Any write to the order once complete fails.
        env_.PlantFailure(L"pelkOrder", L"UPDATE", L"OLD.oIsComplete=1");
        EXPECT_EQ(view_->DoWeixinPay(), 0u);
        env_.RemoveFailures();
        EXPECT_EQ(view_->GetMessageText(), CString(L"当前订单已经付款完成！"));
        EXPECT_EQ(view_->GetPayState(), CDlgOrderPay::PAY_DONE);
        const COrder& order = view_->GetOrder();
        EXPECT_EQ(order.oIsPaid, 1);
        EXPECT_EQ(order.oIsComplete, 1);
        EXPECT_EQ(order.GetOrderProductList().GetHead()->opIsComplete, 1);
        EXPECT_EQ(env_.ReadOrder(oid_).oIsComplete, 1);
        EXPECT_EQ(env_.ReadPayments(oid_).size(), 1u);
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

TEST_F(PayViewTest, CommandStatesFollowTheCashierAndTheOrder) {
  RegisterSpies();
  SetCashierFlags(1);
  const UINT kinds[] = {ids::kCmdCustomerPay, ids::kCmdPointPay, ids::kCmdCardPay, ids::kCmdWeixinPay,
                        ids::kCmdAlipayBarPay};
  auto states = [&] {
    std::vector<bool> on;
    for (UINT id : kinds) on.push_back(ProbeCommand(dlg_, id).enabled);
    return on;
  };
  PayOrder recharge = Order8850();
  recharge.type = L"RECHARGE";
  Open(Order8850())
      .Then([&] {
        EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true, true}));
        EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdCash).enabled);
        EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdCashDialog).enabled);
        EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdOffChange).enabled);
        // A recharge order: no member, points or coupon; the whole amount; cash through the dialog.
        EXPECT_EQ(view_->LoadOrder(SeedPayOrder(recharge)), 0u);
        EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true, true}));
        EXPECT_EQ(view_->IsPartial(), 0);
        TypeReceived(L"88.50");
        view_->SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(g_spy.kinds, (std::vector<EPayDialogKind>{PAY_DIALOG_CASH}));
        EXPECT_EQ(g_spy.last.part, 0);
        // The cashier's flags taken away.
        SetCashierFlags(0);
        EXPECT_EQ(dlg_.ReloadCashier(), 0u);
        EXPECT_EQ(view_->LoadOrder(oid_), 0u);
        EXPECT_EQ(states(), (std::vector<bool>{false, false, false, false, false}));
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

// An amount past what the till books is said and the held one kept: it read
// as no amount at all, a received 0 and a total of nothing.
TEST_F(PayViewTest, AnAmountPastTheBoundIsSaidAndTheHeldOneKept) {
  Open(Order8850())
      .Then([&] {
        TypeReceived(L"100");
        TypeReceived(L"21474836.48");
        EXPECT_EQ(FloatMessage(), L"金额不能超过21474836.47元");
        EXPECT_EQ(view_->GetReceived(), 10000u);
        EXPECT_EQ(ControlText(View(), ids::kEditReceived), L"100");
        EXPECT_EQ(Text(ids::kChangeText), L"￥11.50");

        ::SetFocus(::GetDlgItem(View(), ids::kEditTotal));
        view_->SetDlgItemText(ids::kEditTotal, L"99999999999");
        ::SetFocus(::GetDlgItem(View(), ids::kEditReceived));  // leaving the edit applies it
        EXPECT_EQ(view_->GetOrder().oPrice, 8850u);
        EXPECT_EQ(env_.ReadOrder(oid_).oPrice, 8850u);
        EXPECT_EQ(ControlText(View(), ids::kEditTotal), L"88.50");
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

// The received amount and the new total take what the pay dialogs take: at
// most two decimals (never rounded) and no more than the till books. An
// entry past that, typed, keyed as a scanner sends it or pasted, is refused
// whole: the field shows again what it did before, selected, the amount held
// stays, and the Enter that ends a refused scan pays nothing.
TEST_F(PayViewTest, AnAmountTheDialogsRefuseIsRefusedWholeAsEntered) {
  constexpr wchar_t kNotAmount[] = L"请输入正确的金额（最多两位小数）";
  constexpr wchar_t kPastBound[] = L"金额不能超过21474836.47元";
  struct Case {
    int edit;
    EntryWay way;
    const wchar_t* entered;
    bool scan;           // Enter after it, as a scanner ends a code
    const wchar_t* why;  // null: taken
    UINT received;       // held afterwards
    const wchar_t* change;
  } const cases[] = {
      {ids::kEditReceived, EntryWay::kTyped, L"1.234", false, kNotAmount, 10000, L"￥11.50"},
      {ids::kEditReceived, EntryWay::kKeyed, L"2.995", false, kNotAmount, 10000, L"￥11.50"},
      {ids::kEditReceived, EntryWay::kPasted, L"2.995", false, kNotAmount, 10000, L"￥11.50"},
      {ids::kEditReceived, EntryWay::kTyped, L"21474836.48", false, kPastBound, 10000, L"￥11.50"},
      {ids::kEditReceived, EntryWay::kKeyed, L"6901234567890", true, kPastBound, 10000, L"￥11.50"},
      {ids::kEditReceived, EntryWay::kTyped, L"21474836.47", false, nullptr, 2147483647, L"￥21474747.97"},
      {ids::kEditReceived, EntryWay::kTyped, L".75", false, nullptr, 75, L"￥0.00"},
      {ids::kEditTotal, EntryWay::kTyped, L"88.555", false, kNotAmount, 10000, L"￥11.50"},
      {ids::kEditTotal, EntryWay::kPasted, L"21474836.48", false, kPastBound, 10000, L"￥11.50"},
  };
  MainScript& script = Open(Order8850());
  for (const Case& c : cases) {
    auto edit = [this, &c] { return ::GetDlgItem(View(), c.edit); };
    const std::wstring before = c.edit == ids::kEditTotal ? L"88.50" : L"100";
    script
        .Then([this, &c, edit] {
          TypeReceived(L"100");
          ::SetFocus(edit());
          ::SendMessageW(edit(), EM_SETSEL, 0, -1);
          EnterText(c.way, c.entered);
          if (c.scan) pelk::testing::Key(VK_RETURN);
          return true;
        })
        .Until([this, &c, before] {
          if (c.why != nullptr ? FloatMessage() != c.why || !FloatShown()
                               : view_->GetReceived() != c.received)
            return false;
          // A scan's last digits come after the refusal: they are dropped too.
          return ControlText(View(), c.edit) == (c.why != nullptr ? before : std::wstring(c.entered));
        })
        .Then([this, &c, edit] {
          SCOPED_TRACE(::testing::Message() << EntryWayName(c.way) << " " << win::ToUtf8(c.entered));
          EXPECT_EQ(view_->GetReceived(), c.received);
          EXPECT_EQ(Text(ids::kChangeText), c.change);
          if (c.why != nullptr) {
            EXPECT_TRUE(AllSelected(edit()));
          }
          // Leaving the field applies a total: the one it shows again.
          ::SetFocus(::GetDlgItem(View(), ids::kEditDiscount));
          EXPECT_EQ(view_->GetOrder().oPrice, 8850u);
          EXPECT_EQ(env_.ReadOrder(oid_).oPrice, 8850u);
          EXPECT_TRUE(env_.ReadPayments(oid_).empty());
          EXPECT_EQ(view_->GetPayState(), CDlgOrderPay::PAY_READY);
          return true;
        });
  }
  script.End(dlg_);
  script_.Run(dlg_);
}

TEST_F(PayViewTest, KeypadTypesIntoTheReceivedAmount) {
  auto press = [&](std::initializer_list<int> commands) {
    for (int id : commands) view_->SendMessage(WM_COMMAND, id);
  };
  auto received = [&] { return ControlText(View(), ids::kEditReceived); };
  Open(Order8850())
      .Then([&] {
        press({ids::kCmdDigit0 + 1, ids::kCmdDigit0 + 2, ids::kCmdDecimal, ids::kCmdDigit0 + 5});
        return true;
      })
      .Until([&] { return received() == L"12.5"; })
      .Then([&] {
        EXPECT_EQ(view_->GetReceived(), 1250u);
        press({ids::kCmdBackspace});
        return true;
      })
      .Until([&] { return received() == L"12."; })
      .Then([&] {
        press({ids::kCmdClear});
        EXPECT_EQ(received(), L"");
        EXPECT_EQ(view_->GetReceived(), 0u);
        ClickElement(View(), ids::kKey9);
        return true;
      })
      .Until([&] { return received() == L"9"; })
      .End(dlg_);
  script_.Run(dlg_);
}

TEST_F(PayViewTest, TypingOnAPaidOrderStartsTheNextOrder) {
  PayOrder paid = Order8850();
  paid.paid = 8850;
  Open(paid)
      .Then([&] {
        EXPECT_EQ(view_->GetPayState(), CDlgOrderPay::PAY_DONE);
        EXPECT_FALSE(ElementVisible(View(), ids::kReceiveEdit));
        EXPECT_TRUE(ElementVisible(View(), ids::kPriceText));
        EXPECT_EQ(Text(ids::kMsgText), L"当前订单已付款，扫描商品自动进入新订单");
        view_->GetGrid().SetFocus();
        pelk::testing::TypeText(L"6");  // a scanner's first digit
        return true;
      })
      .Until([&] { return dlg_.GetCurrentViewType() == VIEW_ORDER; })
      .Then([&] {
        EXPECT_TRUE(env_.Till().Logged(L"scan=6"));
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

// A tap on a pay kind that comes while the view takes its next order, before
// the loop has had an idle turn to enable the kinds, is the cashier's tap all
// the same: the tap waits for the view's state, it is not lost on the state
// the last order left.
TEST_F(PayViewTest, ATapOnAPayKindRightAfterTheViewTakesAnOrderIsTaken) {
  RegisterSpies();
  SetCashierFlags(1);
  PayOrder paid = Order8850();
  paid.paid = 8850;
  PayOrder order = Order8850();
  order.customer = env_.Catalogue().member;
  UINT next = 0;
  Open(paid)
      .Then([&] {
        // The paid order's view, its kinds disabled by an idle turn.
        next = SeedPayOrder(order);
        return !ProbeCommand(dlg_, ids::kCmdCustomerPay).enabled;
      })
      .Then([&] {
        RECT card{};
        EXPECT_EQ(
            qvsGetElementClientPos(View(), nullptr, L"group_right/paykinds/btn_customer", &card, nullptr, 0),
            QVS_OK);
        POINT at{(card.left + card.right) / 2, (card.top + card.bottom) / 2};
        ::ClientToScreen(View(), &at);
        // The next order and the tap in one turn of the loop: the tap is routed before it idles again.
        EXPECT_EQ(view_->LoadOrder(next), 0u);
        pelk::testing::Click(at.x, at.y);
        return true;
      })
      .Until([&] { return !g_spy.kinds.empty(); })
      .Then([&] {
        EXPECT_EQ(g_spy.kinds, std::vector<EPayDialogKind>{PAY_DIALOG_CUSTOMER});
        return true;
      })
      .End(dlg_);
  script_.Run(dlg_);
}

}  // namespace
}  // namespace cashier::tilltest
