// Loading images from files and streams; what does not decode fails, and the
// owning resource tries again on its next request.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win/stream.h"
#include "skin/model/skin_image.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/tests/skin_image_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "testing/temp_program_folder.h"

namespace {

using skin_image_test::ReadBytes;
using skin_image_test::SavePng;
using skin_image_test::WriteBytes;

// Writes picture and non-picture bytes into a temporary program folder, loads them through
// CQVSImage or a skin resource, and checks the result code together with the object's state. PngOf
// supplies real PNG bytes, so one picture can serve as a file under another name or as the content
// of a stream. LogCapture points the global log at the same folder, and its text must be read
// while the capture lives.
class SkinImageLoadTest : public ::testing::Test {
 protected:
  // The encoder saves to a path, so the bytes go through scratch.png, which each call overwrites.
  // The pixels are never set, as the tests compare only sizes.
  std::string PngOf(int width, int height) {
    Gdiplus::Bitmap bitmap(width, height);
    SavePng(folder, bitmap, L"scratch.png");
    return ReadBytes(folder.NativePath("scratch.png"));
  }

  pelk::testing::TempProgramFolder folder;
};

TEST_F(SkinImageLoadTest, FilesLoadWhenTheyDecode) {
  struct Case {
    const char* name;
    bool write;
    std::string bytes;
    int result;
    const char* logged;  // the line's text before the path, or null
  };
  const Case cases[] = {
      {"ok.png", true, PngOf(5, 6), 1, nullptr},
      {"empty.png", true, "", 0, "empty image file:"},
      {"text.png", true, "this is not an image at all", 0, nullptr},  // was a loaded 0 x 0 image
      {"missing.png", false, "", 0, "open image file failed:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One capture per case: its destructor puts the previous global logger back. The search below
    // includes the case's own path, so a line logged for another case cannot satisfy it.
    LogCapture log(folder);
    if (c.write) WriteBytes(folder.NativePath(c.name), c.bytes);
    // Widening char by char is right only because the case names are ASCII.
    const std::string name(c.name);
    CQVSImage image(nullptr, nullptr);
    EXPECT_EQ(image.Load(folder.Path(std::wstring(name.begin(), name.end())).c_str()), c.result);
    EXPECT_EQ(image.IsLoaded(), c.result == 1);
    EXPECT_EQ(image.GetImage() != nullptr, c.result == 1);
    if (c.result == 1) {
      EXPECT_EQ(image.GetWidth(), 5u);
      EXPECT_EQ(image.GetHeight(), 6u);
      EXPECT_EQ(image.GetFrameCount(), 1u);
      EXPECT_FALSE(image.IsAnimated());
    }
    if (c.logged) {
      EXPECT_NE(log.Text().find(c.logged + folder.NativePath(c.name)), std::string::npos);
    }
  }
}

TEST_F(SkinImageLoadTest, StreamsLoadWhenTheyDecode) {
  struct Case {
    const char* name;
    std::string bytes;
    int result;
  };
  const Case cases[] = {
      {"png", PngOf(3, 2), 1},
      {"text", "this is not an image at all", 0},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    stream->Write(c.bytes.data(), static_cast<ULONG>(c.bytes.size()), nullptr);
    // Write leaves the position at the end, so without this seek the image would start reading
    // after the last byte.
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    CQVSImage image(nullptr, nullptr);
    EXPECT_EQ(image.LoadFromStream(stream), c.result);
    stream->Release();  // the image keeps nothing of the caller's stream
    EXPECT_EQ(image.IsLoaded(), c.result == 1);
    if (c.result == 1) {
      EXPECT_EQ(image.GetWidth(), 3u);
      EXPECT_EQ(image.GetHeight(), 2u);
    }
  }
}

// A resource whose file does not decode answers no image, logs its own line
// and keeps its loader to try again; once the file is a picture it loads.
TEST_F(SkinImageLoadTest, AResourceLoadsAgainAfterAFileThatDidNotDecode) {
  WriteBytes(folder.NativePath("skin.xml"),
             "<Theme><Manifest/><dsimage><image id=\"bad\" value=\"bad.png\"/></dsimage></Theme>");
  WriteBytes(folder.NativePath("bad.png"), "not a picture");
  CQVSSet set;
  // The set loads although bad.png is already undecodable; the failure shows only when the
  // resource is asked for its image.
  ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  CQVSResImage* resource = set.FindImage(L"bad");
  ASSERT_NE(resource, nullptr);
  {
    LogCapture log(folder);
    EXPECT_EQ(resource->GetImageLoader(), nullptr);
    EXPECT_NE(log.Text().find("load image file failed:resid=bad,src=bad.png"), std::string::npos);
  }
  ASSERT_NE(resource->m_loader.get(), nullptr);
  EXPECT_FALSE(resource->m_loader.get()->IsLoaded());

  WriteBytes(folder.NativePath("bad.png"), PngOf(2, 2));
  CQVSImage* loader = resource->GetImageLoader();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->GetWidth(), 2u);
  EXPECT_EQ(loader->GetRefCount(), 1);
  // The count of 1 was this caller's reference. Giving it back empties m_loader, whereas the
  // failed load above left an unloaded loader in place.
  resource->ReleaseLoader(loader);
  EXPECT_EQ(resource->m_loader.get(), nullptr);
}

}  // namespace
