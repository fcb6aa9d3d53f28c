#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/surface_dc.h"
#include "platform/gdi/tests/gdi_canvas.h"

namespace {

struct ShapeCase {
  const char* name;
  std::function<void(HDC)> draw;
  RECT ink;
};

TEST(Drawing, ShapesCoverTheirBoxesAsGdiDoes) {
  const ShapeCase cases[] = {
      {"line leaves out its end point",
       [](HDC dc) {
         MoveToEx(dc, 2, 3, nullptr);
         LineTo(dc, 12, 3);
       },
       {2, 3, 12, 4}},
      {"vertical line", [](HDC dc) { MoveToEx(dc, 4, 1, nullptr), LineTo(dc, 4, 9); }, {4, 1, 5, 9}},
      {"rectangle with pen", [](HDC dc) { Rectangle(dc, 2, 2, 12, 8); }, {2, 2, 12, 8}},
      {"rectangle without pen is one short",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(NULL_PEN));
         SelectObject(dc, GetStockObject(BLACK_BRUSH));
         Rectangle(dc, 2, 2, 12, 8);
       },
       {2, 2, 11, 7}},
      {"ellipse inside its box", [](HDC dc) { Ellipse(dc, 1, 1, 21, 11); }, {1, 1, 21, 11}},
      {"round rect", [](HDC dc) { RoundRect(dc, 0, 0, 10, 10, 4, 4); }, {0, 0, 10, 10}},
      {"polyline",
       [](HDC dc) {
         POINT p[] = {{1, 1}, {8, 1}, {8, 6}};
         Polyline(dc, p, 3);
       },
       {1, 1, 9, 6}},
      {"polygon closes",
       [](HDC dc) {
         POINT p[] = {{2, 2}, {10, 2}, {2, 10}};
         Polygon(dc, p, 3);
       },
       {2, 2, 11, 11}},
      {"fill rect",
       [](HDC dc) {
         RECT r{3, 4, 7, 9};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       {3, 4, 7, 9}},
      {"frame rect",
       [](HDC dc) {
         RECT r{3, 4, 7, 9};
         FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       {3, 4, 7, 9}},
      {"wide pen grows both ways",
       [](HDC dc) {
         HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
         HGDIOBJ old = SelectObject(dc, pen);
         MoveToEx(dc, 5, 10, nullptr);
         LineTo(dc, 15, 10);
         SelectObject(dc, old);
         DeleteObject(pen);
       },
       {4, 9, 16, 12}},
      {"null pen and brush draw nothing",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(NULL_PEN));
         SelectObject(dc, GetStockObject(NULL_BRUSH));
         Ellipse(dc, 0, 0, 10, 10);
       },
       {0, 0, 0, 0}},
  };
  gdi_test::Canvas canvas(30, 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.Clear();
    SaveDC(canvas.dc());
    c.draw(canvas.dc());
    RestoreDC(canvas.dc(), -1);
    EXPECT_EQ(canvas.Ink(), c.ink);
  }
}

// Arcs run counterclockwise from the start radial to the end radial: each
// case must ink one quarter of the 20x20 box and leave the opposite one.
TEST(Drawing, ArcsAndPiesRunCounterclockwise) {
  struct Case {
    const char* name;
    bool pie;
    POINT start, end;
    RECT inked, empty;
  } cases[] = {
      {"pie right to top", true, {20, 10}, {10, 0}, {11, 1, 19, 9}, {0, 11, 9, 20}},
      {"arc bottom to right", false, {10, 20}, {20, 10}, {15, 15, 20, 20}, {0, 0, 9, 9}},
      {"pie top to right: three quarters", true, {10, 0}, {20, 10}, {2, 2, 9, 18}, {12, 2, 18, 8}},
  };
  gdi_test::Canvas canvas(20, 20);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.Clear();
    if (c.pie) {
      Pie(canvas.dc(), 0, 0, 20, 20, c.start.x, c.start.y, c.end.x, c.end.y);
    } else {
      Arc(canvas.dc(), 0, 0, 20, 20, c.start.x, c.start.y, c.end.x, c.end.y);
    }
    RECT ink = canvas.Ink(c.inked);
    EXPECT_FALSE(IsRectEmpty(&ink));
    ink = canvas.Ink(c.empty);
    EXPECT_TRUE(IsRectEmpty(&ink)) << ink;
  }
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
}

TEST(Drawing, NotXorPenTwiceRestoresEveryPixel) {
  gdi_test::Canvas canvas(40, 30);
  HDC dc = canvas.dc();
  HBRUSH stripes = CreateSolidBrush(RGB(10, 200, 30));
  RECT band{0, 10, 40, 20};
  FillRect(dc, &band, stripes);
  std::vector<uint32_t> before(canvas.bits(), canvas.bits() + 40 * 30);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(200, 50, 90));
  SelectObject(dc, pen);
  SelectObject(dc, stripes);
  EXPECT_EQ(SetROP2(dc, R2_NOTXORPEN), R2_COPYPEN);
  for (int pass = 0; pass < 2; ++pass) {
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 39, 29);
    Rectangle(dc, 5, 5, 30, 25);
    Ellipse(dc, 10, 2, 38, 28);
    if (pass == 0) {
      EXPECT_NE(std::vector<uint32_t>(canvas.bits(), canvas.bits() + 40 * 30), before);
      // White xor-not red-ish gives its complement's inverse: the pen's own colour on white.
      EXPECT_EQ(canvas.At(0, 0), RGB(200, 50, 90));
    }
  }
  EXPECT_EQ(std::vector<uint32_t>(canvas.bits(), canvas.bits() + 40 * 30), before);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(stripes);
}

TEST(Drawing, Rop2CodesOnKnownPixels) {
  struct Case {
    int rop2;
    COLORREF expected;  // pen 0x0000FF (red) over dst 0x00FF00 (green)
  } cases[] = {
      {R2_BLACK, RGB(0, 0, 0)},          {R2_WHITE, RGB(255, 255, 255)}, {R2_COPYPEN, RGB(255, 0, 0)},
      {R2_NOTCOPYPEN, RGB(0, 255, 255)}, {R2_NOT, RGB(255, 0, 255)},     {R2_XORPEN, RGB(255, 255, 0)},
      {R2_MERGEPEN, RGB(255, 255, 0)},   {R2_MASKPEN, RGB(0, 0, 0)},     {R2_NOP, RGB(0, 255, 0)},
  };
  gdi_test::Canvas canvas(4, 4, RGB(0, 255, 0));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(canvas.dc(), pen);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rop2);
    canvas.Clear();
    SetROP2(canvas.dc(), c.rop2);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 4, 1);
    EXPECT_EQ(canvas.At(2, 1), c.expected);
    EXPECT_EQ(canvas.At(2, 2), RGB(0, 255, 0));
  }
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

// A surface shown above a white screen (the screen DC's overlay) and a DC on
// it that keeps every box a raster operation asks of the screen below.
struct OverWhiteScreen {
  OverWhiteScreen(int width, int height)
      : overlay(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
        screen(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    cairo_t* cr = cairo_create(screen);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    gdi::SurfaceDcOptions options;
    options.backdrop = [this](const cairo_rectangle_int_t& box) {
      asked.push_back(RECT{box.x, box.y, box.x + box.width, box.y + box.height});
      return cairo_surface_reference(screen);
    };
    dc = gdi::CreateSurfaceDC(overlay, options);
  }
  ~OverWhiteScreen() {
    cairo_surface_destroy(screen);
    cairo_surface_destroy(overlay);
  }
  OverWhiteScreen(const OverWhiteScreen&) = delete;
  OverWhiteScreen& operator=(const OverWhiteScreen&) = delete;

  // The overlay's pixel, as drawn so far.
  uint32_t& At(int x, int y) {
    cairo_surface_flush(overlay);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(overlay));
    return data[y * (cairo_image_surface_get_stride(overlay) / 4) + x];
  }

  cairo_surface_t* overlay;
  cairo_surface_t* screen;
  std::vector<RECT> asked;
  HDC dc = nullptr;
};

// A surface shown above the screen (the screen DC's overlay): raster
// operations take what shows as their destination, the overlay's own pixel
// where it covers the screen, and leave it clear where they give the screen
// back.
TEST(Drawing, RopOnASurfaceAboveTheScreen) {
  OverWhiteScreen s(4, 3);
  // Row 1: clear, opaque red, black at half alpha (premultiplied), clear.
  s.At(1, 1) = 0xFFFF0000u;
  s.At(2, 1) = 0x80000000u;
  cairo_surface_mark_dirty(s.overlay);
  HDC dc = s.dc;
  ASSERT_NE(dc, nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 200, 200));
  SelectObject(dc, pen);
  auto line = [&](int rop2) {
    SetROP2(dc, rop2);
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, 3, 1);
    return std::vector<uint32_t>{s.At(0, 1), s.At(1, 1), s.At(2, 1), s.At(3, 1)};
  };
  // Grey 200 over white, over red (200,55,55), over the half-black (127) 72;
  // past the line's end the overlay stays clear.
  EXPECT_EQ(line(R2_NOTXORPEN), (std::vector<uint32_t>{0xFFC8C8C8u, 0xFFC83737u, 0xFF484848u, 0u}));
  // Again: white again is the screen itself, so clear; red comes back.
  EXPECT_EQ(line(R2_NOTXORPEN), (std::vector<uint32_t>{0u, 0xFFFF0000u, 0xFF7F7F7Fu, 0u}));
  EXPECT_EQ(s.asked.size(), 2u);
  // Copying paints the pen without asking what is below.
  EXPECT_EQ(line(R2_COPYPEN), (std::vector<uint32_t>{0xFFC8C8C8u, 0xFFC8C8C8u, 0xFFC8C8C8u, 0u}));
  EXPECT_EQ(s.asked.size(), 2u);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  EXPECT_TRUE(DeleteDC(dc));
}

// A raster operation combines the pixels it reaches, not every pixel of the
// surface: a dotted focus rectangle inverts its border one pixel at a time,
// and a pass over the whole window for each dot kept a list row's focus
// drawing for seconds. What the operation asks of the screen below shows the
// area it works on.
TEST(Drawing, RopWorksOnlyWhereItDraws) {
  OverWhiteScreen s(400, 300);
  ASSERT_NE(s.dc, nullptr);
  const RECT dot{10, 20, 11, 21};
  EXPECT_TRUE(InvertRect(s.dc, &dot));
  EXPECT_EQ(s.asked, std::vector<RECT>{dot});
  // The dot is inverted (white below: black), its neighbour left alone.
  EXPECT_EQ(s.At(10, 20), 0xFF000000u);
  EXPECT_EQ(s.At(11, 20), 0u);
  // Clipped away: nothing to work on.
  const RECT outside{500, 20, 501, 21};
  EXPECT_TRUE(InvertRect(s.dc, &outside));
  EXPECT_EQ(s.asked.size(), 1u);
  EXPECT_TRUE(DeleteDC(s.dc));
}

TEST(Drawing, PixelsPatternsRegionsAndInversion) {
  gdi_test::Canvas canvas(16, 16);
  HDC dc = canvas.dc();
  EXPECT_EQ(SetPixel(dc, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dc, 3, 4), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dc, 16, 0), CLR_INVALID);

  // A 2x1 pattern repeats across the fill.
  const uint32_t pattern[] = {0xFF000000u, 0xFFFFFFFFu};
  HBITMAP bmp = CreateBitmap(2, 1, 1, 32, pattern);
  HBRUSH brush = CreatePatternBrush(bmp);
  DeleteObject(bmp);  // the brush keeps its own copy
  RECT r{0, 0, 6, 1};
  FillRect(dc, &r, brush);
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(4, 0), RGB(0, 0, 0));

  canvas.Clear();
  HRGN rgn = CreateEllipticRgn(2, 2, 12, 12);
  EXPECT_TRUE(FillRgn(dc, rgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(canvas.Ink(), (RECT{2, 2, 12, 12}));
  EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255));
  EXPECT_TRUE(InvertRgn(dc, rgn));
  EXPECT_EQ(canvas.Ink(), (RECT{0, 0, 0, 0}));
  EXPECT_TRUE(FrameRgn(dc, rgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1));
  EXPECT_EQ(canvas.Ink(), (RECT{2, 2, 12, 12}));
  EXPECT_EQ(canvas.At(7, 7), RGB(255, 255, 255)) << "a frame leaves the inside";
  RECT all{0, 0, 16, 16};
  InvertRect(dc, &all);
  EXPECT_EQ(canvas.At(7, 7), RGB(0, 0, 0));
  DeleteObject(rgn);
  DeleteObject(brush);
}

TEST(Drawing, DashedPensLeaveGaps) {
  gdi_test::Canvas canvas(60, 4);
  for (int style : {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT}) {
    SCOPED_TRACE(style);
    canvas.Clear();
    HPEN pen = CreatePen(style, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 60, 1);
    int inked = 0;
    for (int x = 0; x < 60; ++x) inked += canvas.At(x, 1) == RGB(0, 0, 0);
    EXPECT_GT(inked, 10);
    EXPECT_LT(inked, 55);
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
  }
}

}  // namespace
