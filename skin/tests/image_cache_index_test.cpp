// The image cache's index as written and read across runs: names outside
// ASCII, an index that cannot be written, two sources of one file title, and
// an index naming places outside the cache folder.
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/win/module.h"
#include "skin/tests/image_cache_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace {

using namespace image_cache_test;

// The first run makes the copy and writes its entry, the second must match the same source path
// after reading it back. The copy's name is the file title with the requested size, here 图片 and 16
// x 16.
TEST_F(ImageCacheTest, AChineseSourceNameIsFoundAgainByTheNextRun) {
  WritePng("图片.png", 32, 32, kRed);
  Run("<image id=\"pic\" value=\"图片.png\"/>");
  ASSERT_NE(Copy(L"pic"), nullptr);
  EndRun();
  EXPECT_NE(Index().find("filename=\"图片_16_16.png\""), std::string::npos) << Index();
  EXPECT_NE(Index().find("src=\"" + win::NativePath(folder.Path(L"图片.png")) + "\""), std::string::npos);

  Run("<image id=\"pic\" value=\"图片.png\"/>");
  CQVSImageCacheItem* item = Copy(L"pic");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetResource(), nullptr);  // read from the index, not made again
  // Still one entry: the request matched the one read back and did not add a second beside it.
  EXPECT_EQ(set->GetImageCacheFile()->FindSet(L"default")->Items().size(), 1u);
  EXPECT_TRUE(Exists(Cached("图片_16_16.png")));
}

// Covers both ways of writing the index: Create on a new file and Save on an open one. A failed
// Save must keep the changed flag, or the later Save would have no reason to write the entry.
TEST_F(ImageCacheTest, AnIndexThatCannotBeWrittenIsAnErrorAndTriedAgain) {
  LogCapture log(folder);
  // A folder where the index should be: no user, root included, can write it.
  std::filesystem::create_directories(folder.NativePath("blocked.xml"));
  CQVSImageCacheFile fresh(nullptr);
  EXPECT_EQ(fresh.Create(folder.Path(L"blocked.xml").c_str()), QVS_E_FILEOPEN);
  EXPECT_FALSE(fresh.IsOpen());
  EXPECT_EQ(fresh.Create(nullptr), QVS_E_NULLARG);
  EXPECT_NE(log.Text().find("create image cache xml file failed"), std::string::npos) << log.Text();

  WritePng("pic.png", 8, 8, kRed);
  Run("<image id=\"pic\" value=\"pic.png\"/>");
  CQVSImageCacheFile* cache = set->GetImageCacheFile();
  ASSERT_NE(cache, nullptr);
  ASSERT_NE(Copy(L"pic"), nullptr);
  // Making the copy is what marks the index as changed; the Save calls below depend on it.
  ASSERT_TRUE(cache->IsChanged());
  // A folder takes the index's place while the cache is open, so the next Save fails; removing it
  // again lets the same object save.
  std::filesystem::remove(folder.NativePath("imagecache.xml"));
  std::filesystem::create_directories(folder.NativePath("imagecache.xml"));
  EXPECT_EQ(cache->Save(), QVS_E_FILEOPEN);
  EXPECT_TRUE(cache->IsChanged());
  EXPECT_NE(log.Text().find("save image cache xml file failed"), std::string::npos);
  std::filesystem::remove(folder.NativePath("imagecache.xml"));
  EXPECT_EQ(cache->Save(), QVS_OK);
  EXPECT_FALSE(cache->IsChanged());
  EXPECT_NE(Index().find("filename=\"pic_16_16.png\""), std::string::npos);
  CQVSImageCacheFile closed(nullptr);
  EXPECT_EQ(closed.Save(), 3);
}

// "logo_16_16_" and eight lowercase hexadecimal digits before ".png".
bool IsHashedName(const std::string& name) {
  // The length must be 11 + 8 + 4 = 23, as in logo_16_16_0a1b2c3d.png. It is tested first because
  // the tail's position is found by subtraction, which would wrap round for a name shorter than
  // the tail.
  const std::string head = "logo_16_16_", tail = ".png";
  if (name.size() != head.size() + 8 + tail.size() || name.compare(0, head.size(), head) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  // Uppercase digits are refused. The cast matters because isdigit is undefined for negative char
  // values.
  for (size_t i = head.size(); i < head.size() + 8; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i])) && (name[i] < 'a' || name[i] > 'f')) return false;
  return true;
}

// a is asked for first and gets the plain name; b, with the same title and size, gets a name with
// a hash. The second run must arrive at the same names from the index. It also finds b's file
// deleted by the first run, so b's blue picture has to be made again from b's own source.
TEST_F(ImageCacheTest, TwoSourcesOfOneFileTitleKeepTheirOwnCopies) {
  WritePng("a/logo.png", 16, 16, kRed);
  WritePng("b/logo.png", 16, 16, kBlue);
  const std::string images = "<image id=\"a\" value=\"a/logo.png\"/><image id=\"b\" value=\"b/logo.png\"/>";
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Run(images);
    CQVSImageCacheItem* a = Copy(L"a");
    CQVSImageCacheItem* b = Copy(L"b");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_STREQ(a->GetFileName(), L"logo_16_16.png");
    EXPECT_TRUE(IsHashedName(win::NativePath(b->GetFileName().GetString()))) << b->GetFileName().GetString();
    for (auto [item, colour] : {std::pair{a, kRed}, std::pair{b, kBlue}}) {
      CQVSImage* image = item->GetImageLoader();
      ASSERT_NE(image, nullptr);
      // The picture drawn into a bitmap of its own: it is not necessarily a bitmap itself.
      Gdiplus::Bitmap canvas(16, 16, Gdiplus::PixelFormat32bppARGB);
      {
        // The inner block ends the Graphics before the pixel is read from the canvas it draws on.
        Gdiplus::Graphics g(&canvas);
        g.DrawImage(image->GetImage(), 0, 0);
      }
      Gdiplus::Color c;
      canvas.GetPixel(8, 8, &c);
      // The mask drops the alpha byte: 0xFFFF0000 becomes 0xFF0000, which is kRed.
      EXPECT_EQ(c.GetValue() & 0xFFFFFFu, colour);
      item->ReleaseLoader(image);
    }
    EXPECT_EQ(set->GetImageCacheFile()->DeleteAllCacheFile(set->FindImage(L"b")->GetSourcePath()), QVS_OK);
    EXPECT_TRUE(Exists(Cached("logo_16_16.png")));  // a's copy is a's alone
    EndRun();
  }
}

// Regression: sets made at run time keep their files in one folder, so a
// second set's copy of another source of the same file title took the first
// set's file name and wrote over its picture.
TEST_F(ImageCacheTest, CopiesInTwoSetsOfOneFolderKeepTheirOwnFiles) {
  // Two sources with the title logo are copied at one size into two sets, so both would be called
  // logo_16_16.png if names were compared within a single set only.
  WritePng("a/logo.png", 16, 16, kRed);
  WritePng("b/logo.png", 16, 16, kBlue);
  Run("<image id=\"a\" value=\"a/logo.png\"/><image id=\"b\" value=\"b/logo.png\"/>");
  CQVSImageCacheFile* cache = set->GetImageCacheFile();
  ASSERT_NE(cache, nullptr);
  CQVSImageCacheItem* a = cache->FindAndCreateCache(nullptr, set->FindImage(L"a"), 16, 16, nullptr);
  CQVSImageCacheItem* b = cache->FindAndCreateCache(L"tray", set->FindImage(L"b"), 16, 16, nullptr);
  // The same source in another set may share the file: it holds the same picture.
  CQVSImageCacheItem* a2 = cache->FindAndCreateCache(L"tray", set->FindImage(L"a"), 16, 16, nullptr);
  ASSERT_TRUE(a && b && a2);
  EXPECT_STRNE(a->GetFilePath(), b->GetFilePath());
  EXPECT_STREQ(a2->GetFilePath(), a->GetFilePath());
  // Reads the files from disk, as a picture held in memory would not show that another copy had
  // overwritten the file.
  EXPECT_EQ(Decode(win::NativePath(a->GetFilePath())).centre, kRed);
  EXPECT_EQ(Decode(win::NativePath(b->GetFilePath())).centre, kBlue);
}

// Names that leave the cache folder are refused one by one and their set stays, while a set with a
// bad folder is refused as a whole. Nothing refused may be read, deleted or written back to the
// index.
TEST_F(ImageCacheTest, AnIndexNamingPlacesOutsideTheCacheTouchesNothingThere) {
  WritePng("pic.png", 8, 8, kRed);
  WritePng("outside.png", 8, 8, kGreen);
  WritePng("abs/x.png", 8, 8, kGreen);
  std::filesystem::create_directories(folder.NativePath("image.cache"));
  const std::string src = win::NativePath(folder.Path(L"pic.png"));
  const std::string abs = folder.NativePath("abs");
  // The start of an item, left open so that a file name can follow. Every entry has pic.png's path
  // and the size 16 x 16, so one that was wrongly accepted would answer the request for pic below.
  const std::string item =
      "<item res=\"pic\" src=\"" + src + "\" mime=\"image/png\" width=\"16\" height=\"16\" ";
  std::ofstream(folder.NativePath("imagecache.xml"))
      << "<qvskin><caches name=\"default\" folder=\"\">" << item << "filename=\"../outside.png\"/>" << item
      << "filename=\"..\"/>" << item << "filename=\"\"/></caches><caches name=\"far\" folder=\"" << abs
      << "\">" << item << "filename=\"x.png\"/></caches><caches name=\"up\" folder=\"..\">" << item
      << "filename=\"pic.png\"/></caches></qvskin>";
  // Kept to compare with the file after the run, which shows that it was neither deleted nor
  // overwritten.
  const std::string outside = ReadText(folder.NativePath("outside.png"));
  LogCapture log(folder);
  Run("<image id=\"pic\" value=\"pic.png\"/>");
  CQVSImageCacheFile* cache = set->GetImageCacheFile();
  ASSERT_NE(cache, nullptr);
  EXPECT_NE(log.Text().find("image cache file name not allowed:src=" + src + ",filename=../outside.png"),
            std::string::npos)
      << log.Text();
  EXPECT_NE(log.Text().find("image cache folder not allowed:name=far"), std::string::npos);
  EXPECT_NE(log.Text().find("image cache folder not allowed:name=up"), std::string::npos);
  EXPECT_EQ(cache->FindSet(L"far"), nullptr);
  EXPECT_TRUE(cache->FindSet(L"default")->Items().empty());
  // Refused entries do not register their source either, so there is nothing to delete for it yet.
  EXPECT_EQ(cache->DeleteAllCacheFile(win::WidePath(src).c_str()), QVS_E_NOTFOUND);
  // The copy is made inside the cache.
  CQVSImageCacheItem* copy = Copy(L"pic");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(win::NativePath(copy->GetFilePath()), Cached("pic_16_16.png"));
  EXPECT_EQ(cache->DeleteAllCacheFile(win::WidePath(src).c_str()), QVS_OK);
  EndRun();
  EXPECT_EQ(ReadText(folder.NativePath("outside.png")), outside);
  EXPECT_TRUE(Exists(folder.NativePath("abs/x.png")));
  EXPECT_TRUE(Exists(folder.NativePath("pic.png")));
  EXPECT_EQ(Index().find(".."), std::string::npos) << Index();
  EXPECT_EQ(Index().find(abs), std::string::npos);
}

TEST_F(ImageCacheTest, AnEntryReplacedInTheIndexLeavesNothingOfItUnderItsSource) {
  WritePng("image.cache/kept_16_16.png", 4, 4, kRed);
  WritePng("image.cache/shared_16_16.png", 4, 4, kRed);
  const auto item = [](const char* src, const char* file) {
    return std::string("<item res=\"\" src=\"") + src +
           "\" mime=\"image/png\" width=\"16\" height=\"16\" filename=\"" + file + "\"/>";
  };
  // The second "default" replaces the first, and in it the later "shared" the earlier.
  std::ofstream(folder.NativePath("imagecache.xml"))
      << "<qvskin><caches name=\"default\" folder=\"\">" << item("/old/gone.png", "kept_16_16.png")
      << "</caches><caches name=\"default\" folder=\"\">" << item("/old/first.png", "shared_16_16.png")
      << item("/old/second.png", "shared_16_16.png") << "</caches></qvskin>";
  Run("");
  CQVSImageCacheFile* cache = set->GetImageCacheFile();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->FindSet(L"default")->Items().size(), 1u);
  for (const wchar_t* gone : {L"/old/gone.png", L"/old/first.png"}) {
    // The source itself is still known, only without items, so deleting its copies answers QVS_OK
    // and not QVS_E_NOTFOUND.
    ASSERT_NE(cache->FindSource(gone), nullptr);
    EXPECT_TRUE(cache->FindSource(gone)->Items().empty());
    EXPECT_EQ(cache->DeleteAllCacheFile(gone), QVS_OK);
  }
  EXPECT_TRUE(Exists(Cached("kept_16_16.png")));
  EXPECT_TRUE(Exists(Cached("shared_16_16.png")));
  EXPECT_EQ(cache->DeleteAllCacheFile(L"/old/second.png"), QVS_OK);
  EXPECT_FALSE(Exists(Cached("shared_16_16.png")));
}

// Regression: a program path longer than the buffer was cut, and the cache
// opened beside a folder that is not the program's.
TEST_F(ImageCacheTest, AProgramPathTooLongForTheBufferOpensNoCache) {
  // Three names of 100 characters and two separators add 302 characters to the temporary folder's
  // own path.
  const std::wstring deep =
      folder.Path(std::wstring(100, L'a') + L"/" + std::wstring(100, L'b') + L"/" + std::wstring(100, L'c'));
  std::filesystem::create_directories(win::NativePath(deep));
  win::SetProgramFolder(deep);
  CQVSImageCacheFile cache(nullptr);
  const int code = cache.Open();
  // The program folder is set back before anything is checked, because the setting is not part of
  // the cache object and would outlast it.
  win::SetProgramFolder(folder.Path());
  EXPECT_EQ(code, QVS_E_FILEOPEN);
  EXPECT_FALSE(cache.IsOpen());
  // Searches the whole tree, since a cut path could end in any of the parent folders.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.NativePath()))
    EXPECT_NE(entry.path().filename(), "imagecache.xml") << entry.path();
}

// Needs no folder or screen, hence no fixture. Dots inside a name are fine, but "." and ".." as a
// whole name, either kind of slash, and null are refused.
TEST(ImageCacheNames, PlainNamesOnly) {
  struct Case {
    const wchar_t* name;
    // Passed as the second argument: whether an empty name is acceptable. It does not relax the
    // other rules, as ".." with true shows.
    bool empty;
    bool plain;
  } const cases[] = {
      {L"logo_16_16.png", false, true},
      {L"a..b_16_16.png", false, true},
      {L"", true, true},
      {L"", false, false},
      {nullptr, false, false},
      {L"..", true, false},
      {L".", true, false},
      {L"../x.png", false, false},
      {L"a\\x.png", false, false},
      {L"/abs", true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsPlainCacheName(c.name, c.empty), c.plain) << (c.name ? c.name : L"null");
}

}  // namespace
