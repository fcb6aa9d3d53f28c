// Images for the image tests, made in the test: PNG files through the GDI+
// encoder, animated GIFs written byte by byte (the encoder writes one frame),
// and a frame listener that records what the animation thread announced.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/plus/gdiplus.h"
#include "skin/model/skin_image.h"
#include "skin/toolkit/qv_image.h"
#include "testing/temp_program_folder.h"

namespace skin_image_test {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Saves the bitmap as PNG under `name` in the folder; its full path.
inline std::wstring SavePng(const pelk::testing::TempProgramFolder& folder, Gdiplus::Bitmap& bitmap,
                            const std::wstring& name) {
  CLSID png;
  EXPECT_GE(QvGetEncoderClsid(L"image/png", &png), 0);
  const std::wstring path = folder.Path(name);
  EXPECT_EQ(bitmap.Save(path.c_str(), &png), Gdiplus::Ok);
  return path;
}

// The colours of the GIF palette; frame k of GifBytes is all colour k.
inline const std::vector<COLORREF>& GifPalette() {
  static const std::vector<COLORREF> palette = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                RGB(255, 255, 255)};
  return palette;
}

// A 4 x 4 GIF89a with one frame per delay (hundredths of a second, at most
// four frames), frame k filled with palette colour k.
inline std::string GifBytes(const std::vector<int>& delays) {
  std::string out = "GIF89a";
  auto u16 = [&out](int v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  };
  constexpr int kSide = 4;
  u16(kSide);
  u16(kSide);
  out += static_cast<char>(0x91);  // global table of 4 colours
  out += '\0';
  out += '\0';
  for (COLORREF c : GifPalette()) {
    out += static_cast<char>(GetRValue(c));
    out += static_cast<char>(GetGValue(c));
    out += static_cast<char>(GetBValue(c));
  }
  out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop for ever
  for (size_t k = 0; k < delays.size(); ++k) {
    out += std::string("\x21\xF9\x04\x00", 4);  // graphic control: no disposal, no transparency
    u16(delays[k]);
    out += std::string("\x00\x00", 2);
    out += '\x2C';
    u16(0);
    u16(0);
    u16(kSide);
    u16(kSide);
    out += '\0';
    // LZW with 3-bit codes: a clear code before every two pixels keeps the
    // table from growing, so every pixel is its own literal code.
    constexpr int kClear = 4, kEnd = 5;
    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int count = 0;
    auto put = [&](int code) {
      bits |= static_cast<uint32_t>(code) << count;
      count += 3;
      while (count >= 8) {
        data.push_back(static_cast<uint8_t>(bits & 0xFF));
        bits >>= 8;
        count -= 8;
      }
    };
    for (int pixel = 0; pixel < kSide * kSide; ++pixel) {
      if (pixel % 2 == 0) put(kClear);
      put(static_cast<int>(k));
    }
    put(kEnd);
    if (count > 0) data.push_back(static_cast<uint8_t>(bits & 0xFF));
    out += '\x02';  // minimum code size
    out += static_cast<char>(data.size());
    out.append(data.begin(), data.end());
    out += '\0';
  }
  out += '\x3B';
  return out;
}

// A frame listener recording the frame the image announced at each call; it
// answers 1 for its first `keepFor` calls and 0 after.
class FrameRecorder {
 public:
  explicit FrameRecorder(CQVSImage* image, size_t keepFor = SIZE_MAX) : m_image(image), m_keepFor(keepFor) {
    listener.callback = &FrameRecorder::Callback;
    listener.context = this;
    listener.active = 1;
  }

  // Waits (bounded) until `count` calls were recorded.
  bool WaitForCalls(size_t count, int ms = 10000) {
    std::unique_lock<std::mutex> hold(m_lock);
    return m_changed.wait_for(hold, std::chrono::milliseconds(ms), [&] { return m_frames.size() >= count; });
  }
  std::vector<UINT> Frames() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_frames;
  }
  std::vector<std::chrono::steady_clock::time_point> Times() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_times;
  }
  void KeepFor(size_t calls) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_keepFor = calls;
  }

  CQVSImageFrameListener listener;

 private:
  static int Callback(int reason, void* context) {
    auto* self = static_cast<FrameRecorder*>(context);
    EXPECT_EQ(reason, 1);
    std::lock_guard<std::mutex> hold(self->m_lock);
    self->m_frames.push_back(self->m_image->GetCurrentFrame());
    self->m_times.push_back(std::chrono::steady_clock::now());
    self->m_changed.notify_all();
    return self->m_frames.size() < self->m_keepFor ? 1 : 0;
  }

  CQVSImage* m_image;
  size_t m_keepFor;
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<UINT> m_frames;
  std::vector<std::chrono::steady_clock::time_point> m_times;
};

}  // namespace skin_image_test
