// An image element whose definition names a cache size draws the cached copy
// on a skinned dialog, and the copy is listed in the index after the engine stops.
#include <filesystem>
#include <fstream>
#include <string>

#include "skin/model/image_cache.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/tests/simple_inst_fixture.h"
#include "skin/window/wnd_mang.h"

namespace {

constexpr uint32_t Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
// Four 10 x 10 quarters: red, green / blue, black.
uint32_t Quarters(int x, int y) {
  return y < 10 ? (x < 10 ? Rgb(255, 0, 0) : Rgb(0, 255, 0)) : (x < 10 ? Rgb(0, 0, 255) : Rgb(0, 0, 0));
}

class ImageCacheDialogTest : public simple_inst::SimpleInstTest {
 protected:
  // A 20 x 20 picture shown through its 10 x 10 cached copy in a 10 x 10 element at (10, 10).
  HWND ShowQuarters() {
    WritePng(L"quarters.png", 20, 20, Quarters);
    return Show(
        "<image name=\"pic\" left=\"10\" top=\"10\" width=\"10\" height=\"10\" picfile=\"quarters\" "
        "cachefile=\"true\" cachewidth=\"10\" cacheheight=\"10\"/>",
        "<dsimage><image id=\"quarters\" value=\"quarters.png\"/></dsimage>");
  }
};

TEST_F(ImageCacheDialogTest, AnImageWithACacheSizeDrawsTheCachedCopy) {
  ASSERT_NE(ShowQuarters(), nullptr);
  auto* inst = Find<CQVSDrawElementImageInst>(L"pic");
  ASSERT_NE(inst, nullptr);
  ASSERT_NE(inst->GetLoadedImage(), nullptr);
  EXPECT_NE(inst->GetLoadedImage()->GetCacheItem(), nullptr);
  // The whole picture at half its size, where the picture itself would show its red quarter only.
  const auto image = Capture();
  EXPECT_EQ(Pixel(image, 12, 12), Rgb(255, 0, 0));
  EXPECT_EQ(Pixel(image, 17, 12), Rgb(0, 255, 0));
  EXPECT_EQ(Pixel(image, 12, 17), Rgb(0, 0, 255));
  EXPECT_EQ(Pixel(image, 17, 17), Rgb(0, 0, 0));
  EXPECT_TRUE(std::filesystem::exists(folder.NativePath("image.cache/quarters_10_10.png")));
  DestroyWindow(dlg);
  pelk::testing::Pump();
  ASSERT_EQ(g_qvsWndMang.UnloadSkin(set), QVS_OK);  // its cache saves the index
  set = nullptr;
  std::ifstream in(folder.NativePath("imagecache.xml"));
  const std::string index((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(index.find("filename=\"quarters_10_10.png\""), std::string::npos) << index;
}

TEST_F(ImageCacheDialogTest, ACachedPictureGoesBackToItsItemAtTheAddressOfAFreedResourcePicture) {
  ASSERT_NE(ShowQuarters(), nullptr);
  auto* inst = Find<CQVSDrawElementImageInst>(L"pic");
  ASSERT_TRUE(inst && inst->GetLoadedImage());
  CQVSImageCacheItem* item = inst->GetLoadedImage()->GetCacheItem();
  ASSERT_NE(item, nullptr);
  inst->SetProp(L"picfile", L"quarters", nullptr, 0);  // lets go of the cached picture
  EXPECT_EQ(item->GetImage(), nullptr);
  // The resource's own picture, loaded and freed: the allocator hands its block
  // to the next picture of the same size, the item's.
  CQVSResImage* resource = set->FindImage(L"quarters");
  CQVSImage* own = resource->GetImageLoader();
  ASSERT_NE(own, nullptr);
  const void* freed = own;
  resource->ReleaseLoader(own);
  ASSERT_TRUE(inst->Load(nullptr));
  ASSERT_EQ(inst->GetLoadedImage()->GetCacheItem(), item);
  RecordProperty("same_block", inst->GetLoadedImage() == freed ? "yes" : "no");
  inst->SetProp(L"picfile", L"quarters", nullptr, 0);
  EXPECT_EQ(item->GetImage(), nullptr);  // released and deleted by its item
}

}  // namespace
