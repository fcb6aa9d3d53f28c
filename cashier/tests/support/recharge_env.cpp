/*
 * Drives the recharge dialog, and the pay dialog it opens, through a queue of script steps on a
 * till that can print recharge bills. The suite shares one SalePrinting, while each test puts both
 * print switches on and notes how many recharge orders exist. The step methods only append to
 * script_ and return the fixture, so nothing happens until the script runs. WaitPayDialog must
 * come before the other pay steps, because it stores the window in pay_ that they use.
 */
#include "cashier/tests/support/recharge_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>

#include "cashier/main/view_table.h"
#include "cashier/member/dlg_customer_main.h"
#include "cashier/skin_ids/customer_info_ids.h"
#include "cashier/skin_ids/dlg_customer_recharge_ids.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/runtime_manager.h"
#include "foundation/framework/config_manager.h"
#include "testing/ui/ui_input.h"

namespace cashier::tilltest {

namespace ids = cashier::skin_ids::dlg_customer_recharge;

SalePrinting* RechargeTest::printing_ = nullptr;

void RechargeTest::SetUpTestSuite() {
  PayDialogTest::SetUpTestSuite();
  // When the till is not ready, printing_ stays null and the assertion in SetUp fails each test
  // instead of letting it run without a printer.
  if (till_ == nullptr || !till_->Ready()) return;
  printing_ = new SalePrinting(till_->Sale());
  if (!printing_->Ready()) return;
  // The recharge bill prints with the same template as the sale's bill.
  const TillEnv::Workstation& w = till_->Sale().Station();
  CCashier cashier;
  cashier.id = w.cid;
  cashier.cRechargeBillTemplateId = printing_->BillTemplate();
  cashier.cEnableRecharge = 1;
  cashier.m_ullMask = CashierCol::cRechargeBillTemplateId | CashierCol::cEnableRecharge;
  cashier.m_ullWhere = CashierCol::id;
  EXPECT_EQ(till_->Data().SetCashier(cashier), 0u);
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  // The runtime is given the cashier again after the row is written, because SalePrinting already
  // made it read the row without these two columns.
  EXPECT_TRUE(runtime != nullptr && runtime->SetCashierId(w.cid) == 0);
}

void RechargeTest::TearDownTestSuite() {
  delete printing_;
  // Cleared so that a later suite set-up that returns early leaves null here, not a pointer to the
  // deleted object.
  printing_ = nullptr;
  PayDialogTest::TearDownTestSuite();
}

void RechargeTest::SetUp() {
  PayDialogTest::SetUp();
  ASSERT_TRUE(printing_ != nullptr && printing_->Ready());
  SetPrintSwitches(1, 1);
  // The count is the base line for NewRechargeOrders, and taking the log keeps print requests of
  // earlier tests out of RechargeBillAsked.
  ordersBefore_ = Till().OrdersOfType(L"RECHARGE").size();
  Till().Sale().Till().TakeLog();
}

void RechargeTest::TearDown() { SetPrintSwitches(1, 1); }

// The two flags live in different places, the cashier's row and the configuration. Call it before
// the log-in steps run, since the cashier's flag is read at log-in.
void RechargeTest::SetPrintSwitches(int cashierFlag, int configFlag) {
  CCashier cashier;
  cashier.id = Till().Sale().Station().cid;
  cashier.cAutoPrintRechargeBill = cashierFlag;
  cashier.m_ullMask = CashierCol::cAutoPrintRechargeBill;
  cashier.m_ullWhere = CashierCol::id;
  EXPECT_EQ(Till().Data().SetCashier(cashier), 0u);
  CConfigManager* config = CConfigManager::GetInstance();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->SetBool(INI_PRINT_AUTO_PRINT_RECHARGE_BILL, configFlag), 0u);
}

void RechargeTest::OpenFromView() {
  Start()
      .Then([this] {
        view_ = dynamic_cast<CDlgCustomerMain*>(main_.ChangeView(VIEW_CUSTOMER));
        if (view_ == nullptr || view_->FindMember(kMemberNumber) != 0) {
          ADD_FAILURE() << "member M0001 not shown";
          main_.EndDialog(IDABORT);
        }
        // The step counts as done even after a failure, because the main window has then been told
        // to end with IDABORT.
        return true;
      })
      .Post([this] { main_.SendMessage(WM_COMMAND, cashier::skin_ids::customer_info::kCmdRecharge, 0); });
}

void RechargeTest::OpenDirect(CDialog& dlg) { Start().Show(dlg); }

RechargeTest& RechargeTest::Then(std::function<bool()> step) {
  script_.Then(std::move(step));
  return *this;
}

RechargeTest& RechargeTest::Click(const wchar_t* path) {
  // The path is captured as a bare pointer and read only when the step runs, so it must outlive
  // the script; string literals do.
  script_.Then([this, path] {
    ClickElement(Recharge(), path);
    return true;
  });
  return *this;
}

RechargeTest& RechargeTest::TypeAmount(const std::wstring& text) {
  script_.Type(ids::kEditAmount, text);
  return *this;
}

std::wstring RechargeTest::Status() const {
  HWND hwnd = Recharge();
  return hwnd != nullptr ? ElementText(hwnd, ids::kStatusText) : L"";
}

RechargeTest& RechargeTest::WaitStatus(const std::wstring& text) {
  script_.Until([this, text] { return Status() == text; });
  return *this;
}

RechargeTest& RechargeTest::WaitPayDialog() {
  script_.Until([this] {
    HWND active = ::GetActiveWindow();
    // A window passes only if it is active, visible and not the recharge dialog itself.
    // FromHandlePermanent then finds only windows attached to a lasting MFC object, so a system
    // message box is not taken for the pay dialog.
    if (active == nullptr || active == Recharge() || !::IsWindowVisible(active)) return false;
    if (dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(active)) == nullptr) return false;
    pay_ = active;
    return true;
  });
  return *this;
}

RechargeTest& RechargeTest::TypeInPay(int id, const std::wstring& text) {
  // The first step focuses the control, selects its whole text and deletes it. Typing is a
  // separate step that reports false while the focus is elsewhere, so the keys cannot land in
  // another control.
  script_
      .Then([this, id] {
        HWND control = ::GetDlgItem(pay_, id);
        if (control == nullptr) return false;
        ::SetFocus(control);
        ::SendMessageW(control, EM_SETSEL, 0, -1);
        pelk::testing::Key(VK_DELETE);
        return true;
      })
      .Then([this, id, text] {
        if (::GetFocus() != ::GetDlgItem(pay_, id)) return false;
        pelk::testing::TypeText(text);
        return true;
      });
  return *this;
}

RechargeTest& RechargeTest::ClickInPay(int id) {
  script_.Then([this, id] {
    ClickControl(pay_, id);
    return true;
  });
  return *this;
}

RechargeTest& RechargeTest::EscapePay() {
  // The key goes to whichever window is active, hence the wait before it. The wait after it lets
  // later steps rely on the dialog being destroyed.
  script_.Until([this] { return ::GetActiveWindow() == pay_; }).Key(VK_ESCAPE).Until([this] {
    return !::IsWindow(pay_);
  });
  return *this;
}

std::vector<COrder> RechargeTest::NewRechargeOrders() {
  std::vector<COrder> all = Till().OrdersOfType(L"RECHARGE");
  // With 3 orders before and 5 now, the last two are returned. This relies on new orders coming
  // after older ones in the list. The min keeps the start inside the list if there are now fewer,
  // which gives an empty result.
  return std::vector<COrder>(all.begin() + static_cast<std::ptrdiff_t>(std::min(ordersBefore_, all.size())),
                             all.end());
}

bool RechargeTest::RechargeBillAsked(UINT oid) {
  const std::wstring text = L"oid=" + std::to_wstring(oid);
  for (const LogLine& line : Till().Sale().Till().Log())
    if (line.function.find(L"PrintRechargeBill") != std::wstring::npos) {
      const size_t at = line.text.find(text);
      const size_t end = at + text.size();
      // The character after the match must not be a digit, so that looking for order 12 does not
      // accept "oid=123". The end is computed before the match is known, but used only once at is
      // valid.
      if (at != std::wstring::npos && (end == line.text.size() || !iswdigit(line.text[end]))) return true;
    }
  return false;
}

}  // namespace cashier::tilltest
