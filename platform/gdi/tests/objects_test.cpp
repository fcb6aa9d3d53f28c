/*
 * Exercises the life of GDI handles: creation, selection into a DC, deletion, lookup by type and
 * use from several threads. The tests watch return values, the last error and the object type
 * reported for a handle, since a refused call shows up only there. Objects are unselected before
 * they are deleted, except where a test is about deleting a selected one.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/gdi/tests/gdi_canvas.h"

namespace {

TEST(GdiHandles, StaleAndWrongTypedHandlesFail) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(brush, nullptr);
  // Holding the number in 32 bits lets a handle be cut to a DWORD and compared without loss.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(brush) >> 32, 0u) << "handles are 32-bit numbers";
  ASSERT_TRUE(DeleteObject(brush));
  // The slot is reused by the next object; the old number must not reach it.
  HBRUSH reused = CreateSolidBrush(RGB(4, 5, 6));
  // Cleared first, so the error read below must come from this call and not from an earlier one.
  SetLastError(0);
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  LOGBRUSH lb{};
  // The failed delete must leave the newer brush whole, so its colour is read back.
  EXPECT_EQ(GetObjectW(reused, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
  EXPECT_EQ(lb.lbColor, RGB(4, 5, 6));

  // A brush handed where a region is wanted is refused.
  HRGN rgn = CreateRectRgn(0, 0, 1, 1);
  SetLastError(0);
  EXPECT_EQ(CombineRgn(rgn, reinterpret_cast<HRGN>(reused), nullptr, RGN_COPY), ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(uintptr_t{0x12345678})), 0u);
  EXPECT_FALSE(DeleteObject(nullptr));
  DeleteObject(reused);
  DeleteObject(rgn);
}

TEST(GdiHandles, StockAndSelectedObjectsOnDelete) {
  gdi_test::Canvas canvas(4, 4);
  HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
  // Deleting a stock object reports success but does nothing, so callers need not tell stock
  // objects from their own.
  EXPECT_TRUE(DeleteObject(stock));
  EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_BRUSH)) << "stock objects stay";
  for (int i : {WHITE_BRUSH, NULL_BRUSH, NULL_PEN, BLACK_PEN, DEFAULT_GUI_FONT, SYSTEM_FONT}) {
    EXPECT_NE(GetStockObject(i), nullptr) << i;
  }
  EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));

  // A selected bitmap is not deleted.
  EXPECT_FALSE(DeleteObject(canvas.bitmap()));
  EXPECT_EQ(GetObjectType(canvas.bitmap()), static_cast<DWORD>(OBJ_BITMAP));

  // A selected pen goes once the DC lets it go, and not before.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc(), pen);
  // Success here means the delete is accepted and put off: the line below is still drawn in red,
  // and the type becomes 0 only after the old pen is selected again.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(LineTo(canvas.dc(), 3, 0));
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
  SelectObject(canvas.dc(), old);
  EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST(GdiHandles, BitmapSelectsIntoOneDcOnly) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateBitmap(2, 2, 1, 32, nullptr);
  HGDIOBJ first = SelectObject(a, bmp);
  EXPECT_NE(first, nullptr);
  // The bitmap is still in DC a, so DC b refuses it. Once a takes its first bitmap back, the same
  // call works.
  EXPECT_EQ(SelectObject(b, bmp), nullptr);
  SelectObject(a, first);
  EXPECT_NE(SelectObject(b, bmp), nullptr);
  DeleteDC(a);
  DeleteDC(b);  // its bitmap is let go with it
  EXPECT_TRUE(DeleteObject(bmp));
}

TEST(GdiHandles, GetObjectForEachType) {
  HPEN pen = CreatePen(PS_DASH, 3, RGB(9, 8, 7));
  LOGPEN lp{};
  // The return value is the number of bytes written, so each of these comparisons also checks the
  // structure size.
  ASSERT_EQ(GetObjectW(pen, sizeof(lp), &lp), static_cast<int>(sizeof(lp)));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));

  LOGFONTW in{};
  in.lfHeight = -13;
  in.lfWeight = FW_BOLD;
  wcscpy(in.lfFaceName, L"宋体");
  HFONT font = CreateFontIndirectW(&in);
  LOGFONTW out{};
  ASSERT_EQ(GetObjectW(font, sizeof(out), &out), static_cast<int>(sizeof(out)));
  EXPECT_EQ(out.lfHeight, -13);
  EXPECT_STREQ(out.lfFaceName, L"宋体");

  HBITMAP mono = CreateBitmap(17, 3, 1, 1, nullptr);
  BITMAP bm{};
  ASSERT_EQ(GetObjectW(mono, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
  // 17 pixels of 1 bit need 3 bytes, rounded up to 4 to keep rows at an even count.
  EXPECT_EQ(bm.bmWidthBytes, 4) << "rows padded to 16 bits";
  EXPECT_EQ(bm.bmBitsPixel, 1);

  BITMAPINFO bi{};
  bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 5, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  DIBSECTION ds{};
  ASSERT_EQ(GetObjectW(dib, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  // 5 pixels of 4 bytes make 20, already a multiple of four.
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 20);
  EXPECT_EQ(ds.dsBmih.biHeight, 4);
  // With no buffer the call answers the size it would need.
  EXPECT_EQ(GetObjectW(dib, 0, nullptr), static_cast<int>(sizeof(DIBSECTION)));

  for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(font), HGDIOBJ(mono), HGDIOBJ(dib)}) EXPECT_TRUE(DeleteObject(o));
}

TEST(GdiHandles, TableIsSafeAcrossThreads) {
  // One list for each thread, sized before the threads start, so no two threads write to the same
  // vector.
  std::vector<std::vector<HBRUSH>> kept(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &kept] {
      for (int i = 0; i < 2000; ++i) {
        // The thread number goes into red, which later shows whose brush a handle leads to.
        HBRUSH b = CreateSolidBrush(RGB(t, i & 0xFF, 0));
        // Odd rounds keep their brush and even rounds delete it, so slots are freed and taken
        // while other threads create: 1000 kept by each thread.
        if (i % 2) {
          kept[t].push_back(b);
        } else {
          DeleteObject(b);
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  std::set<HBRUSH> unique;
  for (int t = 0; t < 4; ++t) {
    for (HBRUSH b : kept[t]) {
      // A failed insert would mean that two live brushes were given the same handle.
      EXPECT_TRUE(unique.insert(b).second);
      LOGBRUSH lb{};
      ASSERT_EQ(GetObjectW(b, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
      EXPECT_EQ(GetRValue(lb.lbColor), t);
    }
  }
  for (HBRUSH b : unique) DeleteObject(b);
}

}  // namespace
