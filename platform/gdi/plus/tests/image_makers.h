// Test support: image files made with the real libraries (gdk-pixbuf for bmp,
// jpeg, png, ico and tiff; giflib for GIF), and bytes in memory streams.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/plus/gdiplus.h"

namespace gdiplus_test {

// Straight ARGB of the pixel at (x, y).
using Painter = std::function<uint32_t(int x, int y)>;

// Writes a w x h image through gdk-pixbuf ("png", "jpeg", "bmp", "tiff", "ico"); with alpha when asked.
bool WritePixbuf(const std::string& path, const char* type, int w, int h, bool alpha, const Painter& paint);

struct GifFrameSpec {
  int left, top, width, height;
  int delay;        // hundredths of a second
  int disposal;     // 0..3
  uint32_t colour;  // opaque RGB of the whole frame
  bool clearLeft;   // the frame's left column uses the transparent index
};
// Writes an animated GIF with a NETSCAPE loop count (none when loop < 0).
bool WriteGif(const std::string& path, int w, int h, const std::vector<GifFrameSpec>& frames, int loop);

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// A memory stream holding the bytes, at position 0; the caller releases it.
IStream* StreamOf(const std::vector<unsigned char>& bytes);

// The class id of the encoder for the MIME type, or false.
bool EncoderFor(const wchar_t* mime, CLSID* clsid);

// Colours within `tolerance` per channel (lossy formats, rounding).
bool Near(uint32_t a, uint32_t b, int tolerance);

}  // namespace gdiplus_test
