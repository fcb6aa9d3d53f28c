// The settings window under a real mouse: clicks through the window layer
// choose the pages, open the groups and press a page's own buttons, as a
// cashier's do.
#include <gtest/gtest.h>

#include "cashier/settings/cashier_setting_page.h"
#include "cashier/settings/dlg_order_bill_print_set.h"
#include "cashier/settings/dlg_set.h"
#include "cashier/settings/dlg_set_basic.h"
#include "cashier/settings/dlg_set_recharge_bill.h"
#include "cashier/settings/dlg_sync_set.h"
#include "cashier/tests/support/settings_env.h"
#include "skin/api/qvs_api.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

void* PageTree(CDlgSet& set) {
  void* tree = nullptr;
  qvsGetWindowSkin(set.GetSafeHwnd(), 1078, &tree);
  return tree;
}

// The middle of a tree item on the screen, from the item's own element.
POINT ItemCentre(CDlgSet& set, const wchar_t* id) {
  void* tree = PageTree(set);
  void* element = tree != nullptr ? qvsTreeGetItemElement(tree, qvsTreeGetItemById(tree, id)) : nullptr;
  RECT area{};
  if (element == nullptr || qvsGetElementClientPos(element, &area, nullptr, 0) != 0) {
    ADD_FAILURE() << "no tree item " << win::ToUtf8(id);
    return POINT{-1, -1};
  }
  POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  ::ClientToScreen(set.GetDlgItem(1078)->GetSafeHwnd(), &centre);
  return centre;
}

std::wstring SelectedItem(CDlgSet& set) {
  void* tree = PageTree(set);
  void* item = tree != nullptr ? qvsTreeGetSelectedItem(tree) : nullptr;
  wchar_t id[64] = {};
  if (item != nullptr) qvsTreeGetItemId(tree, item, id, 64);
  return id;
}

bool Expanded(CDlgSet& set, const wchar_t* id) {
  void* tree = PageTree(set);
  return tree != nullptr && qvsTreeIsItemExpanded(tree, qvsTreeGetItemById(tree, id)) == 0x20;
}

TEST_F(SettingsTest, MouseClicksOnTheTreeChooseThePagesAndOpenTheSystemGroup) {
  const struct {
    const wchar_t* clicked;
    int type;
    CRuntimeClass* page;  // null: the panel is empty
    const wchar_t* selected;
  } cases[] = {
      // The window opens with both groups open, as the skin says: "system" shows its first page.
      {L"system", 2, RUNTIME_CLASS(CDlgSetBasic), L"sys.basic"},
      {L"sys.sync", 4, RUNTIME_CLASS(CDlgSyncSet), L"sys.sync"},
      {L"sys.server", 3, nullptr, L"sys.server"},
      {L"print.recharge", 7, RUNTIME_CLASS(CDlgSetRechargeBill), L"print.recharge"},
      {L"print.bill", 6, RUNTIME_CLASS(CDlgOrderBillPrintSet), L"print.bill"},
      {L"sys.basic", 2, RUNTIME_CLASS(CDlgSetBasic), L"sys.basic"},
  };
  OpenSettings().Until(SettingsShown()).Then([&] {
    EXPECT_TRUE(Expanded(*Settings(), L"system"));  // expand="true"; the first page opens only "print"
    EXPECT_TRUE(Expanded(*Settings(), L"print"));
    return true;
  });
  for (const auto& c : cases) {
    script_
        .Then([&] {
          const POINT at = ItemCentre(*Settings(), c.clicked);
          pelk::testing::Click(at.x, at.y);
          return true;
        })
        .Until([&] { return Settings()->GetCurrentType() == c.type; })
        .Then([&] {
          SCOPED_TRACE(win::ToUtf8(c.clicked));
          CDlgSet& set = *Settings();
          EXPECT_EQ(SelectedItem(set), c.selected);
          EXPECT_TRUE(Expanded(set, L"system"));
          CCashierSettingPage* page = set.GetCurrentPage();
          if (c.page == nullptr) {
            EXPECT_EQ(page, nullptr);
          } else if (page == nullptr) {
            ADD_FAILURE() << "no page shown";
          } else {
            EXPECT_TRUE(page->IsKindOf(c.page));
            EXPECT_TRUE(page->IsWindowVisible());
          }
          return true;
        });
  }
  CloseSettings();
  Run();
  EXPECT_TRUE(boxes_.empty());
}

// The page tree shows each level its indent further right: the left edge of
// an item's text in the window's picture, by the item's element.
TEST_F(SettingsTest, ThePageTreeIndentsItsLevels) {
  OpenSettings().Until(SettingsShown()).Then([&] {
    CDlgSet& set = *Settings();
    HWND window = set.GetSafeHwnd();
    HWND treeWindow = set.GetDlgItem(1078)->GetSafeHwnd();
    const pelk::testing::ScreenImage picture = pelk::testing::CaptureWindowImage(window);
    picture.SaveShot("settings-tree.png");
    RECT frame{};
    ::GetWindowRect(window, &frame);
    auto textLeft = [&](const wchar_t* id) {
      void* tree = PageTree(set);
      void* element = tree != nullptr ? qvsTreeGetItemElement(tree, qvsTreeGetItemById(tree, id)) : nullptr;
      RECT area{};
      if (element == nullptr || qvsGetElementClientPos(element, &area, nullptr, 0) != 0) {
        ADD_FAILURE() << "no tree item " << win::ToUtf8(id);
        return -1;
      }
      ::MapWindowPoints(treeWindow, nullptr, reinterpret_cast<POINT*>(&area), 2);
      // The row less its rule at the bottom, against its own background.
      const pelk::testing::PixelRect row{area.left - frame.left, area.top - frame.top, area.right - area.left,
                                         area.bottom - area.top - 2};
      const pelk::testing::PixelRect ink =
          pelk::testing::InkBounds(picture, row, picture.Pixel(row.x + 1, row.y + 1));
      EXPECT_FALSE(ink.Empty()) << win::ToUtf8(id);
      return ink.x - row.x;
    };
    const int system = textLeft(L"system");
    const int basic = textLeft(L"sys.basic");
    // Glyphs start a pixel or two apart: the levels are compared within that.
    EXPECT_NEAR(textLeft(L"print"), system, 2);
    EXPECT_NEAR(textLeft(L"print.bill"), basic, 2);  // the selected row too
    EXPECT_NEAR(basic - system, 24, 2);              // the skin's indent
    return true;
  });
  CloseSettings();
  Run();
}

// The middle of a page's element on the screen.
POINT ElementCentre(HWND page, const wchar_t* path) {
  RECT area{};
  if (qvsGetElementClientPos(page, nullptr, path, &area, nullptr, 0) != 0) {
    ADD_FAILURE() << "no element " << win::ToUtf8(path);
    return POINT{-1, -1};
  }
  POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  ::ClientToScreen(page, &centre);
  return centre;
}

// The page's buttons answer to the page's own handlers: the settings window
// routes their command states there, so they are enabled and take a click.
TEST_F(SettingsTest, TheSyncPagesUpdateButtonTakesAClick) {
  Cloud().Queue("POST", "/cashier/get",
                pelk::testing::ScriptedReply::Ok("{\"errCode\":10001,\"errMsg\":\"没有权限\"}"));
  OpenSettings()
      .Until(SettingsShown())
      .Then([&] {
        Settings()->ChangePage(4);
        return true;
      })
      .Then([&] {
        HWND page = Settings()->GetCurrentPage()->GetSafeHwnd();
        for (const wchar_t* path : {L"actions\\update", L"actions\\leave"}) {
          void* button = nullptr;
          qvsFindElement(page, nullptr, path, nullptr, &button);
          EXPECT_TRUE(button != nullptr && qvsGetElementPropBool(button, L"enable", 0, nullptr))
              << win::ToUtf8(path);
        }
        const POINT at = ElementCentre(page, L"actions\\update");
        pelk::testing::Click(at.x, at.y);
        return true;
      })
      .Until(AnswerBox());
  CloseSettings();
  Run();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, L"收银台信息更新失败！");
}

}  // namespace
}  // namespace cashier::tilltest
