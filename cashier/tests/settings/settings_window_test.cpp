// The settings window behind the settings password: its page tree, the
// cashier's upload on OK, and a cashier save that fails.
#include <gtest/gtest.h>
#include <json/json.h>

#include "cashier/settings/dlg_check_set_pwd.h"
#include "cashier/settings/dlg_order_bill_print_set.h"
#include "cashier/settings/dlg_printer_manager.h"
#include "cashier/settings/dlg_set.h"
#include "cashier/settings/dlg_set_basic.h"
#include "cashier/settings/dlg_set_recharge_bill.h"
#include "cashier/settings/dlg_sync_set.h"
#include "cashier/tests/support/settings_env.h"
#include "skin/api/qvs_api.h"
#include "testing/fake_cloud/scripted_reply.h"

namespace cashier::tilltest {
namespace {

using pelk::testing::ScriptedReply;

// Covers case, a text too short, one too long, and empty texts on one or both sides. The last row
// ends in U+0100, whose low byte is zero: a comparison that narrowed the characters could take it
// for the end of the text and wrongly accept it.
TEST(SettingsPassword, OnlyTheWholeTextInItsOwnCaseMatches) {
  const struct {
    const wchar_t* entered;
    const wchar_t* expected;
    BOOL same;
  } cases[] = {
      {L"abc", L"abc", TRUE},   {L"Abc", L"abc", FALSE},       {L"ab", L"abc", FALSE},
      {L"abcd", L"abc", FALSE}, {L"", L"abc", FALSE},          {L"", L"", TRUE},
      {L"收银", L"收银", TRUE}, {L"abc\u0100", L"abc", FALSE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PelkSamePassword(c.entered, c.expected), c.same) << win::ToUtf8(c.entered);
}

// Returns the active window only if its whole title matches, otherwise null, so a step can poll it
// until the window appears. Titles are read into 64 characters, so a longer one would not match.
HWND ActiveTitled(const wchar_t* title) {
  HWND active = ::GetActiveWindow();
  wchar_t text[64] = {};
  if (active != nullptr) ::GetWindowTextW(active, text, 64);
  return active != nullptr && std::wstring(text) == title ? active : nullptr;
}

// The prompt must survive a wrong entry and accept the right one in the same window. The wrong
// entry differs from the password only in its first letter's case.
TEST_F(SettingsTest, AWrongPasswordKeepsThePromptOpenAndTheRightOneOpensTheWindow) {
  // Set before the window is asked for. The other tests set no password and reach the settings
  // window without a prompt.
  Env().SetSettingsPassword(L"abc");
  HWND prompt = nullptr;
  OpenSettings()
      .Until([&] { return (prompt = ActiveTitled(L"请输入密码")) != nullptr; })
      .Then([&] {
        ::SetDlgItemTextW(prompt, 1019, L"Abc");
        Press(prompt, IDOK);
        return true;
      })
      .Until(AnswerBox())
      .Then([&] {
        EXPECT_TRUE(::IsWindowVisible(prompt));
        // The settings window must not exist yet, not even hidden behind the prompt.
        EXPECT_EQ(Settings(), nullptr);
        ::SetDlgItemTextW(prompt, 1019, L"abc");
        Press(prompt, IDOK);
        return true;
      })
      .Until(SettingsShown());
  CloseSettings();
  Run();

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, L"密码不正确！");
  // The rejected entry must not turn up in any line of the till's log.
  for (const LogLine& line : Env().Till().Log())
    EXPECT_EQ(line.text.find(L"Abc"), std::wstring::npos) << win::ToUtf8(line.text);
}

// The tree's notice of a click on the item, as the skin's tree sends it.
void ClickItem(CDlgSet& set, const wchar_t* id) {
  // The notice is sent, so it may live on the stack: the window has handled it, and any page
  // change, before this function returns.
  QVSNMTREECTRL notify{};
  notify.hdr.hwndFrom = set.GetDlgItem(1078) != nullptr ? set.GetDlgItem(1078)->GetSafeHwnd() : nullptr;
  notify.hdr.idFrom = 1078;
  notify.hdr.code = static_cast<UINT>(NM_CLICK);
  notify.itemNew.pszId = id;
  set.SendMessage(WM_NOTIFY, 1078, reinterpret_cast<LPARAM>(&notify));
}

// Asks the skin's tree itself for the selected item's id. Without a tree or a selection the result
// is empty, so the caller's comparison fails with readable text.
std::wstring SelectedItem(CDlgSet& set) {
  void* tree = nullptr;
  qvsGetWindowSkin(set.GetSafeHwnd(), 1078, &tree);
  void* item = tree != nullptr ? qvsTreeGetSelectedItem(tree) : nullptr;
  wchar_t id[64] = {};
  if (item != nullptr) qvsTreeGetItemId(tree, item, id, 64);
  return id;
}

bool Expanded(CDlgSet& set, const wchar_t* id) {
  void* tree = nullptr;
  qvsGetWindowSkin(set.GetSafeHwnd(), 1078, &tree);
  // The state has to equal 0x20 exactly. Any other nonzero answer counts as not expanded.
  return tree != nullptr && qvsTreeIsItemExpanded(tree, qvsTreeGetItemById(tree, id)) == 0x20;
}

// Checks the page shown at opening, then clicks through the tree in one window. The rows of the
// table build on each other, so their order matters.
TEST_F(SettingsTest, OpensAtOnceOnTheBillPageAndTheTreeChoosesThePages) {
  OpenSettings()
      .Until(SettingsShown())
      .Then([&] {
        CDlgSet& set = *Settings();
        EXPECT_EQ(set.GetCurrentType(), 6);
        CCashierSettingPage* page = set.GetCurrentPage();
        // ASSERT cannot be used here because the lambda returns a value, so the failure is added
        // and the step left before the pointer is used.
        if (page == nullptr) {
          ADD_FAILURE() << "no page shown";
          return true;
        }
        // IsKindOf also accepts classes derived from the one named. The second check is therefore
        // needed to be sure that this is not the recharge page.
        EXPECT_TRUE(page->IsKindOf(RUNTIME_CLASS(CDlgOrderBillPrintSet)));
        EXPECT_FALSE(page->IsKindOf(RUNTIME_CLASS(CDlgSetRechargeBill)));
        EXPECT_TRUE(page->IsWindowVisible());
        EXPECT_EQ(SelectedItem(set), L"print.bill");
        EXPECT_TRUE(Expanded(set, L"print"));
        // Inside the panel, which lies right of the tree.
        RECT tree{}, placed{};
        set.GetDlgItem(1078)->GetWindowRect(&tree);
        page->GetWindowRect(&placed);
        // Both rectangles are in screen coordinates, so they can be compared directly.
        EXPECT_GE(placed.left, tree.right);
        EXPECT_GT(placed.right - placed.left, 0);

        // What a click may lead to: "system" moves on to its child sys.basic, "print" stays
        // selected with an empty panel, and "PRINT.RECHARGE" is found despite its case and
        // reported in the tree's own spelling. The unknown id changes nothing, so its row repeats
        // the result of the row before it.
        const struct {
          const wchar_t* clicked;
          int type;
          CRuntimeClass* page;  // null: the panel is empty
          const wchar_t* selected;
        } cases[] = {
            {L"sys.server", 3, nullptr, L"sys.server"},
            {L"system", 2, RUNTIME_CLASS(CDlgSetBasic), L"sys.basic"},
            {L"print", 5, nullptr, L"print"},
            {L"PRINT.RECHARGE", 7, RUNTIME_CLASS(CDlgSetRechargeBill), L"print.recharge"},
            {L"no.such.item", 7, RUNTIME_CLASS(CDlgSetRechargeBill), L"print.recharge"},
            {L"print.printer", 8, RUNTIME_CLASS(CDlgPrinterManager), L"print.printer"},
        };
        for (const auto& c : cases) {
          SCOPED_TRACE(win::ToUtf8(c.clicked));
          // Taken before the click, as afterwards the window knows only the new page.
          CCashierSettingPage* before = set.GetCurrentPage();
          ClickItem(set, c.clicked);
          EXPECT_EQ(set.GetCurrentType(), c.type);
          EXPECT_EQ(SelectedItem(set), c.selected);
          CCashierSettingPage* now = set.GetCurrentPage();
          if (c.page == nullptr) {
            EXPECT_EQ(now, nullptr);
          } else if (now == nullptr) {
            ADD_FAILURE() << "no page shown";
          } else {
            EXPECT_TRUE(now->IsKindOf(c.page));
            EXPECT_TRUE(now->IsWindowVisible());
          }
          // The old page must be hidden, with two exceptions: there was none, as after sys.server,
          // or the click kept it, as with the unknown id.
          if (before != nullptr && before != now) {
            EXPECT_FALSE(before->IsWindowVisible());
          }
        }
        // A page is made once and shown again.
        CCashierSettingPage* bill = set.GetPage(6);
        ClickItem(set, L"print.bill");
        // Compares the pointers: coming back must show the very same page object, not a new one of
        // the same class.
        EXPECT_EQ(set.GetCurrentPage(), bill);
        return true;
      })
      .Then([&] {
        ClickItem(*Settings(), L"sys.sync");
        return true;
      })
      .Then([&] {
        EXPECT_TRUE(Settings()->GetCurrentPage()->IsKindOf(RUNTIME_CLASS(CDlgSyncSet)));
        Press(Settings()->GetSafeHwnd(), IDCANCEL);
        return true;
      })
      .Until([&] { return Settings() == nullptr; });
  Run();
  EXPECT_TRUE(boxes_.empty());
}

// Returns only the value and not whether the text could be read, so the checks on the members have
// to notice a bad body.
Json::Value Parse(const std::string& text) {
  Json::Value value;
  Json::Reader().parse(text, value);
  return value;
}

// OK is pressed twice. The first upload is refused and leaves the window ready for another try.
// The second is accepted and closes it.
TEST_F(SettingsTest, OkUploadsTheCashiersPrintAndSyncChoicesAndClosesOnlyWhenTheCloudTookThem) {
  // The request itself succeeds here. The refusal is only in the body's errCode, so the window has
  // to look at that and not just at the transport.
  ScriptedReply refused = ScriptedReply::Ok("{\"errCode\":10001,\"errMsg\":\"没有权限\"}");
  ScriptedReply taken = ScriptedReply::Ok("{\"errCode\":0,\"errMsg\":\"ok\"}");
  // The delay keeps the second upload running long enough for the steps to see the waiting
  // message, find the buttons disabled and press Cancel.
  taken.delayMs = 600;
  Cloud().Queue("POST", "/cashier/set", refused);
  Cloud().Queue("POST", "/cashier/set", taken);
  HWND set = nullptr;
  // Reads set when it is called, not here, where it is still null.
  auto buttonsEnabled = [&] {
    return ::IsWindowEnabled(::GetDlgItem(set, IDOK)) && ::IsWindowEnabled(::GetDlgItem(set, IDCANCEL));
  };
  OpenSettings()
      .Until(SettingsShown())
      .Then([&] {
        set = Settings()->GetSafeHwnd();
        Press(set, IDOK);
        return true;
      })
      .Until(AnswerBox())
      .Then([&] {
        EXPECT_EQ(boxes_.back().text, L"收银台信息保存失败！");
        EXPECT_TRUE(::IsWindowVisible(set));
        // A refused upload must give both buttons back, or the cashier could neither try again nor
        // leave.
        EXPECT_TRUE(buttonsEnabled());
        Press(set, IDOK);
        return true;
      })
      .Until([&] { return FloatMessage() == L"正在保存收银台信息，请稍后..." && FloatShown(); })
      .Then([&] {
        // While the upload runs, neither button may be available. A second OK would start another
        // upload.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(set, IDOK)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(set, IDCANCEL)));
        Press(set, IDCANCEL);  // refused while the upload runs
        return true;
      })
      .Until(AnswerBox())
      .Until([&] { return Settings() == nullptr; });
  Run();

  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, L"收银台信息保存成功！");
  // Keeps only the save requests, since the cloud may have recorded others as well.
  std::vector<pelk::testing::RecordedRequest> uploads;
  for (const auto& request : Cloud().Requests())
    if (request.path == "/cashier/set") uploads.push_back(request);
  ASSERT_EQ(uploads.size(), 2u);
  // Index 1 is the accepted upload. Index 0 is the one that was refused.
  const Json::Value body = Parse(uploads[1].body);
  EXPECT_EQ(body["guid"].asString(), win::ToUtf8(Env().ReadCashier().cGuid.GetString()));
  // Mask 0x10500: the custom bill, recharge bill and sync choices with what they bring.
  for (const char* key : {"customBillPrint", "printBillTemplate", "customRechargeBill",
                          "rechargeBillTemplate", "customSync", "syncTime", "autoSync"})
    EXPECT_TRUE(body.isMember(key)) << key;
  // The upload is partial: fields outside the mask must be absent altogether, not sent empty.
  for (const char* key : {"name", "number", "sguid"}) EXPECT_FALSE(body.isMember(key)) << key;
}

// The local save comes before the upload. If it fails, the window stays open with OK enabled, the
// cashier is told, the log has an entry and the cloud hears nothing.
TEST_F(SettingsTest, ACashierSaveThatFailsIsShownAndNothingIsUploaded) {
  // Planted before the window opens, so that the first OK already meets it.
  Env().PlantFailure(L"pelkCashier", L"UPDATE");
  HWND set = nullptr;
  OpenSettings()
      .Until(SettingsShown())
      .Then([&] {
        set = Settings()->GetSafeHwnd();
        Press(set, IDOK);
        return true;
      })
      .Until(AnswerBox())
      .Then([&] {
        EXPECT_TRUE(::IsWindowVisible(set));
        // The button must be usable again so that the save can be repeated.
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(set, IDOK)));
        Press(set, IDCANCEL);
        return true;
      })
      .Until([&] { return Settings() == nullptr; });
  Run();

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text.rfind(L"收银台设置保存失败", 0), 0u) << win::ToUtf8(boxes_[0].text);
  for (const auto& request : Cloud().Requests()) EXPECT_NE(request.path, "/cashier/set");
  EXPECT_TRUE(Env().Till().Logged(L"save cashier fail"));
}

}  // namespace
}  // namespace cashier::tilltest
