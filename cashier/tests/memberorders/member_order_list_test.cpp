// The member's order list in the running member view: the orders without a
// member before any member is shown, the member's orders under the order
// manager's saved and typed filters, paging with a typed page size, and an
// order opened in the order view (double click, command or row menu) or its
// bill printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/member/dlg_customer_main.h"
#include "cashier/member/dlg_customer_order_list.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/skin_ids/dlg_customer_order_list_ids.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/memberorders_env.h"
#include "cashier/tests/support/sale_printing.h"
#include "data/data_manager.h"
#include "data/records/setting.h"
#include "data/settings.h"
#include "platform/afx/win/afx_time.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_customer_order_list;
namespace pager = cashier::skin_ids::list_pager;
namespace range = cashier::skin_ids::time_range_filter;

using Ids = std::set<UINT>;

Ids Join(std::initializer_list<const std::vector<UINT>*> parts) {
  Ids all;
  for (const auto* part : parts) all.insert(part->begin(), part->end());
  return all;
}

// One till for the suite; each case runs its own main window, logged in as
// "clerk" and showing the member view, from the default saved filter.
class MemberOrderListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { env_ = new MemberOrdersEnv(); }
  static void TearDownTestSuite() {
    delete env_;
    env_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(env_->Ready());
    CSetting saved;
    saved.sSection = L"DlgOrderManager";
    saved.m_ullWhere = SettingCol::sSection;
    LONG rows = 0;
    if (Data().GetSettingCount(saved, static_cast<LPCTSTR>(nullptr), rows) == 0 && rows > 0) {
      EXPECT_EQ(Data().DeleteSetting(saved), 0u);
    }
  }
  // Logs in and opens the member view; the saved filter rows given are
  // stored first.
  MainScript& Shown() {
    return script_.TypeLogin(dlg_, L"clerk", L"1234")
        .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
        .Then([this] {
          view_ = dynamic_cast<CDlgCustomerMain*>(dlg_.ChangeView(VIEW_CUSTOMER));
          if (view_ == nullptr || view_->GetOrderList() == nullptr) {
            ADD_FAILURE() << "no member view";
            dlg_.EndDialog(IDABORT);
          }
          return true;
        });
  }
  void Run() {
    script_.End(dlg_);
    script_.Run(dlg_);
  }
  static CDataManager& Data() { return env_->Data(); }
  static const MemberOrders& Orders() { return env_->Orders(); }
  static void SaveSetting(int row, LONG value) {
    EXPECT_EQ(Data().SetCashierSettingLong(env_->Sale().Station().cid, row, value), 0u);
  }

  CDlgCustomerOrderList& List() { return *view_->GetOrderList(); }
  HWND Panel() { return List().GetSafeHwnd(); }
  void ShowMember() { EXPECT_EQ(view_->ShowMemberById(Orders().member), 0u); }
  Ids Rows() {
    Ids rows;
    for (int i = 0; i < List().GetList().GetItemCount(); ++i) rows.insert(List().GetRowOrderId(i));
    return rows;
  }
  std::wstring Pages() { return ElementText(Panel(), pager::kPagesText); }
  std::wstring Text(int id) {
    wchar_t text[64] = {};
    ::GetDlgItemTextW(Panel(), id, text, 64);
    return text;
  }
  void SetText(int id, const std::wstring& text) { ::SetDlgItemTextW(Panel(), id, text.c_str()); }
  void SetCheck(int id, bool on) {
    ::SendDlgItemMessageW(Panel(), id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  void SetPicker(int id, const CTime& time) {
    SYSTEMTIME st{};
    ASSERT_TRUE(time.GetAsSystemTime(st));
    ::SendDlgItemMessageW(Panel(), id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  }
  void Command(int id) { ::SendMessageW(Panel(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Enter pressed in a control of the list.
  void EnterIn(int id) {
    ::SetFocus(::GetDlgItem(Panel(), id));
    pelk::testing::Key(VK_RETURN);
    pelk::testing::Pump();
  }
  int RowOf(UINT oid) {
    for (int i = 0; i < List().GetList().GetItemCount(); ++i)
      if (List().GetRowOrderId(i) == oid) return i;
    return -1;
  }

  static MemberOrdersEnv* env_;
  CPelkCashierDlg dlg_;
  MainScript script_;
  CDlgCustomerMain* view_ = nullptr;
};
MemberOrdersEnv* MemberOrderListTest::env_ = nullptr;

TEST_F(MemberOrderListTest, BeforeAnyMemberTheOrdersWithoutAMemberAreListed) {
  Shown().Then([&] {
    EXPECT_EQ(List().GetMemberId(), 0u);
    // The default filter: today's orders waiting for payment, delivery or receipt.
    EXPECT_EQ(Rows(), Join({&Orders().noMemberWaiting}));
    EXPECT_EQ(Pages(), L"/共1页(6条)");
    // The row shows the layout's columns: the id first, the number third.
    const int row = RowOf(Orders().noMemberWaiting[0]);
    EXPECT_GE(row, 0);
    if (row >= 0) {
      EXPECT_EQ(List().GetList().GetItemText(row, 3),
                env_->Sale().ReadOrder(Orders().noMemberWaiting[0]).oNumber);
    }
    return true;
  });
  Run();
}

TEST_F(MemberOrderListTest, FiltersSelectTheMembersOrders) {
  const MemberOrders& o = Orders();
  const std::vector<UINT> todayWaiting(o.today.begin(), o.today.begin() + 17);
  const std::vector<UINT> todayComplete(o.today.begin() + 17, o.today.begin() + 21);
  const std::vector<UINT> todayCancelled(o.today.begin() + 21, o.today.end());
  const std::wstring memberNumber(env_->Sale().ReadOrder(o.today[5]).oNumber.GetString());
  const std::wstring strangerNumber(env_->Sale().ReadOrder(o.otherMember[0]).oNumber.GetString());
  const CTime yesterday(MemberOrdersEnv::Midnight(1));
  const struct {
    const char* name;
    bool all;
    std::vector<int> statuses;  // boxes ticked (the others cleared)
    bool range = true;
    bool yesterdayFrom0830 = false;  // else the default range (today)
    std::wstring number;
    Ids expected;
  } cases[] = {
      {"default statuses",
       false,
       {ids::kCheckWaitPay, ids::kCheckWaitDelivery, ids::kCheckWaitReceive},
       true,
       false,
       L"",
       Join({&todayWaiting})},
      {"all overrides the boxes", true, {}, true, false, L"", Join({&o.today})},
      {"all with one box", true, {ids::kCheckComplete}, true, false, L"", Join({&o.today})},
      {"complete", false, {ids::kCheckComplete}, true, false, L"", Join({&todayComplete})},
      {"cancelled", false, {ids::kCheckCancelled}, true, false, L"", Join({&todayCancelled})},
      {"no box", false, {}, true, false, L"", Join({&o.today})},
      {"no range",
       true,
       {},
       false,
       false,
       L"",
       Join({&o.today, &o.yesterdayEarly, &o.yesterdayLate, &o.older})},
      {"from 08:30 yesterday", true, {}, true, true, L"", Join({&o.yesterdayLate})},
      {"number of the member's order", true, {}, false, false, memberNumber, Ids{o.today[5]}},
      {"number of another member's order", true, {}, false, false, strangerNumber, Ids{}},
      {"number of no order", true, {}, false, false, L"77999999", Ids{}},
  };
  Shown().Then([&] {
    ShowMember();
    EXPECT_EQ(List().GetMemberId(), o.member);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      SetText(pager::kEditPageSize, L"100");
      SetText(ids::kEditNumber, c.number);
      SetCheck(ids::kCheckAll, c.all);
      for (int box : {ids::kCheckWaitPay, ids::kCheckWaitDelivery, ids::kCheckWaitReceive,
                      ids::kCheckComplete, ids::kCheckCancelled})
        SetCheck(box, std::find(c.statuses.begin(), c.statuses.end(), box) != c.statuses.end());
      SetCheck(range::kCheckTimeRange, c.range);
      const CTime now = CTime::GetCurrentTime();
      // The date pickers carry a time of day of their own, which the range ignores.
      SetPicker(range::kStartDate, c.yesterdayFrom0830 ? CTime(yesterday.GetTime() + 5 * 3600) : now);
      SetPicker(range::kStartTime,
                CTime(MemberOrdersEnv::Midnight(0) + (c.yesterdayFrom0830 ? 8 * 3600 + 30 * 60 : 0)));
      SetPicker(range::kEndDate, c.yesterdayFrom0830 ? yesterday : now);
      SetPicker(range::kEndTime, CTime(MemberOrdersEnv::Midnight(0) + 86399));
      Command(ids::kCmdQuery);
      EXPECT_EQ(Rows(), c.expected);
      if (&c == &cases[1] && std::getenv("PELK_SCREENSHOT_DIR") != nullptr) {
        pelk::testing::Pump();  // the member and the rows just read painted
        pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("DlgCustomerOrderList.png");
      }
      EXPECT_EQ(List().GetTotalRows(), c.expected.size());
      if (c.expected.empty()) {
        EXPECT_EQ(Pages(), L"/共0页");
      }
      if (c.yesterdayFrom0830) {
        EXPECT_EQ(List().GetCondition().startTime,
                  CTime(yesterday.GetYear(), yesterday.GetMonth(), yesterday.GetDay(), 8, 30, 0).GetTime());
        EXPECT_EQ(List().GetCondition().endTime,
                  CTime(yesterday.GetYear(), yesterday.GetMonth(), yesterday.GetDay(), 23, 59, 59).GetTime());
      }
    }
    return true;
  });
  Run();
}

TEST_F(MemberOrderListTest, SavedFilterAndTypedPageSizePageTheList) {
  // The order manager's saved filter: every status, no time range.
  SaveSetting(CASHIER_SETTING_ORDER_MANAGER_CHECK_ALL, 1);
  SaveSetting(CASHIER_SETTING_ORDER_MANAGER_CHECK_COMMIT_AT, 0);
  const struct {
    const char* name;
    int field;  // Enter in it; 0: the refresh command
    const wchar_t* typed;
    const wchar_t* pages;
    UINT page;  // 1-based
    int rows;
    const wchar_t* pageSize;  // as the field shows it afterwards
  } steps[] = {
      // A page size typed and Enter: the query uses it.
      {"size 10", pager::kEditPageSize, L"10", L"/共4页(32条)", 1, 10, L"10"},
      {"last page", pager::kEditPage, L"4", L"/共4页(32条)", 4, 2, L"10"},
      {"beyond the last", pager::kEditPage, L"5", L"/共4页(32条)", 4, 2, L"10"},
      {"size 501", 0, L"501", L"/共2页(32条)", 1, 20, L"20"},
  };
  Shown().Then([&] {
    ShowMember();
    EXPECT_EQ(List().GetPageSize(), 20u);
    EXPECT_EQ(Text(pager::kEditPageSize), L"20");
    EXPECT_EQ(Pages(), L"/共2页(32条)");
    EXPECT_EQ(List().GetList().GetItemCount(), 20);
    return true;
  });
  for (const auto& step : steps) {
    script_.Then([&, step] {
      if (step.field == 0) {
        SetText(pager::kEditPageSize, step.typed);
        Command(ids::kCmdRefresh);
        return true;
      }
      SetText(step.field, step.typed);
      ::SetFocus(::GetDlgItem(Panel(), step.field));
      pelk::testing::Key(VK_RETURN);
      return true;
    });
    script_.Then([&, step] {
      SCOPED_TRACE(step.name);
      EXPECT_EQ(Pages(), step.pages);
      EXPECT_EQ(List().GetCurrentPage() + 1, step.page);
      EXPECT_EQ(List().GetList().GetItemCount(), step.rows);
      EXPECT_EQ(Text(pager::kEditPageSize), step.pageSize);
      // The typed size is not stored: the order manager keeps its own.
      EXPECT_EQ(Data().GetCashierSettingLong(env_->Sale().Station().cid,
                                             CASHIER_SETTING_ORDER_MANAGER_ORDERS_PER_PAGE),
                20);
      return true;
    });
  }
  Run();
}

TEST_F(MemberOrderListTest, DoubleClickAndViewCommandOpenTheOrderInTheOrderView) {
  const UINT byClick = Orders().today[2];
  const UINT byCommand = Orders().today[7];
  auto opened = [this](UINT oid) {
    return [this, oid] {
      auto* order = DYNAMIC_DOWNCAST(CDlgOrderMain, dlg_.GetView(VIEW_ORDER));
      return dlg_.GetCurrentViewType() == VIEW_ORDER && order != nullptr && order->GetOrder().id == oid;
    };
  };
  Shown().Then([&] {
    ShowMember();
    const int row = RowOf(byClick);
    EXPECT_GE(row, 0);
    // The panel is short: the row is scrolled into sight first.
    List().GetList().EnsureVisible(row, FALSE);
    RECT r{};
    List().GetList().GetItemRect(row, &r, LVIR_BOUNDS);
    POINT p{r.left + 30, (r.top + r.bottom) / 2};
    ::ClientToScreen(List().GetList().GetSafeHwnd(), &p);
    pelk::testing::Click(p.x, p.y);
    pelk::testing::Click(p.x, p.y);
    return true;
  });
  script_.Until(opened(byClick)).Then([&] {
    dlg_.ChangeView(VIEW_CUSTOMER);
    // Without a selection the command opens nothing.
    List().GetList().SetItemState(-1, 0, LVIS_SELECTED);
    Command(ids::kCmdViewOrder);
    EXPECT_EQ(dlg_.GetCurrentViewType(), VIEW_CUSTOMER);
    List().GetList().SetItemState(RowOf(byCommand), LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
    Command(ids::kCmdViewOrder);
    return true;
  });
  script_.Until(opened(byCommand));
  Run();
}

TEST_F(MemberOrderListTest, RowMenuActsOnlyWithItsViewAndPrintItems) {
  const UINT target = Orders().today[3];
  // The menu's items from the top: 查看订单, 订单付款, ...; the pay item has no
  // handler here, the view item opens the order.
  const struct {
    int downs;
    int view;
  } picks[] = {{2, VIEW_CUSTOMER}, {1, VIEW_ORDER}};
  Shown().Then([&] {
    ShowMember();
    return true;
  });
  for (const auto& pick : picks) {
    script_.Then([&, pick] {
      const int row = RowOf(target);
      EXPECT_GE(row, 0);
      List().GetList().EnsureVisible(row, FALSE);
      RECT r{};
      List().GetList().GetItemRect(row, &r, LVIR_BOUNDS);
      POINT p{r.left + 30, (r.top + r.bottom) / 2};
      ::ClientToScreen(List().GetList().GetSafeHwnd(), &p);
      // Far enough apart not to be a double click; the keys wait in the
      // input stream for the menu the click opens.
      pelk::testing::Advance(600);
      pelk::testing::Click(p.x, p.y, 3);
      for (int i = 0; i < pick.downs; ++i) pelk::testing::Key(VK_DOWN);
      pelk::testing::Key(VK_RETURN);
      return true;
    });
    script_.Then([&, pick] {
      EXPECT_EQ(dlg_.GetCurrentViewType(), pick.view) << pick.downs;
      EXPECT_EQ(List().GetSelectedOrderId(), target);
      return true;
    });
  }
  script_.Then([&] {
    auto* order = DYNAMIC_DOWNCAST(CDlgOrderMain, dlg_.GetView(VIEW_ORDER));
    EXPECT_EQ(order != nullptr ? order->GetOrder().id : 0u, target);
    return true;
  });
  Run();
}

TEST_F(MemberOrderListTest, PrintCommandSendsTheSelectedBillToThePrinter) {
  SalePrinting printing(env_->Sale());
  ASSERT_TRUE(printing.Ready());
  const UINT target = Orders().today[4];
  Shown().Then([&] {
    ShowMember();
    printing.Mark();
    List().GetList().SetItemState(RowOf(target), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Command(ids::kCmdPrintBill);
    return true;
  });
  Run();
  const std::string number = CStringA(env_->Sale().ReadOrder(target).oNumber).GetString();
  const std::string text = printing.WaitJobTextWith(number);
  EXPECT_NE(text.find(number), std::string::npos) << text;
}

}  // namespace
}  // namespace cashier::tilltest
