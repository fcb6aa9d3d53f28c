// Drawing: colour keys and colour matrices on known pixels, stretched and
// mirrored images, the pixels that fills, outlines and paths cover.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/gdi/plus/gdiplus.h"
#include "platform/gdi/plus/tests/image_makers.h"
#include "platform/gdi/tests/gdi_canvas.h"

namespace {

using namespace Gdiplus;
using gdiplus_test::Near;

// The status of GetPixel is dropped, so a coordinate outside the bitmap shows up only as an
// unexpected colour in the caller's comparison.
uint32_t PixelOf(Bitmap& b, int x, int y) {
  Color c;
  b.GetPixel(x, y, &c);
  return c.GetValue();
}

// Draws the one-pixel colour through the attributes onto a transparent pixel.
uint32_t Through(uint32_t colour, const ImageAttributes& attributes) {
  Bitmap source(1, 1), target(1, 1);
  source.SetPixel(0, 0, Color(colour));
  // The Graphics is a temporary that ends with this statement, so drawing is over before the pixel
  // is read. As the target starts transparent, a keyed pixel reads 0 and any other reads as the
  // converted colour, with no background mixed in.
  Graphics(&target).DrawImage(&source, Rect(0, 0, 1, 1), 0, 0, 1, 1, UnitPixel, &attributes);
  return PixelOf(target, 0, 0);
}

TEST(GraphicsTest, ColourKeyRemovesExactlyOneColour) {
  const uint32_t key = 0xFF0A141E;  // (10, 20, 30)
  // After the key come its six nearest neighbours, one step down and one step up in red, green and
  // blue. A key that allowed a tolerance or skipped a channel would remove one of them.
  const uint32_t row[] = {key, 0xFF09141E, 0xFF0B141E, 0xFF0A131E, 0xFF0A151E, 0xFF0A141D, 0xFF0A141F};
  Bitmap source(7, 1), target(7, 1);
  for (int x = 0; x < 7; ++x) source.SetPixel(x, 0, Color(row[x]));
  Graphics g(&target);
  g.Clear(Color(0xFFFFFFFF));
  ImageAttributes attributes;
  attributes.SetColorKey(Color(key), Color(key));
  ASSERT_EQ(g.DrawImage(&source, Rect(0, 0, 7, 1), 0, 0, 7, 1, UnitPixel, &attributes), Ok);
  EXPECT_EQ(PixelOf(target, 0, 0), 0xFFFFFFFFu);
  for (int x = 1; x < 7; ++x) EXPECT_EQ(PixelOf(target, x, 0), row[x]) << x;
  // The key compares colours only, and the source keeps its pixels.
  EXPECT_EQ(Through(0x800A141E, attributes), 0u);
  EXPECT_EQ(PixelOf(source, 0, 0), key);
}

// Row 4 holds the constants added to the channels, so a test can start from here and change one
// entry without touching the rest.
ColorMatrix Identity() {
  ColorMatrix m{};
  for (int i = 0; i < 5; ++i) m.m[i][i] = 1;
  return m;
}

TEST(GraphicsTest, ColourMatricesOnKnownPixels) {
  ColorMatrix grey{};
  // Rows are input channels and columns outputs, so equal columns give equal red, green and blue.
  // Pure red gives 0.299 * 255 = 76 (0x4C); (10, 200, 30) gives 2.99 + 117.4 + 3.42 = 124 (0x7C).
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) grey.m[i][j] = i == 0 ? 0.299f : i == 1 ? 0.587f : 0.114f;
  }
  grey.m[3][3] = grey.m[4][4] = 1;
  ColorMatrix hue120{};  // red becomes green, green blue, blue red
  hue120.m[0][1] = hue120.m[1][2] = hue120.m[2][0] = 1;
  hue120.m[3][3] = hue120.m[4][4] = 1;
  ColorMatrix offset = Identity();
  // Adds 0.5 * 255 = 127.5 to red: 10 becomes about 138 (0x8A), while 240 would pass 255 and has
  // to clamp instead of wrapping round.
  offset.m[4][0] = 0.5f;
  ColorMatrix halfAlpha = Identity();
  halfAlpha.m[3][3] = 0.5f;
  struct Case {
    const char* what;
    const ColorMatrix* matrix;
    ColorMatrixFlags flags;
    uint32_t in, out;
  } const cases[] = {
      {"grey of red", &grey, ColorMatrixFlagsDefault, 0xFFFF0000, 0xFF4C4C4C},
      {"grey of a mix", &grey, ColorMatrixFlagsDefault, 0xFF0AC81E, 0xFF7C7C7C},
      {"grey keeps alpha", &grey, ColorMatrixFlagsDefault, 0x80FF0000, 0x804C4C4C},
      {"hue by 120 degrees", &hue120, ColorMatrixFlagsDefault, 0xFFC86432, 0xFF32C864},
      {"offset row", &offset, ColorMatrixFlagsDefault, 0xFF0A0000, 0xFF8A0000},
      {"offset clamps", &offset, ColorMatrixFlagsDefault, 0xFFF00000, 0xFFFF0000},
      {"alpha halved", &halfAlpha, ColorMatrixFlagsDefault, 0xFFC86432, 0x80C86432},
      {"greys skipped", &offset, ColorMatrixFlagsSkipGrays, 0xFF808080, 0xFF808080},
      {"colours not skipped", &offset, ColorMatrixFlagsSkipGrays, 0xFF0A0B0C, 0xFF8A0B0C},
  };
  // Fresh attributes for each case keep one case's matrix and flags from reaching the next.
  for (const auto& c : cases) {
    ImageAttributes attributes;
    ASSERT_EQ(attributes.SetColorMatrix(c.matrix, c.flags), Ok);
    const uint32_t out = Through(c.in, attributes);
    // The tolerance of 2 absorbs rounding, as with 137.5, which may end as 137 or 138.
    EXPECT_TRUE(Near(out, c.out, 2)) << c.what << ": " << std::hex << out;
  }
  ImageAttributes attributes;
  // Alternative greys need a second matrix, which this call has no way to pass.
  EXPECT_EQ(attributes.SetColorMatrix(&grey, ColorMatrixFlagsAltGray), InvalidParameter);
  EXPECT_EQ(attributes.SetColorMatrix(nullptr), InvalidParameter);
}

TEST(GraphicsTest, KeyBeforeMatrixAndBitmapSettingsReplaceDefaultOnes) {
  ColorMatrix toBlue{};
  toBlue.m[0][2] = toBlue.m[3][3] = toBlue.m[4][4] = 1;  // red moves to blue
  ImageAttributes attributes;
  attributes.SetColorKey(Color(0xFFFF0000), Color(0xFFFF0000));
  attributes.SetColorMatrix(&toBlue);
  // With the matrix first, red would already be blue when the key looked at it and 0xFF0000FF
  // would come out.
  EXPECT_EQ(Through(0xFFFF0000, attributes), 0u);  // keyed on the colour as it was
  // One step below the key, so it survives and its 0xFE moves to blue.
  EXPECT_EQ(Through(0xFFFE0000, attributes), 0xFF0000FEu);
  // Once anything is set for bitmaps, the default key and matrix no longer apply to them.
  ColorMatrix identity = Identity();
  attributes.SetColorMatrix(&identity, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
  EXPECT_EQ(Through(0xFFFF0000, attributes), 0xFFFF0000u);
  // This was the only setting made for bitmaps, so the default key and matrix apply to them again
  // and red is removed once more.
  attributes.ClearColorMatrix(ColorAdjustTypeBitmap);
  EXPECT_EQ(Through(0xFFFF0000, attributes), 0u);
  // A key for pens does not reach bitmaps: green is not removed (the matrix blackens it).
  attributes.SetColorKey(Color(0xFF00FF00), Color(0xFF00FF00), ColorAdjustTypePen);
  EXPECT_EQ(Through(0xFF00FF00, attributes), 0xFF000000u);
}

TEST(GraphicsTest, ImagesStretchFromTheirSourceRectangleAndMirror) {
  Bitmap source(2, 1);
  source.SetPixel(0, 0, Color(0xFFFF0000));
  source.SetPixel(1, 0, Color(0xFF0000FF));
  Bitmap target(8, 8);
  Graphics g(&target);
  // Bilinear stretching of one source pixel never bleeds its neighbour in.
  ASSERT_EQ(g.DrawImage(&source, Rect(0, 0, 8, 8), 0, 0, 1, 1, UnitPixel), Ok);
  // The right edge lies nearest the blue source pixel, so blending across the source rectangle
  // would show here first.
  EXPECT_EQ(PixelOf(target, 7, 7), 0xFFFF0000u);
  EXPECT_EQ(PixelOf(target, 7, 0), 0xFFFF0000u);
  // Clearing to transparent lets the check at x = 2 prove that the mirrored drawing stays inside
  // its two pixels.
  g.Clear(Color(0));
  // A negative width mirrors.
  ASSERT_EQ(g.DrawImage(&source, Rect(2, 0, -2, 1), 0, 0, 2, 1, UnitPixel), Ok);
  // The rectangle runs from x = 2 back to x = 0, so the source's first pixel, red, lands at x = 1
  // and blue at x = 0.
  EXPECT_EQ(PixelOf(target, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(PixelOf(target, 1, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelOf(target, 2, 0), 0u);
  // An image drawn on itself reads what it held before.
  Graphics self(&source);
  ASSERT_EQ(self.DrawImage(&source, Rect(1, 0, 1, 1), 0, 0, 1, 1, UnitPixel), Ok);
  EXPECT_EQ(PixelOf(source, 1, 0), 0xFFFF0000u);
  EXPECT_EQ(g.DrawImage(&source, Rect(0, 0, 2, 2), 0, 0, 1, 1, UnitInch), InvalidParameter);
  // Reading the status resets it, so the same call gives the error once and then Ok; another read
  // in between would break this pair.
  EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(g.GetLastStatus(), Ok);
}

TEST(GraphicsTest, FormatsWithoutAlphaStayOpaque) {
  Bitmap rgb(2, 2, PixelFormat32bppRGB);
  EXPECT_EQ(PixelOf(rgb, 0, 0), 0xFF000000u);
  Graphics g(&rgb);
  // White with zero alpha adds no colour, and the format has no alpha to keep, so the result is
  // opaque black and not white.
  g.Clear(Color(0, 255, 255, 255));
  EXPECT_EQ(PixelOf(rgb, 1, 1), 0xFF000000u);
  SolidBrush halfRed(Color(128, 255, 0, 0));
  g.FillRectangle(&halfRed, 0, 0, 1, 1);
  // Alpha 128 over black gives 255 * 128 / 255 = 128, or 0x80 in red, and the pixel still reads as
  // opaque.
  EXPECT_TRUE(Near(PixelOf(rgb, 0, 0), 0xFF800000, 1)) << std::hex << PixelOf(rgb, 0, 0);
  EXPECT_EQ(Bitmap(2, 2, PixelFormat8bppIndexed).GetLastStatus(), InvalidParameter);
}

// Shapes on a GDI DC: which pixels each covers.
TEST(GraphicsTest, FillsOutlinesAndPathsCoverTheirPixels) {
  const Pen pen(Color(0xFF000000));
  const SolidBrush brush(Color(0xFF000000));
  GraphicsPath round;  // the skin's rounded rectangle: 3,4 20x12, corners 6 x 6
  // Angles run clockwise from the positive x axis. This quarter of the circle centred at (9, 10)
  // goes from (3, 10) to (9, 4), and the other arcs follow clockwise round the shape.
  round.AddArc(3, 4, 12, 12, 180.0f, 90.0f);
  round.AddLine(9, 4, 17, 4);
  round.AddArc(11, 4, 12, 12, 270.0f, 90.0f);
  // Two corners of 6 use up the whole height of 12, so the straight side has no length; the path
  // has to accept such a line.
  round.AddLine(23, 10, 23, 10);
  round.AddArc(11, 4, 12, 12, 0.0f, 90.0f);
  round.AddLine(17, 16, 9, 16);
  round.AddArc(3, 4, 12, 12, 90.0f, 90.0f);
  round.AddLine(3, 10, 3, 10);
  round.CloseFigure();
  struct Case {
    const char* what;
    std::function<Status(Graphics&)> draw;
    // Right and bottom are exclusive. A fill at x = 2 with width 5 inks columns 2 to 6, so right
    // is 7; the outline inks one column and one row more, so right is 8.
    RECT ink;
  } const cases[] = {
      {"fill", [&](Graphics& g) { return g.FillRectangle(&brush, 2, 3, 5, 4); }, {2, 3, 7, 7}},
      {"outline", [&](Graphics& g) { return g.DrawRectangle(&pen, 2, 3, 5, 4); }, {2, 3, 8, 8}},
      {"across", [&](Graphics& g) { return g.DrawLine(&pen, 2, 3, 8, 3); }, {2, 3, 9, 4}},
      {"down", [&](Graphics& g) { return g.DrawLine(&pen, 5, 1, 5, 6); }, {5, 1, 6, 7}},
      {"ellipse", [&](Graphics& g) { return g.FillEllipse(&brush, 2, 2, 10, 6); }, {2, 2, 12, 8}},
      {"ellipse outline", [&](Graphics& g) { return g.DrawEllipse(&pen, 2, 2, 10, 6); }, {2, 2, 13, 9}},
      {"rounded path", [&](Graphics& g) { return g.FillPath(&brush, &round); }, {3, 4, 23, 16}},
  };
  for (const auto& c : cases) {
    gdi_test::Canvas canvas(32, 24);
    Graphics g(canvas.dc());
    ASSERT_EQ(c.draw(g), Ok) << c.what;
    EXPECT_EQ(canvas.Ink(), c.ink) << c.what;
  }
  // The rounded corners stay empty; the DC's viewport origin moves the drawing.
  gdi_test::Canvas canvas(40, 30);
  // Shifts the path's bounds {3, 4, 23, 16} by (5, 6) to {8, 10, 28, 22}.
  SetViewportOrgEx(canvas.dc(), 5, 6, nullptr);
  Graphics g(canvas.dc());
  g.FillPath(&brush, &round);
  EXPECT_EQ(canvas.Ink(), (RECT{8, 10, 28, 22}));
  // This and the next point are the first and last pixels of the bounding rectangle, which would
  // be black if the corners were square; (18, 16) is the middle.
  EXPECT_EQ(canvas.At(8, 10), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(27, 21), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(18, 16), RGB(0, 0, 0));
  EXPECT_EQ(g.FillPath(nullptr, &round), InvalidParameter);
}

TEST(GraphicsTest, DashedPenLeavesGaps) {
  gdi_test::Canvas canvas(40, 4);
  Graphics g(canvas.dc());
  Pen pen(Color(0xFF000000));
  ASSERT_EQ(pen.SetDashStyle(DashStyleDash), Ok);
  g.DrawLine(&pen, 0, 1, 39, 1);
  int inked = 0;
  for (int x = 0; x < 40; ++x) inked += canvas.At(x, 1) == RGB(0, 0, 0);
  // A solid line would ink all 40 pixels. The bounds ask for gaps and for more ink than gap,
  // without fixing where the dashes fall.
  EXPECT_GT(inked, 20);
  EXPECT_LT(inked, 40);
  // A custom style needs a dash pattern, and this pen has been given none.
  EXPECT_EQ(pen.SetDashStyle(DashStyleCustom), InvalidParameter);
}

}  // namespace
