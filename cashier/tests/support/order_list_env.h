// A till with a year's worth of order list in miniature, for the order list
// view's tests: a PayTill (the clerk holds a cloud token) with 200 orders of
// its business over five days and two delivery companies.
//
//   day       orders                                               default filter
//   today     30 WAIT_PAY (store), 15 WAIT_DELIVERY (online)       45 listed
//             10 COMPLETE, 5 CDELETE, 1 WAIT_PAY hidden
//   today-1   40 WAIT_PAY, 20 WAIT_RECEIVE (online), 9 COMPLETE
//   today-2.. 70 of COMPLETE, BDELETE, WAIT_DELIVERY, PAID, INIT
//
// Numbers are 16-digit order numbers "1024010100<day><nnn>"; committed at
// 01:00 plus n minutes of their local day. Receivers: the first five of
// today's store orders are "王小明" (mobile 13911112222, card "VIP-7"); the
// rest "顾客<n>" (mobile 1380000<nnnn>). Today's first online order has a
// line with package number "PKG-0001".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/pay_cloud.h"

class CDlgOrderManager;

namespace cashier::tilltest {

struct ListOrders {
  std::vector<UINT> todayStore;   // 30 WAIT_PAY, in commit order
  std::vector<UINT> todayOnline;  // 15 WAIT_DELIVERY
  UINT hidden = 0;
  UINT packaged = 0;               // holds "PKG-0001"
  UINT express = 0, shunfeng = 0;  // the delivery companies
};

class OrderListEnv : public PayTill {
 public:
  OrderListEnv();
  bool Ready() const { return PayTill::Ready() && seeded_; }
  const ListOrders& Orders() const { return o_; }
  // The local midnight of today minus `daysBack` days.
  static LONGLONG Midnight(int daysBack);
  static CString NumberOf(int daysBack, int n);
  // Adds one order; its id.
  UINT AddListOrder(int daysBack, int n, LPCWSTR status, int online, int hidden = 0);

 private:
  ListOrders o_;
  bool seeded_ = false;
};

// The order list view of the main window (null before log-in).
CDlgOrderManager* OrderListView(CPelkCashierDlg& dlg);
// The view's rows: one text per row of the column of that header position.
std::vector<std::wstring> ColumnTexts(CDlgOrderManager& view, int column);
std::wstring PagesText(CDlgOrderManager& view);

// One till per suite; each test runs its own main window logged in as
// "clerk", showing the order list once the steps of Shown() have run. The
// clerk's saved filter is removed before each test.
class OrderListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  OrderListEnv& Env() { return *s_env; }
  const ListOrders& Orders() { return s_env->Orders(); }
  MainScript& Shown();
  CDlgOrderManager& View() { return *OrderListView(dlg_); }
  void Run();

  // Types into an edit of the view (its text replaced) or ticks a box, as a
  // cashier would, then presses the query command.
  void SetText(int id, const std::wstring& text);
  void SetCheck(int id, bool checked);
  void Query();
  // Presses Enter in the control.
  void EnterIn(int id);

  static OrderListEnv* s_env;
  CPelkCashierDlg dlg_;
  MainScript script_;
};

}  // namespace cashier::tilltest
