// An online order from its notice to paper: the till runs its real main
// window on the headless screen with the clerk logged in and online orders
// printed; the chat server pushes a new-order notice; the order is
// downloaded from the cloud, its stock lowered, and its bill reaches the
// private CUPS with the order's number and lines.
#include <gtest/gtest.h>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/chat_till.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/online_orders.h"
#include "cashier/tests/support/sale_printing.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/records/order.h"
#include "data/runtime_manager.h"
#include "platform/win/codepage.h"

namespace cashier::tilltest {
namespace {

TEST(OnlineOrderPrint, NoticedOrderIsDownloadedLoweredAndPrinted) {
  ChatTill till;
  ASSERT_TRUE(till.Ready());
  SaleEnv& sale = till.Sale();
  SalePrinting printing(sale);
  ASSERT_TRUE(printing.Ready());
  CCashier cashier;
  cashier.id = sale.Station().cid;
  cashier.cPrintOnline = 1;
  cashier.m_ullMask = CashierCol::cPrintOnline;
  cashier.m_ullWhere = CashierCol::id;
  ASSERT_EQ(sale.Data().SetCashier(cashier), 0u);
  ASSERT_EQ(CRuntimeManager::GetInstance()->SetCashierId(sale.Station().cid), 0u);
  UseForDownloads(sale.Data(), sale.Station().uid);
  ASSERT_TRUE(till.LogIn());

  const UINT cola = sale.Catalogue().cola, kungPao = sale.Catalogue().kungPao;
  const CProduct colaBefore = sale.ReadProduct(cola), kungPaoBefore = sale.ReadProduct(kungPao);
  NewOrderNotice notice;
  notice.orderNumber = "W20261215007";
  OrderCloud cloud;
  cloud.Set(L"W20261215007", OnlineOrderReply(L"W20261215007", {{colaBefore.pGuid.GetString(), 2, 300},
                                                                {kungPaoBefore.pGuid.GetString(), 1, 2800}}));
  printing.Mark();

  CPelkCashierDlg dlg;
  MainScript script;
  bool pushed = false;
  UINT oid = 0;
  script.TypeLogin(dlg, L"clerk", L"1234")
      .Until([&] { return dlg.IsLoggedIn(); })
      .Then([&] {
        pushed = till.PushNewOrder(notice);
        return true;
      })
      .Until([&] {
        COrder order;
        order.oNumber = L"W20261215007";
        order.m_ullMask = OrderCol::id;
        order.m_ullWhere = OrderCol::oNumber;
        if (oid == 0 && sale.Data().GetOrder(order) == 0) oid = order.id;
        return !pushed || (oid != 0 && UiToldOf(till.Till(), oid));
      })
      .End(dlg);
  script.Run(dlg);
  ASSERT_TRUE(pushed);
  ASSERT_NE(oid, 0u);

  EXPECT_EQ(sale.ReadOrder(oid).oHidden, 0);
  EXPECT_EQ(sale.ReadProduct(cola).pSalableStock, colaBefore.pSalableStock - 2);
  EXPECT_EQ(sale.ReadProduct(kungPao).pSalableStock, kungPaoBefore.pSalableStock - 1);
  const std::string text = printing.WaitJobTextWith("W20261215007");
  ASSERT_FALSE(text.empty()) << "no bill reached the printer";
  for (const std::string& part : {std::string("W20261215007"), std::string("可乐"), std::string("宫保鸡丁")})
    EXPECT_NE(text.find(part), std::string::npos) << part << " missing from the bill:\n" << text;
  EXPECT_EQ(printing.JobsSinceMarkWith("W20261215007"), 1);
}

}  // namespace
}  // namespace cashier::tilltest
