// A program's second run loading 200 cached 16 x 16 icons through the image
// cache (reading the index, then each item's picture), beside gdk-pixbuf
// loading the same 200 files, in the same program.
#include <benchmark/benchmark.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/plus/gdiplus.h"
#include "platform/win/path_encoding.h"
#include "skin/model/image_cache.h"
#include "skin/model/skin_image.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_image.h"
#include "testing/temp_program_folder.h"

namespace {

constexpr int kIcons = 200;

// The program folder after a first run: 200 source pictures, their copies and the index.
struct FirstRun {
  // Declared first and so destroyed last: the folder outlives the set that works in it. The
  // resources are plain pointers obtained from the set and are not freed here.
  pelk::testing::TempProgramFolder folder;
  std::unique_ptr<CQVSSet> set = std::make_unique<CQVSSet>();
  std::vector<CQVSResImage*> resources;
  std::vector<std::string> copies;

  FirstRun() {
    CLSID png;
    QvGetEncoderClsid(L"image/png", &png);
    std::string images;
    for (int i = 0; i < kIcons; ++i) {
      Gdiplus::Bitmap bitmap(48, 48, Gdiplus::PixelFormat32bppARGB);
      // Red carries the icon's number, so no two pictures are alike. Every channel fits a byte:
      // red reaches 199, and green and blue reach 47 * 5 = 235. More than 256 icons would break
      // this.
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(255, i, x * 5, y * 5));
      const std::wstring name = L"icon" + std::to_wstring(i) + L".png";
      bitmap.Save(folder.Path(name).c_str(), &png);
      images += "<image id=\"i" + std::to_string(i) + "\" value=\"icon" + std::to_string(i) + ".png\"/>";
    }
    std::ofstream(folder.NativePath("skin.xml"))
        << "<theme><manifest/><dsimage>" << images << "</dsimage></theme>";
    set->LoadXMLFile(L"skin.xml");
    for (int i = 0; i < kIcons; ++i) {
      CQVSResImage* resource = set->FindImage((L"i" + std::to_wstring(i)).c_str());
      resources.push_back(resource);
      // Asks for a 16 x 16 copy of the 48 x 48 source. The program aborts without one, since both
      // benchmarks need all the copies.
      CQVSImageCacheItem* item = resource ? resource->GetCache(16, 16) : nullptr;
      if (item == nullptr) {
        std::fprintf(stderr, "no copy of icon %d\n", i);
        std::abort();
      }
      copies.push_back(win::NativePath(item->GetFilePath()));
    }
    set = std::make_unique<CQVSSet>();  // the first run's cache saves its index
    set->LoadXMLFile(L"skin.xml");
    // The pointers gathered above came from the set just replaced, so each is looked up again in
    // the new one. The paths in copies are strings and stay usable.
    for (int i = 0; i < kIcons; ++i) resources[i] = set->FindImage((L"i" + std::to_wstring(i)).c_str());
  }
};

// The folder is built on the first call and then shared, so either benchmark can run alone. Both
// call this before their timed loop, which keeps the setup out of the figures.
FirstRun& Prepared() {
  static FirstRun run;
  return run;
}

void BM_SecondRunThroughTheCache(benchmark::State& state) {
  FirstRun& run = Prepared();
  for (auto _ : state) {
    // A new cache object for each iteration makes every pass open the index again. Its destruction
    // at the end of the body is timed too.
    CQVSImageCacheFile cache(run.set.get());
    if (cache.Open() != 0) state.SkipWithError("the cache did not open");
    for (CQVSResImage* resource : run.resources) {
      CQVSImageCacheItem* item = cache.FindAndCreateCache(nullptr, resource, 16, 16, nullptr);
      CQVSImage* image = item ? item->GetImageLoader() : nullptr;
      if (image == nullptr) {
        state.SkipWithError("no cached picture");
        break;
      }
      benchmark::DoNotOptimize(image->GetWidth());
      // Hands the picture back to the item it came from, once for each one obtained, and only
      // after its width has been read.
      item->ReleaseLoader(image);
    }
  }
  // Counts icons rather than passes: 10 iterations report 2,000 items.
  state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(BM_SecondRunThroughTheCache)->Unit(benchmark::kMillisecond);

void BM_GdkPixbufLoadsTheSameFiles(benchmark::State& state) {
  FirstRun& run = Prepared();
  for (auto _ : state) {
    // These are the 16 x 16 copies written in the first run, not the 48 x 48 sources, so both
    // sides load pictures of one size.
    for (const std::string& file : run.copies) {
      GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
      if (pixbuf == nullptr) {
        state.SkipWithError("gdk-pixbuf could not load a copy");
        break;
      }
      benchmark::DoNotOptimize(gdk_pixbuf_get_width(pixbuf));
      // The loader returns a reference the caller owns; without this each pass would leave 200
      // pixbufs in memory.
      g_object_unref(pixbuf);
    }
  }
  state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(BM_GdkPixbufLoadsTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
