/*
 * Checks the calls that move pixels between DCs and bitmaps: plain, stretched, blended and
 * colour-keyed blits, DIB bits, icons and monochrome masks. The tests fill small bitmaps with
 * known values, make the call, then compare single pixels, raw 32-bit words or the bounding box of
 * the ink with the expected result. Canvases are local to a test, so clips, origins and colours do
 * not pass from one test to the next, but they do last between loop cases that share a canvas.
 * Objects selected into a DC are selected out again before they are deleted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/tests/gdi_canvas.h"

namespace {

// Source S = 0x0F0F0F-ish pattern of bits, destination D, brush P: every ternary
// operation is checked on the three known colours.
TEST(Blits, RasterOperationsOnKnownPixels) {
  const COLORREF S = RGB(0xF0, 0x0F, 0xAA), D = RGB(0xCC, 0x33, 0x55), P = RGB(0x81, 0x42, 0x24);
  struct Case {
    const char* name;
    DWORD rop;
    // A COLORREF has a zero top byte, so inverted values are masked to 24 bits. SRCERASE, for
    // example, gives red 0xF0 & 0x33 = 0x30, green 0x0F & 0xCC = 0x0C and blue 0xAA & 0xAA = 0xAA.
    COLORREF expected;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, S},
      {"SRCPAINT", SRCPAINT, S | D},
      {"SRCAND", SRCAND, S & D},
      {"SRCINVERT", SRCINVERT, S ^ D},
      {"SRCERASE", SRCERASE, S & (~D & 0xFFFFFF)},
      {"NOTSRCCOPY", NOTSRCCOPY, ~S & 0xFFFFFF},
      {"DSTINVERT", DSTINVERT, ~D & 0xFFFFFF},
      {"PATCOPY", PATCOPY, P},
      {"PATINVERT", PATINVERT, P ^ D},
      {"BLACKNESS", BLACKNESS, RGB(0, 0, 0)},
      {"WHITENESS", WHITENESS, RGB(255, 255, 255)},
  };
  gdi_test::Canvas src(4, 4, S);
  gdi_test::Canvas dst(6, 6, D);
  HBRUSH brush = CreateSolidBrush(P);
  SelectObject(dst.dc(), brush);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Many of the operations read the destination, so every case has to start from plain D rather
    // than from the previous result.
    dst.Clear();
    ASSERT_TRUE(BitBlt(dst.dc(), 1, 1, 4, 4, src.dc(), 0, 0, c.rop));
    EXPECT_EQ(dst.At(2, 2), c.expected);
    EXPECT_EQ(dst.At(0, 0), D) << "outside the target";
    EXPECT_EQ(dst.At(5, 5), D);
  }
  // A brush still selected into a DC must not be deleted, so a stock brush takes its place first.
  SelectObject(dst.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}

TEST(Blits, SelfOverlappingCopyAndClip) {
  gdi_test::Canvas canvas(10, 1);
  for (int x = 0; x < 10; ++x) SetPixel(canvas.dc(), x, 0, RGB(x, 0, 0));
  // Pixels 0..7 move to 2..9 of the same row. A naive left-to-right copy would read pixel 2 after
  // overwriting it, and pixel 4 would end up 0 instead of 2.
  ASSERT_TRUE(BitBlt(canvas.dc(), 2, 0, 8, 1, canvas.dc(), 0, 0, SRCCOPY));
  for (int x = 2; x < 10; ++x) EXPECT_EQ(GetRValue(canvas.At(x, 0)), x - 2) << x;
  IntersectClipRect(canvas.dc(), 0, 0, 3, 1);
  // BLACKNESS reads no source, so a null source DC is accepted here. The clip ends before x = 3,
  // which therefore keeps the 1 it got from the copy above.
  BitBlt(canvas.dc(), 0, 0, 10, 1, nullptr, 0, 0, BLACKNESS);
  EXPECT_EQ(canvas.At(2, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetRValue(canvas.At(3, 0)), 1);
  EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY)) << "a source is needed";
}

// Plain copies go row by row straight from the source image; each case checks
// the copied pixels (alpha included) and that nothing outside the target moved.
TEST(Blits, PlainCopiesKeepEveryPixel) {
  constexpr int kW = 8, kH = 6;
  // Encodes the position in the pixel, so a wrong offset shows up as a wrong value: Mark(3, 2) is
  // 0x40030211. The 0x40 alpha would expose a copy that forces pixels opaque.
  auto Mark = [](int x, int y) { return 0x40000000u | static_cast<uint32_t>(x << 16 | y << 8 | 0x11); };
  struct Case {
    const char* name;
    bool sameImage;
    int x, y, w, h, xs, ys;
    POINT origin;  // viewport origin of the destination DC
    RECT clip;     // logical; empty for none
  } cases[] = {
      {"between images", false, 1, 1, 4, 3, 2, 2, {0, 0}, {}},
      {"clipped, moved origin", false, 0, 0, 5, 5, 1, 0, {2, 1}, {1, 1, 3, 4}},
      {"within one image, apart", true, 4, 0, 4, 6, 0, 0, {0, 0}, {}},
      {"source past its edge", false, 0, 0, 4, 4, 6, 4, {0, 0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gdi_test::Canvas src(kW, kH), dst(kW, kH, RGB(1, 2, 3));
    gdi_test::Canvas& from = c.sameImage ? dst : src;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) from.bits()[y * kW + x] = Mark(x, y);
    // Taken after the pattern is written, because with sameImage the pattern is in dst itself and
    // is what untouched pixels must still hold.
    std::vector<uint32_t> before(dst.bits(), dst.bits() + kW * kH);
    // The origin has to be set before the clip, since IntersectClipRect converts its logical
    // rectangle with the origin current at the call. With origin (2,1), the clip {1,1,3,4} covers
    // device x 3..4 and y 2..4.
    SetViewportOrgEx(dst.dc(), c.origin.x, c.origin.y, nullptr);
    if (!IsRectEmpty(&c.clip))
      IntersectClipRect(dst.dc(), c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
    ASSERT_TRUE(BitBlt(dst.dc(), c.x, c.y, c.w, c.h, from.dc(), c.xs, c.ys, SRCCOPY));
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int lx = x - c.origin.x, ly = y - c.origin.y;  // logical position of the pixel
        const bool target = lx >= c.x && lx < c.x + c.w && ly >= c.y && ly < c.y + c.h &&
                            (IsRectEmpty(&c.clip) || (lx >= c.clip.left && lx < c.clip.right &&
                                                      ly >= c.clip.top && ly < c.clip.bottom));
        // In the clipped case, device pixel (3,2) is logical (1,1) and so takes source pixel
        // (2,1). The offsets are not negative, so only the right and bottom edges of the source
        // need testing.
        const int sx = lx - c.x + c.xs, sy = ly - c.y + c.ys;
        const uint32_t expected =
            !target ? before[y * kW + x] : (sx < kW && sy < kH ? Mark(sx, sy) : 0u);  // nothing past the edge
        EXPECT_EQ(dst.bits()[y * kW + x], expected) << x << "," << y;
      }
  }
}

TEST(Blits, StretchSizesAndMirroring) {
  gdi_test::Canvas src(4, 2, RGB(255, 255, 255));
  SetPixel(src.dc(), 0, 0, RGB(0, 0, 0));
  struct Case {
    const char* name;
    int x, y, w, h;
    // Where the one black source pixel must land. Doubling makes it 2x2; a negative width starts
    // at x = 8 and runs left, so source column 0 covers x 6..7.
    RECT ink;
  } cases[] = {
      {"double", 0, 0, 8, 4, {0, 0, 2, 2}},      {"triple wide", 0, 0, 12, 2, {0, 0, 3, 1}},
      {"mirrored x", 8, 0, -8, 4, {6, 0, 8, 2}}, {"mirrored y", 0, 4, 8, -4, {0, 2, 2, 4}},
      {"half", 0, 0, 2, 1, {0, 0, 1, 1}},
  };
  gdi_test::Canvas dst(12, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dst.Clear();
    ASSERT_TRUE(StretchBlt(dst.dc(), c.x, c.y, c.w, c.h, src.dc(), 0, 0, 4, 2, SRCCOPY));
    EXPECT_EQ(dst.Ink(), c.ink);
  }
  // The return value is the previous mode, which also shows that the cases above ran under the
  // default, BLACKONWHITE.
  EXPECT_EQ(SetStretchBltMode(dst.dc(), HALFTONE), BLACKONWHITE);
  dst.Clear();
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 8, 4, src.dc(), 0, 0, 4, 2, SRCCOPY));
  RECT ink = dst.Ink();
  EXPECT_EQ(ink.left, 0);
  EXPECT_LE(ink.right, 4) << "smoothing stays near the source pixel";
}

TEST(Blits, AlphaBlendConstantAndPerPixel) {
  gdi_test::Canvas dst(4, 1, RGB(0, 0, 200));
  gdi_test::Canvas src(4, 1, RGB(200, 0, 0));
  BLENDFUNCTION constant{AC_SRC_OVER, 0, 128, 0};
  ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, constant));
  // Red is 200 * 128 / 255, about 100, and blue is 200 * 127 / 255, also about 100.
  EXPECT_EQ(dst.At(0, 0), RGB(100, 0, 100));
  EXPECT_EQ(dst.At(1, 0), RGB(0, 0, 200));

  // Premultiplied half-transparent red over blue, at full and at half constant alpha.
  src.bits()[1] = 0x80800000u;  // alpha 128, red 128 (premultiplied from 255)
  src.bits()[2] = 0x00000000u;  // fully transparent
  BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(dst.dc(), 1, 0, 2, 1, src.dc(), 1, 0, 2, 1, perPixel));
  // The source is premultiplied, so its red of 128 is added as it stands, while blue keeps 127/255
  // of 200, about 100.
  EXPECT_EQ(dst.At(1, 0), RGB(128, 0, 100));
  EXPECT_EQ(dst.At(2, 0), RGB(0, 0, 200));
  perPixel.SourceConstantAlpha = 128;
  ASSERT_TRUE(AlphaBlend(dst.dc(), 3, 0, 1, 1, src.dc(), 1, 0, 1, 1, perPixel));
  // The constant alpha scales colour and alpha alike: both drop from 128 to 64, leaving blue 200 *
  // 191 / 255, about 150.
  EXPECT_EQ(dst.At(3, 0), RGB(64, 0, 150));

  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 3, 0, 2, 1, constant)) << "source out of bounds";
  // Unlike StretchBlt, a negative width does not mirror here but makes the call fail.
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, -1, 1, src.dc(), 0, 0, 1, 1, constant));
}

TEST(Blits, TransparentBltSkipsTheKeyColour) {
  gdi_test::Canvas src(3, 1, RGB(255, 0, 255));
  SetPixel(src.dc(), 1, 0, RGB(0, 128, 0));
  gdi_test::Canvas dst(6, 2);
  ASSERT_TRUE(TransparentBlt(dst.dc(), 0, 0, 6, 2, src.dc(), 0, 0, 3, 1, RGB(255, 0, 255)));
  // Each source pixel becomes a 2x2 block, so the green one fills x 2..3 exactly, with no fringe
  // blended from the key colour.
  EXPECT_EQ(dst.Ink(), (RECT{2, 0, 4, 2}));
  EXPECT_EQ(dst.At(2, 1), RGB(0, 128, 0));
}

TEST(Blits, DibSectionsShareBitsBothOrientations) {
  for (int sign : {-1, 1}) {
    SCOPED_TRACE(sign < 0 ? "top-down" : "bottom-up");
    BITMAPINFO bi{};
    // A negative height means the first row in memory is the top one; a positive height puts the
    // bottom row first.
    bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, 2 * sign, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    auto* px = static_cast<uint32_t*>(bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    SetPixel(dc, 0, 0, RGB(1, 2, 3));  // the top row
    int topRow = sign < 0 ? 0 : 1;
    // The bits hold blue in the low byte while a COLORREF holds red there, and drawing sets the
    // alpha byte to 0xFF.
    EXPECT_EQ(px[topRow * 3], 0xFF010203u);
    px[(1 - topRow) * 3 + 2] = 0xFF0A0B0Cu;  // bottom right, written through the bits
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(10, 11, 12));

    // GetDIBits answers rows in the order the header asks.
    BITMAPINFO want{};
    want.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    uint32_t rows[6] = {};
    EXPECT_EQ(GetDIBits(dc, dib, 0, 2, rows, &want, DIB_RGB_COLORS), 2);
    EXPECT_EQ(rows[0], 0xFF010203u);
    EXPECT_EQ(rows[5], 0xFF0A0B0Cu);
    rows[1] = 0xFF00FF00u;
    EXPECT_EQ(SetDIBits(dc, dib, 0, 2, rows, &want, DIB_RGB_COLORS), 2);
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
  }
  BITMAPINFO bad{};
  bad.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Starts non-null so that the check below proves the failed call cleared the pointer.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(nullptr, &bad, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
}

TEST(Blits, IconsDrawThroughTheirMask) {
  // The mask is ANDed with the background and the colour is then XORed in: white with black keeps
  // the background, black with red gives red.
  const uint32_t maskBits[] = {0xFFFFFFFFu, 0xFF000000u};  // left shows the background
  const uint32_t colorBits[] = {0xFF000000u, 0xFFFF0000u};
  HBITMAP mask = CreateBitmap(2, 1, 1, 32, maskBits);
  HBITMAP color = CreateBitmap(2, 1, 1, 32, colorBits);
  ICONINFO info{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  // Deleting the bitmaps, and later the original icon, before drawing shows that the icon and its
  // copy own their pixels.
  DeleteObject(mask);
  DeleteObject(color);
  HICON copy = CopyIcon(icon);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  gdi_test::Canvas canvas(4, 2, RGB(0, 0, 255));
  ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, copy, 4, 2, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(3, 1), RGB(255, 0, 0));
  ICONINFO out{};
  ASSERT_TRUE(GetIconInfo(copy, &out));
  // For an icon, as opposed to a cursor, the hotspot given is ignored and the centre is reported:
  // width 2 / 2 = 1.
  EXPECT_EQ(out.xHotspot, 1u);
  // GetIconInfo hands out new bitmaps that the caller must delete.
  EXPECT_TRUE(DeleteObject(out.hbmMask));
  EXPECT_TRUE(DeleteObject(out.hbmColor));
  EXPECT_FALSE(DeleteObject(copy)) << "icons are not GDI objects";
  DestroyIcon(copy);
}

}  // namespace

namespace {

// The classic transparent draw: a monochrome mask made from a key colour, then
// SRCINVERT / SRCAND / SRCINVERT leaves the background where the key was.
TEST(Blits, MonochromeMaskFromKeyColour) {
  const COLORREF key = RGB(255, 0, 255), ink = RGB(0, 100, 0), back = RGB(0, 0, 200);
  gdi_test::Canvas image(4, 1, key);
  SetPixel(image.dc(), 1, 0, ink);
  SetPixel(image.dc(), 2, 0, ink);

  HDC maskDc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(maskDc, mask);
  // In a colour to monochrome copy, pixels equal to the source DC's background colour become white
  // and the others black.
  SetBkColor(image.dc(), key);
  ASSERT_TRUE(BitBlt(maskDc, 0, 0, 4, 1, image.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(maskDc, 1, 0), RGB(0, 0, 0));

  gdi_test::Canvas screen(4, 1, back);
  // White and black make the mask expand to all ones and all zeros, which the SRCAND step relies
  // on.
  SetBkColor(screen.dc(), RGB(255, 255, 255));
  SetTextColor(screen.dc(), RGB(0, 0, 0));
  // At a key pixel this gives back ^ key, which the white mask keeps and the last XOR turns into
  // back. At an ink pixel the black mask clears the value to 0, and the last XOR leaves ink.
  BitBlt(screen.dc(), 0, 0, 4, 1, image.dc(), 0, 0, SRCINVERT);
  BitBlt(screen.dc(), 0, 0, 4, 1, maskDc, 0, 0, SRCAND);
  BitBlt(screen.dc(), 0, 0, 4, 1, image.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(screen.At(0, 0), back);
  EXPECT_EQ(screen.At(1, 0), ink);
  EXPECT_EQ(screen.At(2, 0), ink);
  EXPECT_EQ(screen.At(3, 0), back);

  // Monochrome to colour takes the destination's text and background colours.
  SetTextColor(screen.dc(), RGB(9, 9, 9));
  SetBkColor(screen.dc(), RGB(7, 7, 7));
  BitBlt(screen.dc(), 0, 0, 4, 1, maskDc, 0, 0, SRCCOPY);
  EXPECT_EQ(screen.At(0, 0), RGB(7, 7, 7));
  EXPECT_EQ(screen.At(1, 0), RGB(9, 9, 9));
  SelectObject(maskDc, old);
  DeleteDC(maskDc);
  DeleteObject(mask);
}

}  // namespace
