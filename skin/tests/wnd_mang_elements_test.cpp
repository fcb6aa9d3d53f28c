// The window manager's control skins without a window and its element
// operations: argument checks, look-ups by path, and freeing what it made.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace skinned_dialog {
namespace {

using WndMangElementsTest = SkinnedDialogTest;

TEST_F(WndMangElementsTest, ControlSkinWithoutWindowIsLoadedSearchedAndFreed) {
  ASSERT_NE(LoadDialogSkin(), nullptr);
  HWND dlg = MakeDialog();
  CQVSWndMang& mang = g_qvsWndMang;
  CQVSCtrlInst* instance = reinterpret_cast<CQVSCtrlInst*>(1);
  EXPECT_EQ(mang.LoadCtrlSkin(set, nullptr, L"dlg", 55, &instance), QVS_E_NULLARG);
  EXPECT_EQ(instance, nullptr);
  EXPECT_EQ(mang.LoadCtrlSkin(set, dlg, L"", 55, &instance), QVS_E_NULLARG);
  EXPECT_EQ(mang.LoadCtrlSkin(set, dlg, L"dlg", 55, nullptr), QVS_E_NULLARG);
  EXPECT_EQ(mang.LoadCtrlSkin(nullptr, dlg, L"dlg", 55, &instance), QVS_E_NULLSKIN);
  EXPECT_EQ(mang.LoadCtrlSkin(set, dlg, L"nothere", 55, &instance), QVS_E_WNDNOTFOUND);
  ASSERT_EQ(mang.LoadCtrlSkin(set, dlg, L"dlg", 55, &instance), QVS_OK);
  ASSERT_NE(instance, nullptr);
  // The window is not skinned by it.
  EXPECT_EQ(mang.FindPxy(dlg), nullptr);

  CQVSDrawElementInst* element = nullptr;
  EXPECT_EQ(mang.FindElement(dlg, instance, L"caption", nullptr, &element), QVS_OK);
  ASSERT_NE(element, nullptr);
  CQVSDrawElementInst* button = nullptr;
  EXPECT_EQ(mang.FindElement(dlg, instance, L"closebtn", element, &button), QVS_OK);
  EXPECT_NE(button, nullptr);
  EXPECT_EQ(mang.FindElement(dlg, instance, L"missing", nullptr, &element), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(element, nullptr);

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 60);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT rect{0, 0, 100, 60};
  EXPECT_EQ(mang.DrawElement(dlg, instance, nullptr, dc, &rect), QVS_E_NULLARG);
  EXPECT_EQ(mang.DrawElement(dlg, instance, L"caption", nullptr, &rect), QVS_E_NULLARG);
  EXPECT_EQ(mang.DrawElement(dlg, instance, L"missing", dc, &rect), QVS_E_ELEMENTNOTFOUND);
  // The caption stands in the frame: nothing of it is drawn into a client DC.
  EXPECT_EQ(mang.DrawElement(dlg, instance, L"caption", dc, &rect), QVS_E_CREATEFAILED);
  EXPECT_EQ(mang.DrawCtrl(dlg, instance, dc), QVS_OK);
  // Drawing lays nothing out: an element draws once the host gave the skin its area.
  EXPECT_EQ(mang.DrawElement(dlg, instance, L"client", dc, &rect), QVS_E_CREATEFAILED);
  EXPECT_GE(mang.SetCtrlArea(dlg, instance, &rect, nullptr), 0);
  EXPECT_EQ(mang.DrawElement(dlg, instance, L"client", dc, &rect), QVS_OK);

  // Without an instance the window's own tree is meant: none here.
  EXPECT_EQ(mang.DrawCtrl(dlg, nullptr, dc), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(mang.SetCtrlArea(dlg, nullptr, &rect, nullptr), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(mang.DrawElement(dlg, nullptr, L"caption", dc, &rect), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(mang.FindElement(dlg, nullptr, L"caption", nullptr, &element), QVS_E_WNDNOTFOUND);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);

  EXPECT_EQ(CQVSWndMang::FreeCtrlSkin(instance), QVS_OK);
}

TEST_F(WndMangElementsTest, SkinnedWindowsOwnTreeAnswersWithoutInstance) {
  HWND dlg = SkinnedDialog();
  ASSERT_NE(dlg, nullptr);
  CQVSDrawElementInst* element = nullptr;
  EXPECT_EQ(g_qvsWndMang.FindElement(dlg, nullptr, L"caption", nullptr, &element), QVS_OK);
  EXPECT_NE(element, nullptr);
  EXPECT_EQ(g_qvsWndMang.FindSkinInst(dlg), g_qvsWndMang.FindPxy(dlg)->GetInstance());
  EXPECT_EQ(g_qvsWndMang.FindPanelByTypeAndText(L"SKINNED", L"dialog"), g_qvsWndMang.FindWndPanel(dlg));
  EXPECT_EQ(g_qvsWndMang.FindPanelByTypeAndText(L"Skinned", L"button"), nullptr);
  EXPECT_EQ(g_qvsWndMang.FindPanelByTypeAndText(L"No such title", nullptr), nullptr);
  // A type name of no kind matches no panel, not even one without a control type.
  HWND host = MakeDialog();
  ASSERT_EQ(g_qvsWndMang.GetWndPanel(set, host)->AddWndless(
                host, std::make_unique<CQVSWndless>(set, host, L"w", 1, nullptr)),
            QVS_OK);
  EXPECT_EQ(g_qvsWndMang.FindPanelByTypeAndText(L"Skinned", L"nosuchkind"), nullptr);
}

}  // namespace
}  // namespace skinned_dialog
