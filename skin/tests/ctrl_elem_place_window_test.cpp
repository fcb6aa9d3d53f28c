// Child windows placed at their control elements: the element's area in
// client coordinates, following a border drag, a combo box keeping its
// drop-down, a window the engine does not skin keeping its width, and the
// window hidden with its element or an empty area.
#include <cstring>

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

// A window is shown only when its element is visible and its area is not empty.
TEST_F(CtrlPlaceTest, HiddenElementOrEmptyAreaHidesTheWindow) {
  struct Case {
    const char* name;
    const char* attributes;
    bool shown;
  } const cases[] = {
      {"visible with an area", "width=\"80\" height=\"20\"", true},
      {"hidden with an area", "width=\"80\" height=\"20\" visible=\"false\"", false},
      {"visible without width", "width=\"0\" height=\"20\"", false},
      {"visible without height", "width=\"80\" height=\"0\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(PlacedDialog(std::string("<edit id=\"ed\" name=\"ed\" wndid=\"101\" left=\"10\" top=\"10\" ") +
                           c.attributes + "/>"),
              nullptr);
    EXPECT_EQ(IsWindowVisible(Child(kEditId)) != FALSE, c.shown);
    // The element hidden or shown later takes the window with it.
    CQVSDrawElementCtrlInst* element = Element(L"ed");
    ASSERT_NE(element, nullptr);
    element->SetVisible(c.shown ? FALSE : TRUE, nullptr, 0);
    pelk::testing::Pump();
    const bool canShow = c.shown || strstr(c.attributes, "visible=") != nullptr;
    EXPECT_EQ(IsWindowVisible(Child(kEditId)) != FALSE, !c.shown && canShow);
  }
}

// Skinned before the dialog is shown: the windows of hidden elements stay
// hidden when it is, and the others show.
TEST_F(CtrlPlaceTest, HiddenElementsWindowStaysHiddenWhenTheDialogShows) {
  ASSERT_NE(PlacedDialog("<edit id=\"ed\" name=\"ed\" wndid=\"101\" left=\"10\" top=\"10\" width=\"80\" "
                         "height=\"20\" visible=\"false\"/>"
                         "<button id=\"ok\" name=\"ok\" wndid=\"102\" left=\"10\" top=\"40\" width=\"60\" "
                         "height=\"24\"/>",
                         "", false),
            nullptr);
  ASSERT_FALSE(IsWindowVisible(dlg));
  ShowWindow(dlg, SW_SHOW);
  pelk::testing::Pump();
  ASSERT_TRUE(IsWindowVisible(dlg));
  EXPECT_FALSE(IsWindowVisible(Child(kEditId)));
  EXPECT_TRUE(IsWindowVisible(Child(kButtonId)));
}

// "autowidth" over a window the engine does not skin: the element takes the
// window's width, and the window keeps its width wherever the element reaches.
TEST_F(CtrlPlaceTest, AutoWidthOverAWindowWithoutProxyKeepsItsWidth) {
  ASSERT_NE(
      PlacedDialog("<edit id=\"ed\" name=\"ed\" wndid=\"101\" autowidth=\"true\" left=\"10\" top=\"10\" "
                   "right=\"default:right,-10\" height=\"20\"/>"
                   "<button id=\"ok\" name=\"ok\" wndid=\"102\" autowidth=\"true\" left=\"10\" top=\"40\" "
                   "height=\"24\"/>"),
      nullptr);
  const int editWidth = Width(ClientRectOf(Child(kEditId)));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "as skinned" : "after the drag");
    const RECT edit = ClientRectOf(Child(kEditId)), editArea = AreaInClient(L"ed");
    EXPECT_EQ(Width(edit), editWidth);
    EXPECT_NE(Width(editArea), editWidth);
    EXPECT_EQ(edit.left, editArea.left);
    EXPECT_EQ(Height(edit), 20);
    EXPECT_FALSE(Element(L"ed")->IsWidthFromSkin());
    EXPECT_TRUE(Element(L"ed")->IsHeightFromSkin());
    // With only its left edge written the element is as wide as the window.
    const RECT button = ClientRectOf(Child(kButtonId)), buttonArea = AreaInClient(L"ok");
    EXPECT_TRUE(EqualRect(&button, &buttonArea));
    if (pass == 0) DragRightBorder(30);
  }
}

// "autowidth" and "autoheight" take the window skin's own size when it writes one.
TEST_F(CtrlPlaceTest, AutoSizeTakesTheWindowSkinsSize) {
  ASSERT_NE(
      PlacedDialog("<edit id=\"ed\" name=\"ed\" wndid=\"101\" window=\"wide\" autowidth=\"true\" "
                   "autoheight=\"true\" left=\"10\" top=\"10\" height=\"20\"/>",
                   "<window name=\"wide\" type=\"edit\"><property width=\"70\" height=\"30\"/></window>"),
      nullptr);
  const RECT edit = ClientRectOf(Child(kEditId)), area = AreaInClient(L"ed");
  EXPECT_EQ(Width(area), 70);
  EXPECT_EQ(Height(area), 20);  // written: fixed before any auto size
  EXPECT_TRUE(EqualRect(&edit, &area));
  EXPECT_TRUE(Element(L"ed")->IsWidthFromSkin());
}

// Over a window the engine skins, the auto sizes are the minimum its own
// element tree needs, and the window takes the element's area.
TEST_F(CtrlPlaceTest, AutoSizeOfASkinnedWindowIsItsTreesMinimum) {
  ASSERT_NE(PlacedDialog(
                "<edit id=\"ed\" name=\"ed\" wndid=\"101\" skin=\"true\" window=\"boxed\" "
                "autowidth=\"true\" autoheight=\"true\" left=\"10\" top=\"10\"/>",
                "<window name=\"boxed\" type=\"edit\"><property/>"
                "<rect id=\"box\" name=\"box\" left=\"2\" top=\"3\" width=\"50\" height=\"18\"/></window>"),
            nullptr);
  ASSERT_NE(g_qvsWndMang.FindSkinInst(Child(kEditId)), nullptr);
  const RECT edit = ClientRectOf(Child(kEditId)), area = AreaInClient(L"ed");
  EXPECT_EQ(Width(area), 52);
  EXPECT_EQ(Height(area), 21);
  EXPECT_TRUE(EqualRect(&edit, &area));
  EXPECT_TRUE(Element(L"ed")->IsWidthFromSkin());
  EXPECT_TRUE(Element(L"ed")->IsHeightFromSkin());
}

// The window's and a group's walks put moved windows back at their elements.
TEST_F(CtrlPlaceTest, AdjustCtrlPositionsPutsWindowsBackInGroups) {
  ASSERT_NE(PlacedDialog("<group id=\"g\" name=\"g\" left=\"0\" top=\"0\" right=\"default:right,0\" "
                         "bottom=\"default:bottom,0\">"
                         "<group id=\"inner\" name=\"inner\" left=\"5\" top=\"5\" right=\"default:right,0\" "
                         "bottom=\"default:bottom,0\">"
                         "<edit id=\"ed\" name=\"ed\" wndid=\"101\" left=\"10\" top=\"10\" width=\"80\" "
                         "height=\"20\"/></group></group>"
                         "<button id=\"ok\" name=\"ok\" wndid=\"102\" left=\"10\" top=\"60\" width=\"60\" "
                         "height=\"24\"/>"),
            nullptr);
  CQVSCtrlInst* tree = control->GetInstance();
  auto* outer = dynamic_cast<CQVSDrawElementGroupInst*>(tree->FindInstance(L"g"));
  ASSERT_NE(outer, nullptr);
  CQVSDrawElementCtrlInst* edit = dynamic_cast<CQVSDrawElementCtrlInst*>(outer->FindChild(L"inner/ed"));
  CQVSDrawElementCtrlInst* button = Element(L"ok");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(button, nullptr);
  auto displaced = [&] {
    for (int id : {kEditId, kButtonId})
      SetWindowPos(Child(id), nullptr, 100, 100, 5, 5, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  auto placed = [&](CQVSDrawElementCtrlInst* element, int id) {
    RECT area = element->GetArea();
    control->SkinToClient(&area);
    const RECT window = ClientRectOf(Child(id));
    return EqualRect(&area, &window) != FALSE;
  };
  displaced();
  outer->AdjustCtrlPositions();
  EXPECT_TRUE(placed(edit, kEditId));
  EXPECT_FALSE(placed(button, kButtonId));  // not the group's
  displaced();
  tree->AdjustCtrlPositions();
  EXPECT_TRUE(placed(edit, kEditId));
  EXPECT_TRUE(placed(button, kButtonId));
}

}  // namespace
}  // namespace ctrl_place
