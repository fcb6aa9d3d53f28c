// Painting a skinned window of 300 elements (bordered rectangles, single-line
// texts, 32x32 images drawn plain and stretched) through its proxy: layout,
// drawing into the memory DC and presenting, as a full redraw runs them;
// beside it the same shapes drawn with raw cairo and Pango on an image
// surface. The two take turns round by round. Prints both and their ratio.
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_clock.h"
#include "bench/skinned_bench_window.h"
#include "platform/gdi/plus/gdiplus.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_image.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"
#include "testing/ui/ui_testing.h"

namespace {

// The pitch of 44 exceeds the widest element, the 42-pixel text, so neighbouring cells don't
// overlap. The grid makes an 880x660 window.
constexpr int kColumns = 20, kRows = 15, kCell = 44, kPicture = 32, kStretched = 40;
constexpr int kWidth = kColumns * kCell, kHeight = kRows * kCell;
constexpr int kElements = kColumns * kRows;
// TimeFrames runs whole rounds while main divides by kFrames, so kFrames has to stay a multiple of
// kRound for the time per frame to hold.
constexpr int kFrames = 300, kRound = 10;

// Cell i holds a rectangle (i % 3 == 0), a text (1) or an image (2), every
// other image stretched.
int Kind(int i) { return i % 3; }
// Only asked of image cells: 2 and 8 stay plain, 5 and 11 are stretched.
bool Stretched(int i) { return (i / 3) % 2 == 1; }
int CellX(int i) { return (i % kColumns) * kCell; }
// Cells fill row by row: cell 23 lands in column 3 of row 1, at x 132, y 44.
int CellY(int i) { return (i / kColumns) * kCell; }
std::string Label(int i) { return "Item " + std::to_string(i); }

// Positions and texts come from the same helpers RawPainter::Frame uses, but sizes and colours are
// written out in both places. Change one and the other must follow, or the ratio compares
// different pictures.
std::string SkinDocument() {
  std::string s =
      "<theme><manifest/><dsfont><font id=\"f\" fontface=\"WenQuanYi Micro Hei\" fontsize=\"14\"/></dsfont>"
      "<dsimage><image id=\"pic\" value=\"skin_paint_bench.png\"/></dsimage>"
      "<dswindow><window name=\"cells\"><property bkcolor=\"RGB(255,255,255)\"/>";
  for (int i = 0; i < kElements; ++i) {
    const std::string at =
        " left=\"" + std::to_string(CellX(i)) + "\" top=\"" + std::to_string(CellY(i)) + "\"";
    switch (Kind(i)) {
      case 0:
        s += "<rect" + at + " width=\"40\" height=\"40\" fillcolor=\"RGB(230,240,250)\" " +
             "borderleft=\"1 solid RGB(0,0,120)\" borderright=\"1 solid RGB(0,0,120)\" " +
             "bordertop=\"1 solid RGB(0,0,120)\" borderbottom=\"1 solid RGB(0,0,120)\"/>";
        break;
      case 1:
        s += "<text" + at + " width=\"42\" height=\"20\" font=\"f\" textcolor=\"RGB(0,0,0)\" content=\"" +
             Label(i) + "\"/>";
        break;
      default:
        s += Stretched(i)
                 ? "<image" + at + " width=\"40\" height=\"40\" picfile=\"pic\" paintmode=\"stretch\"/>"
                 : "<image" + at + " width=\"32\" height=\"32\" picfile=\"pic\"/>";
        break;
    }
  }
  return s + "</window></dswindow></theme>";
}

bool WritePicture(const std::filesystem::path& file) {
  Gdiplus::Bitmap bitmap(kPicture, kPicture, Gdiplus::PixelFormat32bppARGB);
  // The largest channel value is 31 * 8 = 248, so the gradient fits a byte without wrapping.
  for (int y = 0; y < kPicture; ++y)
    for (int x = 0; x < kPicture; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(255, x * 8, y * 8, 128));
  CLSID png;
  if (QvGetEncoderClsid(L"image/png", &png) < 0) return false;
  return bitmap.Save(file.wstring().c_str(), &png) == Gdiplus::Ok;
}

using bench_clock::Seconds;

// A full redraw of the skinned window: layout, drawing and presenting.
double SkinnedRound(CQVSWndPxy* control) {
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kRound; ++n) {
    control->MarkFullRedraw();
    control->QueueUpdate(nullptr, FALSE, TRUE);
    // Pumping inside the loop lets each queued update run before the next is queued, so a round
    // times ten redraws.
    pelk::testing::Pump();
  }
  return Seconds(start);
}

// Members initialise in declaration order, and each of the first three is built from the one
// before it: surface, cr, layout. Reordering them would hand over an uninitialised pointer.
struct RawPainter {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_surface_t* picture = nullptr;

  explicit RawPainter(const std::string& png) {
    PangoFontDescription* desc = pango_font_description_from_string("WenQuanYi Micro Hei");
    // An absolute size is in device units, so this gives 14 pixels rather than 14 points.
    pango_font_description_set_absolute_size(desc, 14 * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    // The layout keeps its own copy of the description, so it can be freed here.
    pango_font_description_free(desc);
    picture = cairo_image_surface_create_from_png(png.c_str());
  }
  ~RawPainter() {
    cairo_surface_destroy(picture);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void Frame() {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (int i = 0; i < kElements; ++i) {
      const int x = CellX(i), y = CellY(i);
      switch (Kind(i)) {
        case 0:
          // The border is a dark 40x40 square covered by a 38x38 fill set in by one pixel, which
          // leaves a one-pixel frame with two fills.
          cairo_set_source_rgb(cr, 0, 0, 120 / 255.0);
          cairo_rectangle(cr, x, y, 40, 40);
          cairo_fill(cr);
          cairo_set_source_rgb(cr, 230 / 255.0, 240 / 255.0, 250 / 255.0);
          cairo_rectangle(cr, x + 1, y + 1, 38, 38);
          cairo_fill(cr);
          break;
        case 1: {
          // Clips only ever shrink by intersection, so without the restore this text's clip would
          // blank the cells drawn after it.
          cairo_save(cr);
          cairo_rectangle(cr, x, y, 42, 20);
          cairo_clip(cr);
          cairo_set_source_rgb(cr, 0, 0, 0);
          pango_layout_set_text(layout, Label(i).c_str(), -1);
          cairo_move_to(cr, x, y);
          pango_cairo_show_layout(cr, layout);
          cairo_restore(cr);
          break;
        }
        default: {
          cairo_save(cr);
          const int side = Stretched(i) ? kStretched : kPicture;
          // Translate comes before scale so the cell's offset isn't scaled too. Cell 5 sits at x
          // 220 and is drawn at 40/32 = 1.25; the other way round it would land at 275.
          cairo_translate(cr, x, y);
          cairo_scale(cr, static_cast<double>(side) / kPicture, static_cast<double>(side) / kPicture);
          cairo_set_source_surface(cr, picture, 0, 0);
          cairo_paint(cr);
          cairo_restore(cr);
          break;
        }
      }
    }
    // Flushing completes any pending drawing, so its cost falls inside the timed round.
    cairo_surface_flush(surface);
  }
};

double RawRound(RawPainter& painter) {
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kRound; ++n) painter.Frame();
  return Seconds(start);
}

// Alternating rounds, 30 a side, spreads any drift in machine speed over both sums. The sums
// restart at zero on each call, which is how main discards its warm-up pass.
void TimeFrames(CQVSWndPxy* control, RawPainter& raw, double* skinned, double* plain) {
  *skinned = *plain = 0;
  for (int done = 0; done < kFrames; done += kRound) {
    *skinned += SkinnedRound(control);
    *plain += RawRound(raw);
  }
}

}  // namespace

int main() {
  if (!skin_bench::StartSkinBench(PELK_BENCH_FONTS_CONF, L"QvsPaintBench")) return 1;

  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path png = folder / "skin_paint_bench.png";
  // The picture has to exist before RawPainter opens it, and it is removed only after both sides
  // have finished.
  if (!WritePicture(png)) return 1;
  CQVSSet* set = skin_bench::LoadSkinDocument(SkinDocument(), "skin_paint_bench.xml");
  if (set == nullptr) return 1;

  // A popup without a border or caption gives the whole 880x660 to the client area, matching the
  // raw surface.
  HWND hwnd = CreateWindowExW(0, L"QvsPaintBench", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, nullptr, nullptr);
  CQVSWndPxy* control = skin_bench::SkinBenchWindow(set, hwnd, L"cells");
  if (control == nullptr) return 1;

  {
    // The inner scope releases the cairo and Pango objects before the window and the skin manager
    // are torn down.
    RawPainter raw(png.string());
    double skinned = 0, plain = 0;
    TimeFrames(control, raw, &skinned, &plain);  // warm-up: fonts, pictures and caches made
    TimeFrames(control, raw, &skinned, &plain);
    std::printf("%d full redraws of %d elements (%dx%d)\n", kFrames, kElements, kWidth, kHeight);
    std::printf("skinned (layout, memory DC, present): %.3f ms (%.3f ms a frame)\n", skinned * 1e3,
                skinned * 1e3 / kFrames);
    std::printf("raw cairo and pango:                  %.3f ms (%.3f ms a frame)\n", plain * 1e3,
                plain * 1e3 / kFrames);
    std::printf("ratio: %.2fx (aim: within 2x)\n", skinned / plain);
  }

  // The pump handles messages left by the window's destruction while the skin manager is still up;
  // the global cleanup comes after it.
  DestroyWindow(hwnd);
  pelk::testing::Pump();
  g_qvsWndMang.GlobalCleanup();
  std::filesystem::remove(png);
  return 0;
}
