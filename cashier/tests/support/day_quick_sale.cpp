// A quick cash sale at the counter, for the steps that need orders: the order
// view, a dish's bar code scanned into the product field, F6, no member
// (Escape), the cash typed on the pay view's keypad, pay, the change
// confirmed. What the till stored tells when each part is done.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "cashier/skin_ids/dlg_input_customer_ids.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/day_till.h"
#include "platform/win/codepage.h"

namespace cashier::daytest {

namespace {

namespace orderids = skin_ids::dlg_order_main;
namespace payids = skin_ids::dlg_order_pay;
namespace mainwnd = skin_ids::main_window;

}  // namespace

// Puts the menu code behind a fixed "20000000" and appends an EAN-13 check digit: weights 1 and 3
// alternate from the left, and the digit lifts the sum to a multiple of ten. For 1010 the sum is 2
// + 1 + 1 = 4, so the digit is 6 and the code 2000000010106. The outer % 10 turns a 10 into 0 when
// the sum is already such a multiple. The code needs four digits to give the full thirteen.
std::string MenuBarcode(int code) {
  std::string digits = "20000000" + std::to_string(code);
  int sum = 0;
  for (size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
  return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// With PELK_DAY_STEPS unset or empty every step is wanted. Otherwise an item between commas must
// equal the number or the name exactly; blanks are not trimmed, so "1, 2" does not select step 2.
bool DayStepWanted(const char* number, const char* name) {
  const char* only = std::getenv("PELK_DAY_STEPS");
  if (only == nullptr || *only == '\0') return true;
  std::stringstream list(only);
  for (std::string item; std::getline(list, item, ',');)
    if (item == number || item == name) return true;
  return false;
}

// Makes two sales only if step 2 is deselected and the ledger holds no order yet, so calling it
// again after a booked sale adds nothing.
void SalesWhenCounterLeftOut(DayTill& day) {
  if (DayStepWanted("2", "counter") || !day.Ledger().orders.empty()) return;
  QuickCashSale(day, MenuBarcode(1010), "30");  // 地三鲜, 24.00
  // A failed ASSERT returns only from the function it stands in, so the caller has to ask before
  // it goes on.
  if (::testing::Test::HasFatalFailure()) return;
  QuickCashSale(day, MenuBarcode(1017), "5");  // 米饭, 3.00
}

void StartNewOrder(DayTill& day) {
  const std::optional<RECT> orderButton = day.MainElement(L"online/maintool/button_order", mainwnd::kOnline);
  ASSERT_TRUE(orderButton);
  day.Click(Centre(*orderButton));
  const std::optional<RECT> newOrder = day.ViewElement(orderids::kIds, L"actions/keys/btn_new");
  ASSERT_TRUE(newOrder);
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
  // Counted before the click, because the notice is recognised only as one window more than this.
  // If none comes within three seconds, the order needed no putting aside.
  const size_t shown = day.Windows().size();
  day.Click(Centre(*newOrder));
  // An open order that is neither paid off nor cancelled is put aside with a notice.
  if (day.WaitFor([&] { return day.Windows().size() > shown; }, 3s)) {
    day.Key(XK_Return);
    ASSERT_TRUE(day.WaitFor([&] { return day.Windows().size() == shown; })) << "the notice stays";
  }
  ASSERT_TRUE(day.WaitStill(day.ViewPanel()));
}

void QuickCashSale(DayTill& day, const std::string& barCode, const std::string& cash) {
  // Read before the scan: a line with a higher id is then this sale's, and leads to its order.
  const long long lastLine = day.Db().Number(L"SELECT MAX(id) FROM pelkOrderProduct");
  StartNewOrder(day);
  const std::optional<RECT> field = day.ViewControl(orderids::kIds, orderids::kEditProduct);
  ASSERT_TRUE(field);
  day.Click(Centre(*field));
  ASSERT_TRUE(day.TypeInto(*field, barCode));
  day.WaitStill(day.ViewPanel(), 10s);
  day.Key(XK_Return);

  // The line stored: its order is the sale's.
  long long oid = -1;
  const std::wstring newLine =
      L"SELECT opOrderId FROM pelkOrderProduct WHERE id > " + std::to_wstring(lastLine) + L" ORDER BY id";
  ASSERT_TRUE(day.WaitFor([&] { return (oid = day.Db().Number(newLine)) > 0; }))
      << "the scanned dish made no order line";

  day.Key(XK_F6);
  const std::optional<RECT> prompt = day.WaitWindow(skin_ids::dlg_input_customer::kIds);
  ASSERT_TRUE(prompt) << "no member prompt";
  // Escape goes to whichever window has the focus, so the prompt must have it first.
  ASSERT_TRUE(day.WaitFocus(*prompt, 10s)) << "the member prompt does not take the keys";
  day.Key(XK_Escape);
  ASSERT_TRUE(day.WaitFor([&] { return day.Windows().size() == 1; })) << "the member prompt stays";

  // Only digits and a dot may stand in the amount, as each other character would index outside the
  // keypad. "30" clicks 3, then 0.
  for (char c : cash) {
    const std::optional<RECT> key =
        day.ViewElement(payids::kIds, c == '.' ? payids::kKeyDot : payids::kKeypad[c - '0']);
    ASSERT_TRUE(key);
    day.Click(Centre(*key));
  }
  const std::optional<RECT> pay = day.ViewElement(payids::kIds, payids::kKeyPay);
  ASSERT_TRUE(pay);
  day.WaitStill(day.ViewPanel(), 10s);
  day.Click(Centre(*pay));
  // The change is confirmed in a message box.
  const std::wstring paid = L"SELECT oIsPaid FROM pelkOrder WHERE id = " + std::to_wstring(oid);
  // Either sign ends the wait, since the payment may be stored without a box to confirm.
  ASSERT_TRUE(day.WaitFor([&] { return day.Windows().size() > 1 || day.Db().Number(paid) == 1; }));
  if (day.Windows().size() > 1) day.Key(XK_Return);
  ASSERT_TRUE(day.WaitFor([&] { return day.Db().Number(paid) == 1; })) << "the order is not paid";

  const long long product =
      day.Db().Number(L"SELECT opProductId FROM pelkOrderProduct WHERE opOrderId = " + std::to_wstring(oid));
  if (product > 0) day.Ledger().stockChange[static_cast<UINT>(product)] -= 1;
  const auto rows =
      day.Db().Rows(L"SELECT oNumber, oPrice FROM pelkOrder WHERE id = " + std::to_wstring(oid));
  ASSERT_EQ(rows.size(), 1u);
  DayOrder order;
  order.number = rows[0][0];
  order.total = std::stol(rows[0][1]);
  // The price is booked, not the cash handed over: 30 given for a dish of 24.00 counts as 24.00.
  order.paid[L"现金"] = order.total;
  order.lines = 1;
  day.Ledger().orders.push_back(order);
}

}  // namespace cashier::daytest
