// What instances draw into a memory DC: the "bkcolor" background, a group's
// visible children over it (once per stamp), border sides, and the saved
// background a redraw starts from.
#include <gtest/gtest.h>

#include <cstdlib>

#include "skin/tests/element_instance_fixture.h"
#include "skin/toolkit/qv_dc.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class ElementDrawTest : public ElementInstanceTest {
 protected:
  static void SetUpTestSuite() {
    setenv("FONTCONFIG_FILE", SKIN_TEST_FONTS_CONF, 1);
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
  }
  void SetUp() override {
    ASSERT_TRUE(memory.Create(nullptr, 60, 60));
    memory.FillColorRect(0, 0, 60, 60, kWhite);
  }
  COLORREF At(int x, int y) { return GetPixel(memory, x, y) & 0xFFFFFF; }
  CQVMemDC memory;
};

TEST_F(ElementDrawTest, GroupDrawsItsBackgroundThenVisibleChildren) {
  const RECT area{0, 0, 40, 40};
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {{L"bkcolor", L"RGB(255,0,0)"}});
  Make(L"shown",
       {{L"left", L"10"},
        {L"top", L"10"},
        {L"width", L"10"},
        {L"height", L"10"},
        {L"bkcolor", L"RGB(0,0,255)"}},
       group);
  Make(L"hidden", {{L"left", L"25"}, {L"width", L"5"}, {L"visible", L"false"}, {L"bkcolor", L"RGB(0,255,0)"}},
       group);
  Make(L"plain", {{L"left", L"30"}, {L"width", L"5"}}, group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &area, nullptr, 0, 0, 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, -1, -1, nullptr, nullptr);

  group->Draw(&proxy, memory, nullptr, 5, nullptr);
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_EQ(At(15, 15), kBlue);
  EXPECT_EQ(At(27, 5), kRed);    // the hidden child is not drawn
  EXPECT_EQ(At(32, 5), kRed);    // no "bkcolor": nothing of its own
  EXPECT_EQ(At(45, 5), kWhite);  // outside the group
  EXPECT_NE(At(15, 15), kGreen);

  // A group drawn again repaints its background and every child over it,
  // whatever the stamp: a child left out would vanish under the background.
  group->Draw(&proxy, memory, nullptr, 5, nullptr);
  EXPECT_EQ(At(15, 15), kBlue);
}

TEST_F(ElementDrawTest, BorderSidesDrawInside) {
  CQVSDrawElementInst* inst = Make(L"e", {});
  const RECT rect{10, 10, 30, 30};
  const struct {
    const wchar_t* text;
    int side;
    POINT inkFirst, inkLast, clear;
  } cases[] = {
      {L"2 solid RGB(0,0,255)", QVS_SIDE_LEFT, {10, 15}, {11, 15}, {12, 15}},
      {L"2 solid RGB(0,0,255)", QVS_SIDE_TOP, {15, 10}, {15, 11}, {15, 12}},
      {L"2 solid RGB(0,0,255)", QVS_SIDE_RIGHT, {29, 15}, {28, 15}, {27, 15}},
      {L"2 solid RGB(0,0,255)", QVS_SIDE_BOTTOM, {15, 29}, {15, 28}, {15, 27}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    memory.FillColorRect(0, 0, 60, 60, kWhite);
    CQVSBorderValue border;
    border.m_side = c.side;
    QvsParseBorder(&border, c.text);
    EXPECT_TRUE(inst->DrawBorder(memory, &border, &rect));
    EXPECT_EQ(At(c.inkFirst.x, c.inkFirst.y), kBlue);
    EXPECT_EQ(At(c.inkLast.x, c.inkLast.y), kBlue);
    EXPECT_EQ(At(c.clear.x, c.clear.y), kWhite);
  }
}

// The saved pixels come back over whatever was drawn since; with nothing
// saved there is nothing to restore.
TEST_F(ElementDrawTest, SavedBackgroundIsRestored) {
  CQVSDrawElementInst* inst = Make(L"e", {});
  const RECT rect{5, 5, 25, 25};
  EXPECT_FALSE(inst->RestoreBackground(&proxy, memory, &rect));
  memory.FillColorRect(5, 5, 10, 20, kGreen);
  ASSERT_TRUE(inst->SaveBackground(&proxy, memory, &rect));
  memory.FillColorRect(0, 0, 60, 60, kRed);
  ASSERT_TRUE(inst->RestoreBackground(&proxy, memory, &rect));
  EXPECT_EQ(At(6, 6), kGreen);
  EXPECT_EQ(At(20, 20), kWhite);
  EXPECT_EQ(At(30, 30), kRed);
  const RECT empty{5, 5, 5, 25};
  EXPECT_FALSE(inst->SaveBackground(&proxy, memory, &empty));
}

}  // namespace
