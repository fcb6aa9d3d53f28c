// The member view in the running main window: a member looked up here and
// else in the cloud, what the member panel shows, a read failure of the local
// members, one cloud query at a time, and the commands that need a member.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/member/dlg_customer_info.h"
#include "cashier/member/dlg_customer_main.h"
#include "cashier/skin_ids/customer_info_ids.h"
#include "cashier/skin_ids/dlg_customer_main_ids.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/sale_env.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace info = cashier::skin_ids::customer_info;
namespace mainids = cashier::skin_ids::dlg_customer_main;
using pelk::testing::Key;
using pelk::testing::ScriptedReply;
using pelk::testing::TypeText;

// The amount is in hundredths: 550 is shown as 5.50. The reply carries no local id.
constexpr char kCloudMember[] =
    "{\"errCode\":0,\"customer\":{\"guid\":\"G-CLOUD-7\",\"number\":\"M0007\",\"display\":\"云会员\","
    "\"point\":12,\"amount\":550,\"contact\":{\"mobile\":\"13700000007\"}}}";

// One till for the suite: each case runs its own main window over it.
class MemberViewTest : public ::testing::Test {
 protected:
  // Every case of the suite works on this one till, so members added and switches set by one case
  // are still there for the next.
  static void SetUpTestSuite() { env_ = new SaleEnv(); }
  static void TearDownTestSuite() {
    delete env_;
    env_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(env_->Ready());
    Cloud().ClearRequests();
    ASSERT_EQ(env_->GiveClerkCloudToken(), 0u);
    // Turns the switches back on, as an earlier case may have left them off.
    SetFlags(1);
    // SetUp only queues the login and the change of view; they are carried out when the case calls
    // Run.
    script_.TypeLogin(dlg_, L"clerk", L"1234")
        .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
        .Then([this] {
          view_ = dynamic_cast<CDlgCustomerMain*>(dlg_.ChangeView(VIEW_CUSTOMER));
          if (view_ == nullptr) {
            ADD_FAILURE() << "no member view";
            // Ends the main window, since the case's steps need view_.
            dlg_.EndDialog(IDABORT);
          }
          return true;
        });
  }
  void Run() {
    script_.End(dlg_);
    script_.Run(dlg_);
  }
  // Writes the same value to four switches of the clerk. A further switch needs both the
  // assignment and its bit in the mask, because only masked columns are written.
  static void SetFlags(int on) {
    CCashier cashier;
    cashier.id = env_->Station().cid;
    cashier.cEnableCustomerPay = cashier.cEnableConsumeCard = cashier.cEnableAddCustomer = on;
    cashier.cEnableRecharge = on;
    cashier.m_ullMask = CashierCol::cEnableCustomerPay | CashierCol::cEnableConsumeCard |
                        CashierCol::cEnableAddCustomer | CashierCol::cEnableRecharge;
    cashier.m_ullWhere = CashierCol::id;
    EXPECT_EQ(env_->Data().SetCashier(cashier), 0u);
  }
  // Reads the text as the panel shows it. Like Search, it needs view_ and so works only inside a
  // step.
  std::wstring Panel(const wchar_t* path) { return ElementText(view_->GetInfoPanel()->GetSafeHwnd(), path); }
  HWND Search() { return ::GetDlgItem(view_->GetSafeHwnd(), mainids::kEditSearch); }
  std::wstring SearchText() {
    // Holds up to 127 characters and the terminating zero; it starts zeroed, so a failed read
    // gives an empty text.
    wchar_t text[128] = {};
    ::GetWindowTextW(Search(), text, 128);
    return text;
  }
  // Counts lookups and refreshes alike, since both ask for /customer/get.
  int MemberRequests() {
    int n = 0;
    for (const auto& request : Cloud().Requests()) n += request.path == "/customer/get";
    return n;
  }

  static SaleEnv* env_;
  CPelkCashierDlg dlg_;
  MainScript script_;
  CDlgCustomerMain* view_ = nullptr;
};
SaleEnv* MemberViewTest::env_ = nullptr;

// Follows the input state through a local search: 0 while nothing has been searched, 2 once the
// search has ended and 0 again as soon as a key is typed.
TEST_F(MemberViewTest, AMemberFoundHereIsShownAtOnceAndTheNextKeyStartsANewSearch) {
  script_
      .Then([&] {
        ::SetFocus(Search());
        // Enter on an empty field does nothing.
        Key(VK_RETURN);
        return true;
      })
      .Then([&] {
        // Read one step after the key was sent, so that the window has had the chance to handle
        // it.
        EXPECT_EQ(view_->GetInputState(), 0);
        EXPECT_EQ(view_->GetCustomer().id, 0u);
        // This is the mobile number of member M0001, so the search matches more than the card
        // number.
        TypeText(L"13800000000");
        Key(VK_RETURN);
        return true;
      })
      .Until([&] { return view_->GetCustomer().id != 0; })
      .Then([&] {
        EXPECT_EQ(view_->GetCustomer().id, env_->Catalogue().member);
        const std::pair<const wchar_t*, const wchar_t*> shown[] = {
            {info::kDisplayText, L"张三"},       {info::kNumberText, L"M0001"},
            {info::kPointText, L"320"},          {info::kAmountText, L"100.00"},
            {info::kMobileText, L"13800000000"}, {info::kBlackText, L"否"},
            {info::kSubscribeText, L"未关注"},   {info::kGenderText, L"先生"},
        };
        for (const auto& [path, text] : shown) EXPECT_EQ(Panel(path), text) << path;
        pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("DlgCustomerMain.png");
        // A member found here needs no cloud request and brings no float message.
        EXPECT_EQ(MemberRequests(), 0);
        EXPECT_FALSE(FloatShown());
        EXPECT_EQ(view_->GetInputState(), 2);
        ::SetFocus(Search());
        // The key replaces the finished search: the field must read 7, not 138000000007.
        TypeText(L"7");
        return true;
      })
      .Until([&] { return SearchText() == L"7"; })
      .Then([&] {
        EXPECT_EQ(view_->GetInputState(), 0);
        return true;
      });
  Run();
}

// Adds one member for each gender value and reads the panel right after the search, which is
// possible because a local find is complete when FindMember returns.
TEST_F(MemberViewTest, GenderAndBirthAreShownAsTexts) {
  struct Case {
    int gender;
    const wchar_t* text;
  };
  // Both 1 and 2 are shown as 女士; 0 is shown as 先生.
  const Case cases[] = {{0, L"先生"}, {1, L"女士"}, {2, L"女士"}};
  script_.Then([&] {
    int n = 0;
    for (const Case& c : cases) {
      // Gives G1, G2 and G3, so each search finds its own member although the names are equal.
      const std::wstring number = L"G" + std::to_wstring(++n);
      const UINT id = env_->AddMember(number.c_str(), L"性别", L"", 0, 0);
      CCustomer member;
      member.id = id;
      member.bcGender = c.gender;
      // Noon keeps the date at 2000-01-01 even if it is shown in local time, for zones from UTC-12
      // to just under UTC+12.
      member.bcBirth = 946728000;  // 2000-01-01 12:00 UTC
      // Only these two columns are written; number and name stay as AddMember stored them.
      member.m_ullMask = CustomerCol::bcGender | CustomerCol::bcBirth;
      member.m_ullWhere = CustomerCol::id;
      EXPECT_EQ(env_->Data().SetCustomer(member), 0u);
      EXPECT_EQ(view_->FindMember(number.c_str()), 0u);
      EXPECT_EQ(Panel(info::kGenderText), c.text) << c.gender;
      EXPECT_EQ(Panel(info::kBirthText), L"2000-01-01");
    }
    return true;
  });
  Run();
}

TEST_F(MemberViewTest, AMemberOnlyInTheCloudIsShownWhenItsQueryEndsAndASecondLookupWaits) {
  ScriptedReply reply = ScriptedReply::Ok(kCloudMember);
  // Keeps the query running long enough for the steps below to look at the waiting view.
  reply.delayMs = 1500;
  Cloud().Queue("POST", "/customer/get", reply);
  script_
      .Then([&] {
        // Here 0 means that the lookup was started, not that a member was found; the result
        // arrives later.
        EXPECT_EQ(view_->FindMember(L"M0007"), 0u);
        EXPECT_EQ(view_->GetInputState(), 1);
        // The remote mode is 2 for a lookup of a member not found here, 1 for a refresh of the
        // shown member and 0 when no query runs.
        EXPECT_EQ(view_->GetRemoteMode(), 2);
        EXPECT_EQ(FloatMessage(), L"正在向服务器查询，请稍后...");
        // Typing into the field while the query runs is dropped.
        ::SetFocus(Search());
        TypeText(L"X");
        return true;
      })
      .Then([&] {
        EXPECT_EQ(SearchText(), L"M0007");
        // The second lookup is turned away with this code and a message box. It sends nothing, so
        // the request count is still 1 at the end.
        EXPECT_EQ(view_->FindMember(L"M0008"), static_cast<DWORD>(RESULT_ALREADY_RUNNING));
        return true;
      })
      .Until([&] { return script_.BoxShown(L"系统处理中，请稍后"); })
      .Until([&] { return view_->GetInputState() == 2; })
      .Then([&] {
        EXPECT_EQ(MemberRequests(), 1);
        EXPECT_EQ(FloatMessage(), L"刷新成功");
        // The reply had no id, so a nonzero one is given on this side.
        EXPECT_NE(view_->GetCustomer().id, 0u);
        EXPECT_EQ(Panel(info::kDisplayText), L"云会员");
        EXPECT_EQ(Panel(info::kAmountText), L"5.50");
        EXPECT_EQ(Panel(info::kPointText), L"12");
        EXPECT_EQ(view_->GetRemoteMode(), 0);
        return true;
      });
  Run();
}

// The reply arrives properly but carries an error code. FindMember has long returned 0 by then, so
// the failure shows only in the float message and the empty panel.
TEST_F(MemberViewTest, AMemberTheCloudDoesNotKnowEndsInAFailure) {
  Cloud().Queue("POST", "/customer/get", ScriptedReply::Ok("{\"errCode\":10010,\"errMsg\":\"会员不存在\"}"));
  script_
      .Then([&] {
        EXPECT_EQ(view_->FindMember(L"NOBODY"), 0u);
        return true;
      })
      .Until([&] { return view_->GetInputState() == 2; })
      .Then([&] {
        EXPECT_EQ(FloatMessage().rfind(L"刷新失败：", 0), 0u) << FloatMessage();
        EXPECT_EQ(view_->GetCustomer().id, 0u);
        EXPECT_EQ(Panel(info::kDisplayText), L"");
        return true;
      });
  Run();
}

TEST_F(MemberViewTest, AFailedReadOfTheLocalMembersClearsTheMemberAndAsksNoCloud) {
  script_.Then([&] {
    // Puts a member on the panel first, so that there is something for the failed read to clear.
    EXPECT_EQ(view_->FindMember(L"M0001"), 0u);
    EXPECT_EQ(Panel(info::kDisplayText), L"张三");
    // The members' table is unreadable for a moment, as on a broken database.
    EXPECT_EQ(env_->Data().ExecSQL(L"ALTER TABLE pelkCustomer RENAME TO pelkCustomerAway"), 0u);
    // The result is kept and checked only after the table has its name back, since the checks and
    // the later cases need the till's data.
    const DWORD ret = view_->FindMember(L"M0001");
    EXPECT_EQ(env_->Data().ExecSQL(L"ALTER TABLE pelkCustomerAway RENAME TO pelkCustomer"), 0u);
    EXPECT_NE(ret, 0u);
    // A member that does not exist here is looked up in the cloud; a failed read must not be taken
    // for that, so no query may start.
    EXPECT_NE(ret, static_cast<DWORD>(RESULT_NOT_EXIST));
    EXPECT_EQ(view_->GetRemoteMode(), 0);
    EXPECT_EQ(MemberRequests(), 0);
    EXPECT_EQ(view_->GetCustomer().id, 0u);
    EXPECT_EQ(Panel(info::kDisplayText), L"");
    EXPECT_EQ(FloatMessage().rfind(L"查询会员失败", 0), 0u) << FloatMessage();
    return true;
  });
  Run();
}

// Compares what is enabled before and after a member is found. Some commands are disabled without
// one, others stay enabled and answer with a message box.
TEST_F(MemberViewTest, CommandsThatNeedAMemberSayHowToGetOne) {
  const UINT needMember[] = {info::kCmdAddPoint, info::kCmdReducePoint};
  script_.Then([&] {
    // Enabling without a member, and with every switch of the cashier set.
    EXPECT_FALSE(ProbeCommand(dlg_, info::kCmdRefreshMember).enabled);
    EXPECT_FALSE(ProbeCommand(dlg_, info::kCmdPayByCard).enabled);
    EXPECT_FALSE(ProbeCommand(dlg_, info::kCmdRecharge).enabled);
    EXPECT_TRUE(ProbeCommand(dlg_, info::kCmdNewMember).enabled);
    EXPECT_TRUE(ProbeCommand(dlg_, info::kCmdPayByVoucher).enabled);
    // The point commands are enabled even without a member, so they can be sent below and bring up
    // their hint.
    EXPECT_TRUE(ProbeCommand(dlg_, info::kCmdAddPoint).enabled);
    EXPECT_TRUE(ProbeCommand(dlg_, info::kCmdReducePoint).enabled);
    // The boxes are counted from here, so only those raised by the commands below matter.
    const int before = script_.boxes;
    // Member card payment is disabled without a member: the command is ignored.
    dlg_.SendMessage(WM_COMMAND, info::kCmdPayByCard, 0);
    EXPECT_EQ(script_.boxes, before);
    for (int i = 0; i < 2; ++i) {
      dlg_.SendMessage(WM_COMMAND, needMember[i], 0);
      // One box for each command: the difference is 1 after the first and 2 after the second.
      EXPECT_EQ(script_.boxes - before, i + 1) << needMember[i];
    }
    EXPECT_TRUE(script_.BoxShown(L"请扫描或输入会员卡号"));
    // A member enables them; the cashier's switches still decide.
    EXPECT_EQ(view_->FindMember(L"M0001"), 0u);
    EXPECT_TRUE(ProbeCommand(dlg_, info::kCmdRefreshMember).enabled);
    EXPECT_TRUE(ProbeCommand(dlg_, info::kCmdPayByCard).enabled);
    EXPECT_TRUE(ProbeCommand(dlg_, info::kCmdRecharge).enabled);
    return true;
  });
  Run();
  // Leaves the switches off; SetUp sets them to 1 again for the next case.
  SetFlags(0);
}

TEST_F(MemberViewTest, TheCashierSwitchesDisableTheirCommands) {
  // The login queued by SetUp has not run yet, so the clerk logs in with the switches already off.
  SetFlags(0);
  script_.Then([&] {
    EXPECT_EQ(view_->FindMember(L"M0001"), 0u);
    // A member is shown, so it is the switches that disable these four.
    for (UINT id : {info::kCmdNewMember, info::kCmdRecharge, info::kCmdPayByCard, info::kCmdPayByVoucher})
      EXPECT_FALSE(ProbeCommand(dlg_, id).enabled) << id;
    // The refresh depends on a member only and not on the switches.
    EXPECT_TRUE(ProbeCommand(dlg_, info::kCmdRefreshMember).enabled);
    return true;
  });
  Run();
}

// Unlike a lookup of another member during a query, searching the very member being refreshed
// succeeds and leaves the running refresh alone.
TEST_F(MemberViewTest, SearchingTheMemberBeingRefreshedLeavesThePanelUntilTheRefreshEnds) {
  ScriptedReply reply = ScriptedReply::Ok(
      "{\"errCode\":0,\"customer\":{\"guid\":\"member-guid-M0001\",\"number\":\"M0001\","
      "\"display\":\"张三\",\"point\":320,\"amount\":10000,\"contact\":{\"mobile\":\"13800000000\"}}}");
  // Holds the refresh open while the same member is searched again.
  reply.delayMs = 1500;
  Cloud().Queue("POST", "/customer/get", reply);
  script_
      .Then([&] {
        EXPECT_EQ(view_->FindMember(L"M0001"), 0u);
        dlg_.SendMessage(WM_COMMAND, info::kCmdRefreshMember, 0);
        EXPECT_EQ(view_->GetRemoteMode(), 1);
        EXPECT_EQ(FloatMessage(), L"正在刷新，请稍后...");
        // Returns 0 and not RESULT_ALREADY_RUNNING; the mode stays 1 and the panel keeps its
        // texts.
        EXPECT_EQ(view_->FindMember(L"M0001"), 0u);
        EXPECT_EQ(view_->GetRemoteMode(), 1);
        EXPECT_EQ(Panel(info::kDisplayText), L"张三");
        return true;
      })
      .Until([&] { return view_->GetRemoteMode() == 0; })
      .Then([&] {
        // The refresh made the only request: both searches were answered from the local members.
        EXPECT_EQ(MemberRequests(), 1);
        EXPECT_EQ(FloatMessage(), L"刷新成功");
        return true;
      });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
