// Child windows placed at their control elements: the element's area in
// client coordinates, following a border drag, a combo box keeping its
// drop-down, a window the engine does not skin keeping its width, and the
// window hidden with its element or an empty area.
#include "skin/tests/ctrl_elem_place_fixture.h"

namespace ctrl_place {
namespace {

const char* kThree =
    "<edit id=\"ed\" name=\"ed\" wndid=\"101\" left=\"10\" top=\"10\" right=\"default:right,-10\" "
    "height=\"20\"/>"
    "<button id=\"ok\" name=\"ok\" text=\"OK\" left=\"10\" top=\"40\" width=\"60\" height=\"24\"/>"
    "<combobox id=\"cb\" name=\"cb\" wndid=\"103\" left=\"10\" top=\"70\" right=\"default:right,-30\" "
    "height=\"40\"/>";

TEST_F(CtrlPlaceTest, ChildrenSitAtTheirElementsAndFollowABorderDrag) {
  ASSERT_NE(PlacedDialog(kThree), nullptr);
  const RECT comboBefore = ClientRectOf(Child(kComboId));
  RECT dropped{};
  ASSERT_TRUE(SendMessageW(Child(kComboId), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
  const int dropHeight = Height(dropped);
  ASSERT_GT(dropHeight, Height(comboBefore));

  const SIZE client = ClientSize(dlg);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "as skinned" : "after the drag");
    const RECT edit = ClientRectOf(Child(kEditId)), button = ClientRectOf(Child(kButtonId)),
               combo = ClientRectOf(Child(kComboId));
    const RECT editArea = AreaInClient(L"ed"), buttonArea = AreaInClient(L"ok"),
               comboArea = AreaInClient(L"cb");
    EXPECT_TRUE(EqualRect(&edit, &editArea));
    EXPECT_TRUE(EqualRect(&button, &buttonArea));  // found by its text
    EXPECT_EQ(Width(edit), ClientSize(dlg).cx - 20);
    // The combo box takes the element's place and width but keeps its field's height.
    EXPECT_EQ(combo.left, comboArea.left);
    EXPECT_EQ(combo.top, comboArea.top);
    EXPECT_EQ(Width(combo), Width(comboArea));
    EXPECT_EQ(Height(combo), Height(comboBefore));
    EXPECT_NE(Height(comboArea), Height(comboBefore));
    ASSERT_TRUE(
        SendMessageW(Child(kComboId), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
    EXPECT_EQ(Height(dropped), dropHeight);
    if (pass == 0) DragRightBorder(40);
  }
  EXPECT_EQ(ClientSize(dlg).cx, client.cx + 40);
  EXPECT_EQ(Width(ClientRectOf(Child(kEditId))), client.cx + 20);
  EXPECT_EQ(Width(ClientRectOf(Child(kButtonId))), 60);
}

}  // namespace
}  // namespace ctrl_place
