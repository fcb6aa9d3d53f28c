// Dialogs skinned through the window manager and their panel: the skin's
// sizes, the caption style and the kept client area, child group boxes, and
// unskinning giving back the menu bar.
#include <string>

#include "platform/afx/win/cmd_ui.h"
#include "platform/afx/win/wnd.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/edit.h"
#include "platform/ui/controls/menu.h"
#include "platform/ui/controls/static.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/wnd_data.h"

namespace {

using skinned_dialog::DialogSkinDesc;

class WndDataSkinnedTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  // Loads the dialog skin with more windows and makes a dialog with one item
  // (id 100) of the class; the item, not skinned yet.
  HWND DialogItem(const std::string& moreWindows, const wchar_t* cls, RECT rect, DWORD style) {
    if (LoadDialogSkin(DialogSkinDesc{.moreWindows = moreWindows}) == nullptr) return nullptr;
    HWND dlg = MakeDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{10, 10, 160, 110},
                          [&](ui::DialogTemplateBuilder& b) { b.Item(cls, 100, rect, style); });
    return dlg ? GetDlgItem(dlg, 100) : nullptr;
  }
};

// The parent dialog's MFC object: its update handler disables command 101.
class CDisablingHost : public CWnd {
 public:
  void OnUpdateOk(CCmdUI* ui) { ui->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDisablingHost, CWnd)
ON_UPDATE_COMMAND_UI(101, OnUpdateOk)
END_MESSAGE_MAP()

TEST_F(WndDataSkinnedTest, SkinSizesAndCaptionStyle) {
  struct Case {
    const char* name;
    std::string property;
    std::string dialogInfo;
    int width;  // expected window width; 0: unchanged
    bool caption;
  } const cases[] = {
      {"minwidth over width", "width=\"200\"", "minwidth=\"300\"", 300, true},
      {"maxwidth under width", "width=\"400\"", "maxwidth=\"250\"", 250, true},
      {"caption kept", "", "captionheight=\"24\"", 0, true},
      {"caption removed", "", "captionheight=\"0\"", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(LoadDialogSkin(DialogSkinDesc{.property = c.property, .dialogInfo = c.dialogInfo}), nullptr);
    HWND dlg = MakeDialog();
    const SIZE before = WindowSize(dlg);
    ASSERT_EQ(Skin(dlg), QVS_OK);
    EXPECT_NE(GetPropW(dlg, QVS_PROP_SKINED), nullptr);
    EXPECT_EQ(WindowSize(dlg).cx, c.width ? c.width : before.cx);
    EXPECT_EQ((GetWindowLongPtrW(dlg, GWL_STYLE) & WS_CAPTION) == WS_CAPTION, c.caption);
    DestroyWindow(dlg);
    ASSERT_EQ(g_qvsWndMang.UnloadSkin(set), QVS_OK);
  }
}

TEST_F(WndDataSkinnedTest, KeepClientKeepsTheClientThroughTheSkinnedFrame) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keepclient" : "plain");
    ASSERT_NE(LoadDialogSkin(DialogSkinDesc{.property = keep ? "keepclient=\"true\"" : ""}), nullptr);
    HWND dlg = MakeDialog();
    const SIZE client = ClientSize(dlg);
    ASSERT_EQ(Skin(dlg), QVS_OK);
    // The skin's frame (4-pixel borders, 24-pixel caption) differs from the layer's.
    EXPECT_EQ(ClientSize(dlg).cx == client.cx && ClientSize(dlg).cy == client.cy, keep);
    DestroyWindow(dlg);
    ASSERT_EQ(g_qvsWndMang.UnloadSkin(set), QVS_OK);
  }
}

TEST_F(WndDataSkinnedTest, GroupBoxOfAWindowSkinnedWithoutItsChildrenIsTransparent) {
  ASSERT_NE(LoadDialogSkin(), nullptr);
  HWND dlg = MakeDialog(
      WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{10, 10, 160, 110}, [](ui::DialogTemplateBuilder& b) {
        b.Item(L"Button", 101, RECT{5, 5, 70, 40}, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, L"Group");
      });
  HWND group = GetDlgItem(dlg, 101);
  ASSERT_EQ(GetWindowLongPtrW(group, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
  ASSERT_EQ(Skin(dlg), QVS_OK);
  EXPECT_NE(GetWindowLongPtrW(group, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
  EXPECT_EQ(GetPropW(group, QVS_PROP_SKINED), nullptr);  // not skinned itself
}

TEST_F(WndDataSkinnedTest, UnskinRestoresTheMenuBar) {
  ASSERT_NE(LoadDialogSkin(), nullptr);
  HWND dlg = MakeDialog();
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_STRING, 201, L"File");
  SetMenu(dlg, bar);
  ASSERT_EQ(Skin(dlg), QVS_OK);
  auto ownerDrawn = [&] {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(bar, 0, TRUE, &item);
    return (item.fType & MFT_OWNERDRAW) != 0;
  };
  EXPECT_TRUE(ownerDrawn());
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_SETODM), reinterpret_cast<HANDLE>(1));
  ASSERT_EQ(g_qvsWndMang.UnskinWindow(dlg, TRUE), QVS_OK);
  EXPECT_FALSE(ownerDrawn());
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_SETODM), nullptr);
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_SKINED), nullptr);
}

}  // namespace

namespace {

TEST_F(WndDataSkinnedTest, ChildrenFollowTheSkinChildrenFlagUnlessMarkedNoSkin) {
  ASSERT_NE(LoadDialogSkin(DialogSkinDesc{.moreWindows = "<window name=\"static\" type=\"static\"/>"}),
            nullptr);
  HWND dlg = MakeDialog(
      WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{10, 10, 160, 110}, [](ui::DialogTemplateBuilder& b) {
        b.Item(L"Static", 101, RECT{5, 5, 70, 15}, WS_CHILD | WS_VISIBLE | SS_LEFT, L"Skinned");
        b.Item(L"Static", 102, RECT{5, 20, 70, 30}, WS_CHILD | WS_VISIBLE | SS_LEFT, L"Left alone");
      });
  SetPropW(GetDlgItem(dlg, 102), QVS_PROP_NOSKIN, reinterpret_cast<HANDLE>(1));
  control = nullptr;
  ASSERT_EQ(g_qvsWndMang.__SkinWindow(set, dlg, nullptr, L"dlg", 55, nullptr, TRUE, FALSE, nullptr, &control),
            QVS_OK);
  EXPECT_NE(GetPropW(GetDlgItem(dlg, 101), QVS_PROP_SKINED), nullptr);
  EXPECT_EQ(GetPropW(GetDlgItem(dlg, 102), QVS_PROP_SKINED), nullptr);

  ASSERT_EQ(g_qvsWndMang.UnskinWindow(dlg, TRUE), QVS_OK);
  EXPECT_EQ(GetPropW(GetDlgItem(dlg, 101), QVS_PROP_SKINED), nullptr);
  EXPECT_EQ(g_qvsWndMang.FindPxy(GetDlgItem(dlg, 101)), nullptr);
}

}  // namespace

namespace {

TEST_F(WndDataSkinnedTest, MinimumTrackingWidthAboveTheLimitIsCutAndLogged) {
  LogCapture log(folder);
  HWND dlg = SkinnedDialog(DialogSkinDesc{.dialogInfo = "minwidth=\"3000\" maxheight=\"500\""});
  ASSERT_NE(dlg, nullptr);
  MINMAXINFO info{};
  info.ptMaxTrackSize = POINT{4000, 4000};
  SendMessageW(dlg, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, QVS_MAX_MIN_TRACK);
  EXPECT_EQ(info.ptMaxTrackSize.y, 500);
  EXPECT_NE(log.Text().find("invalid min width:cx=3000,limit=2048"), std::string::npos) << log.Text();
}

// A skinned dialog's child window whose skin has a command element "ok" (101).
class ChildCmdUITest : public WndDataSkinnedTest {
 protected:
  static constexpr UINT kIdleUpdateCmdUI = 0x363;
  static DialogSkinDesc Desc() {
    return DialogSkinDesc{
        .moreWindows =
            "<window name=\"pane\" type=\"dialog\"><property bkcolor=\"RGB(255,255,255)\"/>"
            "<group id=\"ok\" name=\"ok\" left=\"10\" top=\"10\" width=\"40\" height=\"20\" command=\"101\"/>"
            "</window>"};
  }
  // Makes and skins the child; the "ok" element's definition, enabled.
  CQVSDrawElementGroup* SkinnedChildOk(HWND dlg) {
    HWND child = MakeDialog(WS_CHILD | WS_VISIBLE, RECT{5, 5, 80, 50}, nullptr, dlg);
    EXPECT_EQ(Skin(child, FALSE, L"pane"), QVS_OK);
    CQVSDrawElementInst* ok = control ? control->GetInstance()->FindInstance(L"ok") : nullptr;
    EXPECT_NE(ok, nullptr);
    auto* group = ok ? static_cast<CQVSDrawElementGroup*>(ok->GetDefinition()) : nullptr;
    EXPECT_TRUE(group != nullptr && group->m_bEnable == 1);
    return group;
  }
};

// The idle command-UI pass sent to a skinned window reaches the command
// elements of its skinned child windows, whose host is the parent.
TEST_F(ChildCmdUITest, IdleCommandUIPassReachesSkinnedChildWindows) {
  HWND dlg = SkinnedDialog(Desc());
  ASSERT_NE(dlg, nullptr);
  CQVSDrawElementGroup* ok = SkinnedChildOk(dlg);
  ASSERT_NE(ok, nullptr);
  CDisablingHost host;
  ASSERT_TRUE(host.Attach(dlg));
  SendMessageW(dlg, kIdleUpdateCmdUI, FALSE, 0);
  host.Detach();
  EXPECT_EQ(ok->m_bEnable, 0);
}

// An edit's margins come from its skin's edit info when it is skinned and
// again after every font change (not from the skin's frame sizes).
TEST_F(WndDataSkinnedTest, EditKeepsTheSkinMarginsThroughAFontChange) {
  HWND edit = DialogItem(
      "<window name=\"myedit\" type=\"edit\"><property ncleft=\"7\" ncright=\"9\"/>"
      "<editinfo marginleft=\"3\" marginright=\"5\"/></window>",
      L"Edit", RECT{5, 5, 80, 20}, WS_BORDER);
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(Skin(edit, FALSE, L"myedit", 57), QVS_OK);
  EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), MAKELRESULT(3, 5));
  SendMessageW(edit, WM_SETFONT, SendMessageW(GetParent(edit), WM_GETFONT, 0, 0), TRUE);
  EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), MAKELRESULT(3, 5));
}

// A window data that answers the command-UI requests of its window's children.
class AnsweringData : public CQVSWndData {
 public:
  using CQVSWndData::CQVSWndData;
  int QueryCmdUI(tagQVSCMDUI* record) override {
    if (record->nID != 101) return 0;
    record->dwFlags |= 1;  // disabled
    return 1;
  }
};

// The notify window's control object answers a child's command-UI request
// before the host is asked.
TEST_F(ChildCmdUITest, ParentsControlObjectAnswersAChildsCommandUIFirst) {
  ASSERT_NE(LoadDialogSkin(Desc()), nullptr);
  HWND dlg = MakeDialog();
  AnsweringData answering(set, dlg, FALSE);
  ASSERT_EQ(
      g_qvsWndMang.__SkinWindow(set, dlg, nullptr, L"dlg", 55, nullptr, FALSE, FALSE, &answering, &control),
      QVS_OK);
  CQVSDrawElementGroup* ok = SkinnedChildOk(dlg);
  ASSERT_NE(ok, nullptr);
  SendMessageW(dlg, kIdleUpdateCmdUI, FALSE, 0);
  EXPECT_EQ(ok->m_bEnable, 0);
  DestroyWindow(dlg);  // before the window data it was skinned with
  pelk::testing::Pump();
}

// "keepclient" keeps the client height of a combo box only when the skin
// gives no "height" (which a combo box does not take): with one, the height
// stays as the window had it.
TEST_F(WndDataSkinnedTest, ComboBoxWithSkinHeightKeepsItsWindowHeight) {
  HWND combo = DialogItem(
      "<window name=\"mycombo\" type=\"combobox\"><property height=\"60\" keepclient=\"true\" "
      "nctop=\"9\" ncbottom=\"9\" ncleft=\"2\" ncright=\"2\"/></window>",
      L"ComboBox", RECT{5, 5, 80, 60}, 0);
  ASSERT_NE(combo, nullptr);
  const SIZE before = WindowSize(combo);
  ASSERT_EQ(Skin(combo, FALSE, L"mycombo", 52), QVS_OK);
  EXPECT_EQ(WindowSize(combo).cy, before.cy);
}

}  // namespace

namespace {

// The skin's font goes to a skinned dialog with WM_SETFONT; the skin keeps
// the handle for every later window, so a dialog that goes must leave it
// alive (a deleted one drew later windows in a fallback face).
TEST_F(WndDataSkinnedTest, AClosedDialogLeavesTheSkinsFontToTheNextWindow) {
  ASSERT_NE(LoadDialogSkin(DialogSkinDesc{
                .property = "font=\"dlgfont\"",
                .moreSections =
                    "<dsfont><font id=\"dlgfont\" fontface=\"Courier New\" fontsize=\"14\"/></dsfont>"}),
            nullptr);
  HFONT skinFont = nullptr;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first dialog" : "second dialog");
    HWND dlg = MakeDialog();
    ASSERT_EQ(Skin(dlg), QVS_OK);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(dlg, WM_GETFONT, 0, 0));
    if (round == 0) skinFont = font;
    EXPECT_EQ(font, skinFont);
    DestroyWindow(dlg);
    pelk::testing::Pump();
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(skinFont, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_STREQ(lf.lfFaceName, L"Courier New");
  }
}

}  // namespace
