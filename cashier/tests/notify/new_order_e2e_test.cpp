// End to end on the headless screen: a "neword" from the fake chat server
// while the order list is shown, once the cloud confirms the order, gives
// the order as the list's first row, the sliding pop-up with the order's
// text, drawn on the screen, and a row in the notification view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/managers/matrix_ecim.h"
#include "cashier/managers/notify_dlg.h"
#include "cashier/notify/dlg_notify_main.h"
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/notify_env.h"
#include "cashier/tests/support/online_orders.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "platform/gdi/draw_journal.h"
#include "platform/win/codepage.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

// The steps are queued on the script first and carried out by the final Run, so the lambdas
// capture locals by reference and those locals must outlive that call.
TEST(NewOrderEndToEnd, ANeworderGivesANotificationRowAndThePopupWithItsText) {
  NotifyEnv& env = NotifyEnv::Get();
  ASSERT_TRUE(env.Ready());
  // The test ends by expecting exactly one row in the notification view, so a notice left by an
  // earlier test would break the count.
  DeleteAllNotifies(env.Data());
  UseForDownloads(env.Data(), env.Sale().Station().uid);
  // The environment is shared between tests, so the chat session may already be online; it logs in
  // only when it is not.
  if (env.Chat().State() != ECIM_STATUS_ONLINE) {
    ASSERT_TRUE(env.Chat().LogIn());
  }
  const UINT cid = env.Sale().Station().cid;
  // With the send-time filter off, a range stored by another test cannot hide the new notice from
  // the view.
  env.Data().SetCashierSettingLong(cid, CASHIER_SETTING_NOTIFY_CHECK_SEND_AT, 0);

  NewOrderNotice notice;
  notice.orderNumber = "E2E-1";
  notice.customerNumber = "c-e2e";
  // The same number goes out narrow in the notice and wide in the cloud's reply; the two must
  // match for the notice to lead to this order.
  const std::wstring number = win::FromUtf8(notice.orderNumber);
  OrderCloud cloud;
  cloud.Set(number,
            OnlineOrderReply(
                number, {{env.Sale().ReadProduct(env.Sale().Catalogue().kungPao).pGuid.GetString(), 1}}));
  const std::wstring content = L"会员：李先生(13600000000)\n订单号：E2E-1\n商品：宫保鸡丁";

  CPelkCashierDlg dlg;
  MainScript script;
  // Both views are looked up on each call, because the window is not running yet when these
  // lambdas are made. The cast gives null for a view of another class.
  auto view = [&] { return DYNAMIC_DOWNCAST(CDlgNotifyMain, dlg.GetView(VIEW_NOTIFY)); };
  auto orders = [&] { return DYNAMIC_DOWNCAST(CDlgOrderManager, dlg.GetView(VIEW_ORDER_LIST)); };
  int rowsBefore = 0;
  script.TypeLogin(dlg, L"clerk", L"1234")
      .Until([&] { return dlg.IsLoggedIn() != FALSE; })
      .Then([&] {
        EXPECT_NE(dlg.ChangeView(VIEW_ORDER_LIST), nullptr);
        // Counted before the push, so the one extra row checked later can only come from what
        // follows.
        rowsBefore = orders()->GetList().GetItemCount();
        EXPECT_TRUE(env.Chat().PushNewOrder(notice));
        return true;
      })
      .Until([&] { return Popup() != nullptr && PopupContent() == content; })
      .Then([&] {
        // The order list shows the new order on top, before any reload.
        EXPECT_EQ(orders()->GetList().GetItemCount(), rowsBefore + 1);
        // The null test comes first in the condition below, so an empty first row fails the check
        // instead of crashing the test.
        const COrder* first = orders()->GetRowOrder(0);
        EXPECT_TRUE(first != nullptr && std::wstring(first->oNumber.GetString()) == number);
        EXPECT_EQ(PopupTitle(), L"新订单通知");
        // Each turn moves the clock one slide step. The limit of ten keeps a pop-up that never
        // settles from looping forever; the state check below then fails.
        for (int i = 0; i < 10 && Popup()->GetState() == CNotifytDlg::STATE_SLIDE_IN; ++i)
          pelk::testing::Advance(CNotifytDlg::kStepMs);
        EXPECT_EQ(Popup()->GetState(), CNotifytDlg::STATE_SHOWN);
        ::RedrawWindow(Popup()->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        pelk::testing::Pump();
        // Read after the forced repaint and the pump, so the journal holds the pop-up's text even
        // if it was painted earlier.
        const std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
        bool title = false, order = false;
        // Title and order number may be drawn in different runs, so each flag stays set once any
        // run has matched.
        for (const gdi::TextRun& run : runs) {
          title = title || run.text.find(L"新订单通知") != std::wstring::npos;
          order = order || run.text.find(L"订单号：E2E-1") != std::wstring::npos;
        }
        EXPECT_TRUE(title && order) << "drawn: " << runs.size() << " runs";
        pelk::testing::CaptureWindowImage(Popup()->GetSafeHwnd()).SaveShot("notify-popup.png");
        // The notification view shows the stored notice.
        EXPECT_NE(dlg.ChangeView(VIEW_NOTIFY), nullptr);
        // The row count is awaited in the next step rather than checked here, which leaves the
        // refresh time to finish.
        ClickElement(view()->GetSafeHwnd(), L"filter/refresh");
        return true;
      })
      .Until([&] { return view()->GetList().GetItemCount() == 1; })
      .Then([&] {
        EXPECT_EQ(std::wstring(view()->GetList().GetItemText(0, 3).GetString()), L"李先生");
        EXPECT_EQ(std::wstring(view()->GetList().GetItemText(0, 1).GetString()), L"新订单");
        EXPECT_EQ(ElementText(view()->GetSafeHwnd(), L"pager/pages"), L"/共1页(1条)");
        pelk::testing::CaptureScreenImage().SaveShot("notify-view.png");
        EXPECT_TRUE(RunPopupOut());
        return true;
      })
      .End(dlg);
  script.Run(dlg);
}

}  // namespace
}  // namespace cashier::tilltest
