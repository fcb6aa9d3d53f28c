// A plain RGB picture of a screen or a drawing surface, for tests that check pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelk::testing {

struct ScreenImage {
  int width = 0;
  int height = 0;
  // Row by row, each pixel 0x00RRGGBB.
  std::vector<uint32_t> rgb;

  uint32_t Pixel(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  // The part from (left, top) up to (right, bottom), cut to the picture.
  ScreenImage Crop(int left, int top, int right, int bottom) const;

  // Writes an RGB PNG, compressed; returns false with *error set when it cannot.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;
  // Keeps the picture for a person to look at: written as <name> into the
  // folder PELK_SCREENSHOT_DIR names (created when missing); nothing happens
  // when it is not set. False only when a write was asked for and failed.
  bool SaveShot(const std::string& name) const;
};

}  // namespace pelk::testing
