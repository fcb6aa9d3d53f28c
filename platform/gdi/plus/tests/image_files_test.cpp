// Images from files and streams: every format loads, every encoder round-trips,
// bad and oversized files fail cleanly, GIF frames step with their delays.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/gdi/plus/gdiplus.h"
#include "platform/gdi/plus/tests/image_makers.h"
#include "testing/temp_program_folder.h"

namespace {

using namespace Gdiplus;
using gdiplus_test::Near;

// The googletest framework builds a new fixture for each test, so files written by one test are
// not found through another's folder member. File gives narrow paths for the image makers and
// WFile wide ones for Gdiplus, both for the same name.
class ImageFilesTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) { return folder.NativePath(name); }
  // Widens the name one char at a time, which is right for ASCII names only.
  std::wstring WFile(const std::string& name) { return folder.Path(std::wstring(name.begin(), name.end())); }
  pelk::testing::TempProgramFolder folder;
};

// Left half red, right half blue; the bottom row half-transparent green where alpha is kept.
uint32_t Quarters(int x, int y) {
  // WritePixbuf drops the alpha byte when it writes without alpha, so in those formats this row is
  // opaque green.
  if (y == 7) return 0x8000FF00;
  return x < 8 ? 0xFFFF0000 : 0xFF0000FF;
}

TEST_F(ImageFilesTest, EveryFormatLoadsFromFileAndStream) {
  struct Case {
    const char* file;
    const char* type;  // null: GIF
    bool alpha;
    const GUID* raw;
    PixelFormat format;
    // JPEG is lossy, and the green bottom row shares an 8 x 8 block with the sampled red pixel, so
    // that pixel may be well off pure red.
    int tolerance;
  } const cases[] = {
      {"a.png", "png", true, &ImageFormatPNG, PixelFormat32bppARGB, 0},
      {"a.bmp", "bmp", false, &ImageFormatBMP, PixelFormat24bppRGB, 0},
      {"a.jpg", "jpeg", false, &ImageFormatJPEG, PixelFormat24bppRGB, 40},
      {"a.tif", "tiff", true, &ImageFormatTIFF, PixelFormat32bppARGB, 0},
      {"a.ico", "ico", true, &ImageFormatIcon, PixelFormat32bppARGB, 0},
      {"a.gif", nullptr, false, &ImageFormatGIF, PixelFormat8bppIndexed, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The GIF comes from giflib, as gdk-pixbuf reads that format but does not write it. Its single
    // red frame matches the colour expected at (2, 2).
    if (c.type) {
      ASSERT_TRUE(gdiplus_test::WritePixbuf(File(c.file), c.type, 16, 8, c.alpha, Quarters));
    } else {
      ASSERT_TRUE(gdiplus_test::WriteGif(File(c.file), 16, 8, {{0, 0, 16, 8, 0, 0, 0xFF0000, false}}, -1));
    }
    std::unique_ptr<Bitmap> fromFile(Bitmap::FromFile(WFile(c.file).c_str()));
    // The stream gets the very bytes of the file, so both ways of loading must pass the same
    // checks below.
    IStream* stream = gdiplus_test::StreamOf(gdiplus_test::ReadBytes(File(c.file)));
    std::unique_ptr<Bitmap> fromStream(Bitmap::FromStream(stream));
    stream->Release();  // the image keeps what it read
    for (Bitmap* b : {fromFile.get(), fromStream.get()}) {
      ASSERT_EQ(b->GetLastStatus(), Ok);
      EXPECT_EQ(b->GetWidth(), 16u);
      EXPECT_EQ(b->GetHeight(), 8u);
      EXPECT_EQ(b->GetPixelFormat(), c.format);
      // The raw format names the container the image came from, apart from the pixel format it was
      // decoded to: PNG, TIFF and icon share 32bppARGB here.
      GUID raw{};
      ASSERT_EQ(b->GetRawFormat(&raw), Ok);
      EXPECT_TRUE(raw == *c.raw);
      Color at{};
      ASSERT_EQ(b->GetPixel(2, 2, &at), Ok);
      EXPECT_TRUE(Near(at.GetValue(), 0xFFFF0000, c.tolerance)) << std::hex << at.GetValue();
      if (c.type && c.alpha) {
        ASSERT_EQ(b->GetPixel(3, 7, &at), Ok);
        // The value expected is straight ARGB. Premultiplied pixels handed out as stored would
        // read 0x80008000, far beyond the tolerance of 2.
        EXPECT_TRUE(Near(at.GetValue(), 0x8000FF00, 2)) << std::hex << at.GetValue();
      }
    }
  }
}

// Like Quarters but opaque throughout, because the same picture has to survive formats that keep
// no alpha.
uint32_t Halves(int x, int) { return x < 8 ? 0xFFFF0000 : 0xFF0000FF; }

TEST_F(ImageFilesTest, EachEncoderSavesWhatReloads) {
  Bitmap source(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) source.SetPixel(x, y, Color(Halves(x, y)));
  struct Case {
    const wchar_t* mime;
    // JPEG loses the most. GIF gets a little room because its colours pass through a palette; the
    // others must return the exact values.
    int tolerance;
  } const cases[] = {
      {L"image/bmp", 0}, {L"image/jpeg", 40}, {L"image/gif", 8}, {L"image/tiff", 0}, {L"image/png", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mime);
    CLSID clsid{};
    ASSERT_TRUE(gdiplus_test::EncoderFor(c.mime, &clsid));
    // The name has no extension, so the class id alone picks the format on saving and the content
    // has to identify it on loading. Each round also saves over the previous round's file.
    const std::wstring path = folder.Path(L"saved");
    ASSERT_EQ(source.Save(path.c_str(), &clsid), Ok);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ASSERT_EQ(source.Save(stream, &clsid), Ok);
    LARGE_INTEGER zero{};
    // Saving leaves the position behind the written bytes. Without going back to the start,
    // FromStream would find nothing to decode.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    std::unique_ptr<Bitmap> fromFile(Bitmap::FromFile(path.c_str())), fromStream(Bitmap::FromStream(stream));
    stream->Release();
    for (Bitmap* back : {fromFile.get(), fromStream.get()}) {
      ASSERT_EQ(back->GetLastStatus(), Ok);
      ASSERT_EQ(back->GetWidth(), 16u);
      // One point in each half and one in the bottom row, which would be wrong if the last line
      // were lost. None of them touches the colour edge at x = 8.
      for (const auto& [x, y] : {std::pair{1, 1}, std::pair{14, 2}, std::pair{5, 7}}) {
        Color at{};
        back->GetPixel(x, y, &at);
        EXPECT_TRUE(Near(at.GetValue(), Halves(x, y), c.tolerance))
            << x << "," << y << " " << std::hex << at.GetValue();
      }
    }
  }
  // No icon encoder; an unknown class id is refused and leaves no file.
  CLSID clsid{};
  // EncoderFor writes the class id only when it finds a match, so clsid still has its initial
  // value when the next Save uses it.
  EXPECT_FALSE(gdiplus_test::EncoderFor(L"image/x-icon", &clsid));
  EXPECT_EQ(source.Save(folder.Path(L"x.ico").c_str(), &clsid), InvalidParameter);
  // The class id therefore has to be checked before the file is created.
  EXPECT_FALSE(std::filesystem::exists(File("x.ico")));
  ASSERT_TRUE(gdiplus_test::EncoderFor(L"image/png", &clsid));
  // Here the encoder is valid and only the path is bad. The exact error is left open; it just must
  // not be Ok.
  EXPECT_NE(source.Save(folder.Path(L"no/such/folder/x.png").c_str(), &clsid), Ok);
}

// The PNG chunk checksum.
uint32_t Crc32(const unsigned char* bytes, size_t size) {
  // The register starts with all bits set and is inverted at the end, as the PNG checksum
  // requires.
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    // The data goes in lowest bit first. 0u - (crc & 1) is all ones when the bit shifted out is 1
    // and zero otherwise, so it switches the polynomial on or off without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// A side may be at most 16384 pixels. Content that cannot be decoded and images beyond that limit
// give different statuses, and both leave an image object that can be queried but not drawn.
TEST_F(ImageFilesTest, BadAndOversizedFilesGiveNoImage) {
  auto solid = [](int, int) { return 0xFF336699u; };
  // This file and the next break the limit by one pixel on one side each, while edge.png sits
  // exactly on it and must load.
  ASSERT_TRUE(gdiplus_test::WritePixbuf(File("wide.png"), "png", 16385, 1, false, solid));
  ASSERT_TRUE(gdiplus_test::WritePixbuf(File("tall.bmp"), "bmp", 1, 16385, false, solid));
  ASSERT_TRUE(gdiplus_test::WritePixbuf(File("edge.png"), "png", 16384, 1, false, solid));
  ASSERT_TRUE(gdiplus_test::WritePixbuf(File("ok.png"), "png", 40, 30, false, solid));
  ASSERT_TRUE(gdiplus_test::WritePixbuf(File("ok.jpg"), "jpeg", 40, 30, false, solid));
  ASSERT_TRUE(gdiplus_test::WritePixbuf(File("ok.bmp"), "bmp", 40, 30, false, solid));
  ASSERT_TRUE(gdiplus_test::WriteGif(File("ok.gif"), 40, 30, {{0, 0, 40, 30, 5, 0, 0x00FF00, false}}, -1));
  const auto png = gdiplus_test::ReadBytes(File("ok.png"));
  const auto jpg = gdiplus_test::ReadBytes(File("ok.jpg"));
  const auto gif = gdiplus_test::ReadBytes(File("ok.gif"));
  const auto bmp = gdiplus_test::ReadBytes(File("ok.bmp"));
  // Copies the first keep bytes; keep must not exceed the size. For the PNG, 33 bytes are the
  // 8-byte signature and the complete IHDR chunk (4 length, 4 type, 13 data, 4 checksum), so the
  // header is intact but no pixel data follows.
  auto cut = [](const std::vector<unsigned char>& b, size_t keep) {
    return std::vector<unsigned char>(b.begin(), b.begin() + static_cast<ptrdiff_t>(keep));
  };
  // A GIF whose logical screen claims 20000 x 20000.
  std::vector<unsigned char> hugeGif = gif;
  // Bytes 6 and 7 are the width and 8 and 9 the height, low byte first: 0x4E20 = 20000. The frame
  // itself stays 40 x 30, so only the screen size can trigger the limit.
  hugeGif[6] = hugeGif[8] = 0x20;
  hugeGif[7] = hugeGif[9] = 0x4E;
  // A PNG header claiming 100000 x 100000, with its checksum made right.
  std::vector<unsigned char> hugePng = png;
  // Width is at bytes 16 to 19 and height at 20 to 23, high byte first: 0x000186A0 = 100000.
  hugePng[16] = hugePng[20] = 0x00;
  hugePng[17] = hugePng[21] = 0x01;
  hugePng[18] = hugePng[22] = 0x86;
  hugePng[19] = hugePng[23] = 0xA0;
  const uint32_t crc = Crc32(hugePng.data() + 12, 17);  // "IHDR" and its 13 bytes
  // Stores the checksum high byte first at bytes 29 to 32. With the old one left in place the file
  // would count as damaged, and the size check would not be what is tested.
  for (int i = 0; i < 4; ++i) hugePng[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    Status status;  // GDI+ answers OutOfMemory for what it cannot decode
  } const cases[] = {
      {"empty", {}, OutOfMemory},
      {"noise", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, OutOfMemory},
      {"svg (not a GDI+ format)", std::vector<unsigned char>(svg.begin(), svg.end()), OutOfMemory},
      {"png cut in its data", cut(png, png.size() / 2), OutOfMemory},
      {"png header only", cut(png, 33), OutOfMemory},
      {"jpeg cut in its data", cut(jpg, jpg.size() / 2), OutOfMemory},
      {"bmp cut in its data", cut(bmp, bmp.size() / 2), OutOfMemory},
      {"gif cut in its frame", cut(gif, gif.size() - 8), OutOfMemory},
      {"gif screen over the limit", hugeGif, ValueOverflow},
      {"png header over the limit", hugePng, ValueOverflow},
      {"png 16385 wide", gdiplus_test::ReadBytes(File("wide.png")), ValueOverflow},
      {"bmp 16385 tall", gdiplus_test::ReadBytes(File("tall.bmp")), ValueOverflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Writing truncates the file, so no bytes of a longer case remain behind a shorter one.
    gdiplus_test::WriteBytes(File("bad"), c.bytes);
    std::unique_ptr<Image> image(Image::FromFile(WFile("bad").c_str()));
    // FromFile hands back an object even when loading fails, and the status on that object carries
    // the reason.
    EXPECT_EQ(image->GetLastStatus(), c.status);
    EXPECT_EQ(image->GetWidth(), 0u);
    EXPECT_EQ(image->GetFrameDimensionsCount(), 0u);
    EXPECT_EQ(image->GetFrameCount(&FrameDimensionPage), 0u);
    Bitmap target(4, 4);
    Graphics g(&target);
    EXPECT_EQ(g.DrawImage(image.get(), 0, 0, 4, 4), InvalidParameter);
  }
  std::unique_ptr<Image> edge(Image::FromFile(WFile("edge.png").c_str()));
  EXPECT_EQ(edge->GetLastStatus(), Ok);
  EXPECT_EQ(edge->GetWidth(), 16384u);
  std::unique_ptr<Image> missing(Image::FromFile(WFile("missing.png").c_str()));
  // A file that is not there is told apart from one that cannot be decoded.
  EXPECT_EQ(missing->GetLastStatus(), FileNotFound);
}

// Load writes and opens a four-frame animation whose frames use disposals 1, 2, 3 and 1, and At
// reads what the selected frame looks like. Tests should change the frame through
// SelectActiveFrame before calling At, which draws whatever is active.
class GifFramesTest : public ImageFilesTest {
 protected:
  // Frame 0 red over all; frame 1 green on the left half, then cleared to
  // transparent; frame 2 blue on the right half with a transparent left
  // column, then put back as it was; frame 3 yellow at the top left.
  std::unique_ptr<Image> Load() {
    // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(gdiplus_test::WriteGif(File("anim.gif"), 8, 4,
                                       {{0, 0, 8, 4, 10, 1, 0xFF0000, false},
                                        {0, 0, 4, 4, 20, 2, 0x00FF00, false},
                                        {4, 0, 4, 4, 30, 3, 0x0000FF, true},
                                        {0, 0, 2, 2, 0, 1, 0xFFFF00, false}},
                                       3));
    return std::unique_ptr<Image>(Image::FromFile(WFile("anim.gif").c_str()));
  }
  // The pixel of the active frame, drawn unscaled onto a transparent bitmap.
  static uint32_t At(Image* image, int x, int y) {
    // The new bitmap is transparent, so pixels the frame leaves clear read 0.
    Bitmap target(static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()));
    Graphics(&target).DrawImage(image, 0, 0);
    Color c;
    target.GetPixel(x, y, &c);
    return c.GetValue();
  }
};

TEST_F(GifFramesTest, CountsDelaysAndLoop) {
  auto image = Load();
  ASSERT_EQ(image->GetLastStatus(), Ok);
  ASSERT_EQ(image->GetFrameDimensionsCount(), 1u);
  GUID dimension{};
  ASSERT_EQ(image->GetFrameDimensionsList(&dimension, 1), Ok);
  EXPECT_TRUE(dimension == FrameDimensionTime);
  EXPECT_EQ(image->GetFrameCount(&FrameDimensionTime), 4u);
  // An animation counts its frames under time only; the still image further down counts its one
  // page under FrameDimensionPage.
  EXPECT_EQ(image->GetFrameCount(&FrameDimensionPage), 0u);

  const UINT size = image->GetPropertyItemSize(PropertyTagFrameDelay);
  // The size covers the PropertyItem and its four values together, so one buffer takes both, and
  // the delays can be read only while that buffer lives.
  ASSERT_EQ(size, sizeof(PropertyItem) + 4 * sizeof(LONG));
  std::vector<unsigned char> buffer(size);
  auto* item = reinterpret_cast<PropertyItem*>(buffer.data());
  // One byte too few must be refused, not filled in part.
  EXPECT_EQ(image->GetPropertyItem(PropertyTagFrameDelay, size - 1, item), InvalidParameter);
  ASSERT_EQ(image->GetPropertyItem(PropertyTagFrameDelay, size, item), Ok);
  EXPECT_EQ(item->type, PropertyTagTypeLong);
  EXPECT_EQ(item->length, 4 * sizeof(LONG));
  const auto* delays = static_cast<const LONG*>(item->value);
  // Delays come back in hundredths of a second as written, and the last one stays 0 instead of
  // being raised to a minimum.
  EXPECT_EQ(std::vector<LONG>(delays, delays + 4), (std::vector<LONG>{10, 20, 30, 0}));

  const UINT loopSize = image->GetPropertyItemSize(PropertyTagLoopCount);
  std::vector<unsigned char> loopBuffer(loopSize);
  auto* loop = reinterpret_cast<PropertyItem*>(loopBuffer.data());
  ASSERT_EQ(image->GetPropertyItem(PropertyTagLoopCount, loopSize, loop), Ok);
  EXPECT_EQ(*static_cast<const WORD*>(loop->value), 3);

  // A still image has one page and no delays.
  ASSERT_TRUE(gdiplus_test::WritePixbuf(File("still.png"), "png", 2, 2, false, [](int, int) { return 0u; }));
  std::unique_ptr<Image> still(Image::FromFile(WFile("still.png").c_str()));
  EXPECT_EQ(still->GetFrameCount(&FrameDimensionPage), 1u);
  EXPECT_EQ(still->GetPropertyItemSize(PropertyTagFrameDelay), 0u);
  // This reads the status left by the size query just above, so no other call on the image may
  // come between them.
  EXPECT_EQ(still->GetLastStatus(), PropertyNotFound);
  EXPECT_EQ(still->SelectActiveFrame(&FrameDimensionPage, 0), Ok);
  // Index 1 equals the page count, the first value out of range.
  EXPECT_EQ(still->SelectActiveFrame(&FrameDimensionPage, 1), InvalidParameter);
}

TEST_F(GifFramesTest, FramesComposeByTheirDisposal) {
  auto image = Load();
  constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;
  struct Case {
    UINT frame;
    uint32_t left, right, topLeft, rightEdge;  // (0,3), (7,3), (0,0), (4,3)
  } const cases[] = {
      {0, kRed, kRed, kRed, kRed},     {1, kGreen, kRed, kGreen, kRed},
      {2, 0, kBlue, 0, kRed},           // frame 1's area cleared; frame 2's clear column shows frame 0
      {3, 0, kRed, kYellow, kRed},      // frame 2 put back: only frames 0 and 1's clearing remain
      {1, kGreen, kRed, kGreen, kRed},  // going back starts again from the first frame
  };
  // All cases share one image and their order matters: the last steps back from frame 3 to frame
  // 1, where leftovers of later frames would show.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    ASSERT_EQ(image->SelectActiveFrame(&FrameDimensionTime, c.frame), Ok);
    EXPECT_EQ(At(image.get(), 0, 3), c.left);
    EXPECT_EQ(At(image.get(), 7, 3), c.right);
    EXPECT_EQ(At(image.get(), 0, 0), c.topLeft);
    EXPECT_EQ(At(image.get(), 4, 3), c.rightEdge);
  }
  // The refused index must leave frame 1 selected, as the copy made next is expected to show its
  // green.
  EXPECT_EQ(image->SelectActiveFrame(&FrameDimensionTime, 4), InvalidParameter);
  // A copy keeps the frames and shows the same one.
  std::unique_ptr<Image> copy(image->Clone());
  EXPECT_EQ(copy->GetFrameCount(&FrameDimensionTime), 4u);
  EXPECT_EQ(At(copy.get(), 0, 3), kGreen);
  ASSERT_EQ(copy->SelectActiveFrame(&FrameDimensionTime, 2), Ok);
  EXPECT_EQ(At(copy.get(), 7, 3), kBlue);
  // Moving the copy to frame 2 must not move the original, which still shows frame 1 with red on
  // the right.
  EXPECT_EQ(At(image.get(), 7, 3), kRed);
}

// The animation thread selects frames while the window thread draws: every
// drawing shows one whole frame.
TEST_F(GifFramesTest, FramesSelectedWhileDrawing) {
  ASSERT_TRUE(gdiplus_test::WriteGif(
      File("flip.gif"), 32, 32,
      {{0, 0, 32, 32, 1, 1, 0xFF0000, false}, {0, 0, 32, 32, 1, 1, 0x0000FF, false}}, 0));
  std::unique_ptr<Image> image(Image::FromFile(WFile("flip.gif").c_str()));
  std::atomic<bool> stop{false};
  std::thread animation([&] {
    // The counter may wrap without harm, as the range of UINT is even and i % 2 goes on
    // alternating.
    for (UINT i = 0; !stop; ++i) image->SelectActiveFrame(&FrameDimensionTime, i % 2);
  });
  Bitmap target(32, 32);
  Graphics g(&target);
  // Mismatches are counted and checked after the join. An ASSERT inside the loop could return
  // while the thread is still joinable, and destroying such a std::thread ends the program.
  int torn = 0;
  for (int round = 0; round < 300; ++round) {
    g.DrawImage(image.get(), 0, 0);
    Color first, last;
    target.GetPixel(0, 0, &first);
    target.GetPixel(31, 31, &last);
    // Each frame has a single colour, so opposite corners that differ mean one drawing mixed two
    // frames.
    torn += first.GetValue() != last.GetValue();
  }
  // The thread leaves its loop only when it sees this flag, so it must be set before the join. The
  // join in turn must come before image and stop go out of scope, since the thread uses both by
  // reference.
  stop = true;
  animation.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
