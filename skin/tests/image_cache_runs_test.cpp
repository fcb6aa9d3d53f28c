// The image cache across two runs of a program folder: the index, copies made
// once and reused, files written again, broken indexes, failed requests and
// deleting the copies of a source.
#include <gsf/gsf.h>

#include <cwchar>
#include <regex>
#include <string>

#include "skin/model/image_cache_exports.h"
#include "skin/tests/image_cache_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace {

using namespace image_cache_test;

// Follows one copy through its life: made and reused within a run, listed in the index when the
// set goes, found by the next run without a new conversion, and written again once its file has
// gone. Changing the colour of the file on disk tells a reused copy from a new one.
TEST_F(ImageCacheTest, ACopyIsMadeInTheFirstRunAndReusedByTheSecond) {
  WritePng("pic.png", 64, 48, kRed);
  Run("<image id=\"pic\" value=\"pic.png\"/>");
  CQVSImageCacheFile* cache = set->GetImageCacheFile();
  ASSERT_NE(cache, nullptr);
  EXPECT_TRUE(cache->IsOpen());
  EXPECT_TRUE(std::filesystem::is_directory(folder.NativePath("image.cache")));
  // Opening the cache already writes an index with an empty root, before any copy exists.
  EXPECT_TRUE(std::regex_match(
      Index(), std::regex("<\\?xml version=\"1.0\" encoding=\"UTF-8\"\\?>\\s*<qvskin />\\s*")))
      << Index();

  CQVSImageCacheItem* item = Copy(L"pic");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Copy(L"pic"), item);
  const Picture made = Decode(Cached("pic_16_16.png"));
  // The 64 x 48 picture is fitted into 16 x 16 by the smaller scale: 16 / 64 = 1/4, and 48 / 4 =
  // 12.
  EXPECT_EQ(made.width, 16u);  // proportions kept, never enlarged
  EXPECT_EQ(made.height, 12u);
  EXPECT_EQ(made.centre, kRed);
  CQVSImage* image = item->GetImageLoader();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetHeight(), 12u);
  EXPECT_EQ(image->GetCacheItem(), item);
  // The picture came from the item, yet it may be released through the resource: that passes it
  // on, and the item no longer holds a picture afterwards.
  set->FindImage(L"pic")->ReleaseLoader(image);  // handed to the item
  EXPECT_EQ(item->GetImage(), nullptr);
  const HICON icon = item->GetImageHandle();  // the tray's icon, made once
  EXPECT_NE(icon, nullptr);
  EXPECT_EQ(item->GetImageHandle(), icon);
  EndRun();

  const std::string src = win::NativePath(folder.Path(L"pic.png"));
  EXPECT_NE(Index().find("<caches name=\"default\" folder=\"\">"), std::string::npos) << Index();
  // The entry keeps the requested 16 x 16, not the 16 x 12 that was made, because later requests
  // are matched by the size they ask for.
  EXPECT_NE(Index().find("<item res=\"pic\" src=\"" + src +
                         "\" mime=\"image/png\" width=\"16\" height=\"16\" filename=\"pic_16_16.png\" />"),
            std::string::npos)
      << Index();

  // A different picture in the copy's place shows that the next run does not convert again.
  WritePng("image.cache/pic_16_16.png", 16, 12, kBlue);
  const std::string before = ReadText(Cached("pic_16_16.png"));
  Run("<image id=\"pic\" value=\"pic.png\"/>");
  item = Copy(L"pic");
  ASSERT_NE(item, nullptr);
  image = item->GetImageLoader();
  ASSERT_NE(image, nullptr);
  item->ReleaseLoader(image);
  EXPECT_EQ(ReadText(Cached("pic_16_16.png")), before);
  // Reusing a copy changes nothing in the index.
  EXPECT_FALSE(set->GetImageCacheFile()->IsChanged());

  // A copy whose file has gone is still found; the next picture request writes it again.
  std::filesystem::remove(Cached("pic_16_16.png"));
  // The lookup relies on the entry alone and does not look for the file; only GetImageLoader
  // notices that it has gone.
  EXPECT_EQ(Copy(L"pic"), item);
  EXPECT_FALSE(Exists(Cached("pic_16_16.png")));
  image = item->GetImageLoader();
  ASSERT_NE(image, nullptr);
  item->ReleaseLoader(image);
  // Red again: the file was made from pic.png, not from the blue picture that had stood in its
  // place.
  EXPECT_EQ(Decode(Cached("pic_16_16.png")).centre, kRed);
}

// Three kinds of bad index: another root element, an empty file, and a root that is not closed. A
// closed cache answers requests without making copies and must leave the index as it found it.
TEST_F(ImageCacheTest, AnIndexThatDoesNotReadLeavesTheCacheClosed) {
  WritePng("pic.png", 8, 8, kRed);
  for (const char* index : {"<other/>", "", "<qvskin>"}) {
    SCOPED_TRACE(index);
    // Binary mode keeps the bytes exact for the comparison at the end of the loop.
    std::ofstream(folder.NativePath("imagecache.xml"), std::ios::binary) << index;
    Run("<image id=\"pic\" value=\"pic.png\"/>");
    // The call that tries to open the cache answers null; later calls hand out the object, still
    // closed. A caller that gets a pointer must therefore check IsOpen as well.
    EXPECT_EQ(set->GetImageCacheFile(), nullptr);  // opening failed
    CQVSImageCacheFile* closed = set->GetImageCacheFile();
    ASSERT_NE(closed, nullptr);
    EXPECT_FALSE(closed->IsOpen());
    EXPECT_EQ(Copy(L"pic"), nullptr);
    EXPECT_EQ(closed->FindAndCreateCache(L"#pic", 16, 16, nullptr), nullptr);
    // With a closed cache even an unknown source answers QVS_OK, where an open one answers
    // QVS_E_NOTFOUND.
    EXPECT_EQ(closed->DeleteAllCacheFile(L"anything"), QVS_OK);
    EndRun();
    EXPECT_EQ(Index(), index);  // never written
  }
}

TEST_F(ImageCacheTest, DeletingCopiesWithoutACacheIsLoggedAndAnswersOk) {
  std::ofstream(folder.NativePath("imagecache.xml"), std::ios::binary) << "<other/>";
  LogCapture log(folder);
  Run("<image id=\"pic\" value=\"pic.png\"/>");
  // Every request finds no cache, not only the one that tried to open it.
  for (const char* image : {"pic.png", "other.png"}) {
    SCOPED_TRACE(image);
    EXPECT_EQ(qvsDeleteAllImageCacheFiles(set.get(), win::WidePath(image).c_str()), QVS_OK);
    // The log goes on growing over the loop, so the image name in the line is what ties it to this
    // request.
    EXPECT_NE(log.Text().find(std::string("get image cache file failed:image=") + image), std::string::npos)
        << log.Text();
  }
}

// The reader must also accept an unknown element, here other, and attributes in a different order
// from the one the cache writes.
TEST_F(ImageCacheTest, AnIndexWithoutADeclarationLoads) {
  WritePng("pic.png", 8, 8, kRed);
  WritePng("image.cache/old_16_16.png", 8, 8, kGreen);
  const std::string src = win::NativePath(folder.Path(L"pic.png"));
  std::ofstream(folder.NativePath("imagecache.xml"))
      << "<qvskin><other/><caches name=\"default\" folder=\"\"><item filename=\"pic_16_16.png\" "
         "height=\"16\" "
         "width=\"16\" mime=\"image/png\" src=\""
      << src << "\" res=\"pic\"/></caches></qvskin>";
  std::filesystem::copy_file(Cached("old_16_16.png"), Cached("pic_16_16.png"));
  Run("<image id=\"pic\" value=\"pic.png\"/>");
  CQVSImageCacheItem* item = Copy(L"pic");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetResource(), nullptr);  // the one read from the index
  CQVSImage* image = item->GetImageLoader();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 8u);
  item->ReleaseLoader(image);
}

// A leading # names an image resource of the set, anything else is a file path. After the
// failures, the same cache must still serve good requests.
TEST_F(ImageCacheTest, FailedRequestsLogAndAnswerNull) {
  WritePng("pic.png", 8, 8, kRed);
  LogCapture log(folder);
  Run("<image id=\"pic\" value=\"pic.png\"/><image id=\"text\" value=\"notes.txt\"/>");
  CQVSImageCacheFile* cache = set->GetImageCacheFile();
  ASSERT_NE(cache, nullptr);
  // Held in a named string because the table keeps its c_str() pointer.
  const std::wstring file = folder.Path(L"pic.png");
  struct Case {
    const wchar_t* image;
    const wchar_t* mime;
    // The text expected in the log, or null where only the null answer is checked.
    const char* line;
  } const cases[] = {
      {L"#missing", nullptr, "image resource not find:res=missing"},
      {L"#pic", L"image/x-icon", "create image cache failed:resource=pic"},  // no encoder
      {L"#text", nullptr, "image output mime not support:pszImageFile="},
      {file.c_str(), nullptr, "image output mime not support:pszImageFile="},
      {L"nowhere/none.png", L"image/png", "create image cache failed:resource=nowhere/none.png"},
      {L"", L"image/png", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(win::NativePath(c.image));
    EXPECT_EQ(cache->FindAndCreateCache(c.image, 16, 16, c.mime), nullptr);
    if (c.line) {
      EXPECT_NE(log.Text().find(c.line), std::string::npos) << log.Text();
    }
  }
  EXPECT_EQ(set->GetImageCacheByExtension(L"#pic", 16, 16, L"webp"), nullptr);
  EXPECT_NE(log.Text().find("image output extension not support:pszImageFile=#pic"), std::string::npos);
  // None of the failures may leave an item behind, whether or not the default set was created on
  // the way.
  EXPECT_TRUE(cache->FindSet(L"default") == nullptr || cache->FindSet(L"default")->Items().empty());
  // A file path with a type, and the set's 16 x 16 request, both succeed.
  CQVSImageCacheItem* byPath = set->GetImageCacheByExtension(file.c_str(), 4, 4, L".bmp");
  ASSERT_NE(byPath, nullptr);
  EXPECT_STREQ(byPath->GetFileName(), L"pic_4_4.bmp");
  EXPECT_EQ(Decode(Cached("pic_4_4.bmp")).width, 4u);
  ASSERT_NE(set->GetImageCache(L"#pic"), nullptr);
  EXPECT_TRUE(Exists(Cached("pic_16_16.png")));
}

// Only the files are deleted. The items stay in memory and in the index, so pointers to them
// remain valid and a later request finds the same item.
TEST_F(ImageCacheTest, DeletingTheCopiesOfASourceKeepsTheirItems) {
  WritePng("pic.png", 32, 32, kRed);
  Run("<image id=\"pic\" value=\"pic.png\"/>");
  CQVSImageCacheFile* cache = set->GetImageCacheFile();
  ASSERT_NE(cache, nullptr);
  ASSERT_NE(Copy(L"pic", 16, 16), nullptr);
  CQVSImageCacheItem* small = Copy(L"pic", 8, 8);
  ASSERT_NE(small, nullptr);
  const std::wstring src = set->FindImage(L"pic")->GetSourcePath().GetString();
  // A source that was never copied is reported, unlike a known one whose copies are deleted.
  EXPECT_EQ(cache->DeleteAllCacheFile(L"unknown.png"), QVS_E_NOTFOUND);
  EXPECT_EQ(cache->DeleteAllCacheFile(src.c_str()), QVS_OK);
  EXPECT_FALSE(Exists(Cached("pic_16_16.png")));
  EXPECT_FALSE(Exists(Cached("pic_8_8.png")));
  EXPECT_EQ(Copy(L"pic", 8, 8), small);
  EndRun();
  EXPECT_NE(Index().find("pic_8_8.png"), std::string::npos);
  EXPECT_NE(Index().find("pic_16_16.png"), std::string::npos);
}

// Under a source, copies are keyed by size alone, here 16-16, so the BMP takes the place of the
// PNG. Deleting by source then reaches only the BMP, while the PNG's file stays on disk.
TEST_F(ImageCacheTest, ASecondCopyOfOneSourceAndSizeTakesItsPlaceUnderTheSource) {
  WritePng("pic.png", 32, 32, kRed);
  LogCapture log(folder);
  Run("<image id=\"pic\" value=\"pic.png\"/>");
  ASSERT_NE(Copy(L"pic"), nullptr);
  ASSERT_NE(set->GetImageCacheByExtension(L"#pic", 16, 16, L"bmp"), nullptr);
  const std::string src = win::NativePath(set->FindImage(L"pic")->GetSourcePath().GetString());
  EXPECT_NE(log.Text().find("item by key already exist:src=" + src + ",key=16-16"), std::string::npos)
      << log.Text();
  EXPECT_EQ(set->GetImageCacheFile()->DeleteAllCacheFile(set->FindImage(L"pic")->GetSourcePath()), QVS_OK);
  EXPECT_TRUE(Exists(Cached("pic_16_16.png")));
  EXPECT_FALSE(Exists(Cached("pic_16_16.bmp")));
}

// Builds a package with libgsf: a main.xml stream and a storage called images, which the manifest
// names as the folder. The image ok.png is in it, no.png is not.
TEST_F(ImageCacheTest, ACopyFromAPackageStream) {
  WritePng("scratch.png", 64, 48, kGreen);
  const std::string bytes = ReadText(folder.NativePath("scratch.png"));
  GError* error = nullptr;
  GsfOutput* file = gsf_output_stdio_new(folder.NativePath("skin.db").c_str(), &error);
  ASSERT_NE(file, nullptr);
  GsfOutfile* root = gsf_outfile_msole_new(file);
  // The outfile holds its own reference to the output, so this one can be given up at once.
  g_object_unref(file);
  // Writes one stream. It has to be closed before its reference is dropped, so that its content is
  // complete in the parent.
  const auto add = [](GsfOutfile* parent, const char* name, const std::string& content) {
    GsfOutput* s = gsf_outfile_new_child(parent, name, FALSE);
    gsf_output_write(s, content.size(), reinterpret_cast<const guint8*>(content.data()));
    gsf_output_close(s);
    g_object_unref(s);
  };
  add(root, "main.xml",
      "<theme><manifest folder=\"images\"/><dsimage><image id=\"packed\" value=\"ok.png\"/>"
      "<image id=\"absent\" value=\"no.png\"/></dsimage></theme>");
  GsfOutput* images = gsf_outfile_new_child(root, "images", TRUE);
  add(GSF_OUTFILE(images), "ok.png", bytes);
  // Children are closed before the root, since closing the root writes out the finished compound
  // file.
  gsf_output_close(images);
  g_object_unref(images);
  gsf_output_close(GSF_OUTPUT(root));
  g_object_unref(root);

  LogCapture log(folder);
  // Run is not used here because the set is opened from the package and not from skin.xml.
  set = std::make_unique<CQVSSet>();
  ASSERT_EQ(set->OpenStorage(L"skin.db", L"main.xml"), QVS_OK);
  CQVSImageCacheItem* item = Copy(L"packed");
  ASSERT_NE(item, nullptr);
  const Picture made = Decode(win::NativePath(item->GetFilePath()));
  EXPECT_EQ(made.width, 16u);
  EXPECT_EQ(made.height, 12u);
  EXPECT_EQ(made.centre, kGreen);
  EXPECT_FALSE(set->FindPackageOf(set->FindImage(L"packed")->GetObjId())->streamOpen);  // handed back
  // The resource is declared but has no stream: the request fails, and the log has a line for the
  // stream and one for the copy.
  EXPECT_EQ(Copy(L"absent"), nullptr);
  EXPECT_NE(log.Text().find("lock image stram failed:resid=absent"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("create image cache failed:resource=absent"), std::string::npos);
}

// The same requests through the exported functions, which answer with codes instead of pointers.
// Widths of 0 and -5 fail like an unknown resource does, with QVS_E_CREATEFAILED.
TEST_F(ImageCacheTest, TheExportsMakeTheCopyAndDeleteTheCopies) {
  WritePng("pic.png", 8, 8, kRed);
  Run("<image id=\"pic\" value=\"pic.png\"/>");
  struct Case {
    void* skin;
    const wchar_t* image;
    LONG width;
    const wchar_t* extension;
    int code;
  } const cases[] = {
      {nullptr, L"#pic", 16, L"png", QVS_E_NULLSKIN},
      {set.get(), nullptr, 16, L"png", QVS_E_NULLARG},
      {set.get(), L"#nope", 16, L"png", QVS_E_CREATEFAILED},
      {set.get(), L"#pic", 16, L"webp", QVS_E_CREATEFAILED},
      {set.get(), L"#pic", 0, L"png", QVS_E_CREATEFAILED},
      {set.get(), L"#pic", -5, L"png", QVS_E_CREATEFAILED},
      {set.get(), L"#pic", 16, L"png", QVS_OK},
      {set.get(), L"#pic", 8, L".bmp", QVS_OK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image ? win::NativePath(c.image) : std::string("null"));
    // The height is 16 for all rows, so the last one makes pic_8_16.bmp: the name shows the
    // requested size, not the size of the picture made.
    EXPECT_EQ(qvsCreateImageCache(c.skin, c.image, c.width, 16, c.extension), c.code);
  }
  EXPECT_TRUE(Exists(Cached("pic_8_16.bmp")));
  EXPECT_TRUE(Exists(Cached("pic_16_16.png")));
  const std::wstring src = folder.Path(L"pic.png");
  EXPECT_EQ(qvsDeleteAllImageCacheFiles(nullptr, src.c_str()), QVS_E_NULLSKIN);
  EXPECT_EQ(qvsDeleteAllImageCacheFiles(set.get(), nullptr), QVS_E_NULLARG);
  EXPECT_EQ(qvsDeleteAllImageCacheFiles(set.get(), L"other.png"), QVS_E_NOTFOUND);
  // One call removes both copies of the source, whatever their size and type.
  EXPECT_EQ(qvsDeleteAllImageCacheFiles(set.get(), set->FindImage(L"pic")->GetSourcePath()), QVS_OK);
  EXPECT_FALSE(Exists(Cached("pic_16_16.png")));
  EXPECT_FALSE(Exists(Cached("pic_8_16.bmp")));
}

}  // namespace
