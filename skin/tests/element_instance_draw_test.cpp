// What instances draw into a memory DC: the "bkcolor" background, a group's
// visible children over it (once per stamp), border sides, and the saved
// background a redraw starts from.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gdi/plus/gdiplus.h"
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

// Each side is one band filled in its colour: the same pixels, pixel for
// pixel, as a one-pixel line per border row, with the sides overlapping at the
// corners in the order drawn, borders wider than the area, empty and inverted
// areas, areas partly off the DC and a moved viewport.
TEST_F(ElementDrawTest, BorderBandsMatchOneLinePerRow) {
  CQVSDrawElementInst* inst = Make(L"e", {});
  const struct {
    RECT rect;
    int width;
    POINT viewport;
  } cases[] = {
      {{10, 10, 30, 30}, 1, {0, 0}},  {{10, 12, 30, 26}, 3, {0, 0}}, {{10, 10, 14, 13}, 5, {0, 0}},
      {{20, 20, 20, 20}, 2, {0, 0}},  {{30, 30, 20, 25}, 2, {0, 0}}, {{-5, -4, 12, 70}, 4, {0, 0}},
      {{10, 10, 30, 30}, 2, {-7, 5}},
  };
  const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 100), RGB(90, 90, 0)};
  const int sides[] = {QVS_SIDE_LEFT, QVS_SIDE_RIGHT, QVS_SIDE_TOP, QVS_SIDE_BOTTOM};
  CQVMemDC lines;
  ASSERT_TRUE(lines.Create(nullptr, 60, 60));
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                      << c.rect.bottom << " width " << c.width);
    memory.FillColorRect(0, 0, 60, 60, kWhite);
    lines.FillColorRect(0, 0, 60, 60, kWhite);
    SetViewportOrgEx(memory, c.viewport.x, c.viewport.y, nullptr);
    SetViewportOrgEx(lines, c.viewport.x, c.viewport.y, nullptr);
    for (int s = 0; s < 4; ++s) {
      CQVSBorderValue border;
      border.m_side = sides[s];
      border.m_scaled = c.width;
      border.m_color.m_color = colors[s];
      EXPECT_TRUE(inst->DrawBorder(memory, &border, &c.rect));
      // What a side was drawn as before: a one-pixel pen line per row.
      Gdiplus::Graphics graphics(lines);
      Gdiplus::Color color;
      color.SetFromCOLORREF(colors[s]);
      Gdiplus::Pen pen(color, 1.0f);
      const RECT& r = c.rect;
      for (int i = 0; i < c.width; ++i) {
        if (sides[s] == QVS_SIDE_LEFT) graphics.DrawLine(&pen, r.left + i, r.top, r.left + i, r.bottom - 1);
        if (sides[s] == QVS_SIDE_RIGHT)
          graphics.DrawLine(&pen, r.right - i - 1, r.top, r.right - i - 1, r.bottom - 1);
        if (sides[s] == QVS_SIDE_TOP) graphics.DrawLine(&pen, r.left, r.top + i, r.right - 1, r.top + i);
        if (sides[s] == QVS_SIDE_BOTTOM)
          graphics.DrawLine(&pen, r.left, r.bottom - i - 1, r.right - 1, r.bottom - i - 1);
      }
    }
    SetViewportOrgEx(memory, 0, 0, nullptr);
    SetViewportOrgEx(lines, 0, 0, nullptr);
    int differing = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        if (GetPixel(memory, x, y) != GetPixel(lines, x, y) && differing++ == 0)
          ADD_FAILURE() << "first difference at " << x << "," << y;
    EXPECT_EQ(differing, 0);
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
