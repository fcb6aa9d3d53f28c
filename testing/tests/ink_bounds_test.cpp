/*
 * Checks the two things tests do with a screen image: finding the box around pixels that differ
 * from a background, and saving the picture as a PNG. The first part runs InkBounds over a tiny
 * hand-made picture with rectangles that hold, miss or overshoot the ink. The second part writes
 * files into a temporary folder and reads them back byte by byte, down to unpacking the pixel data
 * with zlib and comparing it with the source image.
 */
#include "testing/ink_bounds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "testing/temp_program_folder.h"

namespace pelk::testing {
namespace {

// 6x4, white, with ink at (1,1) and (4,2); the top byte is not colour.
ScreenImage Picture() {
  // Pixels lie row by row, so (x, y) is at index y * 6 + x.
  ScreenImage image{6, 4, std::vector<uint32_t>(24, 0xFFFFFF)};
  image.rgb[1 * 6 + 1] = 0x000000;
  image.rgb[2 * 6 + 4] = 0xFF0000;
  image.rgb[3 * 6 + 5] = 0xFFFFFFFF;  // white with a top byte: background
  return image;
}

TEST(InkBoundsTest, BoxOfPixelsUnlikeTheBackground) {
  struct Case {
    const char* name;
    PixelRect rect;
    PixelRect expected;
  };
  // The ink at (1,1) and (4,2) spans 4 columns and 2 rows, hence {1, 1, 4, 2}. Columns 0 to 2 hold
  // only the first pixel, and columns 2 and 3 hold none, which gives the empty rectangle.
  const Case cases[] = {
      {"whole image", {0, 0, 6, 4}, {1, 1, 4, 2}},
      {"one ink pixel", {0, 0, 3, 4}, {1, 1, 1, 1}},
      {"no ink", {2, 0, 2, 4}, {}},
      {"rect beyond the image is clipped", {-5, -5, 100, 100}, {1, 1, 4, 2}},
      {"empty rect", {1, 1, 0, 0}, {}},
  };
  const ScreenImage image = Picture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InkBounds(image, c.rect, 0xFFFFFF), c.expected);
  }
}

TEST(ScreenImageTest, SavesAPngWithItsSizeAndChecksums) {
  TempProgramFolder folder;
  const std::string path = folder.NativePath("shot.png");
  ASSERT_TRUE(Picture().SavePng(path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 33 bytes are the signature (8) and the IHDR chunk (25). This check must come first, since the
  // lines below index into the data.
  ASSERT_GT(png.size(), 33u);
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  EXPECT_EQ(png[19], 6);  // width, big-endian
  EXPECT_EQ(png[23], 4);  // height
  // IEND with its well-known CRC: the checksum code is right.
  const std::vector<uint8_t> end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  EXPECT_TRUE(std::equal(end.begin(), end.end(), png.end() - 12));

  std::string error;
  EXPECT_FALSE(Picture().SavePng("/nonexistent/shot.png", &error));
  EXPECT_NE(error, "");
}

// A screen-sized picture is written compressed, and its pixel data reads back.
TEST(ScreenImageTest, SavesACompressedPngThatReadsBack) {
  ScreenImage image{800, 600, std::vector<uint32_t>(800 * 600, 0xF0F0F0)};
  // The band has 100 equal rows with colours that change along x. From x = 255 on, the product
  // exceeds 24 bits, so the file must also leave out a top byte.
  for (int y = 100; y < 200; ++y)
    for (int x = 0; x < 800; ++x)
      image.rgb[static_cast<size_t>(y) * 800 + x] = static_cast<uint32_t>(x * 0x10203);
  TempProgramFolder folder;
  const std::string path = folder.NativePath("screen.png");
  ASSERT_TRUE(image.SavePng(path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each row takes one filter byte and 3 bytes per pixel: 600 * 2401 = 1,440,600. The file must
  // stay below a twentieth of that, 72,030 bytes.
  const size_t rawSize = 600 * (1 + 3 * 800);
  EXPECT_LT(png.size(), rawSize / 20);

  // Chunks after the signature: length, type, data, CRC; the image data is one IDAT.
  std::vector<uint8_t> idat;
  // A chunk has 12 bytes besides its data, so the condition makes sure that length and type can be
  // read.
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length =
        (size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) | (size_t{png[at + 2]} << 8) | png[at + 3];
    if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT")
      idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  std::vector<uint8_t> raw(rawSize);
  // Holds the buffer's capacity on entry and the unpacked size on return. Data longer than
  // expected makes uncompress fail instead of overrunning the buffer.
  uLongf rawLength = raw.size();
  ASSERT_EQ(Z_OK, uncompress(raw.data(), &rawLength, idat.data(), idat.size()));
  ASSERT_EQ(rawSize, rawLength);
  // Rows 0 and 599 are plain background and row 150 lies in the band; the columns are both edges
  // and the middle.
  for (int y : {0, 150, 599}) {
    const uint8_t* row = raw.data() + static_cast<size_t>(y) * (1 + 3 * 800);
    EXPECT_EQ(0, row[0]) << y;  // no filter
    for (int x : {0, 399, 799}) {
      const uint32_t p = image.Pixel(x, y);
      EXPECT_EQ((p >> 16) & 0xFF, row[1 + 3 * x]) << x << "," << y;
      EXPECT_EQ((p >> 8) & 0xFF, row[2 + 3 * x]) << x << "," << y;
      EXPECT_EQ(p & 0xFF, row[3 + 3 * x]) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace pelk::testing
