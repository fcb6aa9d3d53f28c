// Step two of the day: three orders at the counter in the order view, entered
// by a bar-code scanner's keys and by touch (the category bar and the product
// tiles, a dish with options through the add-product dialog), paid by cash
// with change, by the member's stored value and by a WeChat pay code the
// cloud leaves undecided once. Each order is checked as stored and put in the
// ledger with the stock it took.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "cashier/skin_ids/dlg_add_order_product.h"
#include "cashier/skin_ids/dlg_customer_pay.h"
#include "cashier/skin_ids/dlg_input_customer.h"
#include "cashier/skin_ids/dlg_order_main.h"
#include "cashier/skin_ids/dlg_order_pay.h"
#include "cashier/skin_ids/dlg_wxmicro_pay.h"
#include "cashier/skin_ids/ptp.h"
#include "cashier/tests/support/day_till.h"
#include "platform/win/codepage.h"
#include "skin/api/qvs_api.h"
#include "testing/fake_cloud/demo_shop.h"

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

constexpr char kMemberNumber[] = "88000001";
constexpr char kWeChatCode[] = "134567890123456789";

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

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

// A control of a skin dialog standing at `window` on the screen (by its id in the layout made here).
RECT ControlOn(DayTill& day, const skin_ids::SkinWindowIds& ids, const RECT& window, int id) {
  const HWND hwnd = day.Layout(ids).Hwnd();
  RECT r{}, origin{};
  GetWindowRect(GetDlgItem(hwnd, id), &r);
  GetWindowRect(hwnd, &origin);
  OffsetRect(&r, window.left - origin.left, window.top - origin.top);
  return r;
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

// Where the touch panel's category bar puts the category's button: the bar
// laid out here at the panel's size with the till's categories in its order.
std::optional<RECT> CategoryButton(DayTill& day, const std::wstring& name) {
  const std::optional<RECT> panel =
      day.ViewElement(orderids::kIds, orderids::kTouchPanel, orderids::kTouchPanel);
  if (!panel) return std::nullopt;
  e2etest::SkinLayout& ptp = day.Layout(skin_ids::ptp::kIds);
  ptp.Resize(SIZE{panel->right - panel->left, panel->bottom - panel->top});
  const HWND bar = GetDlgItem(ptp.Hwnd(), skin_ids::ptp::kBarCategories);
  qvsTBDeleteAllItems(bar);
  bool ok = true;
  const auto rows = day.Db().Rows(
      L"SELECT id, pcName FROM pelkProductCategory WHERE pcParentId=0 AND pcDelete=0 AND pcHidden=0 AND "
      L"pcDisable=0 ORDER BY pcIndex DESC",
      &ok);
  void* wanted = nullptr;
  for (const auto& row : rows) {
    void* item =
        qvsTBInsertItem(bar, nullptr, nullptr, nullptr, (L"m" + row[0]).c_str(), nullptr, row[1].c_str(),
                        nullptr, nullptr, -1, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (row[1] == name) wanted = item;
  }
  RECT r{};
  if (wanted == nullptr || !qvsTBGetItemPos(bar, wanted, &r)) return std::nullopt;
  MapWindowPoints(bar, ptp.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
  OffsetRect(&r, panel->left, panel->top);
  return r;
}

// The product tile at `index` of the shown category (the grid's cells, in the till's order).
std::optional<RECT> Tile(DayTill& day, int index) {
  const std::optional<RECT> panel =
      day.ViewElement(orderids::kIds, orderids::kTouchPanel, orderids::kTouchPanel);
  if (!panel) return std::nullopt;
  e2etest::SkinLayout& ptp = day.Layout(skin_ids::ptp::kIds);
  ptp.Resize(SIZE{panel->right - panel->left, panel->bottom - panel->top});
  RECT grid{};
  GetWindowRect(GetDlgItem(ptp.Hwnd(), skin_ids::ptp::kGridProducts), &grid);
  RECT origin{};
  GetWindowRect(ptp.Hwnd(), &origin);
  OffsetRect(&grid, panel->left - origin.left, panel->top - origin.top);
  // The grid's cells: 104x92 with 8 between them, from a margin of 8.
  constexpr int kW = 104, kH = 92, kGap = 8, kMargin = 8;
  const int columns = std::max(1, static_cast<int>((grid.right - grid.left - kMargin) / (kW + kGap)));
  const int left = grid.left + kMargin + (index % columns) * (kW + kGap);
  const int top = grid.top + kMargin + (index / columns) * (kH + kGap);
  return RECT{left, top, left + kW, top + kH};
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
        ControlOn(day, skin_ids::dlg_input_customer::kIds, *ask, skin_ids::dlg_input_customer::kEditCard),
        member);
    day.Key(XK_Return);  // looks the card up
    const std::optional<RECT> name =
        day.ElementAt(skin_ids::dlg_input_customer::kIds, *ask, skin_ids::dlg_input_customer::kNameText);
    if (name) day.WaitFor([&] { return e2etest::InkIn(day.Screen(), *name) > 20; }, 20s);
    day.Shot("2-member-found");
    day.Key(XK_Return);  // takes the member shown
  }
  const std::optional<RECT> pay = day.ViewElement(payids::kIds, payids::kKeyPay);
  if (!pay) return ::testing::AssertionFailure() << "no pay key in the layout";
  // The pay view is up once its keypad stands where the layout puts it.
  const bool shown = day.WaitFor([&] { return e2etest::InkIn(day.Screen(), *pay) > 50; });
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
  day.Click(Centre(*day.ViewElement(payids::kIds, payids::kKeyPay)));
  // The change is told in a box the cashier confirms.
  day.WaitStill(day.ViewPanel(), 10s);
  day.Shot("2-cash-change");
  day.Key(XK_Return);
  ASSERT_TRUE(WaitPaid(day, paidBefore));
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("2-cash-paid");
  ExpectStored(day, oid, 2700, {{L"现金", 2700}}, {{LocalId(day, kDiSanXian), 1}, {LocalId(day, kRice), 1}});
}

void MemberCardSale(DayTill& day) {
  const long long paidBefore = PaidOrders(day);
  const long long last = NewestOrder(day);
  long long oid = 0;
  // By touch: 主食, the fried rice (its options in the add-product dialog), then 凉菜, the tofu.
  const std::optional<RECT> staples = CategoryButton(day, L"主食");
  ASSERT_TRUE(staples);
  day.Click(Centre(*staples));
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  const std::optional<RECT> rice = Tile(day, TileIndex(day, L"主食", kFriedRice));
  ASSERT_TRUE(rice);
  day.Click(Centre(*rice));
  const std::optional<RECT> options = day.WaitWindow(skin_ids::dlg_add_order_product::kIds);
  ASSERT_TRUE(options) << "no add-product dialog for a dish with options";
  ASSERT_TRUE(day.WaitStill(*options));
  day.Shot("2-member-options");
  day.Key(XK_Return);
  // The new order is stored with its first line.
  ASSERT_TRUE(day.WaitFor([&] {
    oid = NewestOrder(day);
    return oid > last && LinesOf(day, oid) == 1;
  })) << "the fried rice was not added";
  const std::optional<RECT> cold = CategoryButton(day, L"凉菜");
  ASSERT_TRUE(cold);
  day.Click(Centre(*cold));
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  const std::optional<RECT> tofu = Tile(day, TileIndex(day, L"凉菜", kTofu));
  ASSERT_TRUE(tofu);
  day.Click(Centre(*tofu));
  ASSERT_TRUE(day.WaitFor([&] { return LinesOf(day, oid) == 2; })) << "the tofu was not added";
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("2-member-order");
  const auto attribute =
      day.Db().Rows(L"SELECT opAttribute FROM pelkOrderProduct WHERE opProductId=" +
                    std::to_wstring(LocalId(day, kFriedRice)) + L" AND opOrderId=" + std::to_wstring(oid));
  ASSERT_EQ(attribute.size(), 1u);
  EXPECT_FALSE(attribute[0][0].empty()) << "the fried rice's portion is not on its line";

  const long balance = day.Shop().MemberBalance(kMemberNumber);
  ASSERT_TRUE(ToPayView(day, kMemberNumber));
  const std::optional<RECT> card = day.ViewElement(payids::kIds, L"group_right/paykinds/btn_customer");
  ASSERT_TRUE(card);
  day.Click(Centre(*card));
  const std::optional<RECT> dlg = day.WaitWindow(skin_ids::dlg_customer_pay::kIds);
  ASSERT_TRUE(dlg) << "no member card dialog";
  ASSERT_TRUE(day.WaitStill(*dlg));
  day.Shot("2-member-pay");
  day.Click(Centre(ControlOn(day, skin_ids::dlg_customer_pay::kIds, *dlg, skin_ids::dlg_customer_pay::kOk)));
  ASSERT_TRUE(WaitPaid(day, paidBefore));
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  day.Shot("2-member-paid");
  const LONG total = kFriedRice.price + kTofu.price;
  EXPECT_EQ(day.Shop().MemberBalance(kMemberNumber), balance - total);
  ExpectStored(day, oid, total, {{L"会员卡", total}},
               {{LocalId(day, kFriedRice), 1}, {LocalId(day, kTofu), 1}});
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
}

}  // namespace

void CounterSales(DayTill& day) {
  std::map<UINT, long long> before;
  for (const Dish& d : {kDiSanXian, kRice, kPancake, kWater, kFriedRice, kTofu})
    before[LocalId(day, d)] = Salable(day, LocalId(day, d));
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
  // Each dish sold once: its salable stock one less.
  for (const auto& [product, count] : before)
    EXPECT_EQ(Salable(day, product), count - 1) << "product " << product;
}

}  // namespace cashier::daytest
