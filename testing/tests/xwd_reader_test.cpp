/*
 * Tests the decoder for X window dumps against dumps built in memory, so no X server is needed. A
 * Layout describes one variant of the format, and Encode turns it and the fixed 2x2 picture into
 * bytes. Supported variants must decode to exactly that picture, while broken or unsupported ones
 * must be refused with an error message. Because the defaults of Layout form a readable dump, each
 * case names only what it changes.
 */
#include "testing/xvfb/xwd_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pelk::testing {
namespace {

// A 2x2 picture: the channels must land in the right place and keep their values.
const std::vector<uint32_t> kPicture = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456};

// Version 7, format 2 (ZPixmap) and visual 4 (TrueColor) are the values the decoder accepts. The
// cases use designated initializers, which must follow the order of these fields.
struct Layout {
  const char* name = "";
  uint32_t bits_per_pixel = 32;
  bool msb_first = false;
  uint32_t line_padding = 0;  // bytes after each line's pixels
  uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  uint32_t colors = 0;           // colour entries between header and pixels
  std::string window_name = "";  // extends the header
  uint32_t version = 7, format = 2, visual = 4;
};

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Fits an 8-bit value to the mask's width and moves it into place. For the 10-bit mask 0x3FF00000
// the maximum is 1023, so 0xFF becomes 1023 and 0x34 becomes 52 * 1023 / 255 = 208, shifted left
// by 20. A zero mask returns early because __builtin_ctz(0) is undefined.
uint32_t Scale(uint32_t value8, uint32_t mask) {
  if (mask == 0) return 0;
  const uint32_t max = mask >> __builtin_ctz(mask);
  return (value8 * max / 255) << __builtin_ctz(mask);
}

// Writes the dump an X server would write for kPicture in this layout.
std::vector<uint8_t> Encode(const Layout& l) {
  const uint32_t width = 2, height = 2, pixel_bytes = l.bits_per_pixel / 8;
  const uint32_t stride = width * pixel_bytes + l.line_padding;
  // 25 fields of 4 bytes make 100, followed by the window name and its zero byte.
  const uint32_t header_size = 100 + static_cast<uint32_t>(l.window_name.size()) + 1;
  std::vector<uint8_t> out;
  // The header is written big-endian in each layout; msb_first affects only the pixels.
  for (uint32_t v : {header_size, l.version,
                     l.format,    24u,
                     width,       height,
                     0u,          l.msb_first ? 1u : 0u,
                     32u,         l.msb_first ? 1u : 0u,
                     32u,         l.bits_per_pixel,
                     stride,      l.visual,
                     l.red,       l.green,
                     l.blue,      8u,
                     l.colors,    l.colors,
                     width,       height,
                     0u,          0u,
                     0u})
    PutBe32(out, v);
  out.insert(out.end(), l.window_name.begin(), l.window_name.end());
  out.push_back(0);
  // Each colour entry takes 12 bytes. The filler is not zero, so a decoder that took the entries
  // for pixels would give a wrong picture.
  out.insert(out.end(), l.colors * 12, 0xAB);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t rgb = kPicture[y * width + x];
      const uint32_t pixel =
          Scale(rgb >> 16 & 0xFF, l.red) | Scale(rgb >> 8 & 0xFF, l.green) | Scale(rgb & 0xFF, l.blue);
      // In 24 bits, 0x123456 is written as 56 34 12 with the low byte first and as 12 34 56 with
      // the high byte first.
      for (uint32_t i = 0; i < pixel_bytes; ++i) {
        const uint32_t byte = l.msb_first ? pixel_bytes - 1 - i : i;
        out.push_back(static_cast<uint8_t>(pixel >> (8 * byte)));
      }
    }
    out.insert(out.end(), l.line_padding, 0xEE);
  }
  return out;
}

TEST(XwdReaderTest, DecodesEveryTrueColorLayout) {
  // The padded 24-bit lines are 2 * 3 + 2 = 8 and 2 * 3 + 6 = 12 bytes long, so the decoder has to
  // step by the stride and not by the pixel width.
  const Layout layouts[] = {
      {.name = "32 bpp, LSB first (the virtual server's own)"},
      {.name = "32 bpp, MSB first", .msb_first = true},
      {.name = "24 bpp, padded lines", .bits_per_pixel = 24, .line_padding = 2},
      {.name = "24 bpp, MSB first", .bits_per_pixel = 24, .msb_first = true, .line_padding = 6},
      {.name = "blue in the high bits", .red = 0x0000FF, .blue = 0xFF0000},
      {.name = "10-bit channels", .red = 0x3FF00000, .green = 0x000FFC00, .blue = 0x000003FF},
      {.name = "colour entries and a window name", .colors = 3, .window_name = "root"},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    std::string error;
    const auto image = DecodeXwd(Encode(layout), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgb, kPicture);
  }
}

TEST(XwdReaderTest, RejectsWhatItCannotRead) {
  struct Case {
    const char* name;
    Layout layout;
    size_t cut;  // bytes removed from the end
  };
  // Each case spoils one thing in an otherwise readable dump; the last one loses a single byte of
  // its last pixel.
  const Case cases[] = {
      {"older version", {.version = 6}, 0},    {"bit planes, not ZPixmap", {.format = 1}, 0},
      {"colour map visual", {.visual = 3}, 0}, {"16 bpp", {.bits_per_pixel = 16}, 0},
      {"no red mask", {.red = 0}, 0},          {"split green mask", {.green = 0x00F0F000}, 0},
      {"last pixel missing", {.name = ""}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = Encode(c.layout);
    bytes.resize(bytes.size() - c.cut);
    std::string error;
    EXPECT_FALSE(DecodeXwd(bytes, &error));
    EXPECT_NE(error, "");
  }
  std::string error;
  // One byte short of the fixed 100-byte header.
  EXPECT_FALSE(DecodeXwd(std::vector<uint8_t>(99, 0), &error));
  EXPECT_FALSE(ReadXwdFile("/nonexistent/screen", &error));
  // The message must name the file that could not be read.
  EXPECT_NE(error.find("/nonexistent/screen"), std::string::npos);
}

}  // namespace
}  // namespace pelk::testing
