// Step five of the day, the back office: an order scanned at the counter and
// cancelled gives its stock back; a new member is registered and their card
// recharged in cash, its bill printed; a dish's stock is set in the product
// view and the order view's tile shows it.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

#include "cashier/skin_ids/customer_info_ids.h"
#include "cashier/skin_ids/dlg_cash_pay_ids.h"
#include "cashier/skin_ids/dlg_change_product_stock_ids.h"
#include "cashier/skin_ids/dlg_customer_main_ids.h"
#include "cashier/skin_ids/dlg_customer_recharge_ids.h"
#include "cashier/skin_ids/dlg_edit_customer_ids.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_product_main_ids.h"
#include "cashier/skin_ids/dlg_product_manager_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/day_till.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"
#include "testing/fake_cloud/demo_shop.h"

namespace cashier::daytest {

namespace {

namespace order = skin_ids::dlg_order_main;
namespace member = skin_ids::customer_info;
namespace edit = skin_ids::dlg_edit_customer;
namespace recharge = skin_ids::dlg_customer_recharge;
namespace cash = skin_ids::dlg_cash_pay;
namespace products = skin_ids::dlg_product_manager;
namespace stock = skin_ids::dlg_change_product_stock;

constexpr wchar_t kButtonOrder[] = L"online/maintool/button_order";
constexpr wchar_t kButtonCustomer[] = L"online/maintool/button_customer";
// The product list's page stands under the view's tab strip.
constexpr int kTabStrip = 52;

// The dish scanned and cancelled, and the dish whose stock is set: neither has options, so a
// scan adds it at once; the second is on the touch panel's first category.
constexpr wchar_t kCancelledDish[] = L"葱油饼";
constexpr wchar_t kStockedDish[] = L"矿泉水";
constexpr wchar_t kStockedCategory[] = L"饮品";
constexpr char kStockedPinyin[] =
    "kuangquanshui";  // the search takes pinyin: no Chinese from a keyboard here
constexpr int kNewStock = 57;

constexpr char kMemberName[] = "Day Member";
constexpr char kMemberMobile[] = "13912345678";
constexpr long kRechargeFen = 10000;  // the 100 yuan preset

std::wstring Quote(const wchar_t* text) { return std::wstring(L"'") + text + L"'"; }

// Clicks a tool-bar button of the main window and waits for the view to settle.
::testing::AssertionResult ShowView(DayTill& day, const wchar_t* button) {
  const std::optional<RECT> r = day.MainElement(button, skin_ids::main_window::kOnline);
  if (!r) return ::testing::AssertionFailure() << "no tool-bar button " << win::ToUtf8(button);
  day.Click(Centre(*r));
  if (!day.WaitStill(day.ViewPanel())) return ::testing::AssertionFailure() << "the view never settled";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClickElement(DayTill& day, const skin_ids::SkinWindowIds& ids, const RECT& window,
                                        const wchar_t* path) {
  const std::optional<RECT> r = day.ElementAt(ids, window, path);
  if (!r) return ::testing::AssertionFailure() << "no element " << win::ToUtf8(path);
  day.Click(Centre(*r));
  return ::testing::AssertionSuccess();
}

long long Stock(DayTill& day, const wchar_t* dish) {
  return day.Db().Number(L"SELECT pSalableStock FROM pelkProduct WHERE pName=" + Quote(dish));
}

// 1: a dish scanned into a new order, the order cancelled: the stock is back.
void CancelWithStockBack(DayTill& day) {
  StartNewOrder(day);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const auto product = day.Db().Rows(L"SELECT id, pBarcode, pSalableStock FROM pelkProduct WHERE pName=" +
                                     Quote(kCancelledDish));
  ASSERT_EQ(product.size(), 1u);
  const std::wstring productId = product[0][0];
  const long long before = std::stoll(product[0][2]);
  const long long lastOrder = day.Db().Number(L"SELECT COALESCE(MAX(id),0) FROM pelkOrder");

  day.Type(win::ToUtf8(product[0][1]));
  day.Key(XK_Return);
  std::wstring orderId;
  ASSERT_TRUE(day.WaitFor([&] {
    const auto rows = day.Db().Rows(L"SELECT opOrderId FROM pelkOrderProduct WHERE opProductId=" + productId +
                                    L" AND opOrderId>" + std::to_wstring(lastOrder));
    if (!rows.empty()) orderId = rows[0][0];
    return !orderId.empty();
  })) << "the scanned dish made no order line";
  EXPECT_TRUE(day.WaitFor([&] { return Stock(day, kCancelledDish) == before - 1; }))
      << "the scanned dish took no stock";
  day.Shot("5-order-scanned");

  const std::optional<RECT> cancel = day.ViewElement(order::kIds, L"actions/keys/btn_cancel");
  ASSERT_TRUE(cancel);
  const size_t shown = day.Windows().size();
  day.Click(Centre(*cancel));
  // An order with a line goes only once the cashier confirms.
  std::vector<RECT> windows;
  ASSERT_TRUE(day.WaitFor([&] {
    windows = day.Windows();
    return windows.size() > shown;
  })) << "no cancel question";
  ASSERT_TRUE(day.WaitFocus(windows.back())) << "the cancel question takes no keys";
  day.Shot("5-order-cancel-question");
  day.Key(XK_Return);
  ASSERT_TRUE(day.WaitFor([&] {
    return day.Db().Number(L"SELECT oIsCancel FROM pelkOrder WHERE id=" + orderId) == 1;
  })) << "the order is not stored as cancelled";
  EXPECT_TRUE(day.WaitFor([&] { return Stock(day, kCancelledDish) == before; }))
      << "the cancel did not give the stock back: " << Stock(day, kCancelledDish) << " of " << before;
  const auto stored = day.Db().Rows(L"SELECT oNumber, oPrice, oStatus FROM pelkOrder WHERE id=" + orderId);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][2], L"BDELETE");
  EXPECT_EQ(day.Db().Number(L"SELECT COUNT(*) FROM pelkPayment WHERE pOrderId=" + orderId), 0);
  day.WaitStill(day.ViewPanel());
  day.Shot("5-order-cancelled");

  DayOrder cancelled;
  cancelled.number = stored[0][0];
  cancelled.total = static_cast<LONG>(std::stol(stored[0][1]));
  cancelled.cancelled = true;
  cancelled.lines = 1;
  day.Ledger().orders.push_back(cancelled);
}

// 2: a member registered in the member view, then their card recharged with cash.
void RegisterAndRecharge(DayTill& day) {
  ASSERT_TRUE(ShowView(day, kButtonCustomer));
  const std::optional<RECT> info =
      day.ViewElement(skin_ids::dlg_customer_main::kIds, skin_ids::dlg_customer_main::kInfoPanel);
  ASSERT_TRUE(info);
  ASSERT_TRUE(ClickElement(day, member::kIds, *info, L"commands/new"));

  const std::optional<RECT> form = day.WaitWindow(edit::kIds);
  ASSERT_TRUE(form) << "no registration dialog";
  day.TypeInto(day.ControlAt(edit::kIds, *form, edit::kEditName), kMemberName);
  day.TypeInto(day.ControlAt(edit::kIds, *form, edit::kEditMobile), kMemberMobile);
  day.Shot("5-member-form");
  ASSERT_TRUE(ClickElement(day, edit::kIds, *form, L"buttons/ok"));

  // Stored here, registered in the cloud (which gives the number), shown in the view.
  std::vector<pelk::testing::DemoMember> added;
  ASSERT_TRUE(day.WaitFor([&] {
    added = day.Shop().AddedMembers();
    return !added.empty();
  })) << "the cloud was not told of the member";
  EXPECT_EQ(added.back().display, kMemberName);
  EXPECT_EQ(added.back().mobile, kMemberMobile);
  const std::wstring number = win::FromUtf8(added.back().number);
  ASSERT_TRUE(day.WaitFor([&] {
    return day.Db().Number(L"SELECT COUNT(*) FROM pelkCustomer WHERE bcTemp=0 AND bcNumber='" + number +
                           L"' AND bcMobile='" + win::FromUtf8(kMemberMobile) + L"'") == 1;
  })) << "the registered member is not stored with the cloud's number";
  ASSERT_TRUE(day.WaitFor([&] { return day.WaitWindow(edit::kIds, 1s) == std::nullopt; }))
      << "the registration dialog stayed";
  day.WaitStill(day.ViewPanel());
  day.Shot("5-member-registered");
  day.Ledger().members.push_back(kMemberMobile);

  ASSERT_TRUE(ClickElement(day, member::kIds, *info, L"commands/recharge"));
  const std::optional<RECT> top = day.WaitWindow(recharge::kIds);
  ASSERT_TRUE(top) << "no recharge dialog";
  ASSERT_TRUE(ClickElement(day, recharge::kIds, *top, L"presets/preset100"));
  ASSERT_TRUE(day.WaitStill(day.ControlAt(recharge::kIds, *top, recharge::kEditAmount)));
  ASSERT_TRUE(ClickElement(day, recharge::kIds, *top, L"pay/cash"));
  const std::optional<RECT> pay = day.WaitWindow(cash::kIds);
  ASSERT_TRUE(pay) << "no cash dialog";
  day.WaitStill(*pay);
  day.Shot("5-recharge-cash");
  const int lastJob = pelk::testing::LastCupsJobNumber();
  day.Click(Centre(day.ControlAt(cash::kIds, *pay, cash::kOk)));

  std::vector<pelk::testing::DemoRecharge> recharges;
  ASSERT_TRUE(day.WaitFor([&] {
    recharges = day.Shop().Recharges();
    return !recharges.empty();
  })) << "the cloud took no recharge";
  EXPECT_EQ(recharges.back().memberNumber, added.back().number);
  EXPECT_EQ(recharges.back().fee, kRechargeFen);
  EXPECT_EQ(recharges.back().method, "CASH");
  const std::wstring rechargeOrder = win::FromUtf8(recharges.back().orderNumber);
  // The till books the recharge as a paid order with its cash payment, and the new balance.
  ASSERT_TRUE(day.WaitFor([&] {
    return day.Db().Number(
               L"SELECT COUNT(*) FROM pelkPayment WHERE pType='RECHARGE' AND pMethod='CASH' AND "
               L"pTotalFee=" +
               std::to_wstring(kRechargeFen) + L" AND pOrderNum='" + rechargeOrder + L"'") == 1;
  })) << "no recharge payment stored";
  EXPECT_TRUE(day.WaitFor([&] {
    return day.Db().Number(L"SELECT bcAmount FROM pelkCustomer WHERE bcNumber='" + number + L"'") ==
           kRechargeFen;
  })) << "the member's balance is not the recharge";
  EXPECT_EQ(
      day.Db().Number(L"SELECT COUNT(*) FROM pelkOrder WHERE oType='RECHARGE' AND oIsPaid=1 AND oNumber='" +
                      rechargeOrder + L"'"),
      1);
  // The shop prints a bill for each recharge: the recharge order's, once.
  const std::string bill = pelk::testing::WaitForCupsJobFile(lastJob + 1, 30000);
  ASSERT_FALSE(bill.empty()) << "no recharge bill printed";
  const std::string billText = pelk::testing::ReadPdfText(bill);
  for (const std::string& shown : {std::string("会员充值"), win::ToUtf8(rechargeOrder),
                                   std::string(kMemberMobile), std::string("100.00")})
    EXPECT_NE(billText.find(shown), std::string::npos) << shown << " not on the bill:\n" << billText;
  day.WaitStill(*top);
  day.Shot("5-recharged");
  ASSERT_TRUE(ClickElement(day, recharge::kIds, *top, L"buttons/ok"));
  ASSERT_TRUE(day.WaitFor([&] { return day.WaitWindow(recharge::kIds, 1s) == std::nullopt; }))
      << "the recharge dialog stayed";
  day.WaitStill(day.ViewPanel());
  day.Shot("5-member-balance");
  EXPECT_EQ(pelk::testing::LastCupsJobNumber(), lastJob + 1) << "the recharge printed more than its bill";

  // The payment summary counts a cash recharge twice over: in the cash row (every
  // payment of the method) and in the recharge row; its total earning once.
  DayOrder booked;
  booked.number = rechargeOrder;
  booked.total = kRechargeFen;
  booked.paid[L"现金"] = kRechargeFen;
  booked.paid[L"充值"] = kRechargeFen;
  day.Ledger().orders.push_back(booked);
}

// 3: a dish's stock set in the product view; the order view's tile follows.
void EditStock(DayTill& day) {
  ASSERT_TRUE(ShowView(day, kButtonOrder));
  ASSERT_TRUE(ShowCategory(day, kStockedCategory));
  const RECT panel = day.ViewPanel();
  const ::pelk::testing::ScreenImage tilesBefore = e2etest::Crop(day.Screen(), panel);
  const long long before = Stock(day, kStockedDish);
  ASSERT_GE(before, 0);

  ASSERT_TRUE(ShowView(day, skin_ids::main_window::kButtonProduct));
  const RECT page{panel.left, panel.top + kTabStrip, panel.right, panel.bottom};
  day.TypeInto(day.ControlAt(products::kIds, page, products::kEditSearch), kStockedPinyin);
  ASSERT_TRUE(ClickElement(day, products::kIds, page, L"find/query"));
  ASSERT_TRUE(day.WaitStill(page));
  // The one dish found is the list's first row: the list takes the focus, Home selects it.
  const RECT list = day.ControlAt(products::kIds, page, products::kListProducts);
  day.Click(POINT{(list.left + list.right) / 2, list.bottom - 8});
  day.Key(XK_Home);
  ASSERT_TRUE(day.WaitStill(list));
  day.Shot("5-product-found");
  ASSERT_TRUE(ClickElement(day, products::kIds, page, L"actions/changestock"));

  const std::optional<RECT> dialog = day.WaitWindow(stock::kIds);
  ASSERT_TRUE(dialog) << "no stock dialog";
  const RECT field = day.ControlAt(stock::kIds, *dialog, stock::kEditStock);
  day.DoubleClick(Centre(field));
  day.Key(XK_End);
  for (int i = 0; i < 8; ++i) day.Key(XK_BackSpace);
  day.Type(std::to_string(kNewStock));
  day.WaitStill(*dialog);
  day.Shot("5-stock-dialog");
  day.Click(Centre(day.ControlAt(stock::kIds, *dialog, stock::kCmdOk)));
  ASSERT_TRUE(day.WaitFor([&] { return Stock(day, kStockedDish) == kNewStock; }))
      << "the stock is " << Stock(day, kStockedDish) << ", not " << kNewStock;
  day.WaitStill(page);
  day.Shot("5-stock-set");
  const long long id = day.Db().Number(L"SELECT id FROM pelkProduct WHERE pName=" + Quote(kStockedDish));
  day.Ledger().stockChange[static_cast<UINT>(id)] += static_cast<int>(kNewStock - before);

  // The order view shows its tiles again, the dish's with the new count.
  ASSERT_TRUE(ShowView(day, kButtonOrder));
  ASSERT_TRUE(ShowCategory(day, kStockedCategory));
  EXPECT_NE(e2etest::Crop(day.Screen(), panel).rgb, tilesBefore.rgb)
      << "the order view's tiles did not change";
  day.Shot("5-tile-stock");
}

}  // namespace

void BackOffice(DayTill& day) {
  CancelWithStockBack(day);
  if (::testing::Test::HasFatalFailure()) return;
  RegisterAndRecharge(day);
  if (::testing::Test::HasFatalFailure()) return;
  EditStock(day);
}

}  // namespace cashier::daytest
