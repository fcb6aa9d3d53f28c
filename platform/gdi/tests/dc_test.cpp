/*
 * Checks the state a DC carries and how it steers drawing: saved levels, mapping between logical
 * and device units, clipping, and the capabilities that memory and surface DCs report. State is
 * set through the API, then read back or observed through the pixels a fill reaches. Much of it
 * depends on order, because clip calls that take logical coordinates use the origins in force at
 * that moment.
 */
#include <gtest/gtest.h>

#include "platform/gdi/surface_dc.h"
#include "platform/gdi/tests/gdi_canvas.h"

namespace {

TEST(DeviceContext, SaveAndRestoreByLevelAndNegativeIndex) {
  gdi_test::Canvas canvas(8, 8);
  HDC dc = canvas.dc();
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SetTextColor(dc, RGB(1, 1, 1));
  int first = SaveDC(dc);
  EXPECT_EQ(first, 1);
  // The returned default pen is kept to show later that a restore brings selected objects back,
  // not just colours.
  HGDIOBJ black = SelectObject(dc, red);
  SetTextColor(dc, RGB(2, 2, 2));
  SetViewportOrgEx(dc, 3, 3, nullptr);
  IntersectClipRect(dc, 0, 0, 1, 1);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(3, 3, 3));

  // A negative index counts back from the latest save. Restoring a level removes it and those
  // above it, so afterwards only level 1 is left.
  EXPECT_TRUE(RestoreDC(dc, -1));  // back to level 2
  EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
  EXPECT_FALSE(RestoreDC(dc, 2)) << "level 2 was used up";
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), black);
  POINT org;
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(org.x, 0);
  EXPECT_EQ(GetClipRgn(dc, CreateRectRgn(0, 0, 0, 0)), 0) << "clip gone with the restore";
  EXPECT_FALSE(RestoreDC(dc, -1)) << "nothing saved any more";
  EXPECT_FALSE(RestoreDC(dc, 0));
  // Can be deleted now because restoring level 1 put the black pen back in the DC.
  DeleteObject(red);
}

struct MappingCase {
  const char* name;
  int mode;
  POINT windowOrg, viewportOrg;
  SIZE windowExt, viewportExt;
  // Device = (logical - window origin) * viewport extent / window extent + viewport origin. The
  // flipped case gives y = 5 * -10 / 10 + 50 = 45; the isotropic one uses the smaller scale, 200 /
  // 100, on both axes.
  POINT logical, device;
};

TEST(DeviceContext, MappingModesTable) {
  const MappingCase cases[] = {
      {"text with origins", MM_TEXT, {10, 20}, {3, 4}, {1, 1}, {1, 1}, {15, 25}, {8, 9}},
      {"anisotropic doubles x", MM_ANISOTROPIC, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {7, 7}, {14, 7}},
      {"anisotropic flips y", MM_ANISOTROPIC, {0, 0}, {0, 50}, {10, 10}, {10, -10}, {5, 5}, {5, 45}},
      {"isotropic keeps aspect", MM_ISOTROPIC, {0, 0}, {0, 0}, {100, 100}, {300, 200}, {10, 10}, {20, 20}},
  };
  gdi_test::Canvas canvas(4, 4);
  HDC dc = canvas.dc();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveDC(dc);
    SetMapMode(dc, c.mode);
    // Isotropic mode fits the viewport extent to the window extent, so the window extent must be
    // set first, and the mode before both.
    SetWindowExtEx(dc, c.windowExt.cx, c.windowExt.cy, nullptr);
    SetViewportExtEx(dc, c.viewportExt.cx, c.viewportExt.cy, nullptr);
    SetWindowOrgEx(dc, c.windowOrg.x, c.windowOrg.y, nullptr);
    SetViewportOrgEx(dc, c.viewportOrg.x, c.viewportOrg.y, nullptr);
    POINT p = c.logical;
    ASSERT_TRUE(LPtoDP(dc, &p, 1));
    EXPECT_EQ(p.x, c.device.x);
    EXPECT_EQ(p.y, c.device.y);
    ASSERT_TRUE(DPtoLP(dc, &p, 1));
    EXPECT_EQ(p.x, c.logical.x);
    EXPECT_EQ(p.y, c.logical.y);
    RestoreDC(dc, -1);
  }
  // MM_TEXT ignores extents.
  SIZE ext;
  // The last RestoreDC brought back the default MM_TEXT, where extents are fixed at 1.
  SetWindowExtEx(dc, 5, 5, nullptr);
  GetWindowExtEx(dc, &ext);
  EXPECT_EQ(ext.cx, 1);
}

TEST(DeviceContext, OriginsMoveDrawing) {
  gdi_test::Canvas canvas(20, 20);
  SetViewportOrgEx(canvas.dc(), 5, 5, nullptr);
  OffsetViewportOrgEx(canvas.dc(), 1, 0, nullptr);
  SetWindowOrgEx(canvas.dc(), 2, 2, nullptr);
  RECT r{2, 2, 4, 4};
  FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The viewport origin is (6,5) after the offset, so logical 2 maps to x 6 and y 5.
  EXPECT_EQ(canvas.Ink(), (RECT{6, 5, 8, 7}));
}

TEST(DeviceContext, ClippingLimitsDrawingAndReportsKinds) {
  gdi_test::Canvas canvas(20, 20);
  HDC dc = canvas.dc();
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 20, 20}));
  EXPECT_EQ(IntersectClipRect(dc, 2, 2, 12, 12), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(dc, 4, 4, 6, 6), COMPLEXREGION);
  RECT all{0, 0, 20, 20};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Ink is a bounding box and cannot show the hole, hence the separate pixel check.
  EXPECT_EQ(canvas.Ink(), (RECT{2, 2, 12, 12}));
  EXPECT_EQ(canvas.At(5, 5), RGB(255, 255, 255)) << "excluded hole";
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc, copy), 1);
  EXPECT_FALSE(PtInRegion(copy, 5, 5));

  // Selecting a region clips to a copy and answers its kind; the region may then change freely.
  HRGN rgn = CreateRectRgn(0, 0, 3, 3);
  // For a region, SelectObject returns the region kind instead of a previous handle.
  EXPECT_EQ(reinterpret_cast<intptr_t>(SelectObject(dc, rgn)), SIMPLEREGION);
  OffsetRgn(rgn, 10, 10);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 3, 3}));
  EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(dc, copy), 0);
  // A clip region is in device units: origins do not move it.
  SetViewportOrgEx(dc, 5, 0, nullptr);
  SelectClipRgn(dc, rgn);  // {10,10,13,13}
  GetClipBox(dc, &box);
  // The box comes back in logical units: device x 10..13 less the viewport origin of 5 gives 5..8.
  EXPECT_EQ(box, (RECT{5, 10, 8, 13}));
  EXPECT_EQ(OffsetClipRgn(dc, -2, 1), SIMPLEREGION);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{3, 11, 6, 14}));
  DeleteObject(rgn);
  DeleteObject(copy);
}

TEST(DeviceContext, MemoryDcStartsMonochromeAndCaps) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAP bm{};
  GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  HBITMAP compatible = CreateCompatibleBitmap(dc, 4, 4);
  GetObjectW(compatible, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1) << "compatible with the DC's monochrome bitmap";
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  // Describes the device, not the 1-bit bitmap selected into the DC.
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_TRUE(DeleteObject(compatible));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
}

TEST(DeviceContext, SurfaceDcWithOriginVisibleRegionAndPrinterCaps) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 30, 30);
  // In surface coordinates. With the DC's origin at (10,10) this becomes {0,0,5,20} in device
  // units.
  cairo_rectangle_int_t visible{10, 10, 5, 20};
  cairo_region_t* region = cairo_region_create_rectangle(&visible);
  gdi::SurfaceDcOptions options;
  options.origin = POINT{10, 10};
  options.visible = region;
  // Deliberately unlike the 30x30 surface, so the reported resolution must come from the options.
  options.size = SIZE{4960, 7016};
  options.dpiX = options.dpiY = 600;
  options.technology = DT_RASPRINTER;
  options.physicalSize = SIZE{5100, 7200};
  options.physicalOffset = POINT{70, 90};
  HDC dc = gdi::CreateSurfaceDC(surface, options);
  ASSERT_NE(dc, nullptr);
  // Freed before the DC is used, so the DC may not depend on the caller's region.
  cairo_region_destroy(region);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 4960);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 5100);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 90);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 5, 20}));
  RECT all{-10, -10, 30, 30};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 0), CLR_INVALID) << "outside the visible region";
  // Cairo requires a flush before the pixels of a surface are read directly.
  cairo_surface_flush(surface);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  // The stride is in bytes; dividing by 4 makes it count 32-bit pixels.
  int stride = cairo_image_surface_get_stride(surface) / 4;
  EXPECT_EQ(px[10 * stride + 10], 0xFF000000u);
  // Pixel (15,10) is just right of the visible part and (10,9), checked next, just above it; both
  // must still be clear although the fill spans them.
  EXPECT_EQ(px[10 * stride + 15], 0u);
  EXPECT_EQ(px[9 * stride + 10], 0u);
  EXPECT_TRUE(DeleteDC(dc));
  // Drops the test's own reference; the DC's went with DeleteDC.
  cairo_surface_destroy(surface);
}

}  // namespace
