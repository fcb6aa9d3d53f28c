/*
 * Checks that a DC made over a PDF cairo surface accepts fills, shapes, text and SRCCOPY blits,
 * and that SRCINVERT, blitting from the page and GetPixel fail. The PDF bytes are thrown away, so
 * only return values, the last error and the surface's final status are judged.
 */
#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include "platform/gdi/surface_dc.h"
#include "platform/gdi/tests/gdi_canvas.h"

namespace {

cairo_status_t Discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

// A printer DC on a PDF surface takes copies and text; pixel-combining calls refuse.
TEST(VectorSurface, CopiesDrawAndCombiningOperationsRefuse) {
  gdi_test::UseTestFonts();
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(Discard, nullptr, 595, 842);
  gdi::SurfaceDcOptions options;
  options.size = SIZE{595, 842};
  // At 72 dpi one device unit is one PDF point, so the DC's size equals the page's.
  options.dpiX = options.dpiY = 72;
  options.technology = DT_RASPRINTER;
  HDC dc = gdi::CreateSurfaceDC(pdf, options);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  RECT r{10, 10, 100, 40};
  EXPECT_TRUE(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))));
  EXPECT_TRUE(Rectangle(dc, 10, 50, 100, 90));
  EXPECT_GT(DrawTextW(dc, L"小票 Receipt", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER), 0);

  gdi_test::Canvas logo(8, 8, RGB(0, 0, 0));
  EXPECT_TRUE(BitBlt(dc, 0, 0, 8, 8, logo.dc(), 0, 0, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dc, 0, 0, 32, 32, logo.dc(), 0, 0, 8, 8, SRCCOPY));
  // Cleared first, so that the error checked below comes from the SRCINVERT call and not from an
  // earlier one.
  SetLastError(0);
  EXPECT_FALSE(BitBlt(dc, 0, 0, 8, 8, logo.dc(), 0, 0, SRCINVERT));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_FALSE(BitBlt(logo.dc(), 0, 0, 8, 8, dc, 0, 0, SRCCOPY)) << "a PDF page is no source";
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_TRUE(DeleteDC(dc));
  cairo_surface_finish(pdf);
  EXPECT_EQ(cairo_surface_status(pdf), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(pdf);
}

}  // namespace
