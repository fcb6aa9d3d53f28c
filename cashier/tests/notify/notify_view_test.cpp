// The notification view (view 7) in a running main window: pages through the
// pager, page sizes read back, the sender and send-time filters, sorting by
// a clicked column, column widths kept, settings written back, scanned codes
// and the "查看订单" command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/notify/dlg_notify_main.h"
#include "cashier/skin_ids/dlg_notify_manager_ids.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/notify_env.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "platform/afx/win/header_ctrl.h"
#include "platform/ui/controls/date_controls.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_notify_manager;
namespace pager = cashier::skin_ids::list_pager;
namespace range = cashier::skin_ids::time_range_filter;

// 2026-01-01 00:00 local time (the tests run at UTC+8).
constexpr LONGLONG kDay1 = 1767196800;
// In seconds, like kDay1, so the two add up: kDay1 + 33 * kHour is 09:00 on the second day.
constexpr LONGLONG kHour = 3600;

// Each case has its own window and script, but the database and its settings belong to the one
// shared environment and outlast the case. Cases add their notifications and settings before Run,
// so that the view finds them when it first loads.
class NotifyViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Env().Ready());
    // The cases compare exact row and page counts, so they must start from an empty table.
    DeleteAllNotifies(Data());
    const UINT cid = Env().Sale().Station().cid;
    // The filter off and 20 rows a page, whatever an earlier test stored.
    Data().SetCashierSettingLong(cid, CASHIER_SETTING_NOTIFY_ITEMS_PER_PAGE, 20);
    Data().SetCashierSettingLong(cid, CASHIER_SETTING_NOTIFY_CHECK_SEND_AT, 0);
    Data().SetCashierSettingLong(cid, CASHIER_SETTING_NOTIFY_START_TIME_FILTER, 0);
    Data().SetCashierSettingLong(cid, CASHIER_SETTING_NOTIFY_END_TIME_FILTER, 0);
    // The result is dropped on purpose: a case that looks for a log line should not find one from
    // an earlier test.
    Env().Till().TakeLog();
  }

  static NotifyEnv& Env() { return NotifyEnv::Get(); }
  static CDataManager& Data() { return Env().Data(); }
  UINT Bid() { return Env().Sale().Station().bid; }
  // Reads the stored value, not the view's copy, so a check through it shows that the view wrote
  // the setting back.
  LONG Setting(int row) { return Data().GetCashierSettingLong(Env().Sale().Station().cid, row); }
  // n notifications from "顾客<i>", one a minute from 10:00 of the first day.
  void Seed(int n) {
    // The distinct minutes give a definite order by time. Seed(45) runs from 顾客0 at 10:00 to 顾客44
    // at 10:44, so newest first puts 顾客0 last.
    for (int i = 0; i < n; ++i)
      AddNotify(Data(), Bid(), L"顾客" + std::to_wstring(i), kDay1 + 10 * kHour + i * 60);
  }

  // Queues the log-in and the change of view, then returns the script so that a case can chain its
  // own steps. Nothing has been shown yet when it returns.
  MainScript& Shown() {
    return script_.TypeLogin(dlg_, L"clerk", L"1234")
        .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
        .Then([this] {
          if (dlg_.ChangeView(VIEW_NOTIFY) == nullptr || View() == nullptr) {
            // ADD_FAILURE only records the failure and does not leave the step, so the dialog is
            // ended as well; the later steps use View() without a null check.
            ADD_FAILURE() << "the notification view did not come up";
            dlg_.EndDialog(IDABORT);
          }
          return true;
        });
  }
  // Call it last: End queues the closing step behind everything the case has added, and Run then
  // carries out the whole script.
  void Run() {
    script_.End(dlg_);
    script_.Run(dlg_);
  }
  CDlgNotifyMain* View() { return DYNAMIC_DOWNCAST(CDlgNotifyMain, dlg_.GetView(VIEW_NOTIFY)); }
  HWND ViewWnd() { return View()->GetSafeHwnd(); }
  // SendMessage returns once the handler has run; the pump then delivers whatever the handler
  // posted, so callers can check the result on the next line.
  void Command(UINT id) {
    View()->SendMessage(WM_COMMAND, id, 0);
    pelk::testing::Pump();
  }
  std::wstring Pages() { return ElementText(ViewWnd(), pager::kPagesText); }
  std::wstring PageEdit() { return ControlText(ViewWnd(), pager::kEditPage); }
  int Rows() { return View()->GetList().GetItemCount(); }
  std::wstring Cell(int row, int column) { return View()->GetList().GetItemText(row, column).GetString(); }
  // Cells are gathered from top to bottom, so comparing the vector checks the row order as well as
  // the contents.
  std::vector<std::wstring> Column(int column) {
    std::vector<std::wstring> cells;
    for (int i = 0; i < Rows(); ++i) cells.push_back(Cell(i, column));
    return cells;
  }
  // The picker takes local calendar fields, while the tests count in seconds since 1970. tm_year
  // counts from 1900 and tm_mon from 0: for kDay1 + 11 * kHour they are 126 and 0, which become
  // 2026 and 1, with day 1 and hour 11.
  void SetPicker(int id, LONGLONG when) {
    const time_t t = static_cast<time_t>(when);
    tm local{};
    localtime_r(&t, &local);
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(local.tm_year + 1900);
    st.wMonth = static_cast<WORD>(local.tm_mon + 1);
    st.wDay = static_cast<WORD>(local.tm_mday);
    st.wHour = static_cast<WORD>(local.tm_hour);
    st.wMinute = static_cast<WORD>(local.tm_min);
    st.wSecond = static_cast<WORD>(local.tm_sec);
    EXPECT_TRUE(DateTime_SetSystemtime(::GetDlgItem(ViewWnd(), id), GDT_VALID, &st)) << id;
  }
  // The filter on from..to (dates and times), then the query.
  void FilterTime(LONGLONG from, LONGLONG to) {
    // Each bound is split over a date picker and a time picker. Both get the full moment, so
    // whichever part the view takes from each, the two agree. The box must be ticked before the
    // query, which reads the controls.
    SetPicker(range::kStartDate, from);
    SetPicker(range::kStartTime, from);
    SetPicker(range::kEndDate, to);
    SetPicker(range::kEndTime, to);
    ::SendDlgItemMessageW(ViewWnd(), range::kCheckTimeRange, BM_SETCHECK, BST_CHECKED, 0);
    Command(ids::kCmdQuery);
  }
  // The divider point lies one pixel inside the column's right edge, where a drag resizes it; the
  // other is the middle of the header, where a click sorts. Mouse input takes screen coordinates,
  // hence the conversion.
  POINT HeaderPoint(int column, bool divider) {
    CHeaderCtrl* header = View()->GetList().GetHeaderCtrl();
    RECT rect{};
    header->GetItemRect(column, &rect);
    POINT p{divider ? rect.right - 1 : (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(header->GetSafeHwnd(), &p);
    return p;
  }
  // Masks out all but the two arrow bits, so 0 means that the column shows no arrow.
  int Arrow(int column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    View()->GetList().GetHeaderCtrl()->GetItem(column, &item);
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
  }

  CPelkCashierDlg dlg_;
  MainScript script_;
};

TEST_F(NotifyViewTest, PagesThroughTheRowsWithThePagerCommandsAndATypedPage) {
  // 45 rows at 20 a page make pages of 20, 20 and 5.
  Seed(45);
  Shown().Then([&] {
    EXPECT_EQ(Pages(), L"/共3页(45条)");
    EXPECT_EQ(ControlText(ViewWnd(), pager::kEditPageSize), L"20");
    EXPECT_EQ(PageEdit(), L"1");
    EXPECT_EQ(Rows(), 20);
    // The steps build on each other from page 1: next to 2, last to 3, next stays on 3, back to 2,
    // first to 1, and previous stays on 1.
    const struct {
      UINT command;
      std::wstring page;
      int rows;
    } steps[] = {
        {pager::kCmdNextPage, L"2", 20}, {pager::kCmdLastPage, L"3", 5},   {pager::kCmdNextPage, L"3", 5},
        {pager::kCmdPrevPage, L"2", 20}, {pager::kCmdFirstPage, L"1", 20}, {pager::kCmdPrevPage, L"1", 20},
    };
    for (const auto& s : steps) {
      SCOPED_TRACE(::testing::Message() << "command " << s.command);
      Command(s.command);
      EXPECT_EQ(PageEdit(), s.page);
      EXPECT_EQ(Rows(), s.rows);
    }
    // Newest first by default: the last page ends with the first sent.
    Command(pager::kCmdLastPage);
    EXPECT_EQ(Cell(Rows() - 1, 3), L"顾客0");
    EXPECT_EQ(Cell(0, 1), L"新订单");
    Command(pager::kCmdFirstPage);
    return true;
  });
  // Typed pages, Enter in the page edit: one past the last moves nothing.
  for (const auto& typed : {std::pair{L"3", 2u}, std::pair{L"9", 2u}, std::pair{L"2", 1u}}) {
    // The pair is captured by value because the loop variable is gone by the time the script runs.
    // GetCurrentPage counts from 0: typing 3 gives 2, typing 9 leaves it at 2, typing 2 gives 1.
    script_
        .Then([&, typed] {
          const HWND edit = ::GetDlgItem(ViewWnd(), pager::kEditPage);
          ::SetWindowTextW(edit, typed.first);
          ::SetFocus(edit);
          // The key is only queued here and handled after the step returns, so the page is checked
          // in a step of its own.
          pelk::testing::Key(VK_RETURN);
          return true;
        })
        .Then([&, typed] {
          EXPECT_EQ(View()->GetCurrentPage(), typed.second) << typed.first;
          return true;
        });
  }
  Run();
}

TEST_F(NotifyViewTest, PageSizesOutside1To500BecomeTwentyAndTheSizeIsStored) {
  Seed(45);
  // A size of 7 needs 7 pages for 45 rows, six full ones and one of 3. 500 is the largest size
  // that is kept; 0 and 600 fall back to 20, in the field as well as in the setting.
  const struct {
    const wchar_t* typed;
    const wchar_t* shown;
    LONG stored;
    const wchar_t* pages;
  } cases[] = {
      {L"0", L"20", 20, L"/共3页(45条)"},
      {L"600", L"20", 20, L"/共3页(45条)"},
      {L"7", L"7", 7, L"/共7页(45条)"},
      {L"500", L"500", 500, L"/共1页(45条)"},
  };
  Shown().Then([&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      ::SetDlgItemTextW(ViewWnd(), pager::kEditPageSize, c.typed);
      Command(ids::kCmdQuery);
      EXPECT_EQ(ControlText(ViewWnd(), pager::kEditPageSize), c.shown);
      EXPECT_EQ(Setting(CASHIER_SETTING_NOTIFY_ITEMS_PER_PAGE), c.stored);
      EXPECT_EQ(Pages(), c.pages);
    }
    return true;
  });
  Run();
}

TEST_F(NotifyViewTest, FiltersBySenderKeywordAndSendTimeAndStoresTheFilter) {
  // The four rows are sent at 10:00 and 12:00 on the first day and at 10:00 and 16:00 on the
  // second.
  AddNotify(Data(), Bid(), L"张三", kDay1 + 10 * kHour);
  AddNotify(Data(), Bid(), L"张三丰", kDay1 + 12 * kHour);
  AddNotify(Data(), Bid(), L"李四", kDay1 + 24 * kHour + 10 * kHour);
  AddNotify(Data(), Bid(), L"50%_张", kDay1 + 40 * kHour);
  Shown().Then([&] {
    EXPECT_EQ(Pages(), L"/共1页(4条)") << "no keyword, no time filter: every row";
    // The keyword matches anywhere in the sender's name, so 张三 also finds 张三丰. As a wildcard, %
    // would match all four rows; the single hit shows that it is taken literally.
    const struct {
      const wchar_t* keyword;
      std::wstring pages;
    } keywords[] = {
        {L"张三", L"/共1页(2条)"}, {L"李", L"/共1页(1条)"}, {L"%", L"/共1页(1条)"},
        {L"_张", L"/共1页(1条)"},  {L"王", L"/共0页"},
    };
    for (const auto& k : keywords) {
      SCOPED_TRACE(k.keyword);
      ::SetDlgItemTextW(ViewWnd(), ids::kEditSender, k.keyword);
      Command(ids::kCmdQuery);
      EXPECT_EQ(Pages(), k.pages);
    }
    ::SetDlgItemTextW(ViewWnd(), ids::kEditSender, L"");

    // 11:00 of the first day to 09:00 of the second: only the 12:00 one.
    FilterTime(kDay1 + 11 * kHour, kDay1 + 33 * kHour);
    EXPECT_EQ(Pages(), L"/共1页(1条)");
    EXPECT_EQ(Column(3), std::vector<std::wstring>{L"张三丰"});
    EXPECT_EQ(Setting(CASHIER_SETTING_NOTIFY_CHECK_SEND_AT), 1);
    EXPECT_EQ(Setting(CASHIER_SETTING_NOTIFY_START_TIME_FILTER), kDay1 + 11 * kHour);
    EXPECT_EQ(Setting(CASHIER_SETTING_NOTIFY_END_TIME_FILTER), kDay1 + 33 * kHour);
    // A from time of 0 (1970-01-01 08:00 here) sets no lower bound.
    FilterTime(0, kDay1 + 33 * kHour);
    EXPECT_EQ(View()->GetCondition().startTime, 0);
    EXPECT_EQ(View()->GetCondition().conditionMask & NOTIFY_CONDITION_START_TIME, 0u);
    // Only the upper bound, 09:00 on the second day, still applies: both rows of the first day
    // pass and both of the second are cut off.
    EXPECT_EQ(Pages(), L"/共1页(2条)");
    // Off again: every row.
    ::SendDlgItemMessageW(ViewWnd(), range::kCheckTimeRange, BM_SETCHECK, BST_UNCHECKED, 0);
    // Refresh reads the check box again just as the query does, and the setting goes back to 0
    // with it.
    Command(ids::kCmdRefresh);
    EXPECT_EQ(Pages(), L"/共1页(4条)");
    EXPECT_EQ(Setting(CASHIER_SETTING_NOTIFY_CHECK_SEND_AT), 0);
    return true;
  });
  Run();
}

TEST_F(NotifyViewTest, TheStoredFilterIsReadAtEachLogIn) {
  // One row on each side of the stored lower bound: 08:00 is before the range of 12:00 to 23:00,
  // 20:00 is inside it.
  AddNotify(Data(), Bid(), L"早", kDay1 + 8 * kHour);
  AddNotify(Data(), Bid(), L"晚", kDay1 + 20 * kHour);
  const UINT cid = Env().Sale().Station().cid;
  Data().SetCashierSettingLong(cid, CASHIER_SETTING_NOTIFY_CHECK_SEND_AT, 1);
  Data().SetCashierSettingLong(cid, CASHIER_SETTING_NOTIFY_START_TIME_FILTER,
                               static_cast<LONG>(kDay1 + 12 * kHour));
  Data().SetCashierSettingLong(cid, CASHIER_SETTING_NOTIFY_END_TIME_FILTER,
                               static_cast<LONG>(kDay1 + 23 * kHour));
  Shown().Then([&] {
    // No query command has been sent at this point, so the ticked box and the filtered rows come
    // from the stored settings alone.
    EXPECT_EQ(::IsDlgButtonChecked(ViewWnd(), range::kCheckTimeRange), BST_CHECKED);
    EXPECT_EQ(Column(3), std::vector<std::wstring>{L"晚"});
    EXPECT_EQ(View()->GetList().GetHeaderCtrl()->GetItemCount(), 6);
    return dlg_.Logout() != FALSE;
  });
  // The view lives on: a second log-in sets its columns up again, not twice.
  script_.TypeLogin(dlg_, L"clerk", L"1234").Until([this] { return dlg_.IsLoggedIn() != FALSE; }).Then([&] {
    EXPECT_EQ(View()->GetList().GetHeaderCtrl()->GetItemCount(), 6);
    return true;
  });
  Run();
}

TEST_F(NotifyViewTest, AHeaderClickSortsUpThenDownAndMovesTheArrow) {
  // All three share one send time, so the senders are in no sorted order but the one they were
  // stored in: b, c, a. Sorting by the id in column 0 brings that order back.
  for (const wchar_t* from : {L"b", L"c", L"a"}) AddNotify(Data(), Bid(), from, kDay1);
  Shown().Then([&] {
    // The clicks build on each other. Repeated clicks on column 3 go up, down and up again; moving
    // to column 0 starts upwards and clears the arrow of column 3.
    const struct {
      int column;
      std::vector<std::wstring> senders;
      int arrow0, arrow3;
    } clicks[] = {
        {3, {L"a", L"b", L"c"}, 0, HDF_SORTUP},
        {3, {L"c", L"b", L"a"}, 0, HDF_SORTDOWN},
        {3, {L"a", L"b", L"c"}, 0, HDF_SORTUP},
        {0, {L"b", L"c", L"a"}, HDF_SORTUP, 0},
    };
    for (const auto& c : clicks) {
      const POINT p = HeaderPoint(c.column, false);
      pelk::testing::Advance(600);  // apart: not a double click
      pelk::testing::Click(p.x, p.y);
      pelk::testing::Pump();
      EXPECT_EQ(Column(3), c.senders);
      EXPECT_EQ(Arrow(0), c.arrow0);
      EXPECT_EQ(Arrow(3), c.arrow3);
    }
    return true;
  });
  Run();
}

TEST_F(NotifyViewTest, ADraggedColumnWidthIsStoredInTheLayout) {
  Seed(1);
  std::wstring before;
  Shown().Then([&] {
    CString stored;
    Data().GetSettingStr(&Env().Sale().Station().bid, nullptr, L"PelkCashierNotifyListColumns", L"width",
                         stored);
    // Kept for comparison: the stored widths must differ after the drag.
    before = stored.GetString();
    const int width = View()->GetList().GetColumnWidth(2);
    const POINT from = HeaderPoint(2, true);
    pelk::testing::Drag(from, POINT{from.x + 80, from.y});
    pelk::testing::Pump();
    EXPECT_EQ(View()->GetList().GetColumnWidth(2), width + 80);
    Data().GetSettingStr(&Env().Sale().Station().bid, nullptr, L"PelkCashierNotifyListColumns", L"width",
                         stored);
    // Read while the view is still open, so the new width has to be stored by the drag itself, not
    // at log-out.
    EXPECT_NE(std::wstring(stored.GetString()), before);
    // 64 mm at first; 80 pixels more at 96 dpi is about 21 mm more.
    EXPECT_NE(std::wstring(stored.GetString()).find(L"85"), std::wstring::npos) << stored.GetString();
    return true;
  });
  Run();
}

TEST_F(NotifyViewTest, AScannedCodeIsFoundNowhereAndViewOrderOnlyReadsTheRow) {
  Seed(2);
  Shown().Then([&] {
    ::SetFocus(View()->GetList().GetSafeHwnd());
    // The code arrives as plain key strokes ended by Enter, with the focus on the list and not in
    // an edit field that would take the digits.
    pelk::testing::TypeText(L"6901234567890");
    pelk::testing::Key(VK_RETURN);
    return true;
  });
  script_.Then([&] {
    EXPECT_EQ(FloatMessage(), L"通知没有找到\n6901234567890");
    // Both rows are still listed, so a code that is not found does not filter or empty the list.
    EXPECT_EQ(Rows(), 2);

    EXPECT_FALSE(ProbeCommand(dlg_, ids::kCmdViewOrder).enabled) << "no row selected";
    View()->GetList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdViewOrder).enabled);
    Command(ids::kCmdViewOrder);
    EXPECT_EQ(dlg_.GetCurrentViewType(), VIEW_NOTIFY);
    EXPECT_EQ(Rows(), 2);
    // Column 0 of the selected row holds its id; finding that id in the log shows that the command
    // read this row, although the view did not change.
    EXPECT_TRUE(Env().Till().Logged(L"id=" + std::wstring(Cell(1, 0))));
    return true;
  });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
