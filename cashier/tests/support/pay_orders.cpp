/*
 * Stores an order made up from a test's lines and brings the main window's pay view up on a stored
 * order. SeedPayOrder copies each product as stored, sums the lines and returns the id that
 * ShowPayView takes. It needs a logged-in till, because InitNewOrder fills the order before the
 * seed's values go over it. Problems are recorded as test failures, so a caller has to check for 0
 * or null itself.
 */
#include "cashier/tests/support/pay_orders.h"

#include <gtest/gtest.h>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/pay/dlg_order_pay.h"
#include "data/data_manager.h"
#include "data/tests/stored_rows.h"
#include "operations/order_manager.h"

namespace cashier::tilltest {

UINT SeedPayOrder(const PayOrder& seed) {
  COrderManager* orders = COrderManager::GetInstance();
  CDataManager* data = CDataManager::GetInstance();
  if (orders == nullptr || data == nullptr) {
    ADD_FAILURE() << "the till's managers are not running";
    return 0;
  }
  COrder order;
  EXPECT_EQ(orders->InitNewOrder(order), 0u) << "seed the order after log-in";
  order.oType = seed.type;
  order.oIsTemp = 0;
  order.oSubject = L"测试订单";
  for (const PayLine& l : seed.lines) {
    COrderProduct line;
    line.CopyProduct(pelk::datatest::StoredProduct(*data, l.product));
    if (l.price != 0) line.opPrice = l.price;
    line.opBusinessId = order.oBusinessId;
    line.opCount = l.count;
    line.opTotalPrice = line.opPrice * l.count;
    line.opStatus = L"WAIT_PAY";
    line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
    order.AddOrderProduct(line);
    order.oProductPrice += line.opTotalPrice;
  }
  order.oPrice = seed.price != 0 ? seed.price : order.oProductPrice;
  order.oPaidAmount = seed.paid;
  // A paid amount of 0 never counts as paid, even on an order priced 0. With a price of 8850, paid
  // 5000 gives 0 and paid 8850 gives 1.
  order.oIsPaid = seed.paid != 0 && seed.paid >= order.oPrice ? 1 : 0;
  order.oCustomerId = seed.customer;
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  const DWORD ret = orders->AddOrder(order, 0);
  EXPECT_EQ(ret, 0u) << "the order could not be stored";
  return ret == 0 ? order.id : 0;
}

CDlgOrderPay* ShowPayView(CPelkCashierDlg& dlg, UINT oid) {
  dlg.ChangeView(VIEW_PAY);
  CDlgOrderPay* view = dlg.GetPayView();
  if (view == nullptr || dlg.GetCurrentView() != view) {
    ADD_FAILURE() << "the pay view did not come up";
    return nullptr;
  }
  EXPECT_EQ(view->LoadOrder(oid), 0u);
  return view;
}

}  // namespace cashier::tilltest
