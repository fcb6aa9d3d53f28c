/*
 * Cuts pictures and writes them as PNG files. SavePng builds the whole file in memory as
 * signature, IHDR, one IDAT and IEND, and writes it in one go. SaveShot picks the folder and hands
 * over to it. Pixels are read without a bounds check, so rgb must hold width * height entries.
 */
#include "testing/screen_image.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <zlib.h>

namespace pelk::testing {

ScreenImage ScreenImage::Crop(int left, int top, int right, int bottom) const {
  ScreenImage out;
  left = std::max(0, left);
  top = std::max(0, top);
  // Measured from the clamped corner: left -5 and right 10 on a picture 100 wide give columns 0 to
  // 9, width 10. No overlap gives 0, not a negative size.
  out.width = std::max(0, std::min(width, right) - left);
  out.height = std::max(0, std::min(height, bottom) - top);
  out.rgb.reserve(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.rgb.push_back(Pixel(left + x, top + y));
  return out;
}

namespace {

// PNG stores its integers with the highest byte first.
void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts here.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// The zlib stream of raw at the best compression: screens are mostly flat
// colour, a tenth of their raw size or less.
bool Deflate(const std::vector<uint8_t>& raw, std::vector<uint8_t>& z) {
  // The bound is the worst case, so one compress2 call has room enough; size then becomes the real
  // length.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  z.resize(size);
  if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  z.resize(size);
  return true;
}

}  // namespace

bool ScreenImage::SavePng(const std::string& path, std::string* error) const {
  std::vector<uint8_t> raw;
  // A row is one filter byte and three colour bytes a pixel: 2 pixels take 7 bytes.
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) {
      const uint32_t p = Pixel(x, y);
      raw.push_back(static_cast<uint8_t>(p >> 16));
      raw.push_back(static_cast<uint8_t>(p >> 8));
      raw.push_back(static_cast<uint8_t>(p));
    }
  }
  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(width));
  PutBe32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  std::vector<uint8_t> idat;
  if (!Deflate(raw, idat)) {
    if (error) *error = "cannot compress " + path;
    return false;
  }
  PutChunk(png, "IDAT", idat);
  PutChunk(png, "IEND", {});

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes, so a late write error is seen by the check below.
  out.close();
  if (!out) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool ScreenImage::SaveShot(const std::string& name) const {
  const char* dir = std::getenv("PELK_SCREENSHOT_DIR");
  if (dir == nullptr || *dir == '\0') return true;
  std::error_code ec;
  // A folder that cannot be made shows up as SavePng's failure.
  std::filesystem::create_directories(dir, ec);
  return SavePng(std::string(dir) + "/" + name);
}

}  // namespace pelk::testing
