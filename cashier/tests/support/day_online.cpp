// Step four of the day: a customer orders online and pays there. The cloud
// holds the order; the chat server the till logged into with its cashier
// tells the till of it ("neword"); the till downloads it, the pop-up
// announces it, and the cashier takes it: a click on the pop-up, a look at
// the message view, then the order opened from the order list and sent to
// the kitchen, whose ticket is read back from the private CUPS.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "cashier/skin_ids/dlg_notify_ids.h"
#include "cashier/skin_ids/dlg_notify_manager_ids.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_order_manager_ids.h"
#include "cashier/skin_ids/dlg_print_order_product_ids.h"
#include "cashier/tests/support/day_till.h"
#include "chat/packet_types.h"
#include "platform/ui/metrics.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"
#include "testing/fake_chat/fake_chat_server.h"
#include "testing/fake_cloud/demo_shop.h"

namespace cashier::daytest {

namespace {

using e2etest::InkIn;

constexpr wchar_t kButtonOrderList[] = L"online/maintool/button_orderlist";
constexpr wchar_t kButtonNotify[] = L"online/maintool/button_notify";
constexpr wchar_t kListNumber[] = L"number";
constexpr wchar_t kListQuery[] = L"query";
constexpr wchar_t kListOrders[] = L"orders";
constexpr wchar_t kListOpen[] = L"actionline/open";
constexpr wchar_t kKitchenButton[] = L"actions/keys/btn_kitchen";
constexpr wchar_t kSendAll[] = L"bottomline/sendall";

// The customer's order: two dishes of the kitchen, paid by WeChat on the phone.
const pelk::testing::DemoOnlineLine kLines[] = {{"水煮鱼", 1}, {"米饭", 2}};

bool Logged(DayTill& day, const std::string& text) {
  const std::vector<std::string> lines = day.Log().Lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The pop-up once it has risen fully onto the screen.
std::optional<RECT> RisenPopup(DayTill& day) {
  const SIZE size = day.Layout(skin_ids::dlg_notify::kIds).Size();
  std::optional<RECT> found;
  day.WaitFor([&] {
    for (const RECT& r : day.Windows())
      if (r.right - r.left == size.cx && r.bottom - r.top == size.cy && r.bottom <= 768 && r.top < 768) {
        found = r;
        return true;
      }
    return false;
  });
  return found;
}

// Rows of a list control that show text, top to bottom (the header's first):
// the runs of pixel rows with ink inside its first column. A grid line is one
// colour across the column, so it is no ink. The scroll bar at the bottom is
// left out: as thick as the till draws it (the theme's), inside the border.
std::vector<RECT> TextRows(const pelk::testing::ScreenImage& screen, const RECT& list) {
  constexpr LONG kFirstColumn = 36;  // inside the narrow id column
  constexpr LONG kBorderAndSlack = 4;
  std::vector<RECT> bands;
  bool inside = false;
  const LONG scrollBar = GetSystemMetrics(SM_CYHSCROLL) + kBorderAndSlack;
  for (LONG y = list.top; y < list.bottom - scrollBar; ++y) {
    const bool ink = InkIn(screen, RECT{list.left + 4, y, list.left + kFirstColumn, y + 1}) > 0;
    if (ink && !inside) bands.push_back(RECT{list.left, y, list.right, y + 1});
    if (ink) bands.back().bottom = y + 1;
    inside = ink;
  }
  return bands;
}

// The neword chat the message server sends the till's chat number.
void PushNewOrder(DayTill& day, const pelk::testing::DemoOnlineOrder& order, long price) {
  pelk::testing::NewOrderNotice notice;
  notice.customerNumber = order.customerNumber;
  notice.customerName = order.customerName;
  notice.mobile = order.mobile;
  notice.station = "演示餐厅";
  notice.orderNumber = order.number;
  notice.subject = kLines[0].dish + "," + kLines[1].dish;
  notice.price = static_cast<uint32_t>(price);
  notice.commit = static_cast<uint32_t>(std::time(nullptr));
  EXPECT_TRUE(pelk::testing::SendNewOrder(day.Chat(), day.Chat().ConnectionCount() - 1, "001", notice))
      << "the chat server could not send";
}

}  // namespace

void OnlineOrder(DayTill& day) {
  // The cashier's log-in took the till onto the message server with the cloud's chat account.
  ASSERT_TRUE(day.Chat().WaitForPackets(ECP_TYPE_LOGIN_REQ, 1, 60000)) << "the till never logged into chat";
  ASSERT_TRUE(day.WaitFor([&] { return Logged(day, "ret=0,msg=success"); })) << "the chat log-in did not end";

  pelk::testing::DemoOnlineOrder placed;
  placed.number = "W" + std::to_string(std::time(nullptr));
  placed.customerNumber = "c-online-1";
  placed.customerName = "张女士";
  placed.mobile = "13700000001";
  placed.lines.assign(std::begin(kLines), std::end(kLines));
  const pelk::testing::DemoOrder cloudOrder = day.Shop().PlaceOnlineOrder(placed);
  ASSERT_NE(cloudOrder.id, 0u) << "the cloud refused the online order";
  const std::wstring number = win::FromUtf8(placed.number);

  // The dishes' stock before, by their local ids.
  std::map<UINT, int> counts;
  std::map<UINT, long long> stockBefore;
  for (const auto& line : kLines) {
    const std::wstring name = win::FromUtf8(line.dish);
    const long long id = day.Db().Number(L"SELECT id FROM pelkProduct WHERE pName='" + name + L"'");
    ASSERT_GT(id, 0) << line.dish << " is not among the till's products";
    counts[static_cast<UINT>(id)] += line.count;
    stockBefore[static_cast<UINT>(id)] =
        day.Db().Number(L"SELECT pSalableStock FROM pelkProduct WHERE id=" + std::to_wstring(id));
  }

  PushNewOrder(day, placed, cloudOrder.price);
  // The pop-up rises with the order; a click on it is the cashier's "seen".
  const std::optional<RECT> popup = RisenPopup(day);
  ASSERT_TRUE(popup) << "no pop-up announced the online order" << day.Story();
  day.Shot("4-online-popup");
  const std::optional<RECT> text =
      day.ElementAt(skin_ids::dlg_notify::kIds, *popup, skin_ids::dlg_notify::kContent);
  ASSERT_TRUE(text);
  EXPECT_GT(InkIn(day.Screen(), *text), 0) << "the pop-up shows no text";
  auto standing = [&] {
    const std::vector<RECT> shown = day.Windows();
    return std::any_of(shown.begin(), shown.end(), [&](const RECT& r) { return EqualRect(&r, &*popup); });
  };
  // It stays two seconds: a click after it went would land on the order view's buttons under it.
  if (standing()) {
    day.Click(Centre(*text));
    EXPECT_TRUE(day.WaitFor([&] { return !standing(); })) << "the pop-up stayed after the click";
  } else {
    ADD_FAILURE() << "the pop-up went before the cashier could click it";
  }

  // Downloaded: the order is the cloud's (its GUID), shown, paid online, its stock lowered.
  const std::wstring byNumber = L" FROM pelkOrder WHERE oNumber='" + number + L"'";
  ASSERT_TRUE(day.WaitFor([&] {
    return day.Db().Number(L"SELECT COUNT(*)" + byNumber + L" AND oHidden=0 AND oGuid='" +
                           win::FromUtf8(cloudOrder.guid) + L"'") == 1;
  })) << "the online order was not downloaded"
      << day.Story();
  const long long oid = day.Db().Number(L"SELECT id" + byNumber);
  EXPECT_EQ(day.Db().Number(L"SELECT COUNT(*) FROM pelkOrderProduct WHERE opOrderId=" + std::to_wstring(oid)),
            2);
  EXPECT_EQ(day.Db().Number(L"SELECT SUM(pTotalFee) FROM pelkPayment WHERE pMethod='WEIXIN' AND pOrderId=" +
                            std::to_wstring(oid)),
            cloudOrder.price);
  for (const auto& [pid, count] : counts)
    EXPECT_TRUE(day.WaitFor([&, pid = pid, count = count] {
      return day.Db().Number(L"SELECT pSalableStock FROM pelkProduct WHERE id=" + std::to_wstring(pid)) ==
             stockBefore[pid] - count;
    })) << "the stock of product "
        << pid << " was not lowered by " << count;

  // The message view lists the notice.
  const std::optional<RECT> notifyButton = day.MainElement(kButtonNotify);
  ASSERT_TRUE(notifyButton);
  day.Click(Centre(*notifyButton));
  day.WaitStill(day.ViewPanel());
  day.Shot("4-online-messages");

  // The order list finds the order by its number; opened, it goes to the kitchen.
  const std::optional<RECT> listButton = day.MainElement(kButtonOrderList);
  ASSERT_TRUE(listButton);
  namespace om = skin_ids::dlg_order_manager;
  const std::optional<RECT> numberField = day.ViewElement(om::kIds, kListNumber);
  const std::optional<RECT> query = day.ViewElement(om::kIds, kListQuery);
  const std::optional<RECT> list = day.ViewElement(om::kIds, kListOrders);
  const std::optional<RECT> open = day.ViewElement(om::kIds, kListOpen);
  ASSERT_TRUE(numberField && query && list && open);
  const pelk::testing::ScreenImage messagesThere = e2etest::Crop(day.Screen(), *list);
  day.MarkLog();
  day.Click(Centre(*listButton));
  ASSERT_TRUE(day.WaitLogged("CDlgOrderManager::OnActivateView,bAcitavted=1")) << "no order list";
  ASSERT_TRUE(day.WaitChanged(*list, messagesThere)) << "the order list is not drawn";
  day.WaitStill(*list);
  day.TypeInto(*numberField, placed.number);
  day.Click(Centre(*query));
  std::vector<RECT> rows;
  ASSERT_TRUE(day.WaitFor([&] {
    rows = TextRows(day.Screen(), *list);
    return rows.size() == 2;
  })) << "the order list does not show the one order found";
  day.Click(Centre(rows[1]));
  day.WaitStill(*list);
  day.Shot("4-online-order-list");

  // The order view takes the list's place. Where its number and buttons will stand the list shows
  // ink of its own, and a click before the view is drawn lands on the list: the view is up once the
  // till says it is and the place of its kitchen button shows something else than the list did.
  namespace order = skin_ids::dlg_order_main;
  const std::optional<RECT> kitchen = day.ViewElement(order::kIds, kKitchenButton);
  const std::optional<RECT> orderNumber = day.ViewElement(order::kIds, order::kOrderNumber);
  ASSERT_TRUE(kitchen && orderNumber);
  const pelk::testing::ScreenImage listThere = e2etest::Crop(day.Screen(), *kitchen);
  day.MarkLog();
  day.Click(Centre(*open));
  ASSERT_TRUE(day.WaitLogged("CDlgOrderMain::OnActivateView,bAcitavted=1")) << "the order was not opened";
  ASSERT_TRUE(day.WaitChanged(*kitchen, listThere)) << "the order view is not drawn";
  ASSERT_TRUE(day.WaitFor([&] { return InkIn(day.Screen(), *orderNumber) > 0; }))
      << "the order shows no number";
  day.WaitStill(day.ViewPanel());
  day.Shot("4-online-order-open");

  const int mark = pelk::testing::LastCupsJobNumber();
  const size_t before = day.Windows().size();
  day.Click(Centre(*kitchen));
  // The confirmation's default button is OK.
  ASSERT_TRUE(day.WaitFor([&] { return day.Windows().size() > before; }))
      << "no confirmation of the kitchen print";
  day.WaitStill(day.MainWindow());
  day.Key(XK_Return);
  const std::optional<RECT> chooser = day.WaitWindow(skin_ids::dlg_print_order_product::kIds);
  ASSERT_TRUE(chooser) << "no kitchen print chooser";
  day.WaitStill(*chooser);
  day.Shot("4-online-kitchen-chooser");
  const std::optional<RECT> sendAll =
      day.ElementAt(skin_ids::dlg_print_order_product::kIds, *chooser, kSendAll);
  ASSERT_TRUE(sendAll);
  day.Click(Centre(*sendAll));

  // One ticket for each kitchen the dishes go to (hot dishes, staples), each dish on one of them.
  const std::vector<std::string> tickets = day.PrintedSince(mark, 2);
  ASSERT_EQ(tickets.size(), 2u) << "the kitchen tickets did not reach the printer" << day.Story();
  for (const auto& line : kLines) {
    const auto on = std::count_if(tickets.begin(), tickets.end(), [&](const std::string& t) {
      return t.find(line.dish) != std::string::npos;
    });
    EXPECT_EQ(on, 1) << line.dish << " on " << on << " tickets:\n" << tickets[0] << "\n" << tickets[1];
  }
  // A kitchen's ticket, not the guest's bill: its kitchen, the order, no prices.
  for (const std::string& ticket : tickets) {
    EXPECT_NE(ticket.find("出品单"), std::string::npos) << ticket;
    EXPECT_NE(ticket.find(placed.number), std::string::npos) << ticket;
    EXPECT_EQ(ticket.find("消费清单"), std::string::npos) << ticket;
    EXPECT_EQ(ticket.find("总价"), std::string::npos) << ticket;
  }
  day.Shot("4-online-sent");

  DayOrder ledger;
  ledger.number = number;
  ledger.total = cloudOrder.price;
  ledger.paid[L"微信"] = cloudOrder.price;
  ledger.lines = 2;
  day.Ledger().orders.push_back(ledger);
  for (const auto& [pid, count] : counts) day.Ledger().stockChange[pid] -= count;
}

}  // namespace cashier::daytest
