// Step eight of the day: the cashier hands over (log-out), quits the till
// from its close prompt, the managers stop in order and the till ends with 0;
// started again it shows the log-in panel (no wizard), the cashier logs in
// and the order list holds the day's orders: their count in the pager's text
// and each one found by its number. Then the database is checked against the
// day's ledger: its orders and no other, their lines, payments by kind, and
// every dish's salable stock.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/skin_ids/dlg_order_manager_ids.h"
#include "cashier/skin_ids/dlg_prompt_close_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/day_till.h"
#include "cashier/tests/support/e2e_faces.h"
#include "platform/win/codepage.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"
#include "testing/xvfb/xvfb_server.h"

namespace cashier::daytest {

namespace {

namespace mainwnd = skin_ids::main_window;
namespace orders = skin_ids::dlg_order_manager;
namespace prompt = skin_ids::dlg_prompt_close;
namespace wiz = skin_ids::dlg_init_wizard;
using e2etest::Crop;
using e2etest::Faces;
using e2etest::Likeness;
using pelk::testing::ScreenImage;

constexpr wchar_t kLogoutButton[] = L"online/sidetool/button_logout";
constexpr wchar_t kCloseButton[] = L"offline/group_login/button_close";
constexpr wchar_t kOrderListButton[] = L"online/maintool/button_orderlist";
constexpr wchar_t kQuitButton[] = L"button_quit";
constexpr wchar_t kNumberField[] = L"number";
constexpr wchar_t kQueryButton[] = L"query";
constexpr wchar_t kAllStatusBox[] = L"statusline/all";

// Every dish of the demo menu starts the day with this salable stock.
constexpr int kFirstSyncStock = 100;
// Rows on a page of the order list until a cashier sets another size.
constexpr long long kPageSize = 20;

// Index of the first log line holding the text at or after `from`; npos when none.
size_t LineWith(const std::vector<std::string>& lines, size_t from, const std::string& text) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return std::string::npos;
}

// The "<name> manager cleanup start/done" texts of the log lines from `from` on, in their order.
std::vector<std::string> ManagerStops(const std::vector<std::string>& lines, size_t from) {
  std::vector<std::string> stops;
  for (size_t i = from; i < lines.size(); ++i) {
    const size_t at = lines[i].find(" manager cleanup ");
    if (at == std::string::npos) continue;
    const size_t name = lines[i].rfind(',', at);
    std::string text = lines[i].substr(name == std::string::npos ? 0 : name + 1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    stops.push_back(text);
  }
  return stops;
}

// The order list's pager text for a count of orders, as the till writes it.
std::wstring PagesText(long long count) {
  if (count == 0) return L"/共0页";
  return L"/共" + std::to_wstring((count + kPageSize - 1) / kPageSize) + L"页(" + std::to_wstring(count) +
         L"条)";
}

// Reads the count of orders the order list's pager shows: its text drawn
// here in the view's own skin for each count up to `most`, and the one the
// screen shows to the pixel taken; -1 when none is.
class PagerReader {
 public:
  PagerReader(DayTill& day, long long most) : day_(day) {
    const RECT view = day.ViewPanel();
    e2etest::SkinLayout& layout = day.Layout(orders::kIds);
    layout.Resize(SIZE{view.right - view.left, view.bottom - view.top});
    const std::optional<RECT> pages = layout.Element(skin_ids::list_pager::kPagesText);
    if (!pages) return;
    local_ = *pages;
    screen_ = *pages;
    OffsetRect(&screen_, view.left, view.top);
    for (long long n = 0; n <= most; ++n) {
      qvsSetElementText(layout.Hwnd(), nullptr, skin_ids::list_pager::kPagesText, PagesText(n).c_str(),
                        nullptr, TRUE);
      pelk::testing::Pump();
      drawn_.push_back(Crop(pelk::testing::CaptureWindowImage(layout.Hwnd()), local_));
    }
  }

  bool Ready() const { return !drawn_.empty(); }

  long long Shown() const {
    const ScreenImage now = Crop(day_.Screen(), screen_);
    for (size_t n = 0; n < drawn_.size(); ++n)
      if (Likeness(now, drawn_[n]) == 1.0) return static_cast<long long>(n);
    return -1;
  }

  // Waits for the pager to show that count; the count it shows last otherwise.
  long long WaitFor(long long count) {
    long long shown = -1;
    day_.WaitFor([&] { return (shown = Shown()) == count; }, 15s);
    return shown;
  }

 private:
  DayTill& day_;
  RECT local_{}, screen_{};
  std::vector<ScreenImage> drawn_;
};

// Whether the order list's box at `onScreen` shows ticked: the screen compared
// with the box drawn here both ways, in the view's own skin.
bool BoxTicked(DayTill& day, int id, const RECT& onScreen) {
  const RECT view = day.ViewPanel();
  e2etest::SkinLayout& layout = day.Layout(orders::kIds);
  layout.Resize(SIZE{view.right - view.left, view.bottom - view.top});
  RECT local = onScreen;
  OffsetRect(&local, -view.left, -view.top);
  auto drawn = [&](WPARAM state) {
    ::SendMessageW(GetDlgItem(layout.Hwnd(), id), BM_SETCHECK, state, 0);
    pelk::testing::Pump();
    return Crop(pelk::testing::CaptureWindowImage(layout.Hwnd()), local);
  };
  const ScreenImage ticked = drawn(BST_CHECKED), unticked = drawn(BST_UNCHECKED);
  const ScreenImage now = Crop(day.Screen(), onScreen);
  return Likeness(now, ticked) > Likeness(now, unticked);
}

// Replaces what the order list's number field holds and runs the query.
void SearchNumber(DayTill& day, const RECT& field, const RECT& query, const std::string& number,
                  size_t held) {
  day.Click(Centre(field));
  // The caret stands where the click was: the text on both sides of it goes.
  for (size_t i = 0; i < held; ++i) {
    day.Key(XK_Delete);
    day.Key(XK_BackSpace);
  }
  day.Type(number);
  // The query reads the field: the typed text is drawn first.
  day.WaitStill(field, 10s);
  day.Click(Centre(query));
}

// The kinds of payment as the payment summary prints and counts them: takings
// of a method (income less what was given back), fees of a type and method,
// and recharges.
struct PayKind {
  const wchar_t* name;
  const wchar_t* type;    // null: any
  const wchar_t* method;  // null: any
  bool takings;
};
constexpr PayKind kPayKinds[] = {
    {L"现金", nullptr, L"CASH", true},     {L"POS", nullptr, L"POS", true},
    {L"转账", nullptr, L"TRANSFER", true}, {L"微信", nullptr, L"WEIXIN", true},
    {L"支付宝", nullptr, L"ALIPAY", true}, {L"会员卡", L"PAY", L"CUSTOMERPAY", false},
    {L"积分", L"PAY", L"POINTPAY", false}, {L"充值", L"RECHARGE", nullptr, false},
};

// What the order's stored payments come to in each kind (kinds of nothing left out).
std::map<std::wstring, LONG> PaidByKind(DayDatabase& db, const std::wstring& orderId) {
  std::map<std::wstring, LONG> paid;
  const auto rows =
      db.Rows(L"SELECT pType, pMethod, pIsExpenses, pTotalFee FROM pelkPayment WHERE pOrderId=" + orderId);
  for (const PayKind& kind : kPayKinds) {
    LONG sum = 0;
    for (const auto& row : rows) {
      if ((kind.type != nullptr && row[0] != kind.type) || (kind.method != nullptr && row[1] != kind.method))
        continue;
      const bool expense = row[2] == L"1";
      if (expense && !kind.takings) continue;
      sum += (expense ? -1 : 1) * std::stol(row[3]);
    }
    if (sum != 0) paid[kind.name] = sum;
  }
  return paid;
}

}  // namespace

::testing::AssertionResult MainShows(DayTill& day, const wchar_t* panel) {
  std::optional<RECT> main;
  const bool shown = day.WaitFor([&] {
    main = e2etest::LargestShownWindow(day.X().Connection());
    return main && main->right - main->left >= 1000;
  });
  if (!shown) return ::testing::AssertionFailure() << "no main window";
  const Faces faces = MainFaces(day, *main);
  if (day.WaitFor([&] { return faces.Shown(day.Screen(), *main) == panel; }))
    return ::testing::AssertionSuccess();
  day.Shot("8-failed-screen");
  return ::testing::AssertionFailure() << "the main window does not show " << win::ToUtf8(panel);
}

// Empties the log-in panel's user name field (the till fills it with the name it remembers).
void ClearUserName(DayTill& day) {
  const RECT main = day.MainWindow();
  const RECT field = day.ControlAt(mainwnd::kIds, main, mainwnd::kEditUserName);
  const ScreenImage before = Crop(day.Screen(), field);
  day.Click(Centre(field));
  day.Key(XK_End);
  for (int i = 0; i < 40; ++i) day.Key(XK_BackSpace);
  // Settled once the field no longer shows what it held.
  day.WaitFor([&] { return Crop(day.Screen(), field).rgb != before.rgb; }, 10s);
  day.WaitStill(field);
}

void RestartTill(DayTill& day) {
  SalesWhenCounterLeftOut(day);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const DayLedger& ledger = day.Ledger();

  // The hand-over: the top bar's "交班" brings back the log-in panel.
  const std::optional<RECT> logout = day.MainElement(kLogoutButton, mainwnd::kOnline);
  ASSERT_TRUE(logout);
  day.Click(Centre(*logout));
  ASSERT_TRUE(MainShows(day, mainwnd::kOffline)) << "no log-in panel after the hand-over";
  day.Shot("8-logged-out");

  // The panel's "关闭程序" asks; "退出" ends the till.
  const std::optional<RECT> close = day.MainElement(kCloseButton, mainwnd::kOffline);
  ASSERT_TRUE(close);
  day.Click(Centre(*close));
  const std::optional<RECT> asked = day.WaitWindow(prompt::kIds);
  ASSERT_TRUE(asked) << "no close prompt";
  ASSERT_TRUE(day.WaitStill(*asked));
  day.Shot("8-close-prompt");
  const std::optional<RECT> quit = day.ElementAt(prompt::kIds, *asked, kQuitButton);
  ASSERT_TRUE(quit);
  const size_t quitMark = day.Log().Lines().size();
  day.Click(Centre(*quit));
  ASSERT_EQ(day.WaitExit(), 0) << "the till did not end cleanly";

  // The managers stopped one after another, the first ("event") to the last ("config").
  {
    const std::vector<std::string> stops = ManagerStops(day.Log().Lines(), quitMark);
    EXPECT_FALSE(stops.empty()) << "no manager stopped";
    if (!stops.empty()) {
      EXPECT_EQ(stops.front(), "event manager cleanup start");
      EXPECT_EQ(stops.back(), "config manager cleanup done");
    }
    for (size_t i = 0; i + 1 < stops.size(); i += 2) {
      const std::string name = stops[i].substr(0, stops[i].find(' '));
      EXPECT_EQ(stops[i], name + " manager cleanup start");
      EXPECT_EQ(stops[i + 1], name + " manager cleanup done") << "a manager stopped inside another's stop";
    }
    EXPECT_EQ(stops.size() % 2, 0u) << "a manager's stop did not end";
  }

  // Started again: the log-in panel and no wizard.
  const size_t startMark = day.Log().Lines().size();
  ASSERT_TRUE(day.StartTill());
  ASSERT_TRUE(MainShows(day, mainwnd::kOffline)) << "no log-in panel after the restart";
  const SIZE wizard = day.Layout(wiz::kIds).Size();
  for (const RECT& r : day.Windows())
    EXPECT_FALSE(r.right - r.left == wizard.cx && r.bottom - r.top == wizard.cy) << "a wizard is shown";
  EXPECT_EQ(LineWith(day.Log().Lines(), startMark, "CDlgInitWizard::OnInitDialog"), std::string::npos)
      << "the wizard ran again";
  day.Shot("8-restarted");
  // The till remembers the user name; the cashier clears it, as LogIn types it whole.
  ClearUserName(day);
  LogIn(day);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  // The order list: the pager counts the day's orders.
  const std::optional<RECT> listButton = day.MainElement(kOrderListButton, mainwnd::kOnline);
  ASSERT_TRUE(listButton);
  day.Click(Centre(*listButton));
  const long long count = static_cast<long long>(ledger.orders.size());
  PagerReader pager(day, count + 20);
  ASSERT_TRUE(pager.Ready()) << "the order list's pager is not in its skin";
  // The list opens on the orders still to pay, deliver or receive; the cashier asks for all of them.
  const std::optional<RECT> all = day.ViewElement(orders::kIds, kAllStatusBox);
  const std::optional<RECT> query = day.ViewElement(orders::kIds, kQueryButton);
  ASSERT_TRUE(all && query);
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  if (!BoxTicked(day, orders::kCheckAllStatus, *all)) day.Click(Centre(*all));
  EXPECT_TRUE(day.WaitFor([&] { return BoxTicked(day, orders::kCheckAllStatus, *all); }, 10s))
      << "the box for every status does not tick";
  day.Click(Centre(*query));
  EXPECT_EQ(pager.WaitFor(count), count) << "the order list does not count the day's orders (-1: unread)";
  day.Shot("8-order-list");

  // Each order of the day found by its number; a number of no order finds nothing.
  const std::optional<RECT> field = day.ViewElement(orders::kIds, kNumberField);
  ASSERT_TRUE(field);
  std::vector<std::string> numbers;
  for (const DayOrder& order : ledger.orders)
    if (!order.number.empty()) numbers.push_back(win::ToUtf8(order.number));
  numbers.push_back("99999999999");
  size_t held = 0;
  for (const std::string& number : numbers) {
    SCOPED_TRACE("order number " + number);
    const long long holding = std::count_if(
        ledger.orders.begin(), ledger.orders.end(),
        [&](const DayOrder& o) { return win::ToUtf8(o.number).find(number) != std::string::npos; });
    day.WaitStill(day.ViewPanel(), 10s);
    SearchNumber(day, *field, *query, number, held);
    held = number.size();
    const long long found = pager.WaitFor(holding);
    EXPECT_EQ(found, holding);
    if (found != holding) day.Shot("8-failed-search");
    // Back to the whole day, so the next search changes the pager again.
    day.WaitStill(day.ViewPanel(), 10s);
    SearchNumber(day, *field, *query, "", held);
    held = 0;
    EXPECT_EQ(pager.WaitFor(count), count);
  }
}

void CheckDayStored(DayTill& day) {
  DayDatabase& db = day.Db();
  const DayLedger& ledger = day.Ledger();
  bool ok = false;

  // The day's orders and no other.
  const auto rows = db.Rows(
      L"SELECT id, oNumber, oPrice, oIsCancel, oStatus, oIsPaid, oPaidAmount FROM pelkOrder ORDER BY id",
      &ok);
  ASSERT_TRUE(ok);
  std::map<std::wstring, std::vector<std::wstring>> stored;
  for (const auto& row : rows) {
    EXPECT_TRUE(stored.emplace(row[1], row).second) << "order number stored twice: " << win::ToUtf8(row[1]);
    const bool known = std::any_of(ledger.orders.begin(), ledger.orders.end(),
                                   [&](const DayOrder& o) { return o.number == row[1]; });
    EXPECT_TRUE(known) << "an order the day did not make: id " << win::ToUtf8(row[0]) << " number "
                       << win::ToUtf8(row[1]) << " status " << win::ToUtf8(row[4]);
  }
  EXPECT_EQ(rows.size(), ledger.orders.size());

  for (const DayOrder& order : ledger.orders) {
    SCOPED_TRACE("order " + win::ToUtf8(order.number));
    const auto it = stored.find(order.number);
    if (it == stored.end()) {
      ADD_FAILURE() << "the order is not stored";
      continue;
    }
    const std::vector<std::wstring>& row = it->second;
    const std::wstring& id = row[0];
    EXPECT_EQ(std::stol(row[2]), order.total) << "its total";
    EXPECT_EQ(row[3] == L"1", order.cancelled) << "its cancel mark";
    if (order.cancelled) {
      EXPECT_EQ(row[4], L"BDELETE") << "its status";
    } else {
      EXPECT_NE(row[4], L"BDELETE") << "its status";
      EXPECT_EQ(row[5], L"1") << "paid";
      EXPECT_EQ(std::stol(row[6]), order.total) << "its paid amount";
    }
    EXPECT_EQ(db.Number(L"SELECT COUNT(*) FROM pelkOrderProduct WHERE opOrderId=" + id +
                        L" AND (opParentId IS NULL OR opParentId=0)"),
              order.lines)
        << "its lines";

    // What was paid, by kind.
    std::map<std::wstring, LONG> expected;
    for (const auto& [kind, amount] : order.paid)
      if (amount != 0) expected[kind] = amount;
    EXPECT_EQ(PaidByKind(db, id), expected) << "its payments by kind";
  }

  // No payment of an order the day did not make.
  std::wstring ids;
  for (const auto& [number, row] : stored) ids += (ids.empty() ? L"" : L",") + row[0];
  EXPECT_EQ(db.Number(L"SELECT COUNT(*) FROM pelkPayment" +
                      (ids.empty() ? std::wstring() : L" WHERE pOrderId NOT IN (" + ids + L")")),
            0)
      << "payments of other orders";

  // Every dish's salable stock: the first sync's and the day's changes.
  const auto products = db.Rows(L"SELECT id, pName, pSalableStock FROM pelkProduct ORDER BY id", &ok);
  ASSERT_TRUE(ok);
  EXPECT_FALSE(products.empty());
  for (const auto& p : products) {
    const UINT id = static_cast<UINT>(std::stoul(p[0]));
    const auto change = ledger.stockChange.find(id);
    EXPECT_EQ(std::stol(p[2]), kFirstSyncStock + (change != ledger.stockChange.end() ? change->second : 0))
        << "salable stock of " << win::ToUtf8(p[1]) << " (id " << id << ")";
  }
  for (const auto& [id, change] : ledger.stockChange)
    EXPECT_EQ(db.Number(L"SELECT COUNT(*) FROM pelkProduct WHERE id=" + std::to_wstring(id)), 1)
        << "the day changed the stock of product " << id << ", which is not stored";
}

}  // namespace cashier::daytest
