// Bar codes probed pixel by pixel, on an image surface and in a PDF.
#include "platform/barcode/barcode.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/pdf_dc.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/tests/pdf_tools.h"
#include "testing/temp_program_folder.h"

namespace {

// Cairo stores 0.5 as 128 per channel, so this is how the painted ground reads back. It differs
// from each bar and space colour used on an Image, which lets the tests find the end of a code by
// colour.
constexpr COLORREF kGround = RGB(128, 128, 128);

// A 400x80 image DC on a grey ground.
class Image {
 public:
  Image() : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 80)) {
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_destroy(cr);
    dc_ = gdi::CreateSurfaceDC(surface_, gdi::SurfaceDcOptions());
  }
  ~Image() {
    // The DC was made on the surface, so it is deleted while the surface still exists.
    DeleteDC(dc_);
    cairo_surface_destroy(surface_);
  }
  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const {
    // Cairo asks for a flush before the pixel memory is read directly, or pending drawing may be
    // missing from it.
    cairo_surface_flush(surface_);
    // The stride is in bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    // ARGB32 keeps red in bits 16 to 23, while a COLORREF has it in the lowest byte: 0xFF000080
    // comes back as RGB(0, 0, 128).
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

 private:
  cairo_surface_t* surface_;
  HDC dc_ = nullptr;
};

// Lengths of the runs of equal colour along a row from x until `stop` appears.
template <class At>
std::vector<int> Runs(const At& at, int x, int y, int end, int stop) {
  std::vector<int> runs;
  // The initial -1 equals no colour read here, so the first pixel opens a run. Pixels black,
  // black, white give {2, 1}.
  for (int previous = -1; x < end && at(x, y) != stop; ++x) {
    if (at(x, y) == previous) {
      ++runs.back();
    } else {
      runs.push_back(1);
      previous = at(x, y);
    }
  }
  return runs;
}

// Code 128 of "ABC": start B, three characters and the check character of 11
// modules each, and the 13-module stop.
constexpr int kModules = 5 * 11 + 13;
// Widths in modules, bar first: these six add up to 11, the seven of the stop to 13.
const std::vector<int> kStartB{2, 1, 1, 2, 1, 4};
const std::vector<int> kStop{2, 3, 3, 1, 1, 1, 2};

std::vector<int> InModules(const std::vector<int>& runs, int pen) {
  std::vector<int> modules;
  for (int run : runs) {
    // A remainder means that an edge fell inside a module; at pen 3 a run of 6 pixels is 2
    // modules.
    EXPECT_EQ(run % pen, 0) << "a run of " << run << " pixels at pen " << pen;
    modules.push_back(run / pen);
  }
  return modules;
}

void ExpectCode128(const std::vector<int>& modules) {
  // Guards the iterator arithmetic below, which would leave a shorter vector.
  ASSERT_GE(modules.size(), kStartB.size() + kStop.size());
  EXPECT_EQ(std::vector<int>(modules.begin(), modules.begin() + 6), kStartB);
  EXPECT_EQ(std::vector<int>(modules.end() - 7, modules.end()), kStop);
  int total = 0;
  for (int m : modules) total += m;
  // The characters between start and stop are checked through this sum alone: 68 modules for
  // "ABC".
  EXPECT_EQ(total, kModules);
}

TEST(Barcode, BarsAreWholeModulesOfTheHeightAndColoursGiven) {
  struct Case {
    int pen;
    COLORREF bar, space;
  };
  const Case cases[] = {{1, RGB(0, 0, 0), RGB(255, 255, 255)}, {3, RGB(0, 0, 128), RGB(255, 255, 0)}};
  for (const Case& c : cases) {
    Image image;
    const int width =
        CBarcode::DrawBarcode(image.dc(), CBarcode::CODE_128, "ABC", 10, 5, 40, c.pen, c.bar, c.space);
    ASSERT_EQ(width, kModules * c.pen);
    auto at = [&](int x, int y) { return static_cast<int>(image.At(x, y)); };
    const std::vector<int> runs = Runs(at, 10, 25, 400, static_cast<int>(kGround));
    ExpectCode128(InModules(runs, c.pen));
    EXPECT_EQ(image.At(10, 25), c.bar) << "a code starts with a bar";
    // The start character opens with a bar of two modules, so at pen 3 the first space pixel is x
    // = 16.
    EXPECT_EQ(image.At(10 + 2 * c.pen, 25), c.space) << "the ground between bars";
    EXPECT_EQ(image.At(10 + width, 25), kGround) << "no quiet zone";
    // The rectangle from 5 to 5 + 40 leaves out its bottom edge, so rows 5 and 44 are the
    // outermost ones drawn.
    for (int y : {5, 44}) EXPECT_EQ(image.At(10, y), c.bar) << y;
    for (int y : {4, 45}) EXPECT_EQ(image.At(10, y), kGround) << y;
  }
}

TEST(Barcode, NothingToDrawAndRefusals) {
  struct Case {
    int kind;
    const char* text;
    int height, pen;
    int want;
    DWORD error;
  };
  const std::string tooLong(1000, 'A');
  const Case cases[] = {
      {CBarcode::CODE_128, "", 40, 2, 0, 0},
      {CBarcode::CODE_128, nullptr, 40, 2, 0, 0},
      {CBarcode::CODE_128, "ABC", 0, 2, 0, 0},
      {CBarcode::CODE_128, "ABC", 40, 0, 0, 0},  // a pen of 0 mm
      {3, "ABC", 40, 2, -1, ERROR_NOT_SUPPORTED},
      {CBarcode::CODE_128, tooLong.c_str(), 40, 1, -1, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    Image image;
    // Cleared first, so that the rows expecting 0 prove the last error was left alone.
    SetLastError(0);
    EXPECT_EQ(CBarcode::DrawBarcode(image.dc(), c.kind, c.text, 0, 0, c.height, c.pen, 0, 0xFFFFFF), c.want);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(image.At(0, 0), kGround) << "nothing drawn";
  }
  // The temporary Image lives until the whole expression ends, so its DC is valid during the call.
  // The space after \xC5 also ends that escape, which would otherwise take in the digits.
  EXPECT_GT(CBarcode::DrawBarcode(Image().dc(), CBarcode::CODE_128, "\xB5\xA5\xBA\xC5 12", 0, 0, 10, 1, 0,
                                  0xFFFFFF),
            0)
      << "ANSI code page bytes encode";
}

TEST(Barcode, PdfPagesCarryTheSameBars) {
  pelk::testing::TempProgramFolder dir;
  HDC dc = gdi::CreatePdfDC(dir.Path(L"code.pdf").c_str(), 216, 72, 96);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(CBarcode::DrawBarcode(dc, CBarcode::CODE_128, "ABC", 10, 10, 40, 2, 0, 0xFFFFFF), kModules * 2);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const gdi_test::GrayPage page = gdi_test::RenderPage(dir.NativePath("code.pdf"), 1, 96);
  // 216 points are 3 inches, which make 288 pixels at 96 dpi.
  ASSERT_EQ(page.width, 288);
  auto at = [&](int x, int y) { return page.At(x, y); };
  EXPECT_EQ(at(10, 30), 0);
  // The page is as white as the spaces, so no colour can mark the end: -1 matches no grey value
  // and the known width of 136 pixels stops the scan.
  const std::vector<int> runs = Runs(at, 10, 30, 10 + kModules * 2, -1);
  ExpectCode128(InModules(runs, 2));
  for (int y : {10, 49}) EXPECT_EQ(at(10, y), 0) << y;
  for (int y : {9, 50}) EXPECT_EQ(at(10, y), 255) << y;
}

}  // namespace
