// The member card recharge's tests: a PayTill whose cashier may recharge and
// prints the recharge bill into the private CUPS, and steps that drive the
// recharge dialog and the pay dialog it opens over it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/sale_printing.h"

class CDlgCustomerMain;

namespace cashier::tilltest {

class RechargeTest : public PayDialogTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The cashier's cAutoPrintRechargeBill (read at log-in) and the
  // configuration's autoPrintRechargeBill; both on unless a test says so.
  void SetPrintSwitches(int cashier, int config);

  // Logs in, shows member M0001 in the member view and runs its recharge
  // command; the recharge dialog is then the script's dialog.
  void OpenFromView();
  // Logs in and runs dlg modally.
  void OpenDirect(CDialog& dlg);

  // Steps on the recharge dialog (the script's dialog) and on the pay
  // dialog it opened (Pay() once WaitPayDialog found it); public so that
  // the steps chain from the tests.
 public:
  RechargeTest& Then(std::function<bool()> step);
  RechargeTest& Click(const wchar_t* path);
  RechargeTest& TypeAmount(const std::wstring& text);
  RechargeTest& WaitStatus(const std::wstring& text);
  RechargeTest& WaitPayDialog();
  RechargeTest& TypeInPay(int id, const std::wstring& text);
  RechargeTest& ClickInPay(int id);
  RechargeTest& EscapePay();

 protected:
  HWND Recharge() const { return script_.DialogWnd(); }
  HWND Pay() const { return pay_; }
  std::wstring Status() const;
  // Recharge orders stored since the test began.
  std::vector<COrder> NewRechargeOrders();
  // Whether the print manager was asked for the recharge bill of the order.
  bool RechargeBillAsked(UINT oid);

  static SalePrinting* printing_;
  CDlgCustomerMain* view_ = nullptr;
  HWND pay_ = nullptr;
  size_t ordersBefore_ = 0;
};

}  // namespace cashier::tilltest
