// The order-entry view: an order stored with its first line, lines counted
// up, refused for want of stock, changed, deleted; the order suspended,
// loaded, ended and cancelled; and a failed write in the middle of a change
// leaving the stored rows and the view as they were.
#include <functional>
#include <regex>
#include <vector>

#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/order/order_entry_fixture.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "data/tests/stored_rows.h"
#include "foundation/framework/result_codes.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_order_main;
using pelk::datatest::ExpectSameRows;
using pelk::datatest::ReadOrderTableRows;

std::wstring W(const CString& s) { return std::wstring(s.GetString()); }

TEST_F(OrderViewTest, TheFirstLineStoresTheOrderAndTheSameProductCountsItsLineUp) {
  LoggedIn().Then([&] {
    CDlgOrderMain& v = View();
    // A new order is shown, but nothing is stored before its first line.
    EXPECT_TRUE(v.IsOrderOpen());
    EXPECT_EQ(v.GetOrder().id, 0u);
    EXPECT_EQ(env_.CountRows(L"pelkOrder"), 0);
    EXPECT_EQ(Text(ids::kOrderNumber), W(v.GetOrder().oNumber));
    EXPECT_FALSE(v.GetOrder().oNumber.IsEmpty());
    EXPECT_TRUE(std::regex_match(Text(ids::kOrderDate), std::wregex(LR"(\d\d-\d\d \d\d:\d\d)")));
    EXPECT_EQ(Text(ids::kProductName), L"请扫描商品条码或输入商品代码");
    EXPECT_FALSE(ProbeCommand(dlg_, ids::kCmdPay).enabled);

    v.PromptAddOrderProduct(Goods().cola, 1);
    v.PromptAddOrderProduct(Goods().cola, 1);
    const UINT oid = v.GetOrder().id;
    EXPECT_NE(oid, 0u);
    const COrder stored = env_.ReadOrder(oid);
    EXPECT_EQ(W(stored.oStatus), L"WAIT_PAY");
    EXPECT_EQ(W(stored.oType), L"COMMON");
    EXPECT_EQ(W(stored.oDeliveryType), L"INSTORE");
    EXPECT_EQ(stored.oProductPrice, 600u);
    EXPECT_EQ(stored.oPrice, 600u);
    EXPECT_EQ(stored.oSalerId, env_.Station().uid);
    const std::vector<COrderProduct> lines = env_.ReadLines(oid);
    EXPECT_EQ(lines.size(), 1u);
    if (!lines.empty()) {
      EXPECT_EQ(lines[0].opCount, 2u);
      EXPECT_EQ(lines[0].opTotalPrice, 600u);
      EXPECT_EQ(W(lines[0].opStatus), L"WAIT_PAY");
    }
    EXPECT_EQ(env_.SalableStock(Goods().cola), 48);
    EXPECT_EQ(v.GetTotalUnits(), 2u);

    // One row, and the elements show the line and the sums.
    EXPECT_EQ(v.GetGrid().GetRowCount(), 2);
    const std::wstring row[] = {L"001", L"可乐", L"3.00", L"", L"2", L"6.00"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell(1, c), row[c]) << c;
    EXPECT_EQ(Text(ids::kProductName), L"可乐");
    EXPECT_EQ(Text(ids::kProductPrice), L"￥3.00 x 2");
    EXPECT_EQ(Text(ids::kProductTotal), L"￥6.00");
    EXPECT_EQ(Text(ids::kSumUnits), L"2");
    EXPECT_EQ(Text(ids::kSumProductPrice), L"￥6.00");
    EXPECT_EQ(Text(ids::kSumPrice), L"￥6.00");
    EXPECT_EQ(Text(ids::kSumPaid), L"￥0.00");
    EXPECT_EQ(Text(ids::kSumPoints), L"0");
    CString status;
    EXPECT_EQ(Text(ids::kOrderStatus), std::wstring(COrder::GetStatusName(L"WAIT_PAY", status)));

    // Paying is offered; ending is not.
    EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdPay).enabled);
    EXPECT_FALSE(ProbeCommand(dlg_, ids::kCmdEndOrder).enabled);
    CString text;
    EXPECT_TRUE(v.GetStatusText(text));
    EXPECT_EQ(W(text), L"请扫描商品条码或输入商品代码");
    v.GetOrder().oIsPaid = 1;
    EXPECT_TRUE(v.GetStatusText(text));
    EXPECT_EQ(W(text), L"订单已经完成，回车或扫描进行新订单");
    v.GetOrder().oIsPaid = 0;

    // To payment and back: the order is read again into the view.
    v.GoPay();
    EXPECT_EQ(dlg_.GetCurrentViewType(), 2);
    EXPECT_EQ(dlg_.ChangeView(1), &v);
    EXPECT_EQ(v.GetOrder().id, oid);
    EXPECT_EQ(v.GetOrder().GetProductCount(), 1);
    EXPECT_EQ(v.GetGrid().GetRowCount(), 2);
    EXPECT_EQ(Cell(1, 4), L"2");
    return true;
  });
  Run();
}

TEST_F(OrderViewTest, AProductWithoutSalableStockIsRefusedAndACountBeyondItToo) {
  LoggedIn().Then([&] {
    CDlgOrderMain& v = View();
    // Sold out and oversold (below 0): no unit to give, no row written.
    for (UINT pid : {Goods().soldOut, Goods().oversold}) {
      const int salable = env_.SalableStock(pid);
      v.PromptAddOrderProduct(pid, 1);
      EXPECT_EQ(FloatMessage(), L"商品库存不足！") << pid;
      EXPECT_EQ(v.GetOrder().GetProductCount(), 0) << pid;
      EXPECT_EQ(v.GetGrid().GetRowCount(), 1) << pid;
      EXPECT_EQ(env_.CountRows(L"pelkOrder"), 0) << pid;
      EXPECT_EQ(env_.SalableStock(pid), salable) << pid;
    }
    // The last unit sells; a second one is refused and the line keeps its count.
    v.PromptAddOrderProduct(Goods().water, 1);
    COrderProduct* water = Line(Goods().water);
    EXPECT_NE(water, nullptr);
    if (water == nullptr) return true;
    EXPECT_EQ(env_.SalableStock(Goods().water), 0);
    v.PromptAddOrderProduct(Goods().water, 1);
    EXPECT_EQ(FloatMessage(), L"商品库存不足！");
    EXPECT_EQ(water->opCount, 1u);
    EXPECT_EQ(v.ChangeProductCount(water, 2), static_cast<DWORD>(RESULT_STOCK_SHORTAGE));
    EXPECT_EQ(FloatMessage(), L"商品库存不足");
    EXPECT_EQ(water->opCount, 1u);
    EXPECT_EQ(v.GetTotalUnits(), 1u);
    EXPECT_EQ(Cell(1, 4), L"1");
    EXPECT_EQ(env_.ReadLines(v.GetOrder().id).at(0).opCount, 1u);
    return true;
  });
  Run();
}

// An order's total holds 21474836.47 at most: a line or a +1 that would take
// it past is refused with the order book's message, and the rows, the line
// and the sums stay as they were.
TEST_F(OrderViewTest, ALineOrAPlusOnePastTheOrderBoundIsRefused) {
  const UINT dear = env_.AddProduct(L"金条", L"G01", L"6900000000099", 2147483647, 10);
  LoggedIn().Then([&] {
    CDlgOrderMain& v = View();
    v.PromptAddOrderProduct(dear, 1);
    COrderProduct* line = Line(dear);
    EXPECT_NE(line, nullptr);
    if (line == nullptr) return true;
    const UINT oid = v.GetOrder().id;
    v.PromptAddOrderProduct(Goods().cola, 1);
    EXPECT_EQ(FloatMessage(), L"订单金额不能超过21474836.47元");
    EXPECT_EQ(v.ChangeProductCount(line, 2), static_cast<DWORD>(RESULT_AMOUNT_TOO_LARGE));
    EXPECT_EQ(FloatMessage(), L"订单金额不能超过21474836.47元");
    EXPECT_EQ(line->opCount, 1u);
    EXPECT_EQ(v.GetOrder().GetProductCount(), 1);
    EXPECT_EQ(v.GetGrid().GetRowCount(), 2);
    EXPECT_EQ(env_.ReadLines(oid).size(), 1u);
    EXPECT_EQ(env_.ReadOrder(oid).oPrice, 2147483647u);
    EXPECT_EQ(env_.SalableStock(Goods().cola), 50);
    EXPECT_EQ(Text(ids::kSumPrice), L"￥21474836.47");
    EXPECT_EQ(Cell(1, 5), L"21474836.47");
    return true;
  });
  script_.Then([&] {
    pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("order-entry-total-bound.png");
    return true;
  });
  Run();
}

// A write that fails in the middle of a change: the stored rows, the line,
// the order's prices, the unit count and the grid stay as they were.
TEST_F(OrderViewTest, AFailedWriteInTheMiddleOfAChangeLeavesRowsAndViewAsTheyWere) {
  struct Case {
    const char* name;
    LPCWSTR table;
    LPCWSTR op;
    std::function<void(OrderViewTest&)> act;
  };
  auto recount = [](OrderViewTest& t) { t.View().ChangeProductCount(t.Line(t.Goods().cola), 3); };
  auto add = [](OrderViewTest& t) { t.View().PromptAddOrderProduct(t.Goods().water, 1); };
  auto remove = [](OrderViewTest& t) { t.View().RemoveOrderProduct(t.Line(t.Goods().kungPao), 1); };
  const Case cases[] = {
      {"recount, order update", L"pelkOrder", L"UPDATE", recount},
      {"recount, line update", L"pelkOrderProduct", L"UPDATE", recount},
      {"recount, stock update", L"pelkProduct", L"UPDATE", recount},
      {"new line, line insert", L"pelkOrderProduct", L"INSERT", add},
      {"new line, order update", L"pelkOrder", L"UPDATE", add},
      {"new line, stock update", L"pelkProduct", L"UPDATE", add},
      {"delete, line delete", L"pelkOrderProduct", L"DELETE", remove},
      {"delete, order update", L"pelkOrder", L"UPDATE", remove},
  };
  LoggedIn().Then([&] {
    CDlgOrderMain& v = View();
    v.PromptAddOrderProduct(Goods().cola, 1);
    v.PromptAddOrderProduct(Goods().kungPao, 1);
    if (v.GetOrder().id == 0) {
      ADD_FAILURE() << "the order was not stored";
      return true;
    }
    for (const Case& c : cases) {
      const auto before = ReadOrderTableRows(env_.Data());
      const UINT units = v.GetTotalUnits(), price = v.GetOrder().oPrice;
      const UINT productPrice = v.GetOrder().oProductPrice;
      const int lines = v.GetOrder().GetProductCount(), rows = v.GetGrid().GetRowCount();
      const UINT colaCount = Line(Goods().cola)->opCount;
      const std::wstring colaCells = Cell(1, 4) + L"|" + Cell(1, 5);
      env_.PlantFailure(c.table, c.op);
      c.act(*this);
      env_.RemoveFailures();
      ExpectSameRows(before, ReadOrderTableRows(env_.Data()));
      EXPECT_EQ(v.GetTotalUnits(), units) << c.name;
      EXPECT_EQ(v.GetOrder().oPrice, price) << c.name;
      EXPECT_EQ(v.GetOrder().oProductPrice, productPrice) << c.name;
      EXPECT_EQ(v.GetOrder().GetProductCount(), lines) << c.name;
      EXPECT_EQ(v.GetGrid().GetRowCount(), rows) << c.name;
      if (Line(Goods().cola) == nullptr) {
        ADD_FAILURE() << c.name << ": the line is gone";
        return true;
      }
      EXPECT_EQ(Line(Goods().cola)->opCount, colaCount) << c.name;
      EXPECT_EQ(Cell(1, 4) + L"|" + Cell(1, 5), colaCells) << c.name;
    }
    EXPECT_TRUE(script_.BoxShown(L"订单添加失败"));
    // Once the writes work again the same change goes through.
    EXPECT_EQ(v.ChangeProductCount(Line(Goods().cola), 3), 0u);
    EXPECT_EQ(env_.ReadOrder(v.GetOrder().id).oPrice, 3u * 300u + 2800u);
    return true;
  });
  Run();
}

// The first line's stock failing after the order was written: the order row
// goes with the rollback, and so does the id the view had been given, so the
// next line stores the order again instead of updating a row that is gone.
TEST_F(OrderViewTest, AFailedFirstLineLeavesNoOrderAndTheNextLineStoresIt) {
  LoggedIn().Then([&] {
    CDlgOrderMain& v = View();
    env_.PlantFailure(L"pelkProduct", L"UPDATE");
    v.PromptAddOrderProduct(Goods().cola, 1);
    env_.RemoveFailures();
    EXPECT_EQ(FloatMessage(), L"更新商品库存失败！");
    EXPECT_EQ(v.GetOrder().id, 0u);
    EXPECT_EQ(v.GetOrder().GetProductCount(), 0);
    EXPECT_EQ(v.GetTotalUnits(), 0u);
    EXPECT_EQ(env_.CountRows(L"pelkOrder"), 0);
    EXPECT_EQ(env_.CountRows(L"pelkOrderProduct"), 0);

    v.PromptAddOrderProduct(Goods().cola, 1);
    const UINT oid = v.GetOrder().id;
    EXPECT_NE(oid, 0u);
    EXPECT_EQ(env_.CountRows(L"pelkOrder"), 1);
    EXPECT_EQ(env_.ReadOrder(oid).oPrice, 300u);
    EXPECT_EQ(env_.ReadLines(oid).size(), 1u);
    EXPECT_EQ(env_.SalableStock(Goods().cola), 49);
    return true;
  });
  Run();
}

TEST_F(OrderViewTest, AnOrderIsSuspendedLoadedEndedAndCancelled) {
  UINT first = 0;
  LoggedIn().Then([&] {
    CDlgOrderMain& v = View();
    v.PromptAddOrderProduct(Goods().cola, 1);
    v.PromptAddOrderProduct(Goods().water, 1);
    v.PromptAddOrderProduct(Goods().kungPao, 1);
    first = v.GetOrder().id;
    // Deleting the middle line gives its stock back and moves the last row up.
    EXPECT_EQ(v.RemoveOrderProduct(Line(Goods().water), 1), 0u);
    EXPECT_EQ(env_.SalableStock(Goods().water), 1);
    EXPECT_EQ(env_.ReadLines(first).size(), 2u);
    EXPECT_EQ(v.GetGrid().GetRowCount(), 3);
    COrderProduct* kungPao = Line(Goods().kungPao);
    EXPECT_EQ(kungPao->viewRow, 2);
    EXPECT_EQ(v.GetGrid().GetRowLine(2), kungPao);
    EXPECT_EQ(Text(ids::kProductName), L"请扫描商品条码或输入商品代码");
    // The count change of the last line lands on its row.
    EXPECT_EQ(v.ChangeProductCount(kungPao, 3), 0u);
    EXPECT_EQ(Cell(2, 4), L"3");
    EXPECT_EQ(Cell(2, 5), L"84.00");
    EXPECT_EQ(Cell(1, 4), L"1");
    EXPECT_EQ(v.GetTotalUnits(), 4u);
    EXPECT_EQ(env_.ReadOrder(first).oPrice, 300u + 3u * 2800u);

    // An unpaid order is not ended.
    EXPECT_EQ(v.EndOrder(), static_cast<DWORD>(RESULT_INVALID_OPERATION));
    EXPECT_TRUE(script_.BoxShown(L"订单还没有完成付款！"));
    EXPECT_EQ(v.GetOrder().id, first);

    // A new order suspends the saved one, once, and keeps it stored.
    const int boxes = script_.boxes;
    v.NewOrder();
    EXPECT_EQ(script_.boxes, boxes + 1);
    EXPECT_TRUE(script_.BoxShown(L"当前订单将被挂起，后续结算请在订单管理中调出！"));
    EXPECT_EQ(v.GetOrder().id, 0u);
    EXPECT_EQ(v.GetGrid().GetRowCount(), 1);
    EXPECT_EQ(env_.ReadOrder(first).oIsCancel, 0);
    EXPECT_EQ(env_.ReadLines(first).size(), 2u);

    // Loaded back: lines, units and rows; without a dine-in row the
    // result is that read's code.
    EXPECT_EQ(v.LoadOrder(first, 0), static_cast<DWORD>(RESULT_NOT_EXIST));
    EXPECT_EQ(script_.boxes, boxes + 1);
    EXPECT_EQ(v.GetOrder().id, first);
    EXPECT_EQ(v.GetOrder().GetProductCount(), 2);
    EXPECT_EQ(v.GetTotalUnits(), 4u);
    EXPECT_EQ(v.GetGrid().GetRowCount(), 3);
    EXPECT_EQ(Cell(2, 4), L"3");
    EXPECT_EQ(Text(ids::kOrderNumber), W(env_.ReadOrder(first).oNumber));
    EXPECT_EQ(Text(ids::kSumUnits), L"4");
    EXPECT_EQ(v.LoadOrder(first, 0), 0u);

    // Cancelled once the cashier confirms: the stock comes back and a new order starts.
    EXPECT_EQ(v.CancelOrder(), 0u);
    EXPECT_EQ(script_.boxes, boxes + 2);
    EXPECT_TRUE(script_.BoxShown(L"您确定要撤销该订单吗？"));
    EXPECT_EQ(env_.ReadOrder(first).oIsCancel, 1);
    EXPECT_EQ(env_.SalableStock(Goods().cola), 50);
    EXPECT_EQ(env_.SalableStock(Goods().kungPao), 20);
    EXPECT_TRUE(v.IsOrderOpen());
    EXPECT_EQ(v.GetOrder().id, 0u);
    EXPECT_EQ(Text(ids::kSumPrice), L"￥0.00");
    return true;
  });
  Run();
}

// A tap on "撤销订单" asks before an order with lines goes, with the order
// list's question; declined, the order stays as it was. An order whose lines
// were all removed goes without a question.
TEST_F(OrderViewTest, CancellingAnOrderWithLinesAsksFirst) {
  LoggedIn().Then([&] {
    CDlgOrderMain& v = View();
    v.PromptAddOrderProduct(Goods().cola, 1);
    const UINT oid = v.GetOrder().id;
    EXPECT_NE(oid, 0u);
    const int boxes = script_.boxes;
    script_.boxKey = VK_ESCAPE;
    dlg_.SendMessage(WM_COMMAND, ids::kCmdCancelOrder);
    EXPECT_EQ(script_.boxes, boxes + 1);
    EXPECT_TRUE(script_.BoxShown(L"您确定要撤销该订单吗？"));
    EXPECT_EQ(env_.ReadOrder(oid).oIsCancel, 0);
    EXPECT_EQ(v.GetOrder().id, oid);
    EXPECT_EQ(env_.SalableStock(Goods().cola), 49);

    script_.boxKey = VK_RETURN;
    dlg_.SendMessage(WM_COMMAND, ids::kCmdCancelOrder);
    EXPECT_EQ(script_.boxes, boxes + 2);
    EXPECT_EQ(env_.ReadOrder(oid).oIsCancel, 1);
    EXPECT_EQ(v.GetOrder().id, 0u);
    EXPECT_EQ(env_.SalableStock(Goods().cola), 50);

    // Emptied and never synced, the order goes from the database altogether.
    v.PromptAddOrderProduct(Goods().cola, 1);
    EXPECT_EQ(v.RemoveOrderProduct(Line(Goods().cola), 1), 0u);
    EXPECT_EQ(env_.CountRows(L"pelkOrder"), 2);
    dlg_.SendMessage(WM_COMMAND, ids::kCmdCancelOrder);
    EXPECT_EQ(script_.boxes, boxes + 2);
    EXPECT_EQ(env_.CountRows(L"pelkOrder"), 1);
    EXPECT_EQ(v.GetOrder().id, 0u);
    return true;
  });
  Run();
}

TEST_F(OrderViewTest, TheTouchPanelCommandSwapsTheAreasAndIsRemembered) {
  LoggedIn().Then([&] {
    CDlgOrderMain& v = View();
    const HWND hwnd = v.GetSafeHwnd();
    for (int expected : {1, 0}) {
      dlg_.SendMessage(WM_COMMAND, ids::kCmdTouchPanel);
      EXPECT_EQ(v.IsTouchPanelMode(), expected);
      EXPECT_EQ(ElementVisible(hwnd, ids::kTouchPanel), expected == 1);
      EXPECT_EQ(ElementVisible(hwnd, ids::kLineList), expected == 0);
      EXPECT_EQ(env_.Data().GetCashierSettingLong(env_.Station().cid, CASHIER_SETTING_ORDER_USE_PTP),
                expected);
    }
    return true;
  });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_order_main;

TEST_F(OrderViewTest, TheWaiterNumberGoesWithTheSaveAndAnUnknownOneRefusesIt) {
  LoggedIn().Then([&] {
    CDlgOrderMain& v = View();
    v.SetDlgItemText(ids::kEditWaiter, L"X99");
    v.PromptAddOrderProduct(Goods().cola, 1);
    EXPECT_EQ(FloatMessage(), L"订单保存失败！");
    EXPECT_EQ(env_.CountRows(L"pelkOrder"), 0);
    EXPECT_EQ(env_.SalableStock(Goods().cola), 50);
    EXPECT_EQ(v.GetOrder().GetProductCount(), 0);

    v.SetDlgItemText(ids::kEditWaiter, L"E02");
    v.PromptAddOrderProduct(Goods().cola, 1);
    EXPECT_EQ(env_.ReadOrder(v.GetOrder().id).oServerId, Goods().waiter);
    EXPECT_EQ(v.GetServer().id, Goods().waiter);
    return true;
  });
  Run();
}

// A log-out closes the order; when its save fails the order stays and so
// does the cashier.
TEST_F(OrderViewTest, ALogOutWhoseOrderCannotBeSavedIsRefused) {
  LoggedIn()
      .Then([&] {
        CDlgOrderMain& v = View();
        v.PromptAddOrderProduct(Goods().cola, 1);
        v.PromptAddOrderProduct(Goods().kungPao, 1);
        // Removed without its save: the order has changes pending.
        EXPECT_EQ(v.RemoveOrderProduct(Line(Goods().kungPao), 0), 0u);
        EXPECT_TRUE(v.IsDirty());
        env_.PlantFailure(L"pelkOrder", L"UPDATE");
        dlg_.PostMessage(WM_COMMAND, cashier::skin_ids::main_window::kCmdLogout);
        return true;
      })
      .Until([&] { return script_.BoxShown(L"当前无法退出！"); })
      .Then([&] {
        env_.RemoveFailures();
        EXPECT_TRUE(script_.BoxShown(L"无法关闭订单：保存失败！"));
        EXPECT_TRUE(script_.BoxShown(L"无法关闭当前订单！"));
        EXPECT_TRUE(dlg_.IsLoggedIn());
        EXPECT_TRUE(View().IsOrderOpen());
        EXPECT_TRUE(View().IsDirty());
        EXPECT_EQ(View().GetOrder().GetProductCount(), 1);
        EXPECT_EQ(View().GetGrid().GetRowCount(), 2);
        return true;
      });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
