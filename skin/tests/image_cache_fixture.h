// The image cache across runs of a program in a temporary program folder: a
// "run" loads a skin set whose image resources name pictures made in the
// folder, uses the set's cache and unloads the set.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/gdi/plus/gdiplus.h"
#include "platform/win/path_encoding.h"
#include "skin/model/image_cache.h"
#include "skin/model/skin_image.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_image.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace image_cache_test {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ImageCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(pelk::testing::OpenTestScreen()); }

  // A PNG of one colour (0xRRGGBB) at a path inside the folder; folders are made.
  void WritePng(const std::string& relative, int width, int height, uint32_t colour) {
    const std::filesystem::path path = folder.NativePath(relative);
    std::filesystem::create_directories(path.parent_path());
    Gdiplus::Bitmap bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(0xFF000000u | colour));
    CLSID png;
    ASSERT_GE(QvGetEncoderClsid(L"image/png", &png), 0);
    ASSERT_EQ(bitmap.Save(win::WidePath(path.string()).c_str(), &png), Gdiplus::Ok);
  }
  // Starts a run: a skin set over a document whose image section is `images`.
  CQVSSet* Run(const std::string& images) {
    std::ofstream(folder.NativePath("skin.xml"))
        << "<theme><manifest/><dsimage>" << images << "</dsimage></theme>";
    set = std::make_unique<CQVSSet>();
    EXPECT_EQ(set->LoadXMLFile(L"skin.xml"), QVS_OK);
    return set.get();
  }
  // Ends the run: the set goes, and with it its cache (which saves its index).
  void EndRun() { set.reset(); }
  CQVSImageCacheItem* Copy(const wchar_t* image, int width = 16, int height = 16) {
    CQVSResImage* resource = set->FindImage(image);
    return resource ? resource->GetCache(width, height) : nullptr;
  }
  std::string Index() const { return ReadText(folder.NativePath("imagecache.xml")); }
  std::string Cached(const std::string& name) const { return folder.NativePath("image.cache/" + name); }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  // The size and the colour at the centre of a picture file; 0 x 0 when it does not decode.
  struct Picture {
    UINT width = 0, height = 0;
    uint32_t centre = 0;
  };
  static Picture Decode(const std::string& path) {
    Gdiplus::Bitmap bitmap(win::WidePath(path).c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return {};
    Gdiplus::Color c;
    bitmap.GetPixel(bitmap.GetWidth() / 2, bitmap.GetHeight() / 2, &c);
    return {bitmap.GetWidth(), bitmap.GetHeight(), c.GetValue() & 0xFFFFFFu};
  }

  pelk::testing::TempProgramFolder folder;
  std::unique_ptr<CQVSSet> set;
};

}  // namespace image_cache_test
