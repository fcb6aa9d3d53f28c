// Image helpers over GDI+: the MIME maps, fitting, colour keys and rounded
// fills (pixel probes), conversions to every output format, icons; the file helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "skin/toolkit/qv_dc.h"
#include "skin/toolkit/qv_files.h"
#include "skin/toolkit/qv_image.h"
#include "testing/temp_program_folder.h"

namespace {

using Gdiplus::Bitmap;
using Gdiplus::Color;

// The table runs one way and then the other. The file look-up ignores case and takes what follows
// the last dot, so "dir.v2\icon.Ico" counts as ico; a name with no dot, such as "png", is taken as
// the extension itself. "tif" is known but "tiff" is not.
TEST(QvImageTest, MimeMaps) {
  struct Case {
    const wchar_t* file;
    const wchar_t* mime;  // null: not an image type
  } const byExtension[] = {
      {L"photo.JPEG", L"image/jpeg"}, {L"anim.gif", L"image/gif"}, {L"a.tiff", nullptr},
      {L"x.tif", L"image/tiff"},      {L"png", L"image/png"},      {L"dir.v2\\icon.Ico", L"image/x-icon"},
  };
  for (const auto& c : byExtension) {
    const wchar_t* mime = QvGetMimeByExtension(c.file);
    if (c.mime)
      EXPECT_STREQ(mime, c.mime) << c.file;
    else
      EXPECT_EQ(mime, nullptr) << c.file;
  }
  // The MIME look-up ignores case too. An unknown type gives an empty string rather than null, so
  // the result can be appended to a path without a check.
  struct MimeCase {
    const wchar_t* mime;
    const wchar_t* extension;
  } const byMime[] = {
      {L"IMAGE/PNG", L"png"}, {L"image/webp", L""}, {L"image/jpeg", L"jpg"}, {L"image/tiff", L"tif"}};
  for (const auto& c : byMime) EXPECT_STREQ(QvGetExtensionByMime(c.mime), c.extension) << c.mime;

  // Both ids start zeroed, so the comparison below also shows that they were really written.
  // Success is 0 or more, failure is -1.
  CLSID png{}, gif{};
  EXPECT_GE(QvGetEncoderClsid(L"image/png", &png), 0);
  EXPECT_GE(QvGetEncoderClsid(L"image/gif", &gif), 0);
  EXPECT_FALSE(png == gif);
  EXPECT_EQ(QvGetEncoderClsid(L"IMAGE/PNG", &png), -1);  // MIME types compare exactly
  EXPECT_EQ(QvGetEncoderClsid(L"image/webp", &png), -1);
}

TEST(QvImageTest, FittingUsesTheIntegerRule) {
  // Division drops the remainder: 300x100 into 100x100 gives a height of 100 * 100 / 300 = 33. A
  // picture that already fits is not enlarged. The 1x300 case comes back taller than the limit, so
  // a caller can't take the result to be within the box.
  struct Case {
    int w, h, maxW, maxH, fitW, fitH;
  } const cases[] = {
      {400, 200, 100, 100, 100, 50}, {200, 400, 100, 100, 50, 100}, {50, 50, 100, 100, 50, 50},
      {300, 100, 100, 100, 100, 33}, {1, 300, 100, 100, 1, 300},  // ratio 0: the size stays
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    QvFitImageSize(c.w, c.h, c.maxW, c.maxH, &w, &h);
    EXPECT_EQ(w, c.fitW) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.fitH) << c.w << "x" << c.h;
  }
}

// A memory DC of the size, filled white.
struct WhiteDc {
  // EXPECT and not ASSERT, because a fatal assertion returns from its function and can't be used
  // in a constructor.
  explicit WhiteDc(int w, int h) {
    EXPECT_EQ(dc.Create(nullptr, w, h), 1);
    dc.FillColorRect(0, 0, w, h, RGB(255, 255, 255));
  }
  COLORREF At(int x, int y) { return GetPixel(dc, x, y); }
  CQVMemDC dc;
};

TEST(QvImageTest, ColourKeyLeavesMagentaUndrawn) {
  CQVMemGraphics g;
  ASSERT_EQ(g.Create(4, 2), 1);
  // Color takes alpha first, so both brushes are opaque. The key given to Draw names the same
  // magenta as a COLORREF.
  Gdiplus::SolidBrush magenta(Color(255, 255, 0, 255)), blue(Color(255, 0, 0, 255));
  g.GetGraphics()->FillRectangle(&magenta, 0, 0, 2, 2);
  g.GetGraphics()->FillRectangle(&blue, 2, 0, 2, 2);
  // The run without the key shows that the magenta is really in the source, so the white of the
  // keyed run can only come from the key. Each run has a fresh white DC. After doubling, the
  // colours meet at x = 4; the probes at 1 and 6 keep clear of that seam.
  for (BOOL keyed : {TRUE, FALSE}) {
    WhiteDc target(8, 4);
    // Stretched twice as large into the DC.
    ASSERT_EQ(g.Draw(target.dc, 0, 0, 8, 4, 4, 2, keyed, RGB(255, 0, 255)), 1);
    EXPECT_EQ(target.At(1, 1), keyed ? RGB(255, 255, 255) : RGB(255, 0, 255)) << keyed;
    EXPECT_EQ(target.At(6, 2), RGB(0, 0, 255)) << keyed;
  }
}

TEST(QvImageTest, RoundedFill) {
  CQVMemGraphics g;
  ASSERT_EQ(g.Create(40, 30), 1);
  Gdiplus::SolidBrush red(Color(255, 255, 0, 0));
  ASSERT_EQ(QvFillRoundRect(g.GetGraphics(), &red, 0, 0, 39, 29, 10, 10), 1);
  // The 10 acts as a radius: pixel (2, 2) is about 11 away from the corner's centre (10, 10) and
  // stays clear, while (10, 2) is only 8 away and is filled. The fill is 39 wide from 0, so column
  // 39 is outside it.
  struct Probe {
    int x, y;
    bool filled;
  } const probes[] = {{0, 0, false}, {2, 2, false}, {38, 28, false}, {37, 1, false}, {20, 15, true},
                      {1, 15, true}, {20, 1, true}, {10, 2, true},   {30, 27, true}, {39, 15, false}};
  for (const auto& p : probes) {
    Color c;
    ASSERT_EQ(g.GetBitmap()->GetPixel(p.x, p.y, &c), Gdiplus::Ok);
    // The whole ARGB value is compared: an untouched pixel is still 0, fully transparent, and a
    // filled one is fully opaque, with no blended edge at the probes.
    EXPECT_EQ(c.GetValue(), p.filled ? 0xFFFF0000u : 0u) << p.x << "," << p.y;
  }
  // A null brush is reported twice, by the 0 and by the status left on the Graphics.
  EXPECT_EQ(QvFillRoundRect(g.GetGraphics(), nullptr, 0, 0, 10, 10, 2, 2), 0);
  EXPECT_EQ(g.GetGraphics()->GetLastStatus(), Gdiplus::InvalidParameter);
}

class QvImageFilesTest : public ::testing::Test {
 protected:
  // A 40x20 picture: left half red, right half blue, as PNG.
  std::wstring MakeSource() {
    // The 2:1 shape makes the fitted height differ from the width, and the two halves would show a
    // picture that was mirrored or cut.
    Bitmap b(40, 20);
    Gdiplus::Graphics g(&b);
    Gdiplus::SolidBrush red(Color(255, 255, 0, 0)), blue(Color(255, 0, 0, 255));
    g.FillRectangle(&red, 0, 0, 20, 20);
    g.FillRectangle(&blue, 20, 0, 20, 20);
    CLSID png;
    // Only EXPECT works in a function that returns a value.
    EXPECT_GE(QvGetEncoderClsid(L"image/png", &png), 0);
    const std::wstring path = folder.Path(L"source.png");
    EXPECT_EQ(b.Save(path.c_str(), &png), Gdiplus::Ok);
    return path;
  }
  // The test framework builds a new fixture for each test, so files of one test are not seen by
  // the next.
  pelk::testing::TempProgramFolder folder;
};

// JPEG loses detail and GIF uses a palette, so each channel may be off by up to 39. Alpha is not
// compared.
bool Near(const Color& c, int r, int g, int b) {
  return std::abs(c.GetR() - r) < 40 && std::abs(c.GetG() - g) < 40 && std::abs(c.GetB() - b) < 40;
}

TEST_F(QvImageFilesTest, ConvertsToEveryFormatAndReadsBack) {
  const std::wstring source = MakeSource();
  for (const wchar_t* mime : {L"image/bmp", L"image/jpeg", L"image/png", L"image/gif", L"image/tiff"}) {
    const std::wstring target = folder.Path(L"out.") + QvGetExtensionByMime(mime);
    ASSERT_EQ(QvConvertImageFile(source.c_str(), target.c_str(), 20, 20, mime), 1) << mime;
    // GDI+ keeps the file open while its Bitmap lives; the pointer ends with each turn, before the
    // folder goes.
    std::unique_ptr<Bitmap> back(Bitmap::FromFile(target.c_str()));
    ASSERT_EQ(back->GetLastStatus(), Gdiplus::Ok) << mime;
    EXPECT_EQ(back->GetWidth(), 20u) << mime;
    EXPECT_EQ(back->GetHeight(), 10u) << mime;
    Color left, right;
    // 40x20 fitted into 20x20 is 20x10, with the seam at column 10. Columns 3 and 16 are far
    // enough from it to miss the colours that scaling and JPEG blend there.
    back->GetPixel(3, 5, &left);
    back->GetPixel(16, 5, &right);
    EXPECT_TRUE(Near(left, 255, 0, 0)) << mime << " " << std::hex << left.GetValue();
    EXPECT_TRUE(Near(right, 0, 0, 255)) << mime << " " << std::hex << right.GetValue();
  }
  EXPECT_EQ(QvConvertImageFile(source.c_str(), folder.Path(L"x.webp").c_str(), 20, 20, L"image/webp"), 0);
  // GDI+ has no icon encoder.
  EXPECT_EQ(QvConvertImageFile(source.c_str(), folder.Path(L"x.ico").c_str(), 20, 20, L"image/x-icon"), 0);
  EXPECT_EQ(QvConvertImageFile(folder.Path(L"missing.png").c_str(), folder.Path(L"x.png").c_str(), 20, 20,
                               L"image/png"),
            0);
}

TEST_F(QvImageFilesTest, ConvertsFromAStream) {
  const std::wstring source = MakeSource();
  std::ifstream in(folder.NativePath("source.png"), std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
  LARGE_INTEGER zero{};
  // Write leaves the position behind the last byte, so the stream is wound back before the picture
  // is read.
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  const std::wstring target = folder.Path(L"from-stream.jpg");
  EXPECT_EQ(QvConvertImageStream(stream, target.c_str(), 10, 10, L"image/jpeg"), 1);
  stream->Release();
  std::unique_ptr<Bitmap> back(Bitmap::FromFile(target.c_str()));
  EXPECT_EQ(back->GetWidth(), 10u);
  EXPECT_EQ(back->GetHeight(), 5u);

  // Bytes that are no image: nothing written.
  HGLOBAL junk = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
  // TRUE hands the memory to the stream, whose last Release frees it; junk must not be freed here
  // as well.
  ASSERT_EQ(CreateStreamOnHGlobal(junk, TRUE, &stream), S_OK);
  EXPECT_EQ(QvConvertImageStream(stream, folder.Path(L"junk.png").c_str(), 10, 10, L"image/png"), 0);
  stream->Release();
  EXPECT_FALSE(std::filesystem::exists(folder.NativePath("junk.png")));
}

TEST_F(QvImageFilesTest, IconOfTheRequestedSize) {
  const std::wstring source = MakeSource();
  // An icon gets exactly the size asked for: the 40x20 source becomes 16x16, not the 16x8 that
  // fitting would give.
  HICON icon = QvLoadIconFromImage(source.c_str(), 16, 16);
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bm{};
  ASSERT_NE(GetObjectW(info.hbmColor, sizeof bm, &bm), 0);
  EXPECT_EQ(bm.bmWidth, 16);
  EXPECT_EQ(bm.bmHeight, 16);
  // GetIconInfo makes copies of both bitmaps, which belong to the caller and are not freed with
  // the icon.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  EXPECT_EQ(QvLoadIconFromImage(folder.Path(L"missing.png").c_str(), 16, 16), nullptr);
}

TEST_F(QvImageFilesTest, CreateDirectoriesWithTheFirstLevelPresent) {
  namespace fs = std::filesystem;
  fs::create_directory(folder.NativePath("a"));
  // The temporary stream closes at the end of the statement, so the 5 bytes are on disk for the
  // length check at the end.
  std::ofstream(folder.NativePath("file")) << "12345";
  // Both separators and a trailing one are accepted, and a folder that already exists counts as
  // success. A single name of 300 characters is too long for the file system and gives 0.
  struct Case {
    std::wstring path;
    int result;
    const char* made;  // a folder that exists afterwards, or null
  } const cases[] = {
      {folder.Path(L"a\\b/c\\"), 1, "a/b/c"},
      {folder.Path(L"a"), 1, "a"},
      // A file in the way answers "already exists" one level up: 1, as the engine always had it.
      {folder.Path(L"file\\sub"), 1, nullptr},
      {folder.Path(std::wstring(300, L'x')), 0, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QvCreateDirectories(c.path.c_str()), c.result);
    if (c.made) {
      EXPECT_TRUE(fs::is_directory(folder.NativePath(c.made)));
    }
  }
  // A missing file gives -1, which no real length can be.
  EXPECT_EQ(QvGetFileLength(folder.Path(L"file").c_str()), 5);
  EXPECT_EQ(QvGetFileLength(folder.Path(L"none").c_str()), -1);
}

TEST(QvFilesTest, FileTitle) {
  // The title starts after the last separator of either kind and ends before the last dot that
  // follows it. "archive.tar.gz" loses only "gz", and the dot in "dir.d/" doesn't count because
  // nothing comes after the slash.
  struct Case {
    const wchar_t* path;
    const wchar_t* title;
  } const cases[] = {
      {L"C:\\skins\\ok.png", L"ok"}, {L"/a/b/archive.tar.gz", L"archive.tar"},
      {L"a/b\\c.png", L"c"},         {L"a\\b/c.png", L"c"},
      {L"noext", L"noext"},          {L"dir.d/", L""},
  };
  for (const auto& c : cases) {
    CQVString title;
    QvGetFileTitle(c.path, title);
    EXPECT_STREQ(title.GetString(), c.title) << c.path;
  }
}

}  // namespace
