// Popup menus on the headless screen: a skin with the menu window "menu"
// (2-pixel borders, items 120 x 20 from the templates "item", "checkitem",
// "submenu" and "separator", the separator 6 high, and a 30-high template
// "tall"), a narrow menu skin "narrow" (items 8 wide) and the menu resources
// "ctx" (an item, a separator, a disabled item, a submenu of two items, an
// item, an item whose command is "0"), "dead" (two disabled items) and
// "empty"; an owner window recording what the menu sends it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "skin/instances/pxy_records.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/menus/menu_wnd.h"
#include "skin/windowed/menus/menu_wnd_item.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace menu_ctrl_test {

constexpr int kItemWidth = 120, kItemHeight = 20, kSeparatorHeight = 6, kTallHeight = 30, kBorder = 2;
constexpr int kMenuX = 300, kMenuY = 200;  // where the tests show their menus
constexpr int kOwnerSize = 600;            // the owner covers the screen's top-left corner

// Item templates: groups of the menu window naming the item window "mi".
inline std::string MenuSkinWindows() {
  auto templ = [](const char* name, int height) {
    return std::string("<group id=\"") + name + "\" name=\"" + name +
           "\" template=\"true\" window=\"mi\" left=\"0\" top=\"0\"" +
           (height > 0 ? " height=\"" + std::to_string(height) + "\"" : std::string()) + "/>";
  };
  const std::string templates =
      templ("item", 0) + templ("checkitem", 0) + templ("submenu", 0) + templ("separator", kSeparatorHeight) +
      templ("tall", kTallHeight) +
      "<rect id=\"plain\" name=\"plain\" template=\"true\" width=\"5\" height=\"5\"/>";
  const std::string border = std::to_string(kBorder);
  const std::string property = "<property bkcolor=\"RGB(230,230,230)\" borderleft=\"" + border +
                               "\" bordertop=\"" + border + "\" borderright=\"" + border +
                               "\" borderbottom=\"" + border + "\"/>";
  return "<window name=\"menu\" type=\"menu\">" + property + "<menuinfo itemwidth=\"" +
         std::to_string(kItemWidth) + "\" itemheight=\"" + std::to_string(kItemHeight) + "\"/>" + templates +
         "</window><window name=\"narrow\" type=\"menu\">" + property +
         "<menuinfo itemwidth=\"8\" itemheight=\"20\"/>" + templates +
         "</window><window name=\"mi\"><property bkcolor=\"RGB(250,250,250)\"/>"
         "<text id=\"text\" name=\"text\" left=\"6\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" textcolor=\"RGB(0,0,0)\"/></window>";
}

inline std::string MenuSections() {
  return "<dsmenu><menu id=\"ctx\">"
         "<menuitem id=\"open\" text=\"Open\" command=\"101\"/>"
         "<menuitem id=\"sep\" type=\"separator\"/>"
         "<menuitem id=\"off\" text=\"Off\" command=\"102\" enable=\"false\"/>"
         "<menuitem id=\"more\" type=\"submenu\" text=\"More\">"
         "<menuitem id=\"s1\" text=\"Sub one\" command=\"201\"/><menuitem id=\"s2\" text=\"Sub two\" "
         "command=\"202\"/></menuitem>"
         "<menuitem id=\"last\" text=\"Last\" command=\"103\"/>"
         "<menuitem id=\"zero\" text=\"Zero\" command=\"0\"/>"
         "</menu><menu id=\"dead\"><menuitem id=\"d1\" text=\"D1\" enable=\"false\"/>"
         "<menuitem id=\"d2\" text=\"D2\" enable=\"false\"/></menu><menu id=\"empty\"></menu></dsmenu>";
}

// The command of the disabled item of "ctx", which the owner keeps disabled.
constexpr UINT kDisabledCommand = 102;

// Indexes of the items of "ctx".
enum CtxItem { kOpen = 0, kSep = 1, kOff = 2, kMore = 3, kLast = 4, kZero = 5, kCtxCount = 6 };

// What the owner window saw.
struct OwnerRecord {
  std::vector<UINT> messages;
  std::vector<WPARAM> commands;
  std::vector<LPARAM> commandSenders;
  std::vector<CQVSMenuCtrl*> initPopups;
  std::vector<BOOL> visibleAtInit;  // whether the menu window was visible when it announced itself
  std::vector<POINT> presses;       // client points of WM_LBUTTONDOWN / WM_RBUTTONDOWN
};

inline OwnerRecord& Owner() {
  static OwnerRecord record;
  return record;
}

inline LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  OwnerRecord& record = Owner();
  record.messages.push_back(msg);
  if (msg == WM_COMMAND) {
    record.commands.push_back(wParam);
    record.commandSenders.push_back(lParam);
  } else if (msg != 0 && msg == QVS_MSG_INITMENUPOPUP) {
    auto* menu = reinterpret_cast<CQVSMenuCtrl*>(wParam);
    record.initPopups.push_back(menu);
    record.visibleAtInit.push_back(menu != nullptr && IsWindowVisible(menu->GetHwnd()));
  } else if (msg == WM_NOTIFY &&
             static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code) == QVS_NM_UPDATECMDUI) {
    // The host's command-UI handlers: every command enabled but the disabled item's.
    auto* note = reinterpret_cast<tagQVSNMCMDUI*>(lParam);
    note->bEnable = note->nID != kDisabledCommand;
    return 1;
  } else if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) {
    record.presses.push_back(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class MenuCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    Owner() = OwnerRecord{};
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MenuTestOwner";
    RegisterClassExW(&wc);
    owner = CreateWindowExW(0, L"MenuTestOwner", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, kOwnerSize,
                            kOwnerSize, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows = MenuSkinWindows();
    desc.moreSections = MenuSections();
    ASSERT_NE(LoadDialogSkin(desc), nullptr);
    pelk::testing::Pump();
  }
  void TearDown() override {
    // Menus the test kept; those that own themselves went with their chain.
    for (CQVSMenuCtrl* menu : kept)
      if (CQVSMenuCtrl::IsLiveMenu(menu)) delete menu;
    pelk::testing::Pump();
    if (owner != nullptr && IsWindow(owner)) DestroyWindow(owner);
    SkinnedDialogTest::TearDown();
  }

  // A menu of a resource through the window manager, kept by the test; null on failure.
  CQVSMenuCtrl* Load(const wchar_t* resource = L"ctx", const wchar_t* menuSkin = nullptr) {
    CQVSMenuCtrl* menu = nullptr;
    EXPECT_EQ(g_qvsWndMang.LoadMenuW(set, resource, menuSkin, owner, &menu), QVS_OK);
    if (menu != nullptr) kept.push_back(menu);
    pelk::testing::Pump();
    return menu;
  }
  // Shown at the tests' point, laid out, the mouse resting outside it (its first move seen).
  CQVSMenuCtrl* Shown(const wchar_t* resource = L"ctx") {
    CQVSMenuCtrl* menu = Load(resource);
    if (menu == nullptr) return nullptr;
    menu->Show(owner, kMenuX, kMenuY);
    pelk::testing::Pump();
    pelk::testing::MoveMouse(kMenuX - 40, kMenuY - 40);
    pelk::testing::Pump();
    return menu;
  }

  // The centre of an item on the screen.
  static POINT ItemPoint(CQVSMenuCtrl* menu, int index) {
    CQVSMenuCtrlItem* item = menu->GetItemAt(index);
    if (item == nullptr) return POINT{-1, -1};
    const RECT& area = item->GetArea();
    return menu->SkinToScreenPoint(POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
  }
  static void MoveTo(POINT point) {
    pelk::testing::MoveMouse(point.x, point.y);
    pelk::testing::Pump();
  }
  static void ClickAt(POINT point, int button = 1) {
    pelk::testing::Click(point.x, point.y, button);
    pelk::testing::Pump();
  }
  static void Press(WORD key) {
    pelk::testing::Key(key);
    pelk::testing::Pump();
  }
  static LRESULT Send(CQVSMenuCtrl* menu, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(menu->GetHwnd(), message, wParam, lParam);
  }
  static int HotIndex(CQVSMenuCtrl* menu) { return menu->GetItemIndex(menu->GetHotItem()); }
  static bool Visible(CQVSMenuCtrl* menu) { return menu != nullptr && IsWindowVisible(menu->GetHwnd()); }
  static std::vector<WPARAM> Commands() { return Owner().commands; }

  HWND owner = nullptr;
  std::vector<CQVSMenuCtrl*> kept;
};

}  // namespace menu_ctrl_test
