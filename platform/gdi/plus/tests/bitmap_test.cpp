// Bitmap pixels: locked rows in each format, copies of GDI bitmaps and icons,
// DIB sections and icons made from bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/plus/gdiplus.h"
#include "platform/gdi/plus/tests/image_makers.h"

namespace {

using namespace Gdiplus;
using gdiplus_test::Near;

uint32_t PixelOf(Bitmap& b, int x, int y) {
  Color c;
  b.GetPixel(x, y, &c);
  return c.GetValue();
}

// Copies the bytes because the address may not be aligned for a uint32_t.
uint32_t Word(const void* at) {
  uint32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

TEST(BitmapTest, LockedRowsInEachFormat) {
  Bitmap b(3, 2);
  b.SetPixel(1, 1, Color(0x80FF8040));
  b.SetPixel(2, 1, Color(0xFF102030));
  // The pixel 0x80FF8040 as each format shows it: unchanged with straight alpha, multiplied by
  // 0x80 / 0xFF for PARGB (FF, 80, 40 become 80, 40, 20), and with its colours kept but alpha lost
  // in the two formats without it.
  struct Case {
    PixelFormat format;
    // Bytes in a locked row of two pixels. At 24 bits that is 6, rounded up to a multiple of four.
    INT stride;
    uint32_t first;  // the first locked pixel as a little-endian word (24 bits: its three bytes)
  } const cases[] = {
      {PixelFormat32bppARGB, 8, 0x80FF8040},
      {PixelFormat32bppPARGB, 8, 0x80804020},
      {PixelFormat32bppRGB, 8, 0xFFFF8040},
      {PixelFormat24bppRGB, 8, 0xFF8040},
  };
  // Starts at (1, 1), so Scan0 must point at the pixel set there and not at the start of the
  // bitmap.
  const Rect lower(1, 1, 2, 1);
  for (const auto& c : cases) {
    BitmapData data{};
    ASSERT_EQ(b.LockBits(&lower, ImageLockModeRead, c.format, &data), Ok) << c.format;
    EXPECT_EQ(data.Width, 2u);
    EXPECT_EQ(data.Height, 1u);
    EXPECT_EQ(data.Stride, c.stride);
    EXPECT_EQ(data.PixelFormat, c.format);
    // Word reads four bytes, and at 24 bits the fourth belongs to the next pixel, so it is masked
    // off.
    const uint32_t first = c.format == PixelFormat24bppRGB ? Word(data.Scan0) & 0xFFFFFF : Word(data.Scan0);
    EXPECT_TRUE(Near(first, c.first, 1)) << c.format << " " << std::hex << first;
    EXPECT_EQ(b.UnlockBits(&data), Ok);
  }
  // Written back on unlock, converted from the locked format.
  BitmapData data{};
  ASSERT_EQ(b.LockBits(nullptr, ImageLockModeWrite, PixelFormat24bppRGB, &data), Ok);
  EXPECT_EQ(data.Width, 3u);
  EXPECT_EQ(data.Stride, 12);
  // 24-bit pixels are stored blue first, so byte 0 is blue.
  static_cast<unsigned char*>(data.Scan0)[0] = 0x33;  // blue of (0, 0)
  // While the bits are locked, both setting a pixel and locking again must be refused.
  EXPECT_EQ(b.SetPixel(0, 0, Color(0)), WrongState);
  BitmapData second{};
  EXPECT_EQ(b.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &second), WrongState);
  ASSERT_EQ(b.UnlockBits(&data), Ok);
  // Only alpha and blue are compared. The pixel was never set before, so the 0xFF alpha must come
  // from writing back a format without alpha.
  EXPECT_EQ(PixelOf(b, 0, 0) & 0xFF0000FF, 0xFF000033u);
  // The first unlock ended the lock, so a second one has nothing to release.
  EXPECT_EQ(b.UnlockBits(&data), WrongState);
  // The caller's own rows.
  std::vector<uint32_t> rows(6, 0x80008000);
  // With ImageLockModeUserInputBuf, Scan0 and Stride are inputs: three pixels of four bytes make a
  // stride of 12. The rows are filled before the lock and reach the bitmap on unlock.
  data.Scan0 = rows.data();
  data.Stride = 12;
  ASSERT_EQ(b.LockBits(nullptr, ImageLockModeWrite | ImageLockModeUserInputBuf, PixelFormat32bppARGB, &data),
            Ok);
  ASSERT_EQ(b.UnlockBits(&data), Ok);
  EXPECT_TRUE(Near(PixelOf(b, 2, 1), 0x80008000, 2));

  // In order: past the right edge (2 + 2 > 3), no width, a negative left edge, and an indexed
  // format.
  struct Bad {
    Rect rect;
    PixelFormat format;
  } const bad[] = {{Rect(2, 0, 2, 1), PixelFormat32bppARGB},
                   {Rect(0, 0, 0, 1), PixelFormat32bppARGB},
                   {Rect(-1, 0, 1, 1), PixelFormat32bppARGB},
                   {Rect(0, 0, 1, 1), PixelFormat8bppIndexed}};
  for (const auto& c : bad)
    EXPECT_EQ(b.LockBits(&c.rect, ImageLockModeRead, c.format, &data), InvalidParameter);
}

TEST(BitmapTest, CopiesOfGdiBitmapsIgnoreTheirAlpha) {
  BITMAPINFO info{};
  // The height of -1 makes the rows run top-down, with 32 bits a pixel.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  // Alpha bytes of 0x00 and 0x80, which must both read back as 0xFF with the colours unchanged.
  const uint32_t pixels[] = {0x00112233, 0x80445566};
  std::memcpy(bits, pixels, sizeof pixels);
  std::unique_ptr<Bitmap> b(Bitmap::FromHBITMAP(dib, nullptr));
  ASSERT_EQ(b->GetLastStatus(), Ok);
  EXPECT_EQ(b->GetPixelFormat(), PixelFormat32bppRGB);
  EXPECT_EQ(PixelOf(*b, 0, 0), 0xFF112233u);
  EXPECT_EQ(PixelOf(*b, 1, 0), 0xFF445566u);
  // A copy of the same format can be drawn on, as the grey copies are made.
  Bitmap copy(2, 1, b->GetPixelFormat());
  EXPECT_EQ(Graphics(&copy).DrawImage(b.get(), 0, 0), Ok);
  EXPECT_EQ(PixelOf(copy, 1, 0), 0xFF445566u);
  DeleteObject(dib);
  // The handle was deleted just above, so building a bitmap from it has to fail.
  EXPECT_EQ(Bitmap(dib, nullptr).GetLastStatus(), InvalidParameter);
}

TEST(BitmapTest, DibSectionsOverTheirBackground) {
  Bitmap b(2, 1);
  b.SetPixel(0, 0, Color(0x80FF0000));
  b.SetPixel(1, 0, Color(0));
  // Red at alpha 0x80 lets 0x7F of the background through: over white that is 0x80 + 0x7F = 0xFF
  // red and 0x7F green and blue, over black just 0x80 red.
  struct Case {
    ARGB background;
    uint32_t first, second;
  } const cases[] = {
      {0xFFFFFFFF, 0xFFFF7F7F, 0xFFFFFFFF},  // opaque white under half red
      {0xFF000000, 0xFF800000, 0xFF000000},
      {0x00000000, 0x80800000, 0x00000000},  // no background: premultiplied alpha stays
  };
  for (const auto& c : cases) {
    HBITMAP dib = nullptr;
    ASSERT_EQ(b.GetHBITMAP(Color(c.background), &dib), Ok);
    DIBSECTION section{};
    // GetObjectW fills in where the section's pixels are. That memory lives only until
    // DeleteObject, so the checks come before it.
    ASSERT_NE(GetObjectW(dib, sizeof section, &section), 0);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    const auto* px = static_cast<const uint32_t*>(section.dsBm.bmBits);
    EXPECT_TRUE(Near(px[0], c.first, 1)) << std::hex << c.background << " " << px[0];
    // Exact, unlike the blended pixel: a fully transparent pixel leaves the background unrounded.
    EXPECT_EQ(px[1], c.second) << std::hex << c.background;
    DeleteObject(dib);
  }
}

TEST(BitmapTest, IconsBothWays) {
  // Made from a bitmap and read back: transparent pixels stay transparent.
  Bitmap b(4, 4);
  b.SetPixel(1, 1, Color(0xFF00FF00));
  b.SetPixel(2, 2, Color(0x80FF0000));
  HICON icon = nullptr;
  ASSERT_EQ(b.GetHICON(&icon), Ok);
  std::unique_ptr<Bitmap> back(Bitmap::FromHICON(icon));
  ASSERT_EQ(back->GetLastStatus(), Ok);
  EXPECT_EQ(back->GetWidth(), 4u);
  EXPECT_EQ(PixelOf(*back, 0, 0), 0u);
  EXPECT_EQ(PixelOf(*back, 1, 1), 0xFF00FF00u);
  // Half-transparent colours may be rounded on the way there and back, hence the tolerance; the
  // opaque and empty pixels above must match exactly.
  EXPECT_TRUE(Near(PixelOf(*back, 2, 2), 0x80FF0000, 2));
  DestroyIcon(icon);

  // A classic icon: colours without alpha, the mask's white half transparent.
  const BYTE colour[] = {0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0, 0};  // 2x1 red, 24 bits, padded
  // One bit a pixel, highest bit first, so 0x80 sets only the left one. A set mask bit means the
  // screen shows through.
  const BYTE mask[] = {0x80, 0x00};                                  // left white, right black
  HBITMAP colourBitmap = CreateBitmap(2, 1, 1, 24, colour);
  HBITMAP maskBitmap = CreateBitmap(2, 1, 1, 1, mask);
  // TRUE makes it an icon and not a cursor, so the hot spot of 0, 0 doesn't matter.
  ICONINFO info{TRUE, 0, 0, maskBitmap, colourBitmap};
  icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  std::unique_ptr<Bitmap> classic(Bitmap::FromHICON(icon));
  EXPECT_EQ(PixelOf(*classic, 0, 0), 0u);
  EXPECT_EQ(PixelOf(*classic, 1, 0), 0xFFFF0000u);
  DestroyIcon(icon);
  // CreateIconIndirect copies both bitmaps, so they still belong to the test and are deleted apart
  // from the icon.
  DeleteObject(colourBitmap);
  DeleteObject(maskBitmap);
  // Like the deleted bitmap handle earlier, a destroyed icon must give an error status.
  EXPECT_EQ(Bitmap(icon).GetLastStatus(), InvalidParameter);
}

}  // namespace
