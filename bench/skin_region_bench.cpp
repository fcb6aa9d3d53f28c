// Building the clip-by-colour region of a 1024x768 skinned window (the window
// region of a skin drawn with a clip colour) beside a plain loop over the same
// pixels collecting the same rectangles into a cairo region, in one program.
// The picture: the clip colour around a window body with rounded corners, a
// grid of small holes of the clip colour in it and a band of one-pixel
// stripes, so rows hold from one to a few hundred runs. Setup checks that both
// sides found the same region.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "skin/instances/image_region.h"
#include "skin/toolkit/qv_dc.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr COLORREF kKey = RGB(255, 0, 255);

// The drawn window in a memory DC, as a proxy holds it.
class Picture {
 public:
  Picture() {
    if (!pelk::testing::OpenTestScreen() || !m_dc.Create(nullptr, kWidth, kHeight)) return;
    m_dc.FillColorRect(0, 0, kWidth, kHeight, kKey);
    HBRUSH body = CreateSolidBrush(RGB(40, 90, 160));
    HRGN shape = CreateRoundRectRgn(0, 0, kWidth, kHeight, 48, 48);
    FillRgn(m_dc, shape, body);
    DeleteObject(shape);
    DeleteObject(body);
    for (int y = 40; y < kHeight - 40; y += 32)
      for (int x = 40; x < kWidth - 40; x += 24) m_dc.FillColorRect(x, y, 8, 8, kKey);
    for (int x = 100; x < kWidth - 100; x += 3) m_dc.FillColorRect(x, 300, 1, 40, kKey);
    m_ok = true;
  }
  bool Ok() const { return m_ok; }
  HDC Dc() const { return m_dc; }
  // The pixels, top row first, read as the skin reads them.
  std::unique_ptr<uint32_t[]> Pixels() const {
    LONG width = 0;
    return QVSReadBitmapRows(m_dc, 0, kHeight, &width);
  }

 private:
  CQVMemDC m_dc;
  bool m_ok = false;
};

Picture& Thepicture() {
  static Picture picture;
  return picture;
}

// The plain loop: runs of pixels other than the key, one rectangle each.
cairo_region_t* PlainRegion(const uint32_t* pixels, uint32_t key, std::vector<cairo_rectangle_int_t>* runs) {
  runs->clear();
  for (int y = 0; y < kHeight; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * kWidth;
    int x = 0;
    while (x < kWidth) {
      while (x < kWidth && (row[x] & 0xFFFFFFu) == key) ++x;
      const int start = x;
      while (x < kWidth && (row[x] & 0xFFFFFFu) != key) ++x;
      if (x > start) runs->push_back(cairo_rectangle_int_t{start, y, x - start, 1});
    }
  }
  return cairo_region_create_rectangles(runs->data(), static_cast<int>(runs->size()));
}

// The window region the skin builds: the window's rectangle less the clip colour.
HRGN SkinRegion(HDC dc) {
  HRGN region = CreateRectRgn(0, 0, kWidth, kHeight);
  QVSCombineImageRgn(region, dc, RECT{0, 0, kWidth, kHeight}, kKey);
  return region;
}

bool SameRegion(HRGN region, const cairo_region_t* plain) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> bytes(size);
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  if (size == 0 || GetRegionData(region, size, data) != size) return false;
  cairo_region_t* built = cairo_region_create();
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    const cairo_rectangle_int_t r{rects[i].left, rects[i].top, rects[i].right - rects[i].left,
                                  rects[i].bottom - rects[i].top};
    cairo_region_union_rectangle(built, &r);
  }
  const bool same = cairo_region_equal(built, plain);
  cairo_region_destroy(built);
  return same;
}

void BM_SkinClipColourRegion(benchmark::State& state) {
  Picture& picture = Thepicture();
  if (!picture.Ok()) return state.SkipWithError("no picture");
  std::vector<cairo_rectangle_int_t> runs;
  cairo_region_t* plain = PlainRegion(picture.Pixels().get(), 0xFF00FFu, &runs);
  HRGN first = SkinRegion(picture.Dc());
  const bool same = SameRegion(first, plain);
  DeleteObject(first);
  cairo_region_destroy(plain);
  if (!same) return state.SkipWithError("regions differ");
  for (auto _ : state) {
    HRGN region = SkinRegion(picture.Dc());
    benchmark::DoNotOptimize(region);
    DeleteObject(region);
  }
  state.counters["runs"] = static_cast<double>(runs.size());
}

// The same pixels read from the DC's bitmap as the skin reads them, then the
// plain loop over them into a cairo region.
void BM_PlainLoopCairoRegion(benchmark::State& state) {
  Picture& picture = Thepicture();
  if (!picture.Ok()) return state.SkipWithError("no picture");
  std::vector<cairo_rectangle_int_t> runs;
  for (auto _ : state) {
    cairo_region_t* region = PlainRegion(picture.Pixels().get(), 0xFF00FFu, &runs);
    benchmark::DoNotOptimize(region);
    cairo_region_destroy(region);
  }
  state.counters["runs"] = static_cast<double>(runs.size());
}

}  // namespace

BENCHMARK(BM_SkinClipColourRegion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopCairoRegion)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
