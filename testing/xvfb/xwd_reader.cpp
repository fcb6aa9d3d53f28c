#include "testing/xvfb/xwd_reader.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace pelk::testing {
namespace {

// Header fields, in file order; every one is a big-endian 32-bit word.
enum Field {
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kPixmapWidth,
  kPixmapHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kColorCount,
  kFieldCount = 25,
};
constexpr uint32_t kVersion = 7;
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kMsbFirst = 1;
constexpr uint32_t kTrueColor = 4, kDirectColor = 5;
constexpr size_t kColorEntrySize = 12;

uint32_t Be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Scales the channel selected by mask to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const uint32_t value = (pixel & mask) >> shift;
  if (bits >= 8) return value >> (bits - 8);
  return value * 255 / ((1u << bits) - 1);
}

bool ValidMask(uint32_t mask) {
  // One contiguous run of bits.
  return mask != 0 && std::has_single_bit((mask >> std::countr_zero(mask)) + 1);
}

std::optional<ScreenImage> Fail(std::string* error, const std::string& message) {
  if (error) *error = "XWD: " + message;
  return std::nullopt;
}

}  // namespace

std::optional<ScreenImage> DecodeXwd(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.size() < kFieldCount * 4) return Fail(error, "shorter than its header");
  uint32_t h[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) h[i] = Be32(bytes.data() + 4 * i);

  if (h[kFileVersion] != kVersion) return Fail(error, "version " + std::to_string(h[kFileVersion]));
  if (h[kPixmapFormat] != kZPixmap) return Fail(error, "not a ZPixmap");
  if (h[kVisualClass] != kTrueColor && h[kVisualClass] != kDirectColor)
    return Fail(error, "visual class " + std::to_string(h[kVisualClass]) + " has no colour masks");
  const uint32_t bpp = h[kBitsPerPixel];
  if (bpp != 24 && bpp != 32) return Fail(error, std::to_string(bpp) + " bits per pixel");
  const uint32_t masks[3] = {h[kRedMask], h[kGreenMask], h[kBlueMask]};
  for (uint32_t mask : masks)
    if (!ValidMask(mask)) return Fail(error, "bad colour mask");
  const uint64_t width = h[kPixmapWidth], height = h[kPixmapHeight], stride = h[kBytesPerLine];
  if (width == 0 || height == 0 || width > 65535 || height > 65535) return Fail(error, "bad size");
  if (stride < width * (bpp / 8)) return Fail(error, "lines shorter than their pixels");
  if (h[kHeaderSize] < kFieldCount * 4) return Fail(error, "header size too small");
  const uint64_t offset = uint64_t{h[kHeaderSize]} + uint64_t{h[kColorCount]} * kColorEntrySize;
  if (offset + stride * height > bytes.size()) return Fail(error, "pixels cut short");

  const size_t pixel_bytes = bpp / 8;
  const bool msb_first = h[kByteOrder] == kMsbFirst;
  ScreenImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgb.resize(width * height);
  for (uint64_t y = 0; y < height; ++y) {
    const uint8_t* row = bytes.data() + offset + y * stride;
    for (uint64_t x = 0; x < width; ++x) {
      const uint8_t* p = row + x * pixel_bytes;
      uint32_t pixel = 0;
      for (size_t i = 0; i < pixel_bytes; ++i) {
        const size_t at = msb_first ? i : pixel_bytes - 1 - i;
        pixel = pixel << 8 | p[at];
      }
      image.rgb[y * width + x] =
          Channel(pixel, masks[0]) << 16 | Channel(pixel, masks[1]) << 8 | Channel(pixel, masks[2]);
    }
  }
  return image;
}

std::optional<ScreenImage> ReadXwdFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open " + path + ": " + std::strerror(errno));
  in.seekg(0, std::ios::end);
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) return Fail(error, "cannot read " + path);
  return DecodeXwd(bytes, error);
}

}  // namespace pelk::testing
