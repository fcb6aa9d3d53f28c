// Step three of the day: table service. The cashier opens a table in the
// table view for four guests; a waiter's tablet (its own log-in and token on
// the till's local API) orders two dishes at that table, which the kitchen
// gets at once; the cashier opens the table's order, scans a third dish and
// sends only that one to the kitchen; the guests pay cash and the cashier
// frees the table.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "cashier/skin_ids/dlg_input_customer_ids.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/skin_ids/dlg_print_order_product_ids.h"
#include "cashier/skin_ids/dlg_room_main_ids.h"
#include "cashier/skin_ids/dlg_room_open_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/api_call.h"
#include "cashier/tests/support/day_till.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"
#include "testing/fake_cloud/demo_shop.h"

namespace cashier::daytest {

namespace {

namespace mainwnd = skin_ids::main_window;
namespace roomids = skin_ids::dlg_room_main;
namespace openids = skin_ids::dlg_room_open;
namespace orderids = skin_ids::dlg_order_main;
namespace payids = skin_ids::dlg_order_pay;
namespace chooser = skin_ids::dlg_print_order_product;

constexpr char kTable[] = "1号桌";
constexpr wchar_t kTableW[] = L"1号桌";
// Table states as the room rows keep them.
constexpr int kIdle = 0, kOpen = 2, kService = 3;
// The tiles of the table grid (the skin's gridinfo).
constexpr int kTileWidth = 196, kTileHeight = 132;
// A row of the kitchen chooser's tick lists, and its tick box's centre in it.
constexpr int kTickRow = 48;
constexpr POINT kTickCentre{30, 24};

// A dish of the demo menu as the till stores it.
struct Dish {
  std::string code;  // the product code; its bar code is the shop's in-store EAN-13
  std::wstring name;
  UINT id = 0;  // the till's product row
  std::string guid;
  LONG price = 0;
  int stock = 0;  // salable stock before the step
};

Dish ReadDish(DayTill& day, const std::string& code) {
  Dish dish;
  dish.code = code;
  const auto rows = day.Db().Rows(
      L"SELECT id, pName, pGuid, pPrice, pSalableStock, pBarcode FROM pelkProduct WHERE pCode='" +
      win::FromUtf8(code) + L"'");
  if (rows.size() != 1) {
    ADD_FAILURE() << "the till holds " << rows.size() << " products of code " << code;
    return dish;
  }
  dish.id = static_cast<UINT>(std::stoul(rows[0][0]));
  dish.name = rows[0][1];
  dish.guid = win::ToUtf8(rows[0][2]);
  dish.price = std::stol(rows[0][3]);
  dish.stock = std::stoi(rows[0][4]);
  return dish;
}

std::string BarCode(DayTill& day, const Dish& dish) {
  const auto rows = day.Db().Rows(L"SELECT pBarcode FROM pelkProduct WHERE id=" + std::to_wstring(dish.id));
  return rows.empty() ? std::string() : win::ToUtf8(rows[0][0]);
}

// --- the tablet on the till's local API ---

class Tablet {
 public:
  explicit Tablet(int port) : port_(port) {}

  // The call with the tablet's token, once it has one.
  Json::Value Call(const std::string& pathAndQuery, const Json::Value* body = nullptr,
                   const std::string* form = nullptr) {
    std::string path = pathAndQuery;
    if (!token_.empty())
      path += (path.find('?') == std::string::npos ? "?" : "&") + ("access_token=" + token_);
    return tilltest::ApiCall(port_, path, body, form);
  }

  void SetToken(const std::string& token) { token_ = token; }

 private:
  int port_;
  std::string token_;
};

Json::Value Line(const std::string& guid, const Dish& dish, int count) {
  Json::Value line(Json::objectValue);
  line["guid"] = guid;
  line["pguid"] = dish.guid;
  line["count"] = count;
  return line;
}

// --- the printer ---

// The text of every job the test printer got after `mark`, oldest first (once each job holds its PDF).
std::vector<std::string> JobsSince(int mark) {
  std::vector<std::string> texts;
  for (int n = mark + 1, last = pelk::testing::LastCupsJobNumber(); n <= last; ++n) {
    const std::string file = pelk::testing::WaitForCupsJobFile(n, 30000);
    texts.push_back(file.empty() ? std::string() : pelk::testing::ReadPdfText(file));
  }
  return texts;
}

// How many of the texts name the dish.
int TicketsWith(const std::vector<std::string>& texts, const Dish& dish) {
  int count = 0;
  for (const std::string& text : texts)
    if (text.find(win::ToUtf8(dish.name)) != std::string::npos) ++count;
  return count;
}

std::wstring Quoted(const std::wstring& text) { return L"'" + text + L"'"; }

int TableState(DayTill& day) {
  return static_cast<int>(
      day.Db().Number(L"SELECT rStatusCode FROM pelkRoom WHERE rDisplay=" + Quoted(kTableW)));
}

// The first tile of the table grid (the tables are listed by name: 1号桌 first), on the screen.
std::optional<RECT> FirstTile(DayTill& day) {
  const std::optional<RECT> grid = day.ViewElement(roomids::kIds, L"rooms");
  if (!grid) return std::nullopt;
  return RECT{grid->left, grid->top, grid->left + kTileWidth, grid->top + kTileHeight};
}

// Types the amount on the pay view's keypad.
void TypeOnKeypad(DayTill& day, const std::string& amount) {
  for (char c : amount) {
    const wchar_t* key = c == '.' ? payids::kKeyDot : payids::kKeypad[c - '0'];
    const std::optional<RECT> r = day.ViewElement(payids::kIds, key);
    ASSERT_TRUE(r) << "no keypad key " << c;
    day.Click(Centre(*r));
  }
}

// Clicks the area and waits until another area shows something new (a button enabled).
void ClickAndWaitFor(DayTill& day, const RECT& click, const RECT& changes) {
  const pelk::testing::ScreenImage before = e2etest::Crop(day.Screen(), changes);
  day.Click(Centre(click));
  EXPECT_TRUE(day.WaitFor([&] { return e2etest::Crop(day.Screen(), changes).rgb != before.rgb; }))
      << "the click at (" << click.left << "," << click.top << ") changed nothing";
}

}  // namespace

void TableService(DayTill& day) {
  const Dish tabletFirst = ReadDish(day, "1010");   // 地三鲜, hot dishes
  const Dish tabletSecond = ReadDish(day, "1015");  // 皮蛋豆腐, cold dishes
  const Dish tillDish = ReadDish(day, "1016");      // 凉拌海带丝, cold dishes, scanned at the till
  ASSERT_FALSE(::testing::Test::HasFailure());
  const std::string tillCode = BarCode(day, tillDish);
  ASSERT_FALSE(tillCode.empty());

  // The table view from the top bar; the first table selected and opened for four guests.
  const std::optional<RECT> roomButton = day.MainElement(mainwnd::kButtonRoom, mainwnd::kOnline);
  ASSERT_TRUE(roomButton) << "the top bar has no table button";
  day.Click(Centre(*roomButton));
  const std::optional<RECT> tile = FirstTile(day);
  const std::optional<RECT> openButton = day.ViewElement(roomids::kIds, L"actions/open");
  const std::optional<RECT> payButton = day.ViewElement(roomids::kIds, L"actions/pay");
  ASSERT_TRUE(tile && openButton && payButton);
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  ASSERT_EQ(TableState(day), kIdle);
  day.Shot("3-tables");
  // The actions' buttons wake once the tile is selected.
  ClickAndWaitFor(day, *tile, *openButton);
  day.Click(Centre(*openButton));
  const std::optional<RECT> openDialog = day.WaitWindow(openids::kIds);
  ASSERT_TRUE(openDialog) << "no open-table dialog";
  {
    const RECT field = day.ControlAt(openids::kIds, *openDialog, openids::kEditPeopleCount);
    day.Click(Centre(field));
    day.Key(XK_End);
    for (int i = 0; i < 4; ++i) day.Key(XK_BackSpace);
    day.TypeInto(field, "4");
  }
  ASSERT_TRUE(day.WaitStill(*openDialog));
  day.Shot("3-open-table");
  const std::optional<RECT> ok = day.ElementAt(openids::kIds, *openDialog, L"ok");
  ASSERT_TRUE(ok);
  day.Click(Centre(*ok));
  ASSERT_TRUE(day.WaitFor([&] { return TableState(day) == kOpen; })) << "the table was not opened";
  EXPECT_EQ(day.Db().Number(
                L"SELECT d.odPeopleCount FROM pelkOrderDinner d, pelkRoom r WHERE d.odOrderId=r.rOrderId "
                L"AND r.rDisplay=" +
                Quoted(kTableW)),
            4);

  // The tablet logs in with its own token, reads the table's order and places two dishes.
  Tablet tablet(day.ApiPort());
  const pelk::testing::DemoAccount waiter = day.Shop().Employees().front();
  Json::Value reply = tablet.Call("/auth?user=" + waiter.username + "&pwd=" + waiter.password);
  ASSERT_EQ(reply["errCode"].asInt(), 0) << reply.toStyledString();
  const std::string saler = reply["opeguid"].asString();
  tablet.SetToken(reply["access_token"].asString());
  ASSERT_FALSE(saler.empty());
  const std::string roomForm = std::string("room=") + kTable;
  reply = tablet.Call("/room/get", nullptr, &roomForm);
  ASSERT_EQ(reply["errCode"].asInt(), 0) << reply.toStyledString();
  const std::string orderGuid = reply["room"]["orderInfo"]["guid"].asString();
  ASSERT_FALSE(orderGuid.empty()) << reply.toStyledString();

  int mark = pelk::testing::LastCupsJobNumber();
  Json::Value body(Json::objectValue);
  body["guid"] = orderGuid;
  body["salerGuid"] = saler;
  body["rooms"].append(Json::Value(Json::objectValue))["name"] = kTable;
  body["products"].append(Line(orderGuid + "-1", tabletFirst, 1));
  body["products"].append(Line(orderGuid + "-2", tabletSecond, 1));
  reply = tablet.Call("/room/order", &body);
  ASSERT_EQ(reply["errCode"].asInt(), 0) << reply.toStyledString();
  ASSERT_TRUE(day.WaitFor([&] { return TableState(day) == kService; })) << "the table is not in service";
  std::vector<std::string> tickets;
  EXPECT_TRUE(day.WaitFor([&] {
    tickets = JobsSince(mark);
    return TicketsWith(tickets, tabletFirst) > 0 && TicketsWith(tickets, tabletSecond) > 0;
  })) << "the kitchen did not get the tablet's dishes";
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("3-tablet-ordered");

  // The cashier opens the table's order (a double click on its tile) and scans a third dish.
  const std::wstring orderWhere =
      L" FROM pelkOrder o, pelkRoom r WHERE o.id=r.rOrderId AND r.rDisplay=" + Quoted(kTableW);
  const long long orderId = day.Db().Number(L"SELECT o.id" + orderWhere);
  ASSERT_GT(orderId, 0);
  const std::wstring lineCount =
      L"SELECT COUNT(*) FROM pelkOrderProduct WHERE opOrderId=" + std::to_wstring(orderId);
  ASSERT_EQ(day.Db().Number(lineCount), 2);
  day.DoubleClick(Centre(*tile));
  const std::optional<RECT> kitchenButton = day.ViewElement(orderids::kIds, L"actions/keys/btn_kitchen");
  ASSERT_TRUE(kitchenButton);
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Type(tillCode);
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Key(XK_Return);
  ASSERT_TRUE(day.WaitFor([&] { return day.Db().Number(lineCount) == 3; }))
      << "the scanned dish was not added";
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("3-till-added");

  // Only the new dish goes to the kitchen: every printer ticked, the third line ticked.
  mark = pelk::testing::LastCupsJobNumber();
  const size_t shown = day.Windows().size();
  day.Click(Centre(*kitchenButton));
  ASSERT_TRUE(day.WaitFor([&] { return day.Windows().size() > shown; })) << "no kitchen print question";
  day.Key(XK_Return);
  const std::optional<RECT> chosen = day.WaitWindow(chooser::kIds);
  ASSERT_TRUE(chosen) << "no kitchen print chooser";
  const std::optional<RECT> printers = day.ElementAt(chooser::kIds, *chosen, L"printers");
  const std::optional<RECT> lines = day.ElementAt(chooser::kIds, *chosen, L"lines");
  const std::optional<RECT> chooserOk = day.ElementAt(chooser::kIds, *chosen, L"bottomline/ok");
  ASSERT_TRUE(printers && lines && chooserOk);
  ASSERT_TRUE(day.WaitStill(*chosen));
  const long long printerCount =
      day.Db().Number(L"SELECT COUNT(*) FROM pelkPrinter p, pelkStation s WHERE p.pStationId=s.id");
  for (long long i = 0; i < printerCount; ++i)
    day.Click(POINT{printers->left + kTickCentre.x,
                    printers->top + static_cast<LONG>(i) * kTickRow + kTickCentre.y});
  day.Click(POINT{lines->left + kTickCentre.x, lines->top + 2 * kTickRow + kTickCentre.y});
  ASSERT_TRUE(day.WaitStill(*chosen));
  day.Shot("3-kitchen-chooser");
  day.Click(Centre(*chooserOk));
  EXPECT_TRUE(day.WaitFor([&] {
    tickets = JobsSince(mark);
    return TicketsWith(tickets, tillDish) > 0;
  })) << "the kitchen did not get the till's dish";
  EXPECT_EQ(TicketsWith(tickets, tillDish), 1);
  EXPECT_EQ(TicketsWith(tickets, tabletFirst), 0) << "a tablet's dish went to the kitchen again";
  EXPECT_EQ(TicketsWith(tickets, tabletSecond), 0) << "a tablet's dish went to the kitchen again";
  // Marked once the printer program has ended, after the ticket reached the printer.
  EXPECT_TRUE(day.WaitFor([&] {
    return day.Db().Number(L"SELECT COUNT(*) FROM pelkOrderProduct WHERE opIsStockout=0 AND opOrderId=" +
                           std::to_wstring(orderId)) == 0;
  })) << "a dish is not marked sent to the kitchen";

  // The guests pay cash: F6, no member card, a hundred yuan on the keypad, the change confirmed.
  const LONG total = tabletFirst.price + tabletSecond.price + tillDish.price;
  EXPECT_EQ(day.Db().Number(L"SELECT o.oPrice" + orderWhere), total);
  const std::string number = win::ToUtf8(day.Db().Rows(L"SELECT o.oNumber" + orderWhere)[0][0]);
  day.Key(XK_F6);
  ASSERT_TRUE(day.WaitWindow(skin_ids::dlg_input_customer::kIds)) << "no member question";
  day.Key(XK_Escape);
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  TypeOnKeypad(day, "100");
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("3-pay");
  const std::optional<RECT> payKey = day.ViewElement(payids::kIds, payids::kKeyPay);
  ASSERT_TRUE(payKey);
  const size_t windows = day.Windows().size();
  day.Click(Centre(*payKey));
  ASSERT_TRUE(day.WaitFor([&] { return day.Windows().size() > windows; })) << "no change question";
  day.Key(XK_Return);
  ASSERT_TRUE(day.WaitFor([&] {
    return day.Db().Number(L"SELECT oIsPaid FROM pelkOrder WHERE id=" + std::to_wstring(orderId)) == 1;
  })) << "the table's order was not paid";
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("3-paid");

  // Back in the table view the paid table is freed with its pay button.
  day.Click(Centre(*roomButton));
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  // The tile may still be selected from before: the click leaves the buttons as they are then.
  day.Click(Centre(*tile));
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  const size_t before = day.Windows().size();
  day.Click(Centre(*payButton));
  ASSERT_TRUE(day.WaitFor([&] { return TableState(day) == kIdle; })) << "the table was not freed";
  if (day.WaitFor([&] { return day.Windows().size() > before; }, 5s)) day.Key(XK_Return);
  EXPECT_EQ(day.Db().Number(L"SELECT COALESCE(rOrderId, 0) FROM pelkRoom WHERE rDisplay=" + Quoted(kTableW)),
            0);
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("3-table-freed");

  // What the step did, for the later steps.
  DayOrder order;
  order.number = win::FromUtf8(number);
  order.total = total;
  order.paid[L"现金"] = total;
  order.lines = 3;
  day.Ledger().orders.push_back(order);
  for (const Dish* dish : {&tabletFirst, &tabletSecond, &tillDish}) {
    day.Ledger().stockChange[dish->id] -= 1;
    EXPECT_EQ(day.Db().Number(L"SELECT pSalableStock FROM pelkProduct WHERE id=" + std::to_wstring(dish->id)),
              dish->stock - 1)
        << win::ToUtf8(dish->name);
  }
}

}  // namespace cashier::daytest
