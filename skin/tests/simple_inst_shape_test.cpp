// Line and rectangle elements on a skinned dialog: where their pixels land.
#include "skin/tests/simple_inst_fixture.h"

namespace {

using simple_inst::kWhite;
using simple_inst::PixelRect;

class SimpleInstShapeTest : public simple_inst::SimpleInstTest {};

TEST_F(SimpleInstShapeTest, RectangleBordersFillAndRoundCorners) {
  ASSERT_NE(
      Show(
          "<rect name=\"borders\" left=\"10\" top=\"10\" width=\"40\" height=\"20\" "
          "borderleft=\"2 solid RGB(255,0,0)\" borderbottom=\"3 solid RGB(0,0,255)\"/>"
          "<rect name=\"consumed\" left=\"60\" top=\"10\" width=\"4\" height=\"20\" "
          "fillcolor=\"RGB(0,255,0)\" "
          "borderleft=\"2 solid RGB(255,0,0)\" borderright=\"2 solid RGB(0,0,255)\"/>"
          "<rect name=\"filled\" left=\"10\" top=\"40\" width=\"40\" height=\"20\" "
          "fillcolor=\"RGB(0,128,0)\" "
          "bordertop=\"1 solid RGB(255,0,0)\"/>"
          "<rect name=\"round\" left=\"60\" top=\"40\" width=\"40\" height=\"30\" fillcolor=\"RGB(0,0,128)\" "
          "roundwidth=\"8\" roundheight=\"8\"/>"),
      nullptr);
  const auto image = Capture();
  // Borders only: the left and bottom sides, nothing inside.
  EXPECT_EQ(Ink(image, 10, 10, 40, 20), (PixelRect{10, 10, 40, 20}));
  EXPECT_EQ(Pixel(image, 11, 12), 0xFF0000u);
  EXPECT_EQ(Pixel(image, 30, 28), 0x0000FFu);
  EXPECT_EQ(Pixel(image, 30, 15), kWhite);
  // Borders taking the whole width leave no room for the fill.
  EXPECT_EQ(Pixel(image, 61, 20), 0xFF0000u);
  EXPECT_EQ(Pixel(image, 62, 20), 0x0000FFu);
  // The fill starts below the top border.
  EXPECT_EQ(Pixel(image, 30, 40), 0xFF0000u);
  EXPECT_EQ(Pixel(image, 30, 41), 0x008000u);
  EXPECT_EQ(Pixel(image, 49, 59), 0x008000u);
  // Rounded: the corner pixels keep the background, the middle is filled.
  EXPECT_EQ(Pixel(image, 60, 40), kWhite);
  EXPECT_EQ(Pixel(image, 99, 69), kWhite);
  EXPECT_EQ(Pixel(image, 80, 55), 0x000080u);
  EXPECT_EQ(Pixel(image, 60, 55), 0x000080u);
}

TEST_F(SimpleInstShapeTest, LineRunsAlongTheTopEdgeInItsPenStyle) {
  ASSERT_NE(Show("<line name=\"solid\" left=\"10\" top=\"10\" width=\"50\" height=\"30\" "
                 "linecolor=\"RGB(255,0,0)\" penwidth=\"1\"/>"
                 "<line name=\"flat\" left=\"10\" top=\"50\" width=\"50\" height=\"1\" "
                 "linecolor=\"RGB(0,0,255)\" linestyle=\"solid\"/>"
                 "<line name=\"dash\" left=\"10\" top=\"60\" width=\"50\" height=\"10\" "
                 "linecolor=\"RGB(0,0,0)\" linestyle=\"dash\"/>"),
            nullptr);
  const auto image = Capture();
  EXPECT_EQ(Ink(image, 0, 0, 100, 45), (PixelRect{10, 10, 50, 1}));
  EXPECT_EQ(Ink(image, 0, 45, 100, 10), (PixelRect{10, 50, 50, 1}));
  EXPECT_EQ(Ink(image, 0, 55, 100, 20), (PixelRect{10, 60, 50, 1}));
  // A dashed pen leaves gaps along its run.
  int gaps = 0;
  for (int x = 10; x < 60; ++x) gaps += Pixel(image, x, 60) == kWhite;
  EXPECT_GT(gaps, 0);
  EXPECT_EQ(Pixel(image, 12, 10), 0xFF0000u);
}

}  // namespace
