// The member's cards and coupons in the member view: only the usable ones,
// page by page with their texts, the page size typed in and stored, and the
// refresh from the cloud (one at a time).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cashier/member/dlg_customer_card_list.h"
#include "cashier/skin_ids/dlg_customer_card_list_ids.h"
#include "cashier/tests/support/cards_env.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "foundation/framework/result_codes.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_customer_card_list;
namespace pager = cashier::skin_ids::list_pager;
using pelk::testing::Key;
using pelk::testing::ScriptedReply;
using pelk::testing::TypeText;

using CardListTest = CardsViewTest;

// The steps handed to the script run in Run() at the end, so the setup outside them comes first.
// The three members cover the pager's cases: several pages, none at all, and a single row.
TEST_F(CardListTest, OnlyUsableCardsAreListedPageByPage) {
  script_.Then([&] {
    // 45 cards: three pages of 20, 20 and 5, oldest first.
    Show(L"C0045");
    EXPECT_EQ(PagesText(), L"/共3页(45条)");
    // The picture is taken only when the folder is named in the environment; the checks below do
    // not depend on it.
    if (std::getenv("PELK_SCREENSHOT_DIR") != nullptr) {
      pelk::testing::Pump();  // the member just shown painted
      pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("dlgCustomerCardList.png");
    }
    EXPECT_EQ(Rows(), 20);
    EXPECT_EQ(ControlText(ListWnd(), pager::kEditPage), L"1");
    // The six columns of a row in order: kind, title, state, times used of times allowed, validity
    // and code.
    const std::wstring voucher[] = {L"代金券", L"20元代金券", L"已领取", L"0/1", L"2025/01/01 - 2025/12/31",
                                    L"V-0001"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell(0, c), voucher[c]) << c;
    // The row carries the card's id as its item data, which ties it to the card whatever its texts
    // say.
    EXPECT_EQ(List().GetList().GetItemData(0), cards_.voucherCard);
    // Used once of three times, so still usable and listed.
    EXPECT_EQ(Cell(1, 3), L"1/3");
    EXPECT_EQ(Cell(1, 0), L"通用券");
    EXPECT_FALSE(Enabled(pager::kCmdPrevPage));
    EXPECT_TRUE(Enabled(pager::kCmdNextPage));

    // SendMessage returns only after the command is handled, so the new page can be checked at
    // once.
    List().SendMessage(WM_COMMAND, pager::kCmdLastPage, 0);
    EXPECT_EQ(Rows(), 5);
    EXPECT_EQ(ControlText(ListWnd(), pager::kEditPage), L"3");
    // Row 4 of the third page is 2 * 20 + 4 = 44 counted from 0, the last of the 45.
    EXPECT_EQ(Cell(4, 5), L"K-44");
    EXPECT_FALSE(Enabled(pager::kCmdNextPage));
    EXPECT_TRUE(Enabled(pager::kCmdPrevPage));

    // A member holding only a used coupon: no rows and no page.
    Show(L"C0000");
    // With nothing to list the count in brackets is left out as well.
    EXPECT_EQ(PagesText(), L"/共0页");
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(ControlText(ListWnd(), pager::kEditPage), L"");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(ListWnd(), pager::kEditPage)));
    EXPECT_FALSE(Enabled(pager::kCmdNextPage));
    EXPECT_FALSE(Enabled(pager::kCmdFirstPage));

    // A coupon of no repeat count, never used, counts as 0 of 1.
    Show(L"C0001");
    EXPECT_EQ(PagesText(), L"/共1页(1条)");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), L"礼品券");
    EXPECT_EQ(Cell(0, 3), L"0/1");
    return true;
  });
  Run();
}

// With 10 a page the 45 cards need five pages, the last half full. That case comes first, so the 0
// after it starts from five pages and its wait for three sees a real change.
TEST_F(CardListTest, APageSizeTypedInIsUsedAndStoredAndOneOutOfRangeReadsAsTwenty) {
  const struct {
    const wchar_t* typed;
    const wchar_t* field;
    const wchar_t* pages;
    int rows;
  } cases[] = {
      {L"10", L"10", L"/共5页(45条)", 10},
      {L"0", L"20", L"/共3页(45条)", 20},
      {L"600", L"20", L"/共3页(45条)", 20},
  };
  // The steps capture this and the cases by reference, so both must live until Run() returns.
  const UINT bid = env_->Station().bid;
  script_.Then([&] {
    Show(L"C0045");
    return true;
  });
  for (const auto& c : cases) {
    script_
        .Then([&] {
          // The keys go to the window with the focus, and the selection makes them replace the old
          // number; without it the digits would join those already there.
          HWND size = ::GetDlgItem(ListWnd(), pager::kEditPageSize);
          ::SetFocus(size);
          ::SendMessageW(size, EM_SETSEL, 0, -1);
          TypeText(c.typed);
          Key(VK_RETURN);
          return true;
        })
        .Until([&] { return PagesText() == c.pages; })
        .Then([&] {
          SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
          EXPECT_EQ(ControlText(ListWnd(), pager::kEditPageSize), c.field);
          EXPECT_EQ(Rows(), c.rows);
          EXPECT_EQ(List().GetPageSize(), static_cast<UINT>(c.rows));
          // The setting holds the size in use, not the one typed: after 0 or 600 it is 20.
          EXPECT_EQ(env_->Data().GetSettingLong(&bid, SETTING_ADMIN_ORDERS_PER_PAGE), c.rows);
          return true;
        });
  }
  Run();
}

// The local data starts with one card and the cloud answers with two, so a reload shows as a
// second row.
TEST_F(CardListTest, ACloudRefreshReloadsTheListAndASecondOneWhileItRunsIsRefused) {
  const UINT member = env_->AddMember(L"R0001", L"刷新", L"13900000101", 0, 0);
  AddCustomerCard(*env_, member, cards_.gift, L"GIFT", L"R-01", 1);
  const std::string listed =
      "{\"errCode\":0,\"total\":2,\"pageSize\":20,\"page\":1,\"return\":2,\"cards\":["
      "{\"guid\":\"CC-R-01\",\"code\":\"R-01\",\"status\":\"GET\",\"usable\":1,"
      "\"card\":{\"guid\":\"CD-GIFT\",\"type\":\"GIFT\",\"title\":\"赠饮券\"}},"
      "{\"guid\":\"CC-R-02\",\"code\":\"R-02\",\"status\":\"GET\",\"usable\":1,\"repeatCount\":2,"
      "\"card\":{\"guid\":\"CD-DISCOUNT\",\"type\":\"DISCOUNT\",\"title\":\"八折券\"}}]}";
  ScriptedReply slow = ScriptedReply::Ok(listed);
  // The delay keeps the first refresh running while the step asks for a second one.
  slow.delayMs = 1500;
  Cloud().Queue("POST", "/ccard/list", slow);
  // Replies are used in the order queued: the list goes to the first refresh, this error to the
  // next one sent.
  Cloud().Queue("POST", "/ccard/list", ScriptedReply::Ok("{\"errCode\":10010,\"errMsg\":\"会员不存在\"}"));
  script_
      .Then([&] {
        // Nothing to refresh without a member.
        EXPECT_FALSE(Enabled(ids::kCmdRefresh));
        EXPECT_TRUE(Enabled(ids::kCmdQuery));
        // With no member shown the call gives the same code as during a running refresh, so the
        // code alone does not tell the two apart.
        EXPECT_EQ(List().RefreshFromCloud(), static_cast<DWORD>(RESULT_ALREADY_RUNNING));
        Show(L"R0001");
        EXPECT_EQ(Rows(), 1);
        EXPECT_TRUE(Enabled(ids::kCmdRefresh));
        List().SendMessage(WM_COMMAND, ids::kCmdRefresh, 0);
        EXPECT_EQ(List().IsBusy(), 1);
        EXPECT_EQ(FloatMessage(), L"正在刷新会员卡券，请稍后...");
        EXPECT_EQ(List().RefreshFromCloud(), static_cast<DWORD>(RESULT_ALREADY_RUNNING));
        return true;
      })
      .Until([&] { return List().IsBusy() == 0; })
      .Then([&] {
        // One request only: the refused call never reached the cloud.
        EXPECT_EQ(ListRequests(), 1);
        EXPECT_EQ(FloatMessage(), L"会员卡券刷新成功");
        EXPECT_EQ(PagesText(), L"/共1页(2条)");
        EXPECT_EQ(Rows(), 2);
        // The order of the two rows is not fixed here, so the new card is looked for by its code.
        const int added = Cell(0, 5) == L"R-02" ? 0 : 1;
        EXPECT_EQ(Cell(added, 5), L"R-02");
        // The first column comes from the card's type, DISCOUNT, not from its title.
        EXPECT_EQ(Cell(added, 0), L"折扣券");
        EXPECT_EQ(Cell(added, 3), L"0/2");
        // A failed refresh says why and keeps the rows.
        List().SendMessage(WM_COMMAND, ids::kCmdRefresh, 0);
        return true;
      })
      .Until([&] { return List().IsBusy() == 0; })
      .Then([&] {
        EXPECT_EQ(ListRequests(), 2);
        // rfind from position 0 tests the start only; the reason that follows is left open.
        EXPECT_EQ(FloatMessage().rfind(L"会员卡券刷新失败：", 0), 0u) << FloatMessage();
        EXPECT_EQ(Rows(), 2);
        return true;
      });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
