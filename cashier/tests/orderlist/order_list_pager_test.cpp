// The order list pages through its filter: the page text, the four moves,
// a typed page and page size, and the filter's status, time and search fields.
#include <gtest/gtest.h>

#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/skin_ids/dlg_order_manager_ids.h"
#include "cashier/tests/support/order_list_env.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "platform/ui/controls/date_controls.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_order_manager;
namespace pager = cashier::skin_ids::list_pager;
namespace range = cashier::skin_ids::time_range_filter;

using OrderListPagerTest = OrderListTest;

// Holds up to 63 characters and the terminator. The buffer starts zeroed, so a control that cannot
// be read gives an empty string.
std::wstring Text(HWND dlg, int id) {
  wchar_t text[64] = {};
  ::GetDlgItemTextW(dlg, id, text, 64);
  return text;
}

TEST_F(OrderListPagerTest, MovesThroughTheDefaultFilter) {
  // The first four values index the command table in the step below, so both must keep the same
  // order. kTyped has no command and stays last.
  enum Move { kNext, kPrev, kFirst, kLast, kTyped };
  // Each move starts from the page the one before ended on, so entries cannot be reordered alone.
  // 45 orders at 20 a page give pages of 20, 20 and 5 rows; a move past either end, or a typed
  // page that is refused, leaves the page as it was.
  const struct {
    Move move;
    const wchar_t* typed;
    UINT page;  // 1-based, after the move
    int rows;
  } moves[] = {
      {kNext, nullptr, 2, 20}, {kNext, nullptr, 3, 5},   {kNext, nullptr, 3, 5},  // nothing past the last
      {kPrev, nullptr, 2, 20}, {kFirst, nullptr, 1, 20}, {kPrev, nullptr, 1, 20},
      {kLast, nullptr, 3, 5},  {kTyped, L"2", 2, 20},    {kTyped, L"4", 2, 20},  // outside 1..3: ignored
      {kTyped, L"x", 2, 20},   {kTyped, L"1", 1, 20},
  };
  Shown().Then([&] {
    CDlgOrderManager& view = View();
    EXPECT_EQ(PagesText(view), L"/共3页(45条)");
    EXPECT_EQ(Text(view.GetSafeHwnd(), pager::kEditPage), L"1");
    EXPECT_EQ(Text(view.GetSafeHwnd(), pager::kEditPageSize), L"20");
    EXPECT_EQ(view.GetList().GetItemCount(), 20);
    return true;
  });
  // One step makes the move and the next checks it, because the Enter key is real input and is
  // handled between the two.
  for (const auto& m : moves) {
    script_.Then([&, m] {
      HWND h = View().GetSafeHwnd();
      const int command[] = {pager::kCmdNextPage, pager::kCmdPrevPage, pager::kCmdFirstPage,
                             pager::kCmdLastPage};
      // Typed moves turn off here, before the table is indexed: kTyped would be 4, one past its
      // last entry.
      if (m.move != kTyped) {
        ::SendMessageW(h, WM_COMMAND, MAKEWPARAM(command[m.move], BN_CLICKED), 0);
        return true;
      }
      ::SetDlgItemTextW(h, pager::kEditPage, m.typed);
      ::SetFocus(::GetDlgItem(h, pager::kEditPage));
      // The key goes to the window with the focus, so the page box must have it first.
      pelk::testing::Key(VK_RETURN);
      return true;
    });
    script_.Then([&, m] {
      CDlgOrderManager& view = View();
      SCOPED_TRACE(testing::Message() << "move " << m.move << " typed " << (m.typed ? "yes" : "no"));
      // The view counts pages from 0 and the box shows them from 1.
      EXPECT_EQ(view.GetCurrentPage() + 1, m.page);
      EXPECT_EQ(view.GetList().GetItemCount(), m.rows);
      // A refused page stays typed; a page gone to is shown.
      if (m.move != kTyped || std::to_wstring(m.page) == m.typed) {
        EXPECT_EQ(Text(view.GetSafeHwnd(), pager::kEditPage), std::to_wstring(m.page));
      }
      return true;
    });
  }
  Run();
}

TEST_F(OrderListPagerTest, PageSizeOutsideTheRangeIsWrittenBackAsTwenty) {
  // Sizes from 1 to 500 are accepted. The bad text after 500 must give 20 and not the last good
  // size. A size of 7 gives six full pages and one of 3 rows, so 7 pages.
  const struct {
    const wchar_t* typed;
    const wchar_t* shown;
    const wchar_t* pages;
    LONG stored;
  } cases[] = {
      {L"0", L"20", L"/共3页(45条)", 20},     {L"501", L"20", L"/共3页(45条)", 20},
      {L"500", L"500", L"/共1页(45条)", 500}, {L"abc", L"20", L"/共3页(45条)", 20},
      {L"7", L"7", L"/共7页(45条)", 7},
  };
  Shown();
  for (const auto& c : cases) {
    script_.Then([&, c] {
      HWND h = View().GetSafeHwnd();
      ::SetDlgItemTextW(h, pager::kEditPageSize, c.typed);
      ::SetFocus(::GetDlgItem(h, pager::kEditPageSize));
      pelk::testing::Key(VK_RETURN);
      return true;
    });
    script_.Then([&, c] {
      CDlgOrderManager& view = View();
      SCOPED_TRACE(testing::Message() << "typed " << testing::PrintToString(std::wstring(c.typed)));
      EXPECT_EQ(Text(view.GetSafeHwnd(), pager::kEditPageSize), c.shown);
      EXPECT_EQ(PagesText(view), c.pages);
      const TillEnv::Workstation& w = Env().Sale().Station();
      // The setting keeps the size in use, not the text typed: after 501 the stored value is 20.
      EXPECT_EQ(Env().Data().GetCashierSettingLong(w.cid, CASHIER_SETTING_ORDER_MANAGER_ORDERS_PER_PAGE),
                c.stored);
      return true;
    });
  }
  Run();
}

// Sets the picker to a local time.
void SetPicker(HWND dlg, int id, LONGLONG when) {
  SYSTEMTIME st{};
  CTime(when).GetAsSystemTime(st);
  ::SendDlgItemMessageW(dlg, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

TEST_F(OrderListPagerTest, StatusTimeAndSearchFiltersNarrowTheList) {
  const LONGLONG today = OrderListEnv::Midnight(0);
  const LONGLONG yesterday = OrderListEnv::Midnight(1);
  // Describes the whole filter, so no case depends on what the one before left in the controls.
  // The key and the number narrow the result together with the boxes and the time.
  struct Case {
    const char* name;
    bool all, waitPay, waitDelivery, waitReceive, complete, cancelled, online;
    bool range = true;
    LONGLONG start = 0, end = 0;  // 0: today's 00:00:00 / 23:59:59
    const wchar_t* number = L"";
    const wchar_t* key = L"";
    UINT total;
  };
  // Today has 30 orders waiting for payment, 15 for delivery, 10 complete and 5 cancelled: 45 by
  // default, 60 with all. No status box counts as all, and all ignores the online box. Yesterday
  // adds 60, giving 105, and dropping the time range adds 14 more. 4200 to 4799 is 01:10:00 to
  // 01:19:59 and holds 10 orders. A percent sign or a quote in a field is matched as plain text,
  // so both find nothing.
  const Case cases[] = {
      {"default", false, true, true, true, false, false, false, true, 0, 0, L"", L"", 45},
      {"all statuses", true, true, true, true, false, false, false, true, 0, 0, L"", L"", 60},
      {"all ignores online", true, false, false, false, false, false, true, true, 0, 0, L"", L"", 60},
      {"wait pay", false, true, false, false, false, false, false, true, 0, 0, L"", L"", 30},
      {"wait delivery", false, false, true, false, false, false, false, true, 0, 0, L"", L"", 15},
      {"complete", false, false, false, false, true, false, false, true, 0, 0, L"", L"", 10},
      {"cancelled", false, false, false, false, false, true, false, true, 0, 0, L"", L"", 5},
      {"no status box", false, false, false, false, false, false, false, true, 0, 0, L"", L"", 60},
      {"online only", false, false, false, false, false, false, true, true, 0, 0, L"", L"", 15},
      {"online waiting pay", false, true, false, false, false, false, true, true, 0, 0, L"", L"", 0},
      {"no time range", false, true, true, true, false, false, false, false, 0, 0, L"", L"", 45 + 60 + 14},
      {"from yesterday", false, true, true, true, false, false, false, true, yesterday, 0, L"", L"", 105},
      {"ten minutes", false, true, true, true, false, false, false, true, today + 4200, today + 4799, L"",
       L"", 10},
      {"number", true, false, false, false, false, false, false, true, 0, 0, L"000029", L"", 1},
      {"number prefix", true, false, false, false, false, false, false, false, 0, 0, L"1024010100001", L"",
       69},
      {"key receiver", false, true, true, true, false, false, false, true, 0, 0, L"", L"王小明", 5},
      {"key mobile", false, true, true, true, false, false, false, true, 0, 0, L"", L"1391111", 5},
      {"key card", false, true, true, true, false, false, false, true, 0, 0, L"", L"VIP-7", 5},
      {"key and number", false, true, true, true, false, false, false, true, 0, 0, L"000003", L"王小明", 1},
      {"key literal", false, true, true, true, false, false, false, true, 0, 0, L"", L"%", 0},
      {"quote", false, true, true, true, false, false, false, true, 0, 0, L"' OR '1'='1", L"", 0},
  };
  Shown();
  for (const Case& c : cases) {
    script_.Then([&, c] {
      HWND h = View().GetSafeHwnd();
      const struct {
        int id;
        bool on;
      } boxes[] = {{ids::kCheckAllStatus, c.all},
                   {ids::kCheckWaitPay, c.waitPay},
                   {ids::kCheckWaitDelivery, c.waitDelivery},
                   {ids::kCheckWaitReceive, c.waitReceive},
                   {ids::kCheckComplete, c.complete},
                   {ids::kCheckCancelled, c.cancelled},
                   {ids::kCheckOnline, c.online},
                   {range::kCheckTimeRange, c.range}};
      // Every box is set or cleared explicitly, since a box left checked by an earlier case would
      // change the total.
      for (const auto& b : boxes)
        ::SendDlgItemMessageW(h, b.id, BM_SETCHECK, b.on ? BST_CHECKED : BST_UNCHECKED, 0);
      const LONGLONG start = c.start != 0 ? c.start : today;
      // A day has 86400 seconds, so adding 86399 to midnight gives 23:59:59.
      const LONGLONG end = c.end != 0 ? c.end : today + 86399;
      // Date and time are separate controls, so each end of the range is written to both of its
      // pickers.
      SetPicker(h, range::kStartDate, start);
      SetPicker(h, range::kStartTime, start);
      SetPicker(h, range::kEndDate, end);
      SetPicker(h, range::kEndTime, end);
      ::SetDlgItemTextW(h, ids::kEditNumber, c.number);
      ::SetDlgItemTextW(h, ids::kEditKey, c.key);
      ::SendMessageW(h, WM_COMMAND, MAKEWPARAM(ids::kCmdQuery, BN_CLICKED), 0);
      SCOPED_TRACE(c.name);
      // The query was sent and not posted, so it has been handled by now and the result can be
      // checked in the same step.
      EXPECT_EQ(View().GetTotalRows(), c.total);
      // The total covers all pages while the list holds one: 105 orders show 20 rows, 5 orders
      // show 5.
      EXPECT_EQ(View().GetList().GetItemCount(), static_cast<int>(std::min<UINT>(c.total, 20)));
      if (c.total == 0) {
        // With nothing found the text has no order count in brackets, unlike the text for a filled
        // list.
        EXPECT_EQ(PagesText(View()), L"/共0页");
      }
      return true;
    });
  }
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
