// The menu exports: loading, showing and deleting menus, the insertion
// forms, reading and changing items (the icon goes to "icon" without a
// part), and handles that name no live menu or no item of it.
#include <string>

#include "skin/api/qvs_api.h"
#include "skin/tests/menu_ctrl_fixture.h"
#include "skin/tests/own_window.h"

namespace menu_ctrl_test {
namespace {

class MenuExportsTest : public MenuCtrlTest {
 protected:
  void SetUp() override {
    MenuCtrlTest::SetUp();
    // The same menus with the images "icon" and "badge" beside the items' text.
    std::string windows = MenuSkinWindows();
    windows.insert(windows.find("<text id=\"text\""),
                   "<image id=\"icon\" name=\"icon\" left=\"0\" top=\"0\" width=\"4\" height=\"4\"/>"
                   "<image id=\"badge\" name=\"badge\" left=\"4\" top=\"0\" width=\"4\" height=\"4\"/>");
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows = windows;
    desc.moreSections = MenuSections();
    ASSERT_NE(LoadDialogSkin(desc), nullptr);
  }

  // A menu of a resource through the export, kept by the test.
  void* LoadByExport(const wchar_t* resource = L"ctx") {
    void* menu = nullptr;
    EXPECT_EQ(qvsLoadMenu(set, resource, owner, &menu), QVS_OK);
    if (menu != nullptr) kept.push_back(AsMenu(menu));
    return menu;
  }
  static CQVSMenuCtrl* AsMenu(void* menu) { return dynamic_cast<CQVSMenuCtrl*>(static_cast<CQVSWndPxy*>(menu)); }
  static CQVSMenuCtrlItem* AsItem(void* item) { return CQVSMenuCtrlItem::FromNode(static_cast<CQVListNode*>(item)); }
  // A property of an item or its part, "" when it cannot be read.
  static std::wstring PropOf(void* menu, void* item, const wchar_t* name, const wchar_t* part) {
    wchar_t buffer[32] = L"";
    qvsGetElementProp(qvsMenuGetItemInst(menu, item), name, buffer, 32, part);
    return buffer;
  }
};

TEST_F(MenuExportsTest, MenusAreLoadedShownAndDeleted) {
  int madeUp = 0;
  void* out = &madeUp;
  const struct {
    const char* what;
    void* skin;
    const wchar_t* name;
    int code;
  } failures[] = {
      {"a made-up skin", &madeUp, L"ctx", QVS_E_NULLSKIN},
      {"no skin", nullptr, L"ctx", QVS_E_NULLSKIN},
      {"no such menu", set, L"missing", QVS_E_NOTFOUND},
  };
  for (const auto& f : failures) {
    EXPECT_EQ(qvsLoadMenu(f.skin, f.name, nullptr, owner, &out), f.code) << f.what;
    EXPECT_EQ(out, nullptr) << f.what;
  }
  EXPECT_EQ(qvsLoadMenu(set, L"ctx", owner, nullptr), QVS_E_NULLARG);
  EXPECT_EQ(qvsTrackPopupMenu(&madeUp, L"ctx", nullptr, 0, kMenuX, kMenuY, owner, nullptr), QVS_E_NULLSKIN);

  void* menu = LoadByExport();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(qvsMenuGetItemCount(menu), kCtxCount);
  EXPECT_EQ(qvsTrackPopupMenu(menu, 0, kMenuX, kMenuY, owner, nullptr), QVS_OK);
  pelk::testing::Pump();
  EXPECT_TRUE(Visible(AsMenu(menu)));
  // A submenu belongs to its item: it is not the host's to delete.
  CQVSMenuCtrlItem* more = AsMenu(menu)->GetItemAt(kMore);
  ASSERT_EQ(more->PopupSubMenu(owner), QVS_OK);
  ASSERT_NE(more->GetSubMenu(), nullptr);
  EXPECT_EQ(qvsDeleteMenu(static_cast<CQVSWndPxy*>(more->GetSubMenu())), QVS_E_INVALIDARG);

  HWND hwnd = AsMenu(menu)->GetHwnd();
  EXPECT_EQ(qvsDeleteMenu(menu), QVS_OK);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(qvsDeleteMenu(menu), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsMenuGetItemCount(menu), 0);
  EXPECT_EQ(qvsTrackPopupMenu(menu, 0, kMenuX, kMenuY, owner, nullptr), QVS_E_NOTFOUND);

  // The loading form shows a menu that goes when its chain ends.
  EXPECT_EQ(qvsTrackPopupMenu(set, L"ctx", nullptr, 0, kMenuX, kMenuY, owner, nullptr), QVS_OK);
  pelk::testing::Pump();
  HWND tracked = skin_test::FindOwnWindow(L"QVS_MENU");
  ASSERT_NE(tracked, nullptr);
  EXPECT_TRUE(IsWindowVisible(tracked));
  Press(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(tracked));
}

TEST_F(MenuExportsTest, ItemsAreInsertedReadAndChanged) {
  void* menu = LoadByExport();
  ASSERT_NE(menu, nullptr);
  void* open = qvsMenuGetItem(menu, kOpen);
  void* sep = qvsMenuGetItem(menu, kSep);
  ASSERT_TRUE(open && sep);
  EXPECT_EQ(qvsMenuGetItem(menu, kCtxCount), nullptr);
  EXPECT_EQ(qvsMenuGetItem(menu, -1), nullptr);
  EXPECT_EQ(qvsMenuGetItemByText(menu, L"last"), qvsMenuGetItem(menu, kLast));
  EXPECT_EQ(qvsMenuGetItemInst(menu, open), static_cast<CQVSDrawElementInst*>(AsItem(open)));

  // Each form inserts after the given item (null: at the end); the text is the id.
  void* second = qvsMenuInsertItem(menu, nullptr, open, nullptr, L"Second", nullptr, L"a.png", L"301");
  void* atEnd = qvsMenuInsertItem(menu, L"tall", L"End", L"b.png", L"302", nullptr);
  void* first = qvsMenuInsertItem(menu, nullptr, L"First", L"303", QVLIST_HEAD);
  ASSERT_TRUE(second && atEnd && first);
  CQVSMenuCtrl* control = AsMenu(menu);
  const struct {
    void* item;
    int index;
    const wchar_t* text;
    UINT command;
  } inserted[] = {{first, 0, L"First", 303}, {second, 2, L"Second", 301}, {atEnd, kCtxCount + 2, L"End", 302}};
  for (const auto& in : inserted) {
    CQVSMenuCtrlItem* item = AsItem(in.item);
    EXPECT_EQ(control->GetItemIndex(item), in.index) << in.index;
    EXPECT_STREQ(item->GetName(), in.text);
    EXPECT_STREQ(item->GetItemText().GetString(), in.text);
    EXPECT_EQ(item->GetCommandId(), in.command);
  }
  EXPECT_EQ(PropOf(menu, second, L"src", L"icon"), L"a.png");

  // The icon goes to the named part, or to "icon" without one.
  const struct {
    const wchar_t* part;
    const wchar_t* source;
    const wchar_t* readFrom;
  } icons[] = {{nullptr, L"n.png", L"icon"}, {L"", L"e.png", L"icon"}, {L"badge", L"b.png", L"badge"}};
  for (const auto& icon : icons) {
    EXPECT_EQ(qvsMenuSetItemIcon(menu, open, icon.source, icon.part), QVS_OK) << icon.source;
    EXPECT_EQ(PropOf(menu, open, L"src", icon.readFrom), icon.source);
  }
  // The property's name, its value, then the part.
  EXPECT_EQ(qvsMenuSetItemProp(menu, open, L"tooltip", L"tip", L"text"), QVS_OK);
  EXPECT_EQ(PropOf(menu, open, L"tooltip", L"text"), L"tip");
  EXPECT_EQ(qvsMenuSetItemText(menu, open, L"Opened", nullptr), QVS_OK);
  EXPECT_STREQ(AsItem(open)->GetItemText().GetString(), L"Opened");
  EXPECT_EQ(qvsMenuEnableItem(menu, open, 0), QVS_OK);
  EXPECT_FALSE(AsItem(open)->IsEnabled());
  EXPECT_EQ(qvsMenuCheckItem(menu, open, 1), QVS_OK);
  EXPECT_TRUE(AsItem(open)->GetPropBool(L"check", FALSE));

  EXPECT_EQ(qvsMenuDeleteItem(menu, second), QVS_OK);
  EXPECT_EQ(qvsMenuGetItemCount(menu), kCtxCount + 2);
  EXPECT_EQ(qvsMenuGetItem(menu, 2), sep);  // First, Open, then the separator
}

TEST_F(MenuExportsTest, HandlesThatNameNoLiveMenuItemAnswer18OrNull) {
  void* menu = LoadByExport();
  void* other = LoadByExport();
  void* gone = LoadByExport();
  ASSERT_TRUE(menu && other && gone);
  void* deleted = qvsMenuGetItem(menu, kLast);
  ASSERT_EQ(qvsMenuDeleteItem(menu, deleted), QVS_OK);
  void* goneItem = qvsMenuGetItem(gone, kOpen);
  ASSERT_EQ(qvsDeleteMenu(gone), QVS_OK);
  // A control of another kind: a skinned dialog.
  ASSERT_NE(SkinnedDialog(), nullptr);
  void* dialog = control;
  int madeUp = 0;
  const struct {
    const char* what;
    void* menu;
    void* item;
  } cases[] = {
      {"a deleted item", menu, deleted},
      {"another menu's item", menu, qvsMenuGetItem(other, kOpen)},
      {"a made-up item", menu, &madeUp},
      {"a deleted menu", gone, goneItem},
      {"a dialog, not a menu", dialog, qvsMenuGetItem(other, kOpen)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qvsMenuGetItemInst(c.menu, c.item), nullptr);
    EXPECT_EQ(qvsMenuSetItemProp(c.menu, c.item, L"tooltip", L"x", nullptr), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsMenuSetItemText(c.menu, c.item, L"x", nullptr), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsMenuSetItemIcon(c.menu, c.item, L"x.png", nullptr), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsMenuEnableItem(c.menu, c.item, 1), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsMenuCheckItem(c.menu, c.item, 1), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsMenuInsertItem(c.menu, nullptr, L"X", nullptr, c.item), nullptr);
    EXPECT_EQ(qvsMenuDeleteItem(c.menu, c.item), QVS_E_NOTFOUND);
  }
  for (void* bad : {gone, dialog, static_cast<void*>(&madeUp)}) {
    EXPECT_EQ(qvsMenuGetItemCount(bad), 0);
    EXPECT_EQ(qvsMenuGetItem(bad, 0), nullptr);
    EXPECT_EQ(qvsMenuGetItemByText(bad, L"Open"), nullptr);
  }
  // The live menus kept their items.
  EXPECT_EQ(qvsMenuGetItemCount(menu), kCtxCount - 1);
  EXPECT_EQ(qvsMenuGetItemCount(other), kCtxCount);
}

}  // namespace
}  // namespace menu_ctrl_test
