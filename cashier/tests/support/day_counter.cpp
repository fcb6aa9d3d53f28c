// Step two of the day: three orders at the counter in the order view, entered
// by a bar-code scanner's keys and by touch (the category bar and the product
// tiles, a dish with an option chosen in the add-product dialog and a set
// meal), paid by cash with change, by the member's stored value and by a
// WeChat pay code the cloud leaves undecided once. Each order is checked as
// stored and on its printed bill, and put in the ledger with the stock it took.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "cashier/skin_ids/dlg_add_order_product_ids.h"
#include "cashier/skin_ids/dlg_customer_pay_ids.h"
#include "cashier/skin_ids/dlg_input_customer_ids.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/skin_ids/dlg_wxmicro_pay_ids.h"
#include "cashier/skin_ids/ptp_ids.h"
#include "cashier/tests/support/day_till.h"
#include "platform/win/codepage.h"
#include "skin/api/qvs_api.h"
#include "testing/cups_jobs.h"
#include "testing/fake_cloud/demo_shop.h"
#include "testing/ui/ui_testing.h"

namespace cashier::daytest {
namespace {

namespace orderids = skin_ids::dlg_order_main;
namespace payids = skin_ids::dlg_order_pay;

// The demo menu's dishes this step sells (ids, in-store bar codes, prices in fen).
struct Dish {
  UINT id;  // the cloud's; the till keeps its own (LocalId)
  const char* barCode;
  LONG price;
};
constexpr Dish kDiSanXian{110, "2000000010106", 2400};  // 地三鲜
constexpr Dish kRice{117, "2000000010175", 300};        // 米饭
constexpr Dish kPancake{123, "2000000010236", 1000};    // 葱油饼
constexpr Dish kWater{127, "2000000010274", 300};       // 矿泉水
constexpr Dish kFriedRice{118, nullptr, 1800};          // 蛋炒饭: portion options, on the 主食 tile
constexpr Dish kTofu{115, nullptr, 1400};               // 皮蛋豆腐, on the 凉菜 tile
constexpr Dish kSetMeal{131, nullptr, 3000};            // 单人套餐, on the 主食 tile: its parts below
constexpr Dish kMealParts[] = {
    {108, nullptr, 0}, {117, nullptr, 0}, {126, nullptr, 0}};  // 番茄炒蛋, 米饭, 豆浆
constexpr LONG kLargePortion = 1000;                           // 大份 of the fried rice's 份量

constexpr char kMemberNumber[] = "88000001";
constexpr char kWeChatCode[] = "134567890123456789";

// The till's id of a dish of the cloud.
UINT LocalId(DayTill& day, const Dish& dish) {
  wchar_t guid[40];
  std::swprintf(guid, 40, L"DE30%04X%024X", 6u, dish.id);  // the demo cloud's product GUIDs
  return static_cast<UINT>(
      day.Db().Number(L"SELECT id FROM pelkProduct WHERE pGuid='" + std::wstring(guid) + L"'"));
}

long long Salable(DayTill& day, UINT product) {
  return day.Db().Number(L"SELECT pSalableStock FROM pelkProduct WHERE id=" + std::to_wstring(product));
}

// The order the view works on: the newest order row.
long long NewestOrder(DayTill& day) { return day.Db().Number(L"SELECT MAX(id) FROM pelkOrder"); }

long long LinesOf(DayTill& day, long long oid) {
  return day.Db().Number(L"SELECT COUNT(*) FROM pelkOrderProduct WHERE opOrderId=" + std::to_wstring(oid));
}

long long PaidOrders(DayTill& day) {
  return day.Db().Number(L"SELECT COUNT(*) FROM pelkOrder WHERE oIsPaid=1");
}

// Scans a code as the scanner's keys do (the product edit has the focus) and
// waits for its line in the order.
::testing::AssertionResult Scan(DayTill& day, const std::string& code, long long lines) {
  day.Type(code);
  day.Key(XK_Return);
  if (day.WaitFor([&] { return LinesOf(day, NewestOrder(day)) == lines; }))
    return ::testing::AssertionSuccess();
  day.Shot("failed-screen");
  return ::testing::AssertionFailure() << "the scan of " << code << " did not make line " << lines;
}

// The touch panel laid out here at the size the view gives it, and one of its
// skinned controls (the handle the engine's item calls take).
struct TouchPanel {
  HWND hwnd = nullptr;
  RECT onScreen{};  // where the panel stands on the screen
  void* Control(int id) const {
    void* control = nullptr;
    qvsGetWindowSkin(hwnd, static_cast<UINT>(id), &control);
    return control;
  }
  // An area of one of its controls (client coordinates of that control) on the screen.
  RECT OnScreen(int id, RECT r) const {
    MapWindowPoints(GetDlgItem(hwnd, id), hwnd, reinterpret_cast<POINT*>(&r), 2);
    OffsetRect(&r, onScreen.left, onScreen.top);
    return r;
  }
};

std::optional<TouchPanel> LayOutTouchPanel(DayTill& day) {
  const std::optional<RECT> panel =
      day.ViewElement(orderids::kIds, orderids::kTouchPanel, orderids::kTouchPanel);
  if (!panel) return std::nullopt;
  e2etest::SkinLayout& ptp = day.Layout(skin_ids::ptp::kIds);
  const SIZE size{panel->right - panel->left, panel->bottom - panel->top};
  if (ptp.Size().cx != size.cx || ptp.Size().cy != size.cy) ptp.Resize(size);
  return TouchPanel{ptp.Hwnd(), *panel};
}

// Where the touch panel's category bar puts the category's button: the bar
// laid out here with the till's categories in its order.
std::optional<RECT> CategoryButton(DayTill& day, const std::wstring& name) {
  const std::optional<TouchPanel> ptp = LayOutTouchPanel(day);
  if (!ptp) return std::nullopt;
  void* bar = ptp->Control(skin_ids::ptp::kBarCategories);
  if (bar == nullptr) return std::nullopt;
  qvsTBDeleteAllItems(bar);
  const auto rows = day.Db().Rows(
      L"SELECT id, pcName FROM pelkProductCategory WHERE COALESCE(pcParentId,0)=0 AND COALESCE(pcType,0)=0 "
      L"AND COALESCE(pcDelete,0)=0 AND COALESCE(pcHidden,0)=0 AND COALESCE(pcDisable,0)=0 ORDER BY pcIndex "
      L"DESC");
  void* wanted = nullptr;
  for (const auto& row : rows) {
    void* item =
        qvsTBInsertItem(bar, nullptr, nullptr, nullptr, (L"m" + row[0]).c_str(), nullptr, row[1].c_str(),
                        nullptr, nullptr, -1, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (row[1] == name) wanted = item;
  }
  pelk::testing::Pump();
  RECT r{};
  if (wanted == nullptr || qvsTBGetItemPos(bar, wanted, &r) != QVS_OK || IsRectEmpty(&r)) return std::nullopt;
  return ptp->OnScreen(skin_ids::ptp::kBarCategories, r);
}

// The product tile at `index` of the shown category: that many tiles put in
// the grid laid out here, the last one measured.
std::optional<RECT> Tile(DayTill& day, int index) {
  if (index < 0) return std::nullopt;
  const std::optional<TouchPanel> ptp = LayOutTouchPanel(day);
  if (!ptp) return std::nullopt;
  void* grid = ptp->Control(skin_ids::ptp::kGridProducts);
  if (grid == nullptr) return std::nullopt;
  qvsGridDeleteAllItems(grid);
  void* tile = nullptr;
  for (int i = 0; i <= index; ++i) {
    const std::wstring id = L"p" + std::to_wstring(i);
    tile = qvsGridInsertItem(grid, skin_ids::ptp::kTileTemplate, nullptr, id.c_str(), L"text", L"tile",
                             nullptr, nullptr, nullptr, L"");
  }
  pelk::testing::Pump();
  RECT r{};
  if (tile == nullptr ||
      qvsGetElementClientPos(qvsGridGetItemElement(grid, tile), &r, nullptr, 0) != QVS_OK || IsRectEmpty(&r))
    return std::nullopt;
  return ptp->OnScreen(skin_ids::ptp::kGridProducts, r);
}

// The position of the product among its category's tiles (in the till's order: as they were made).
int TileIndex(DayTill& day, const std::wstring& category, const Dish& dish) {
  const UINT product = LocalId(day, dish);
  const auto rows = day.Db().Rows(
      L"SELECT p.id FROM pelkProduct p, pelkProductCategoryMap m, pelkProductCategory k WHERE "
      L"m.pcmProductId=p.id AND m.pcmCategoryId=k.id AND m.pcmDelete=0 AND p.pDelete=0 AND k.pcName='" +
      category + L"' ORDER BY p.created_at, p.id");
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i][0] == std::to_wstring(product)) return static_cast<int>(i);
  return -1;
}

// F6 from the order view: the member card asked for; none (Escape) or the member's number.
::testing::AssertionResult ToPayView(DayTill& day, const char* member) {
  day.Key(XK_F6);
  const std::optional<RECT> ask = day.WaitWindow(skin_ids::dlg_input_customer::kIds);
  if (!ask) return ::testing::AssertionFailure() << "F6 asked for no member card";
  if (member == nullptr) {
    day.Key(XK_Escape);
  } else {
    day.TypeInto(
        day.ControlAt(skin_ids::dlg_input_customer::kIds, *ask, skin_ids::dlg_input_customer::kEditCard),
        member);
    // Only the cloud knows the member: the dialog asks it and swallows Enter until the answer came. The
    // floating message that says so stands over the member's rows (and so does the one telling the
    // answer), so what shows there tells nothing: the dialog's own word that the lookup ended does.
    day.MarkLog();
    day.Key(XK_Return);  // looks the card up
    if (!day.WaitLogged("CDlgInputCustomer::OnFileTaskNotify,customer task end:ret=0"))
      return ::testing::AssertionFailure() << "the cloud's member lookup did not end";
    day.Shot("2-member-found");
    day.Key(XK_Return);  // takes the member shown
  }
  const bool closed = day.WaitFor([&] {
    const std::vector<RECT> shown = day.Windows();
    return std::none_of(shown.begin(), shown.end(), [&](const RECT& r) { return EqualRect(&r, &*ask); });
  });
  if (!closed) return ::testing::AssertionFailure() << "the member dialog stays";
  const std::optional<RECT> pay = day.ViewElement(payids::kIds, payids::kKeyPay);
  if (!pay) return ::testing::AssertionFailure() << "no pay key in the layout";
  // The pay view is up once its keypad stands where the layout puts it, and ready once it settled (its
  // pay kinds are enabled as it loads the order).
  const bool shown =
      day.WaitFor([&] { return e2etest::InkIn(day.Screen(), *pay) > 50; }) && day.WaitStill(day.ViewPanel());
  if (!shown) day.Shot("failed-screen");
  return shown ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no pay view";
}

::testing::AssertionResult WaitPaid(DayTill& day, long long paidBefore) {
  if (day.WaitFor([&] { return PaidOrders(day) == paidBefore + 1; })) return ::testing::AssertionSuccess();
  day.Shot("failed-screen");
  return ::testing::AssertionFailure() << "the order was not paid";
}

// The order as stored: its row, lines and payments, checked and put in the ledger.
void ExpectStored(DayTill& day, long long oid, LONG total, const std::map<std::wstring, LONG>& paid,
                  const std::map<UINT, int>& sold) {
  const std::wstring id = std::to_wstring(oid);
  const auto order =
      day.Db().Rows(L"SELECT oNumber, oPrice, oIsPaid, oPaidAmount FROM pelkOrder WHERE id=" + id);
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0][1], std::to_wstring(total));
  EXPECT_EQ(order[0][2], L"1");
  EXPECT_EQ(order[0][3], std::to_wstring(total));
  const auto lines = day.Db().Rows(
      L"SELECT opProductId, opCount, opIsPaid, opParentId FROM pelkOrderProduct WHERE opOrderId=" + id);
  std::map<UINT, int> counted;
  int ownLines = 0;  // set-meal sub lines (with a parent) not counted
  for (const auto& line : lines) {
    if (line[3].empty() || line[3] == L"0") ++ownLines;
    counted[static_cast<UINT>(std::stoul(line[0]))] += std::stoi(line[1]);
    EXPECT_EQ(line[2], L"1") << "line of product " << win::ToUtf8(line[0]) << " not paid";
  }
  EXPECT_EQ(counted, sold);
  // Payments by the summary's names; cash is booked at what the order cost, the change given back.
  static const std::map<std::wstring, std::wstring> kNames{
      {L"CASH", L"现金"}, {L"CUSTOMERPAY", L"会员卡"}, {L"WEIXIN", L"微信"}};
  std::map<std::wstring, LONG> booked;
  for (const auto& pay : day.Db().Rows(L"SELECT pMethod, pTotalFee FROM pelkPayment WHERE pOrderId=" + id)) {
    const auto name = kNames.find(pay[0]);
    booked[name != kNames.end() ? name->second : pay[0]] += std::stol(pay[1]);
  }
  EXPECT_EQ(booked, paid);
  DayOrder entry;
  entry.number = order[0][0];
  entry.total = total;
  entry.paid = paid;
  entry.lines = ownLines;
  day.Ledger().orders.push_back(entry);
  for (const auto& [product, count] : sold) day.Ledger().stockChange[product] -= count;
}

std::string Money(LONG fen) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld", static_cast<long>(fen / 100), static_cast<long>(fen % 100));
  return text;
}

// A line of the text holding every one of the parts.
bool HasLine(const std::string& text, const std::vector<std::string>& parts) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (std::all_of(parts.begin(), parts.end(),
                    [&](const std::string& p) { return line.find(p) != std::string::npos; }))
      return true;
    start = end + 1;
  }
  return false;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t first = line.find_first_not_of(' ');
    lines.push_back(first == std::string::npos ? std::string() : line.substr(first));
    start = end + 1;
  }
  return lines;
}

// The payment row: its kind's name (which may wrap in its narrow column onto
// the next line) and the amount.
bool HasPayment(const std::string& text, const std::string& kind, const std::string& amount) {
  const std::vector<std::string> lines = Lines(text);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].find(amount) == std::string::npos) continue;
    for (size_t cut = kind.size(); cut > 0; --cut)
      if (lines[i].compare(0, cut, kind, 0, cut) == 0 &&
          (cut == kind.size() || lines[i + 1].compare(0, kind.size() - cut, kind, cut) == 0))
        return true;
  }
  return false;
}

// The order's bill among the jobs the printer got after the mark (kitchen
// tickets may come too): its dishes, total, the payment by its kind and what
// was received.
void ExpectBill(int mark, const std::vector<const wchar_t*>& dishes, LONG total, const std::wstring& kind,
                LONG paid) {
  std::string bill;
  for (int n = mark + 1; bill.empty(); ++n) {
    const std::string file = pelk::testing::WaitForCupsJobFile(n, 30000);
    if (file.empty()) break;
    const std::string text = pelk::testing::ReadPdfText(file);
    if (text.find("消费清单") != std::string::npos) bill = text;
  }
  ASSERT_FALSE(bill.empty()) << "no bill printed after job " << mark;
  for (const wchar_t* dish : dishes)
    EXPECT_NE(bill.find(win::ToUtf8(dish)), std::string::npos) << win::ToUtf8(dish) << " not on the bill:\n"
                                                               << bill;
  EXPECT_TRUE(HasLine(bill, {"总价", Money(total)})) << bill;
  EXPECT_TRUE(HasPayment(bill, win::ToUtf8(kind), Money(paid))) << bill;
  EXPECT_TRUE(HasLine(bill, {"实收", Money(paid)})) << bill;
}

// Back from the paid pay view to the order view, which holds the next customer's new order.
void NewOrder(DayTill& day) {
  const std::optional<RECT> back = day.ViewElement(payids::kIds, L"group_top/btn_return");
  ASSERT_TRUE(back);
  day.Click(Centre(*back));
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
}

void CashSale(DayTill& day) {
  const long long paidBefore = PaidOrders(day);
  ASSERT_TRUE(Scan(day, kDiSanXian.barCode, 1));
  ASSERT_TRUE(Scan(day, kRice.barCode, 2));
  const long long oid = NewestOrder(day);
  day.Shot("2-cash-order");
  ASSERT_TRUE(ToPayView(day, nullptr));
  // 50 on the keypad for 27.00: 23.00 change.
  for (const wchar_t* key : {payids::kKey5, payids::kKey0}) {
    const std::optional<RECT> at = day.ViewElement(payids::kIds, key);
    ASSERT_TRUE(at);
    day.Click(Centre(*at));
  }
  const std::optional<RECT> received = day.ViewElement(payids::kIds, payids::kReceiveEdit);
  ASSERT_TRUE(received);
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("2-cash-pay");
  const int bills = pelk::testing::LastCupsJobNumber();
  day.Click(Centre(*day.ViewElement(payids::kIds, payids::kKeyPay)));
  // The change is told in a box the cashier confirms.
  day.WaitStill(day.ViewPanel(), 10s);
  day.Shot("2-cash-change");
  day.Key(XK_Return);
  ASSERT_TRUE(WaitPaid(day, paidBefore));
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("2-cash-paid");
  ExpectStored(day, oid, 2700, {{L"现金", 2700}}, {{LocalId(day, kDiSanXian), 1}, {LocalId(day, kRice), 1}});
  // The cash is booked (and billed) at what the order cost; the change is not on the bill.
  ExpectBill(bills, {L"地三鲜", L"米饭"}, 2700, L"现金", 2700);
}

// Where the add-product dialog standing at `dlg` shows an option of the dish's
// attribute: its row made here in the dialog's layout as the dialog makes it.
std::optional<RECT> OptionAt(DayTill& day, const RECT& dlg, const wchar_t* attribute,
                             const std::vector<const wchar_t*>& options, const wchar_t* option) {
  namespace addids = skin_ids::dlg_add_order_product;
  e2etest::SkinLayout& layout = day.Layout(addids::kIds);
  const HWND hwnd = layout.Hwnd();
  void* row = nullptr;
  if (qvsFindElement(hwnd, nullptr, attribute, nullptr, &row) != QVS_OK || row == nullptr) {
    if (qvsCreateElement(hwnd, nullptr, addids::kAttributeRow, QVS_ELMTYPE_GROUP, attribute,
                         addids::kAttributeRows, &row) != QVS_OK)
      return std::nullopt;
    void* values = nullptr;
    qvsFindElement(hwnd, nullptr, L"propvals", row, &values);
    for (const wchar_t* name : options) {
      void* element = nullptr;
      const std::wstring id = std::wstring(attribute) + L"." + name;
      qvsCreateElement(hwnd, nullptr, addids::kAttributeOption, QVS_ELMTYPE_GROUP, id.c_str(), values,
                       &element);
      if (element != nullptr) qvsSetElementProp(element, L"text", name, nullptr, 0);
    }
  }
  const std::wstring path =
      L"propline/" + std::wstring(attribute) + L"/propvals/" + attribute + L"." + option;
  return day.ElementAt(addids::kIds, dlg, path.c_str());
}

// A tile of the touch panel clicked: the add-product dialog it opens, shown and taking the keys.
std::optional<RECT> OpenTile(DayTill& day, const wchar_t* category, const Dish& dish) {
  const std::optional<RECT> tile = Tile(day, TileIndex(day, category, dish));
  EXPECT_TRUE(tile) << "no tile of product " << dish.id;
  if (!tile) return std::nullopt;
  day.Click(Centre(*tile));
  const std::optional<RECT> dlg = day.WaitWindow(skin_ids::dlg_add_order_product::kIds);
  EXPECT_TRUE(dlg) << "no add-product dialog for product " << dish.id;
  if (!dlg) return std::nullopt;
  EXPECT_TRUE(day.WaitFocus(*dlg)) << "the add-product dialog does not take the keys";
  day.WaitStill(*dlg, 10s);
  return dlg;
}

// The add-product dialog's OK tapped, as at a touch till.
::testing::AssertionResult TapOk(DayTill& day, const RECT& dlg) {
  const std::optional<RECT> ok =
      day.ElementAt(skin_ids::dlg_add_order_product::kIds, dlg, skin_ids::dlg_add_order_product::kOk);
  if (!ok) return ::testing::AssertionFailure() << "no OK in the add-product dialog's layout";
  day.Click(Centre(*ok));
  return ::testing::AssertionSuccess();
}

void MemberCardSale(DayTill& day) {
  const long long paidBefore = PaidOrders(day);
  const long long last = NewestOrder(day);
  long long oid = 0;
  auto lines = [&](long long n) {
    return day.WaitFor([&] {
      oid = NewestOrder(day);
      return oid > last && LinesOf(day, oid) == n;
    });
  };
  // By touch: 主食, the fried rice in its large portion (the add-product dialog's option).
  ASSERT_TRUE(ShowCategory(day, L"主食"));
  day.Shot("2-member-staples");
  std::optional<RECT> dlg = OpenTile(day, L"主食", kFriedRice);
  ASSERT_TRUE(dlg);
  const std::optional<RECT> large = OptionAt(day, *dlg, L"portion", {L"标准", L"大份"}, L"大份");
  ASSERT_TRUE(large);
  day.Click(Centre(*large));
  ASSERT_TRUE(day.WaitStill(*dlg));
  day.Shot("2-member-option");
  // The keys stay in the dialog after the click on the option: Enter is its OK.
  day.Key(XK_Return);
  ASSERT_TRUE(lines(1)) << "the fried rice was not added";
  // The set meal: one line of its own and a sub line for each part.
  dlg = OpenTile(day, L"主食", kSetMeal);
  ASSERT_TRUE(dlg);
  day.Shot("2-member-set-meal");
  ASSERT_TRUE(TapOk(day, *dlg));
  ASSERT_TRUE(lines(2 + std::size(kMealParts))) << "the set meal and its parts were not added";
  // 凉菜, the tofu.
  ASSERT_TRUE(ShowCategory(day, L"凉菜"));
  dlg = OpenTile(day, L"凉菜", kTofu);
  ASSERT_TRUE(dlg);
  ASSERT_TRUE(TapOk(day, *dlg));
  ASSERT_TRUE(lines(3 + std::size(kMealParts))) << "the tofu was not added";
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("2-member-order");
  const auto attribute =
      day.Db().Rows(L"SELECT opAttribute, opTotalPrice FROM pelkOrderProduct WHERE opProductId=" +
                    std::to_wstring(LocalId(day, kFriedRice)) + L" AND opOrderId=" + std::to_wstring(oid));
  ASSERT_EQ(attribute.size(), 1u);
  EXPECT_NE(attribute[0][0].find(L"大份"), std::wstring::npos)
      << "the fried rice's portion is not on its line";
  EXPECT_EQ(attribute[0][1], std::to_wstring(kFriedRice.price + kLargePortion));

  const long balance = day.Shop().MemberBalance(kMemberNumber);
  ASSERT_TRUE(ToPayView(day, kMemberNumber));
  const std::optional<RECT> card = day.ViewElement(payids::kIds, L"group_right/paykinds/btn_customer");
  ASSERT_TRUE(card);
  const int bills = pelk::testing::LastCupsJobNumber();
  day.Click(Centre(*card));
  const std::optional<RECT> pay = day.WaitWindow(skin_ids::dlg_customer_pay::kIds);
  ASSERT_TRUE(pay) << "no member card dialog";
  ASSERT_TRUE(day.WaitStill(*pay));
  day.Shot("2-member-pay");
  day.Click(Centre(day.ControlAt(skin_ids::dlg_customer_pay::kIds, *pay, skin_ids::dlg_customer_pay::kOk)));
  ASSERT_TRUE(WaitPaid(day, paidBefore));
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("2-member-paid");
  const LONG total = kFriedRice.price + kLargePortion + kSetMeal.price + kTofu.price;
  EXPECT_EQ(day.Shop().MemberBalance(kMemberNumber), balance - total);
  std::map<UINT, int> sold{
      {LocalId(day, kFriedRice), 1}, {LocalId(day, kSetMeal), 1}, {LocalId(day, kTofu), 1}};
  for (const Dish& part : kMealParts) sold[LocalId(day, part)] += 1;
  ExpectStored(day, oid, total, {{L"会员卡", total}}, sold);
  ExpectBill(bills, {L"蛋炒饭,大份", L"单人套餐", L"番茄炒蛋", L"皮蛋豆腐"}, total, L"会员卡", total);
}

void WeChatSale(DayTill& day) {
  const long long paidBefore = PaidOrders(day);
  ASSERT_TRUE(Scan(day, kPancake.barCode, 1));
  ASSERT_TRUE(Scan(day, kWater.barCode, 2));
  const long long oid = NewestOrder(day);
  ASSERT_TRUE(ToPayView(day, nullptr));
  const std::optional<RECT> wx = day.ViewElement(payids::kIds, L"group_right/paykinds/btn_wxpay");
  ASSERT_TRUE(wx);
  day.Shop().WxPayUndecidedNext(1);
  const int queries = day.Shop().Requests("/wxpay/query");
  const int bills = pelk::testing::LastCupsJobNumber();
  day.Click(Centre(*wx));
  const std::optional<RECT> dlg = day.WaitWindow(skin_ids::dlg_wxmicro_pay::kIds);
  ASSERT_TRUE(dlg) << "no WeChat pay dialog";
  ASSERT_TRUE(day.WaitStill(*dlg));
  // The customer's pay code, as the scanner types it.
  day.Type(kWeChatCode);
  day.Shot("2-wechat-code");
  day.Key(XK_Return);
  ASSERT_TRUE(WaitPaid(day, paidBefore));
  EXPECT_EQ(day.Shop().Requests("/wxpay/query"), queries + 1) << "the undecided payment was not asked after";
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("2-wechat-paid");
  const LONG total = kPancake.price + kWater.price;
  ExpectStored(day, oid, total, {{L"微信", total}}, {{LocalId(day, kPancake), 1}, {LocalId(day, kWater), 1}});
  ExpectBill(bills, {L"葱油饼", L"矿泉水"}, total, L"微信", total);
}

}  // namespace

::testing::AssertionResult ShowCategory(DayTill& day, const wchar_t* name) {
  const std::optional<RECT> button = CategoryButton(day, name);
  if (!button) return ::testing::AssertionFailure() << "no category button " << win::ToUtf8(name);
  day.Click(Centre(*button));
  if (!day.WaitStill(day.ViewPanel())) return ::testing::AssertionFailure() << "the view does not settle";
  return ::testing::AssertionSuccess();
}

void CounterSales(DayTill& day) {
  std::map<UINT, long long> before;
  for (const Dish& d : {kDiSanXian, kRice, kPancake, kWater, kFriedRice, kTofu, kSetMeal})
    before[LocalId(day, d)] = Salable(day, LocalId(day, d));
  for (const Dish& d : kMealParts) before[LocalId(day, d)] = Salable(day, LocalId(day, d));
  const std::map<UINT, int> ledgerBefore = day.Ledger().stockChange;
  CashSale(day);
  if (::testing::Test::HasFatalFailure()) return;
  NewOrder(day);
  if (::testing::Test::HasFatalFailure()) return;
  WeChatSale(day);
  if (::testing::Test::HasFatalFailure()) return;
  NewOrder(day);
  if (::testing::Test::HasFatalFailure()) return;
  MemberCardSale(day);
  if (::testing::Test::HasFatalFailure()) return;
  // What the ledger says the step sold, the salable stock lost (set-meal parts too).
  for (const auto& [product, count] : before) {
    const auto was = ledgerBefore.find(product);
    const int change = day.Ledger().stockChange[product] - (was != ledgerBefore.end() ? was->second : 0);
    EXPECT_LT(change, 0) << "product " << product << " not sold";
    EXPECT_EQ(Salable(day, product), count + change) << "product " << product;
  }
}

}  // namespace cashier::daytest
