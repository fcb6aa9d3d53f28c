// The order list's rows and actions: colours, sorting by a header click,
// saved column widths, opening, scanning, cancelling, reprinting, and the
// upload and download through the cloud.
#include <gtest/gtest.h>

#include <algorithm>

#include "cashier/main/view_table.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/skin_ids/dlg_order_manager_ids.h"
#include "cashier/tests/support/online_orders.h"
#include "cashier/tests/support/order_list_env.h"
#include "cashier/tests/support/sale_printing.h"
#include "cashier/ui/ui_events.h"
#include "data/data_manager.h"
#include "sync/orders/order_list_tasks.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"
#include "transfer/transfer_types.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_order_manager;

// Adds helpers that work on the current page through window messages and the list control itself.
// Each looks the view up again through View(), so none holds on to a window between steps.
class OrderListActionTest : public OrderListTest {
 protected:
  // The row of the order, -1 when it is not on the page.
  int RowOf(UINT oid) {
    // Only rows of the page now loaded are searched, so an order of the same filter on a later
    // page also gives -1. A row without an order is skipped.
    for (int i = 0; i < View().GetList().GetItemCount(); ++i)
      if (View().GetRowOrder(i) != nullptr && View().GetRowOrder(i)->id == oid) return i;
    return -1;
  }
  // The row must be a real one: a list view takes index -1 as every row, so a failed RowOf would
  // select the whole page.
  void Select(int row) {
    View().GetList().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // SendMessage returns once the handler has run, so a test may check its effect in the next
  // statement. A command that opens a message box has to be posted instead.
  void Command(int id) { ::SendMessageW(View().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Every status of today listed.
  void ShowAllOfToday() {
    ::SendDlgItemMessageW(View().GetSafeHwnd(), ids::kCheckAllStatus, BM_SETCHECK, BST_CHECKED, 0);
    ::SetDlgItemTextW(View().GetSafeHwnd(), cashier::skin_ids::list_pager::kEditPageSize, L"100");
    // The query comes last, when the box and the page size already stand in their controls. 100 is
    // more than the 60 orders the pager tests count for today, so one page can hold them all.
    Command(ids::kCmdQuery);
  }
  // The header gives the item's rectangle in its own client coordinates, while the mouse helpers
  // take screen points. For an item from 100 to 180 the divider point is x 179, just inside the
  // right edge where a resize can be grabbed, and the other is x 140, where a press counts as a
  // click on the item.
  POINT HeaderPoint(int column, bool divider) {
    HWND header = View().GetList().GetHeaderCtrl()->GetSafeHwnd();
    RECT r{};
    ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&r));
    POINT p{divider ? r.right - 1 : (r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(header, &p);
    return p;
  }
  // Gives HDF_SORTUP, HDF_SORTDOWN, or 0 for a column without an arrow. The other format bits,
  // such as alignment, are masked off so that the result can be compared directly.
  int HeaderArrow(int column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    View().GetList().GetHeaderCtrl()->GetItem(column, &item);
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
  }
};

TEST_F(OrderListActionTest, RowsAreColouredByStatusAndSource) {
  // Colours are given as text then background, first for the status cell (column 5), then for the
  // source cell (column 1). The WAIT_DELIVERY row is the one expected to have a coloured source
  // cell.
  const struct {
    LPCWSTR status;
    int online;
    COLORREF statusText, statusBack, sourceText, sourceBack;
  } cases[] = {
      {L"WAIT_PAY", 0, RGB(228, 57, 60), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)},
      {L"WAIT_DELIVERY", 1, RGB(255, 255, 255), RGB(232, 134, 57), RGB(255, 255, 255), RGB(48, 191, 235)},
      {L"COMPLETE", 0, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)},
      {L"CDELETE", 0, RGB(0, 0, 0), RGB(204, 204, 204), RGB(0, 0, 0), RGB(255, 255, 255)},
  };
  // The steps capture locals by reference and are carried out by Run(), so the table has to live
  // until Run() returns. That is why Run() stands in the same function, after the last step.
  Shown().Then([&] {
    ShowAllOfToday();
    CDlgOrderManager& view = View();
    for (const auto& c : cases) {
      SCOPED_TRACE(CStringA(c.status).GetString());
      int row = -1;
      // Stops at the first row with the status; which order it belongs to does not matter, as the
      // colours are checked by status.
      for (int i = 0; i < view.GetList().GetItemCount() && row < 0; ++i)
        if (view.GetRowOrder(i)->oStatus == c.status) row = i;
      // A status without a row fails the test but does not end it: the remaining statuses are
      // still checked, and no colours are asked for row -1.
      if (row < 0) {
        ADD_FAILURE() << "no row";
        continue;
      }
      COLORREF text = 0, back = 0;
      EXPECT_TRUE(view.GetList().GetItemColors(row, 5, text, back));
      EXPECT_EQ(text, c.statusText);
      EXPECT_EQ(back, c.statusBack);
      EXPECT_TRUE(view.GetList().GetItemColors(row, 1, text, back));
      EXPECT_EQ(text, c.sourceText);
      EXPECT_EQ(back, c.sourceBack);
    }
    // The row shows the layout's columns: the id, source, number, status.
    const COrder* first = view.GetRowOrder(0);
    EXPECT_EQ(view.GetList().GetItemText(0, 0), CString(std::to_wstring(first->id).c_str()));
    EXPECT_EQ(view.GetList().GetItemText(0, 3), first->oNumber);
    // Without the variable, or with an empty one, no picture is taken and the test is the same
    // otherwise.
    if (const char* dir = std::getenv("PELK_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') {
      pelk::testing::Pump();
      EXPECT_TRUE(pelk::testing::CaptureScreenImage().SaveShot("order-list-view.png"));
    }
    return true;
  });
  Run();
}

TEST_F(OrderListActionTest, SameHeaderTwiceSortsUpThenDown) {
  constexpr int kNumber = 3;
  constexpr int kCommitAt = 6;
  auto numbers = [this] { return ColumnTexts(View(), kNumber); };
  Shown().Then([&] {
    // The layout's own order: newest commits first.
    EXPECT_EQ(HeaderArrow(kCommitAt), HDF_SORTDOWN);
    // The click is real mouse input, so its result is checked in the next step, after the window
    // has had the chance to handle it.
    const POINT p = HeaderPoint(kNumber, false);
    pelk::testing::Click(p.x, p.y);
    return true;
  });
  script_.Then([&] {
    const std::vector<std::wstring> rows = numbers();
    EXPECT_EQ(HeaderArrow(kNumber), HDF_SORTUP);
    // The arrow has to leave the column sorted before, so that one header at a time shows the
    // order.
    EXPECT_EQ(HeaderArrow(kCommitAt), 0);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    EXPECT_EQ(rows.front(), std::wstring(OrderListEnv::NumberOf(0, 0).GetString()));
    // Far enough apart not to be a double click.
    pelk::testing::Advance(600);
    const POINT p = HeaderPoint(kNumber, false);
    pelk::testing::Click(p.x, p.y);
    return true;
  });
  script_.Then([&] {
    std::vector<std::wstring> rows = numbers();
    EXPECT_EQ(HeaderArrow(kNumber), HDF_SORTDOWN);
    // Read from the last row to the first the numbers must rise, which is the same as falling from
    // the top.
    EXPECT_TRUE(std::is_sorted(rows.rbegin(), rows.rend()));
    // Index 44 is the last of the 45 orders in the default filter. With 20 rows a page, the rising
    // order showed 0 to 19, so 44 can come to the top only if the whole result is sorted and not
    // just the rows on the page.
    EXPECT_EQ(rows.front(), std::wstring(OrderListEnv::NumberOf(0, 44).GetString()));
    return true;
  });
  Run();
}

TEST_F(OrderListActionTest, ResizedColumnIsStoredAndComesBackOnLogIn) {
  // Lives outside the steps because the width is known only in the second one, after the drag has
  // been handled.
  int dragged = 0;
  Shown().Then([&] {
    const POINT from = HeaderPoint(7, true);
    pelk::testing::Drag(from, POINT{from.x + 60, from.y});
    return true;
  });
  script_.Then([&] {
    dragged = View().GetList().GetColumnWidth(7);
    CString widths;
    const UINT bid = Env().Sale().Station().bid;
    // Reads the stored setting itself, so a width kept only in the control would not pass.
    Env().Data().GetSettingStr(&bid, nullptr, L"PelkAdminOrderListColumns", L"width", widths);
    EXPECT_FALSE(widths.IsEmpty());
    // Another layout in this process narrows the column again; the stored one wins at the next log-in.
    CPrintOrderList other;
    other.SetColumnListColumnWidth(7, 10);
    // Logging in must bring back the stored width over the 10 set just before.
    View().OnLogin();
    const int restored = View().GetList().GetColumnWidth(7);
    EXPECT_GT(dragged, 100);
    // At 96 dpi a millimetre is about 3.8 pixels, so rounding to whole millimetres moves the width
    // by less than 4.
    EXPECT_NEAR(restored, dragged, 4);  // kept in whole millimetres
    return true;
  });
  Run();
}

// A 16-digit order number stands whole in its column on screen: the column is
// wider than the number in the list's font and the cell's indents (6 px a side).
TEST_F(OrderListActionTest, OrderNumberColumnHoldsSixteenDigits) {
  Shown().Then([&] {
    CListCtrl& list = View().GetList();
    CClientDC dc(&list);
    CFont* font = list.GetFont();
    // A null font means the list uses the system font; the device context then keeps its own and
    // there is nothing to put back. Otherwise the old font is selected again before the context is
    // released.
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    const CSize number = dc.GetTextExtent(L"9999999999999999");
    if (old != nullptr) dc.SelectObject(old);
    EXPECT_GE(list.GetColumnWidth(3), number.cx + 12);
    return true;
  });
  Run();
}

TEST_F(OrderListActionTest, DoubleClickAndScannedCodesOpenTheOrder) {
  const UINT target = Orders().todayStore[29];  // on the first page: newest first
  Shown().Then([&] {
    const int row = RowOf(target);
    EXPECT_GE(row, 0);
    View().GetList().EnsureVisible(row, FALSE);  // rows a finger high: a page may not show them all
    RECT r{};
    View().GetList().GetItemRect(row, &r, LVIR_BOUNDS);
    POINT p{r.left + 30, (r.top + r.bottom) / 2};
    ::ClientToScreen(View().GetList().GetSafeHwnd(), &p);
    // Two clicks on one point with no time advanced between them make a double click; the sorting
    // test advances 600 ms to avoid just that.
    pelk::testing::Click(p.x, p.y);
    pelk::testing::Click(p.x, p.y);
    return true;
  });
  // The order view is waited for instead of being expected at once, and only then is the opened
  // order compared. A view of another class gives id 0, which matches no target.
  script_.Until([&] { return dlg_.GetCurrentViewType() == VIEW_ORDER; }).Then([&] {
    auto* order = DYNAMIC_DOWNCAST(CDlgOrderMain, dlg_.GetView(VIEW_ORDER));
    EXPECT_EQ(order != nullptr ? order->GetOrder().id : 0u, target);
    return true;
  });
  const struct {
    std::wstring code;
    UINT opened;  // 0: not found
  } scans[] = {
      {L"PKG-0001", Orders().packaged},
      {std::wstring(OrderListEnv::NumberOf(0, 7).GetString()), Orders().todayStore[7]},
      {L"NO-SUCH", 0},
  };
  // Each code takes two steps, one that types it and one that waits for the outcome. The entry is
  // captured by value because the loop variable is gone when the steps run.
  for (const auto& s : scans) {
    script_.Then([&, s] {
      // The step before may have left an order open, so each scan starts by going back to the
      // list.
      dlg_.ChangeView(VIEW_ORDER_LIST);
      // A scanner types into the list, which is no edit, and ends with Enter.
      ::SetFocus(View().GetList().GetSafeHwnd());
      pelk::testing::TypeText(s.code);
      pelk::testing::Key(VK_RETURN);
      return true;
    });
    // An unknown code never changes the view, so waiting for the order view would not end; the
    // floating message is the sign there.
    script_.Until([&, s] { return s.opened == 0 ? FloatShown() : dlg_.GetCurrentViewType() == VIEW_ORDER; })
        .Then([&, s] {
          SCOPED_TRACE(testing::PrintToString(s.code));
          if (s.opened == 0) {
            EXPECT_EQ(FloatMessage(), L"订单没有找到\n" + s.code);
            EXPECT_EQ(dlg_.GetCurrentViewType(), VIEW_ORDER_LIST);
          } else {
            auto* order = DYNAMIC_DOWNCAST(CDlgOrderMain, dlg_.GetView(VIEW_ORDER));
            EXPECT_EQ(order != nullptr ? order->GetOrder().id : 0u, s.opened);
          }
          return true;
        });
  }
  Run();
}

TEST_F(OrderListActionTest, CancelAskedThenReloads) {
  const UINT target = Orders().todayStore[28];
  UINT before = 0;
  Shown().Then([&] {
    before = View().GetTotalRows();
    Select(RowOf(target));
    EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdCancelOrder).enabled);
    // Posted: its message box runs in the main window's loop, which the script answers (OK).
    View().PostMessage(WM_COMMAND, MAKEWPARAM(ids::kCmdCancelOrder, BN_CLICKED), 0);
    return true;
  });
  // One row fewer in the total shows that the cancel went through and the list was reloaded. The
  // default filter leaves cancelled orders out, so an order that is only marked drops out as well.
  script_.Until([&] { return View().GetTotalRows() == before - 1; }).Then([&] {
    EXPECT_TRUE(script_.BoxShown(L"您确定要撤销该订单吗？"));
    // A cancelled order that never reached the cloud is gone; one that did is marked.
    COrder stored;
    stored.id = target;
    // The mask names the columns to read and the where bits the columns to match, here the id
    // alone. A result other than 0 means the order could not be read.
    stored.m_ullMask = OrderCol::kAll;
    stored.m_ullWhere = OrderCol::id;
    const DWORD read = Env().Data().GetOrder(stored);
    EXPECT_TRUE(read != 0 || stored.oIsCancel == 1) << read;
    EXPECT_EQ(RowOf(target), -1);
    return true;
  });
  Run();
}

TEST_F(OrderListActionTest, ReprintSendsTheBillToThePrinter) {
  SalePrinting printing(Env().Sale());
  ASSERT_TRUE(printing.Ready());
  const UINT target = Orders().todayStore[27];
  Shown().Then([&] {
    // Marked before the command, so that the wait after Run() is for the job this reprint makes.
    printing.Mark();
    Select(RowOf(target));
    Command(ids::kCmdPrintBill);
    return true;
  });
  Run();
  const std::string number = CStringA(OrderListEnv::NumberOf(0, 27)).GetString();
  const std::string text = printing.WaitJobTextWith(number);
  EXPECT_NE(text.find(number), std::string::npos) << text;
}

TEST_F(OrderListActionTest, UploadAndDownloadRefreshTheRow) {
  PayCloud cloud;
  cloud.SetDefault(kAddOrderPath, PayCloud::Uploaded(7301));
  OrderCloud orders;
  const UINT online = Orders().todayOnline[2];
  const std::wstring onlineNumber(Env().Sale().ReadOrder(online).oNumber.GetString());
  const std::wstring cola(Env().Sale().ReadProduct(Env().Sale().Catalogue().cola).pGuid.GetString());
  orders.Set(onlineNumber, OnlineOrderReply(onlineNumber, {{cola, 2, 650}}));
  const UINT store = Orders().todayStore[26];
  Shown().Then([&] {
    COrder changed;
    changed.id = store;
    changed.oSubject = L"改过的订单";
    // Only the subject is in the mask, so the other fields of this nearly empty order are not
    // written over the stored ones.
    changed.m_ullMask = OrderCol::oSubject;
    changed.m_ullWhere = OrderCol::id;
    EXPECT_EQ(Env().Data().SetOrder(changed), 0u);
    Select(RowOf(store));
    EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdUpload).enabled);
    EXPECT_FALSE(ProbeCommand(dlg_, ids::kCmdDownload).enabled);
    Command(ids::kCmdUpload);
    EXPECT_EQ(FloatMessage(), L"正在上传订单...");
    return true;
  });
  // The pending id goes back to 0 when the task's result has been handled, so the message and the
  // row are checked after that.
  script_.Until([&] { return View().GetPendingOrderId() == 0; }).Then([&] {
    EXPECT_EQ(FloatMessage(), L"订单上传成功");
    EXPECT_EQ(cloud.Count(kAddOrderPath), 1u);
    const COrder* row = View().GetRowOrder(RowOf(store));
    // The row shows the order as stored now, changed behind the list's back.
    EXPECT_EQ(row != nullptr ? row->oSubject : CString(), CString(L"改过的订单"));
    EXPECT_EQ(View().GetList().GetItemText(RowOf(store), 7), CString(L"改过的订单"));
    // A download whose result is held while another task's result comes in.
    orders.Hold();
    Select(RowOf(online));
    Command(ids::kCmdDownload);
    EXPECT_EQ(View().GetPendingOrderId(), online);
    // This task ends for the store order while the online one is pending. The list must tell them
    // apart by order: the pending id and the downloading message both stay. SendMessage returns
    // only after handling, so the task may live on the stack.
    CGetOrderTask stale(Env().Sale().Station().bid, Env().Sale().Station().uid, store);
    View().SendMessage(WM_FILE_TASK_NOTIFY, TRANSFER_TASK_EVENT_END, reinterpret_cast<LPARAM>(&stale));
    EXPECT_EQ(View().GetPendingOrderId(), online);
    EXPECT_EQ(FloatMessage(), L"正在下载订单...");
    orders.Release();
    return true;
  });
  script_.Until([&] { return View().GetPendingOrderId() == 0; }).Then([&] {
    EXPECT_EQ(FloatMessage(), L"订单下载成功");
    EXPECT_EQ(orders.Requests(onlineNumber), 1);
    const COrder stored = Env().Sale().ReadOrder(online);
    const COrder* row = View().GetRowOrder(RowOf(online));
    if (row == nullptr) {
      ADD_FAILURE() << "the order left the list";
      return true;
    }
    // Compared with the order as stored after the download, so a row left as it was before would
    // show up as a difference.
    EXPECT_EQ(row->oPrice, stored.oPrice);
    EXPECT_EQ(row->oStatus, stored.oStatus);
    return true;
  });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
