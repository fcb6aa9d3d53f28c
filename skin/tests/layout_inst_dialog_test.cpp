// Layouts read from a skin place their children in a skinned dialog: a
// wrapping row, a grid of "rows" 2 and a mutex layout showing its selected
// page; a selection changed through the element's property shows the other.
#include <gtest/gtest.h>

#include <string>

#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/tests/layout_inst_fixture.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "testing/ui/ui_testing.h"

namespace {

using skinned_dialog::DialogSkinDesc;

// Each rect gets the same text as id and name, so a count of 3 with prefix "r" gives r0, r1 and
// r2, the names Placed builds its paths from. The size text goes into the tag as it is; an empty
// one leaves the rect without a size of its own.
std::string Rects(const char* prefix, int count, const char* size) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    const std::string id = prefix + std::to_string(i);
    s += "<rect id=\"" + id + "\" name=\"" + id + "\" " + size + " bkcolor=\"RGB(200,0,0)\"/>";
  }
  return s;
}

class LayoutDialogTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  // Null while the dialog has no control or the control no instance, so a failed load shows up as
  // a failed check and not as a crash here.
  CQVSDrawElementInst* Find(const wchar_t* path) {
    return control && control->GetInstance() ? control->GetInstance()->FindInstance(path) : nullptr;
  }
  // The areas of the children, from the layout's top-left corner.
  std::vector<RECT> Placed(const wchar_t* layout, const wchar_t* prefix, int count) {
    std::vector<RECT> areas;
    CQVSDrawElementInst* parent = Find(layout);
    if (parent == nullptr) return areas;
    for (int i = 0; i < count; ++i) {
      const std::wstring path = std::wstring(layout) + L"\\" + prefix + std::to_wstring(i);
      CQVSDrawElementInst* child = Find(path.c_str());
      // A missing child ends the list early; the shorter text then differs from the expected one
      // and fails the comparison.
      if (child == nullptr) return areas;
      RECT r = child->GetArea();
      // Taking off the parent's corner keeps the expected areas free of the left and top written
      // in the skin.
      OffsetRect(&r, -parent->GetArea().left, -parent->GetArea().top);
      areas.push_back(r);
    }
    return areas;
  }
};

TEST_F(LayoutDialogTest, SkinLayoutsPlaceTheirChildren) {
  DialogSkinDesc desc;
  desc.elements =
      "<linelearlayout id=\"row\" name=\"row\" left=\"10\" top=\"10\" width=\"100\" height=\"60\" "
      "layout=\"horzlr\" multiline=\"true\" space=\"10\">" +
      Rects("r", 3, "width=\"40\" height=\"20\"") +
      "</linelearlayout>"
      "<gridlayout id=\"grid\" name=\"grid\" left=\"10\" top=\"80\" width=\"200\" height=\"40\" rows=\"2\" "
      "itemwidth=\"10\" itemheight=\"10\" columnSpace=\"2\" rowSpace=\"3\">" +
      Rects("g", 5, "") +
      "</gridlayout>"
      "<linelearlayout id=\"wrapped\" name=\"wrapped\" left=\"10\" top=\"130\" width=\"100\" "
      "autoheight=\"true\" "
      "layout=\"horzlr\" multiline=\"true\" space=\"10\">" +
      Rects("w", 4, "width=\"40\" height=\"20\"") +
      "</linelearlayout>"
      "<mutexlayout id=\"pages\" name=\"pages\" left=\"120\" top=\"10\" width=\"50\" height=\"50\" "
      "selectelement=\"p1\">" +
      Rects("p", 2, "") + "</mutexlayout>";
  HWND dlg = SkinnedDialog(desc, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{10, 10, 200, 150});
  ASSERT_NE(dlg, nullptr);
  ASSERT_NE(Find(L"row"), nullptr);
  EXPECT_NE(dynamic_cast<CQVSDrawElementLineLearLayoutInst*>(Find(L"row")), nullptr);

  // Two rects and the space take 40 + 10 + 40 = 90 of the 100. The third would end at 140, so it
  // starts a new line at 20 + 10 = 30.
  EXPECT_EQ(RectsText(Placed(L"row", L"r", 3)),
            RectsText({{0, 0, 40, 20}, {50, 0, 90, 20}, {0, 30, 40, 50}}));
  // A self-sizing row takes the height of its lines as laid out.
  const RECT& wrapped = Find(L"wrapped")->GetArea();
  // Four rects break into two lines of two: 20 + 10 + 20 = 50.
  EXPECT_EQ(wrapped.bottom - wrapped.top, 50);
  // Five children over two rows need three columns. Cells advance by 10 + 2 = 12 across and 10 + 3
  // = 13 down, so the fourth starts at 0,13.
  EXPECT_EQ(RectsText(Placed(L"grid", L"g", 5)),
            RectsText({{0, 0, 10, 10}, {12, 0, 22, 10}, {24, 0, 34, 10}, {0, 13, 10, 23}, {12, 13, 22, 23}}));
  // Both pages fill the same 50 by 50, the hidden one too, so only IsVisible tells them apart.
  EXPECT_EQ(RectsText(Placed(L"pages", L"p", 2)), RectsText({{0, 0, 50, 50}, {0, 0, 50, 50}}));
  EXPECT_FALSE(Find(L"pages\\p0")->IsVisible());
  EXPECT_TRUE(Find(L"pages\\p1")->IsVisible());

  // The pending messages have to run before IsVisible is read again.
  ASSERT_EQ(Find(L"pages")->SetProp(L"selectelement", L"p0", nullptr, 0), QVS_OK);
  pelk::testing::Pump();
  EXPECT_TRUE(Find(L"pages\\p0")->IsVisible());
  EXPECT_FALSE(Find(L"pages\\p1")->IsVisible());
}

}  // namespace
