// A skinned dialog shaped by a region element: the window's region has its
// corners cut, and setting it settles (the repaint it asks for does not go on
// without end).
#include <gtest/gtest.h>

#include "skin/tests/skinned_dialog_fixture.h"

namespace {

using skinned_dialog::DialogSkinDesc;

class RegionWindowTest : public skinned_dialog::SkinnedDialogTest {};

// The thread's messages, at most limit of them; how many there were.
int Drain(int limit) {
  MSG msg;
  int count = 0;
  while (count < limit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&msg);
    ++count;
  }
  return count;
}

TEST_F(RegionWindowTest, RoundRectRegionCutsTheCornersOnce) {
  ASSERT_NE(
      LoadDialogSkin(DialogSkinDesc{
          .elements =
              "<rgn id=\"shape\" name=\"shape\" type=\"combine\" shape=\"roundrect\" "
              "combine=\"and\" left=\"0\" top=\"0\" right=\"default:right,0\" "
              "bottom=\"default:bottom,0\" widthellipse=\"40\" heightellipse=\"40\" disparea=\"nc\"/>"}),
      nullptr);
  HWND dlg = MakeDialog();
  ASSERT_NE(dlg, nullptr);
  CQVSWndPxy* pxy = nullptr;
  ASSERT_EQ(g_qvsWndMang.__SkinWindow(set, dlg, nullptr, L"dlg", 55, nullptr, FALSE, FALSE, nullptr, &pxy),
            QVS_OK);
  EXPECT_LT(Drain(5000), 5000) << "the window keeps repainting";

  const SIZE size = WindowSize(dlg);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(dlg, region), ERROR);
  const struct {
    int x, y;
    bool in;
  } probes[] = {{1, 1, false},
                {size.cx - 2, 1, false},
                {1, size.cy - 2, false},
                {size.cx - 2, size.cy - 2, false},
                {20, 1, true},
                {1, 20, true},
                {size.cx / 2, size.cy / 2, true}};
  for (const auto& p : probes) EXPECT_EQ(PtInRegion(region, p.x, p.y) != 0, p.in) << p.x << "," << p.y;
  DeleteObject(region);
}

}  // namespace
