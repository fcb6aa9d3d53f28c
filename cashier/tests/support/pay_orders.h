// Orders for the pay view's tests, stored as the order view would leave them
// (after log-in: the logged-in cashier and station are the order's), and the
// pay view of a running main window showing one.
#pragma once

#include <vector>

#include "cashier/tests/support/sale_env.h"

class CDlgOrderPay;
class CPelkCashierDlg;

namespace cashier::tilltest {

struct PayLine {
  UINT product;
  UINT count = 1;
  UINT price = 0;  // 0: the product's price
};

struct PayOrder {
  std::vector<PayLine> lines;
  UINT price = 0;  // oPrice; 0: the product total
  UINT paid = 0;   // oPaidAmount (oIsPaid once it covers the price)
  UINT customer = 0;
  const wchar_t* type = L"COMMON";
};

// The stored order's id; 0 and a test failure when it could not be stored.
UINT SeedPayOrder(const PayOrder& seed);
// ChangeView (2) and LoadOrder, as the order view does before paying; null
// (with a test failure) when the view or the order did not come up.
CDlgOrderPay* ShowPayView(CPelkCashierDlg& dlg, UINT oid);

}  // namespace cashier::tilltest
